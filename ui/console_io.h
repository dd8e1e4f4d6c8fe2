// Key reading and text-cell writing shared by the prompts, the picker, the line editor and the
// file dialogs.
#pragma once

#include <string_view>

namespace ui {

// One key: an ordinary key as its byte, an extended key as Keyboard::extendedKey + its scan code.
int readKeyCode();
bool isExtended(int keyCode);
int scanCode(int keyCode);
// Empties the keyboard buffer.
void flushKeys();
// Reads keys until one of `accepted` arrives, letters in either case (extended keys are ignored);
// answers it as it was typed. With echo the key is written at the cursor.
char readAcceptedKey(std::string_view accepted, bool echo);

// Writes text cells from (column, row) in the console's current attribute, cut at the screen's
// right edge; the cursor does not move and the screen never scrolls.
void writeCells(int column, int row, std::string_view cp437);
// Moves the cursor to a whole-screen position, kept on the screen.
void placeCursor(int column, int row);

// Text mode 80 x 25 in colour, whole-screen window, cleared, white on black.
void textScreenReset();
// Black on white.
void inverseVideo();
// White on black.
void normalVideo();

}  // namespace ui
