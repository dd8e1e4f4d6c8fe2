/*
 * Edits one line of text in place: editLine takes the cursor's position as the start of the field,
 * then reads a key, changes the text or the position and redraws through showField, until a key or
 * scan code is stored in `end`. Function keys and the other listed scan codes end the edit so that
 * the caller can act on them. The insert mode lives in one shared state and outlasts the edit; the
 * rest belongs to the call.
 */
#include "ui/line_editor.h"

#include "chartdata/number_texts.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "ui/console_io.h"

#include <algorithm>

namespace ui {

using chartdata::integerText;

namespace {

namespace key = platform::key;

// Extended keys that end an edit with their code.
constexpr int endingScanCodes[] = {
    key::shiftTab, key::altA, key::f1, key::f2, key::f4, key::f6, key::f7, key::f8, key::f9, key::f10,
    key::up, key::pageUp, key::down, key::pageDown, key::ctrlF1, key::ctrlF2, key::ctrlEnd,
    key::ctrlPageDown, key::ctrlHome,
};

bool endsEdit(int scan) {
    return std::find(std::begin(endingScanCodes), std::end(endingScanCodes), scan) !=
           std::end(endingScanCodes);
}

void beepFull() {
    auto& host = platform::host();
    host.sound(415);
    host.delay(150);
    host.noSound();
}

// Drawn through the console's own cursor, so that the field keeps to a text window the caller set.
void showField(const LineField& field, const std::string& text, int column, int row, int position) {
    auto& console = platform::host().console();
    const int length = field.length;
    // The text is cut to the field and then padded with blanks to its full width, so that
    // characters just deleted vanish from the screen.
    std::string shown = text.substr(0, std::max(length, 0));
    shown.resize(std::max(length, 0), ' ');
    console.gotoXY(column, row);
    console.write(shown);
    if (field.statusColumn > 0) {
        console.gotoXY(field.statusColumn, field.statusRow);
        console.write(integerText(position + 1, 3) + (lineEditor().insertMode ? "  Ins " : "      "));
    }
    // Placed last, because writing the field and the status has moved the cursor.
    console.gotoXY(column + position, row);
}

}  // namespace

LineEditorState& lineEditor() {
    static LineEditorState state;
    return state;
}

std::string editLine(const LineField& field, std::string& text, int& position, EditEnd& end) {
    auto& console = platform::host().console();
    const int column = console.whereX(), row = console.whereY();
    LineEditorState& editor = lineEditor();
    const int length = std::max(field.length, 1);
    // The limit is the field's length, not the text's, so the cursor may stand beyond the last
    // character.
    position = std::clamp(position, 0, length);
    bool untouched = true;  // the first character typed replaces the initial text
    end = {};
    const auto finish = [&](int keyValue, int code) {
        end.key = keyValue;
        end.code = code;
    };

    showField(field, text, column, row, position);
    while (end.key == 0 && end.code == 0) {
        const int k = readKeyCode();
        if (isExtended(k)) {
            const int scan = scanCode(k);
            if (scan == key::home) position = 0;
            else if (scan == key::end) position = std::min(static_cast<int>(text.size()), length);
            else if (scan == key::left && position == 0) finish(0, scan);
            else if (scan == key::left) --position;
            else if (scan == key::right && position >= length) finish(0, scan);
            else if (scan == key::right) ++position;
            else if (scan == key::del && position < static_cast<int>(text.size())) {
                text.erase(position, 1);
                end.typed = true;
            }
            else if (scan == key::insert) editor.insertMode = !editor.insertMode;
            else if (endsEdit(scan)) finish(0, scan);
            // An extended key other than Ins keeps the initial text: after Home, the next
            // character edits it instead of replacing it.
            if (scan != key::insert) untouched = false;
        } else if (k == key::enter || k == key::tab || k == key::escape) {
            finish(k, 0);
        } else if (k == key::backspace) {
            // Beyond the end of the text there is nothing to erase, and the cursor just steps
            // back.
            if (position > 0 && position <= static_cast<int>(text.size())) text.erase(--position, 1);
            else if (position > 0) --position;
            untouched = false;
            end.typed = true;
        } else if (k == key::ctrlE) {
            text.clear();
            position = 0;
            untouched = false;
            end.typed = true;
        } else if (k >= key::space) {
            end.typed = true;
            if (untouched) {
                text.clear();
                position = 0;
                untouched = false;
            }
            // In insert mode a text that already fills the field takes no more characters,
            // wherever the cursor stands.
            const bool full = editor.insertMode && static_cast<int>(text.size()) >= length;
            if (position >= length || full) {
                beepFull();
            } else {
                // A gap between the text and the cursor is filled with blanks: with "AB" and the
                // cursor at 5, typing C gives "AB   C".
                if (position > static_cast<int>(text.size())) text.resize(position, ' ');
                if (editor.insertMode || position == static_cast<int>(text.size()))
                    text.insert(text.begin() + position, static_cast<char>(k));
                else
                    text[position] = static_cast<char>(k);
                // Filling the last cell ends the edit as Right does there: in a field of 12, a
                // character typed at position 11 moves the cursor to 12 and gives code key::right.
                if (++position >= length) finish(0, key::right);
            }
        }
        showField(field, text, column, row, position);
    }
    return text;
}

}  // namespace ui
