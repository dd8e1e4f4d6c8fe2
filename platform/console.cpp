/*
 * Keeps a grid of character cells in memory and changes it the way a text screen behaves inside a
 * window. The cursor is held in absolute, 1-based screen cells: gotoXY and whereX convert between
 * these and window positions, and array access subtracts 1. Text passes byte by byte through put,
 * which wraps and scrolls by way of lineFeed and scrollUp. Calls that alter cells, cursor or
 * window notify through changed; the attribute setters only affect what is written or blanked
 * later.
 */
#include "platform/console.h"

#include <algorithm>

namespace platform {

Console::Console() {
    for (auto& row : cells_) row.fill(Cell{});
}

void Console::window(int left, int top, int right, int bottom) {
    // An impossible window is ignored, as the CRT routine does.
    if (left < 1 || top < 1 || right > screenColumns || bottom > screenRows || left > right ||
        top > bottom)
        return;
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
    column_ = left_;
    row_ = top_;
    changed();
}

void Console::gotoXY(int column, int row) {
    // With a window from 11,5 to 30,10, position 3,2 becomes screen cell 13,6.
    const int x = left_ + column - 1;
    const int y = top_ + row - 1;
    if (column < 1 || row < 1 || x > right_ || y > bottom_) return;
    column_ = x;
    row_ = y;
    changed();
}

int Console::whereX() const { return column_ - left_ + 1; }
int Console::whereY() const { return row_ - top_ + 1; }

void Console::textColor(int colour) {
    // Mask 0x70 keeps the background while the foreground and the blink bit are replaced: colour
    // 14 on attribute 0x17 gives 0x1E. A colour without bit 7 thus ends blinking.
    attribute_ = static_cast<std::uint8_t>((attribute_ & 0x70) | (colour & 0x8F));
}

void Console::textBackground(int colour) {
    attribute_ = static_cast<std::uint8_t>((attribute_ & 0x8F) | ((colour & 0x07) << 4));
}

void Console::textAttribute(std::uint8_t attribute) { attribute_ = attribute; }

void Console::normalVideo() { attribute_ = 0x07; }

void Console::put(std::uint8_t c) {
    switch (c) {
    case '\r':
        column_ = left_;
        break;
    case '\n':
        lineFeed();
        break;
    case 7:  // the bell is not shown
        break;
    case 8:
        if (column_ > left_) --column_;
        break;
    default:
        cells_[row_ - 1][column_ - 1] = Cell{c, attribute_};
        // The wrap follows at once when the last column is filled, so a byte put in the window's
        // bottom right cell scrolls the window.
        if (++column_ > right_) {
            column_ = left_;
            lineFeed();
        }
    }
}

void Console::lineFeed() {
    if (row_ < bottom_)
        ++row_;
    else
        scrollUp();
}

void Console::write(std::string_view cp437) {
    for (const char c : cp437) put(static_cast<std::uint8_t>(c));
    changed();
}

void Console::write(char c) {
    put(static_cast<std::uint8_t>(c));
    changed();
}

void Console::writeLine(std::string_view cp437) {
    for (const char c : cp437) put(static_cast<std::uint8_t>(c));
    put('\r');
    put('\n');
    changed();
}

void Console::blankRow(int row, int fromColumn) {
    for (int x = fromColumn; x <= right_; ++x) cells_[row - 1][x - 1] = Cell{' ', attribute_};
}

void Console::moveRows(int fromRow, int toRow) {
    // right_ is 1-based and inclusive, so it serves unchanged as the 0-based end of the copied
    // range.
    std::copy(cells_[fromRow - 1].begin() + (left_ - 1), cells_[fromRow - 1].begin() + right_,
              cells_[toRow - 1].begin() + (left_ - 1));
}

void Console::scrollUp() {
    for (int y = top_; y < bottom_; ++y) moveRows(y + 1, y);
    blankRow(bottom_, left_);
}

void Console::clrScr() {
    for (int y = top_; y <= bottom_; ++y) blankRow(y, left_);
    column_ = left_;
    row_ = top_;
    changed();
}

void Console::clrEol() {
    blankRow(row_, column_);
    changed();
}

void Console::insLine() {
    // From the bottom up, so that a row is copied before it is overwritten; delLine and scrollUp
    // shift the other way and go from the top down.
    for (int y = bottom_; y > row_; --y) moveRows(y - 1, y);
    blankRow(row_, left_);
    changed();
}

void Console::delLine() {
    for (int y = row_; y < bottom_; ++y) moveRows(y + 1, y);
    blankRow(bottom_, left_);
    changed();
}

Cell Console::cellAt(int column, int row) const {
    if (column < 1 || row < 1 || column > screenColumns || row > screenRows) return Cell{};
    return cells_[row - 1][column - 1];
}

void Console::putCell(int column, int row, Cell cell) {
    if (column < 1 || row < 1 || column > screenColumns || row > screenRows) return;
    cells_[row - 1][column - 1] = cell;
    changed();
}

void Console::showCursor(bool visible) {
    cursorVisible_ = visible;
    changed();
}

void Console::changed() {
    if (onChange) onChange();
}

}  // namespace platform
