// The one-line text editor of file names and form fields, on the text screen at the cursor.
#pragma once

#include <string>

namespace ui {

// The field of one edit.
struct LineField {
    int length = 12;       // characters
    int statusColumn = 0;  // where the cursor column and the insert mode are shown; 0 = nowhere
    int statusRow = 0;
};

// The Ins key's mode, kept from one edit to the next as the user left it.
struct LineEditorState {
    bool insertMode = false;  // off: typing overwrites
};
LineEditorState& lineEditor();

// How an edit ended: an ordinary key (Enter, Tab, Esc) as `key` with code 0, or an extended key
// as key 0 and its scan code (also Left at the start and Right at the end of the field).
struct EditEnd {
    int key = 0;
    int code = 0;
    bool typed = false;  // a key changed the text (even back to what it was)
};

// Edits `text` in a field starting at the cursor; `position` is the cursor's place in the text
// (0 = before the first character) on entry and on return. Returns the edited text.
std::string editLine(const LineField& field, std::string& text, int& position, EditEnd& end);

}  // namespace ui
