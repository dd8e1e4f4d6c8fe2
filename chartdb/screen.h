// The text screen as the editor's screens use it: texts at cells, in normal or inverse video, the
// keys as one code each, and the one-line field editor.
#pragma once

#include <string>
#include <string_view>

namespace chartdb {

// An ordinary key as its byte, an extended key as extendedKey + its scan code.
constexpr int extendedKey = 0x100;
constexpr int extended(int scanCode) { return extendedKey + scanCode; }
int readKey();

// Writes at (column, row) without moving the cursor; inverse is black on white.
void writeAt(int column, int row, std::string_view cp437, bool inverse = false);
// The text cut or filled with blanks to `width` characters.
std::string fitted(std::string_view text, std::size_t width);
// The whole screen cleared, white on black.
void clearScreen();

// How a field edit ended: an ordinary key, or 0 and the scan code of an extended one.
struct FieldEnd {
    int key = 0;
    int code = 0;
};
// Edits `text` in a field of `width` characters at (column, row), the cursor at its start; the
// first character typed replaces the text.
FieldEnd editField(int column, int row, int width, std::string& text);

// 330 Hz for 250 ms.
void beep();
// Waits, so that a message can be read.
void pause(int milliseconds);

// A one-line message on row 25, shown until a key is pressed.
void showMessage(std::string_view cp437);

}  // namespace chartdb
