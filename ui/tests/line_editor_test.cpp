/*
 * Feeds key scripts to editLine and compares the text, the cursor position and the EditEnd that
 * tells which key left the field. The text and position arguments serve as both input and output,
 * and the field is drawn at the console cursor, so the screen tests place the cursor first. Insert
 * mode is kept in the shared lineEditor() state and outlives a call.
 */
#include "ui/line_editor.h"

#include "platform/keyboard.h"
#include "testsupport/headless_fixture.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

namespace key = platform::key;

class LineEditorTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        lineEditor() = LineEditorState{};
    }
    // Ten columns wide. A new fixture object is made for each test, so the status position set in
    // one does not reach the next.
    LineField field_{10};
};

// Positions count from 0. In end, a plain key fills key and leaves code 0, while a cursor or
// function key leaves key 0 and fills code.
struct EditCase {
    const char* initial;
    int position;
    bool insert;
    const char* script;
    const char* text;
    int endPosition;
    EditEnd end;
};

TEST_F(LineEditorTest, KeysEditTheField) {
    // Blanks fill the gap when typing beyond the text: End puts the cursor at 3, two Rights at 5,
    // and x makes "abc  x" with the cursor at 6. Filling the tenth column reports key::right
    // although no such key was pressed, so a caller handles it like leaving to the right.
    const EditCase cases[] = {
        {"CARTAS.DAT", 0, false, "MIS.DAT{Enter}", "MIS.DAT", 7, {key::enter, 0}},        // typing replaces
        {"CARTAS.DAT", 0, false, "{Right}X{Enter}", "CXRTAS.DAT", 2, {key::enter, 0}},    // a movement keeps it
        {"abc", 0, false, "{End}d{Enter}", "abcd", 4, {key::enter, 0}},
        {"abc", 0, true, "{Right}X{Tab}", "aXbc", 2, {key::tab, 0}},                     // insert mode
        {"abc", 0, false, "{End}{Bksp}{Esc}", "ab", 2, {key::escape, 0}},
        {"abc", 0, false, "{Del}{Enter}", "bc", 0, {key::enter, 0}},
        {"abc", 2, false, "{Ctrl-E}z{Enter}", "z", 1, {key::enter, 0}},
        {"abc", 0, false, "{Ins}{Right}X{Enter}", "aXbc", 2, {key::enter, 0}},
        {"abc", 0, false, "{Left}", "abc", 0, {0, key::left}},                           // Left at the start
        {"abc", 0, false, "{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}",
         "abc", 10, {0, key::right}},                                                     // Right at the end
        {"abc", 0, false, "{End}{Right}{Right}x{Enter}", "abc  x", 6, {key::enter, 0}},  // beyond the text
        {"", 0, false, "0123456789", "0123456789", 10, {0, key::right}},                 // filling the field ends it
        {"abc", 1, false, "{Up}", "abc", 1, {0, key::up}},
        {"abc", 1, false, "{F3}{F5}{Ctrl-F9}{PgDn}", "abc", 1, {0, key::pageDown}},     // F3, F5 do nothing
        {"abc", 1, false, "{Shift-Tab}", "abc", 1, {0, key::shiftTab}},
        {"abc", 1, false, "{Alt-A}", "abc", 1, {0, key::altA}},
        {"abc", 1, false, "{Ctrl-Home}", "abc", 1, {0, key::ctrlHome}},
        {"abc", 1, false, "{Home}{Bksp}{Enter}", "abc", 0, {key::enter, 0}},
    };
    for (const EditCase& c : cases) {
        play(c.script);
        // Set for each case because the row with {Ins} switches the shared mode, which would
        // otherwise carry over to the rows after it.
        lineEditor().insertMode = c.insert;
        platform_->console().gotoXY(5, 3);
        std::string text = c.initial;
        int position = c.position;
        EditEnd end;
        const std::string result = editLine(field_, text, position, end);
        // The edited text comes back twice, as the result and through the argument.
        EXPECT_EQ(result, c.text) << c.script;
        EXPECT_EQ(text, c.text) << c.script;
        EXPECT_EQ(position, c.endPosition) << c.script;
        EXPECT_EQ(end.key, c.end.key) << c.script;
        EXPECT_EQ(end.code, c.end.code) << c.script;
    }
}

TEST_F(LineEditorTest, FullInsertFieldRefusesCharacters) {
    // {Ins} relies on the reset state having insert mode off; if it were on, XY would overwrite
    // and give "XYc".
    play("{Ins}{Home}XY{Enter}");
    std::string text = "abc";
    int position = 0;
    EditEnd end;
    editLine(LineField{3}, text, position, end);
    EXPECT_EQ(text, "abc");  // Home keeps the text; a full field in insert mode takes no more
}

TEST_F(LineEditorTest, FieldAndStatusOnTheScreen) {
    play("{Right}{Ins}{Enter}");
    field_.statusColumn = 60;
    field_.statusRow = 1;
    platform_->console().gotoXY(5, 3);
    // The filler shows how far the field reaches: the editor must blank ten cells and leave the
    // other ten alone.
    platform_->console().write(std::string(20, '#'));
    platform_->console().gotoXY(5, 3);
    std::string text = "abc";
    int position = 0;
    EditEnd end;
    editLine(field_, text, position, end);
    EXPECT_EQ(screenRow(3), "    abc" + std::string(7, ' ') + std::string(10, '#'));  // padded to the field
    // The status counts from 1, so position 1 is shown as 2.
    EXPECT_EQ(screenRow(1).substr(59), "  2  Ins");
    EXPECT_EQ(platform_->console().whereX(), 6);
}

TEST_F(LineEditorTest, FieldKeepsToTheCallersWindow) {
    play("{End}x{Enter}");
    auto& console = platform_->console();
    console.window(10, 5, 60, 10);
    console.gotoXY(3, 2);
    std::string text = "ab";
    int position = 0;
    EditEnd end;
    editLine(field_, text, position, end);
    // Window column 3 and row 2 are screen column 12 and row 6. The cursor is read back relative
    // to the window: 3 + 3 = 6.
    EXPECT_EQ(screenRow(6), std::string(11, ' ') + "abx");
    EXPECT_EQ(console.whereX(), 6);
    EXPECT_EQ(console.whereY(), 2);
}

}  // namespace
}  // namespace ui
