// The 80 x 25 colour text screen, with the cursor, the text window and the text attribute of a
// PC's CRT routines. All texts are code page 437 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace platform {

constexpr int screenColumns = 80;
constexpr int screenRows = 25;

struct Cell {
    std::uint8_t character = ' ';
    std::uint8_t attribute = 0x07;  // low nibble foreground 0..15, bits 4..6 background 0..7
    bool operator==(const Cell&) const = default;
};

using TextScreen = std::array<std::array<Cell, screenColumns>, screenRows>;

class Console {
public:
    Console();

    // Text window in screen cells, 1-based and inclusive (CRT Window); the cursor goes home.
    void window(int left, int top, int right, int bottom);
    // Cursor inside the window, 1-based (CRT GotoXY / WhereX / WhereY). Out-of-window positions
    // are ignored, as the CRT routine ignores them.
    void gotoXY(int column, int row);
    int whereX() const;
    int whereY() const;

    void textColor(int colour);       // 0..15; +128 blinks (kept in bit 7)
    void textBackground(int colour);  // 0..7
    void textAttribute(std::uint8_t attribute);
    std::uint8_t attribute() const { return attribute_; }
    void normalVideo();               // light grey on black

    // Writes bytes at the cursor: CR returns to the window's left edge, LF moves down, BEL is
    // not shown, BS moves left; every other byte is shown as its glyph. Writing past the window's
    // right edge wraps, and the window scrolls up at its bottom.
    void write(std::string_view cp437);
    void write(char c);
    void writeLine(std::string_view cp437 = {});

    void clrScr();  // clears the window with the current attribute, cursor home
    void clrEol();  // from the cursor to the window's right edge
    void insLine();  // a blank line at the cursor's row; the window's lines below move down
    void delLine();  // removes the cursor's row; the window's lines below move up

    const TextScreen& cells() const { return cells_; }
    TextScreen& cells() { return cells_; }
    // Whole-screen cell access, 1-based, for saving and restoring strips of the screen.
    Cell cellAt(int column, int row) const;
    void putCell(int column, int row, Cell cell);

    // Whether the hardware cursor is shown, and where it is on the whole screen (1-based).
    bool cursorVisible() const { return cursorVisible_; }
    void showCursor(bool visible);
    int cursorColumn() const { return column_; }
    int cursorRow() const { return row_; }

    // Called after every change; the Platform wires it to present().
    std::function<void()> onChange;

private:
    void put(std::uint8_t c);  // one byte at the cursor, without telling onChange
    void lineFeed();
    void scrollUp();
    void blankRow(int row, int fromColumn);  // inside the window, with the current attribute
    void moveRows(int fromRow, int toRow);    // the window's part of a row
    void changed();

    TextScreen cells_{};
    int left_ = 1, top_ = 1, right_ = screenColumns, bottom_ = screenRows;
    int column_ = 1, row_ = 1;  // absolute screen position, 1-based
    std::uint8_t attribute_ = 0x07;
    bool cursorVisible_ = true;
};

}  // namespace platform
