/*
 * Drives a Console without any backend and checks the cells, cursor and attribute it holds
 * afterwards. Writing, scrolling and line editing work inside the current window, with cursor
 * positions counted from its corner, while cellAt and the row helper read the whole screen from
 * 1,1. Each test starts with a fresh Console, so none depends on another.
 */
#include "platform/console.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

std::string row(const Console& console, int y, int from = 1, int to = screenColumns) {
    std::string text;
    for (int x = from; x <= to; ++x) text += static_cast<char>(console.cellAt(x, y).character);
    return text;
}

TEST(Console, WritesAtTheCursorWithTheAttributeAndWrapsAtTheEdge) {
    Console console;
    console.gotoXY(78, 3);
    console.textColor(14);
    console.textBackground(1);
    console.write("abcd");
    EXPECT_EQ(row(console, 3, 78, 80), "abc");
    EXPECT_EQ(console.cellAt(1, 4).character, 'd');
    // The background is the high half and the text colour the low one: 1 * 16 + 14 = 0x1E.
    EXPECT_EQ(console.cellAt(78, 3).attribute, 0x1E);
    EXPECT_EQ(console.whereX(), 2);
    EXPECT_EQ(console.whereY(), 4);
}

TEST(Console, ControlBytes) {
    Console console;
    // The backspace only moves left, so X replaces c; after the return Y replaces a, which leaves
    // "YbX". The line feed goes down in column 2, where Z lands, and the bell writes nothing.
    console.write("abc\bX\rY\nZ\a");
    EXPECT_EQ(row(console, 1, 1, 3), "YbX");
    EXPECT_EQ(row(console, 2, 1, 3), " Z ");  // LF keeps the column
    console.write(std::string("\x01\x1b", 2));  // other control bytes are glyphs
    EXPECT_EQ(console.cellAt(3, 2).character, 0x01);
    EXPECT_EQ(console.cellAt(4, 2).character, 0x1b);
}

TEST(Console, TheWholeScreenScrollsAtTheBottom) {
    Console console;
    for (int i = 1; i <= 26; ++i) console.writeLine("line " + std::to_string(i));
    EXPECT_EQ(row(console, 1, 1, 6), "line 3");
    EXPECT_EQ(row(console, 24, 1, 7), "line 26");
    EXPECT_EQ(row(console, 25, 1, 7), "       ");
    EXPECT_EQ(console.whereY(), 25);
}

TEST(Console, AWindowClipsScrollsAndClearsOnlyItself) {
    Console console;
    for (int y = 1; y <= screenRows; ++y) {
        console.gotoXY(1, y);
        // The last row gets only 79 characters, since an 80th would wrap and scroll the screen.
        console.write(std::string(screenColumns - (y == screenRows), '#'));
    }
    console.window(10, 5, 19, 7);
    EXPECT_EQ(console.whereX(), 1);
    EXPECT_EQ(console.whereY(), 1);
    console.textBackground(2);
    console.clrScr();
    EXPECT_EQ(row(console, 5, 9, 20), "#          #");
    EXPECT_EQ(console.cellAt(10, 5).attribute, 0x27);
    // The window is ten wide, so "abc" falls on its second row and "second" on its third; the line
    // end after that scrolls "abc" up to the first.
    console.write("0123456789abc");  // wraps inside the window
    console.writeLine();
    console.writeLine("second");
    EXPECT_EQ(row(console, 5, 10, 19), "abc       ");  // scrolled once
    EXPECT_EQ(row(console, 6, 10, 19), "second    ");
    console.writeLine("third");
    EXPECT_EQ(row(console, 5, 10, 19), "second    ");
    EXPECT_EQ(row(console, 6, 10, 19), "third     ");
    EXPECT_EQ(row(console, 7, 10, 19), "          ");
    EXPECT_EQ(row(console, 8, 9, 20), "############");
    EXPECT_EQ(row(console, 4, 9, 20), "############");
    console.gotoXY(11, 1);  // outside the window: ignored
    EXPECT_EQ(console.whereX(), 1);
    console.gotoXY(3, 2);
    console.clrEol();
    EXPECT_EQ(row(console, 6, 10, 20), "th        #");
}

TEST(Console, InsertAndDeleteLinesInTheWindow) {
    Console console;
    console.window(1, 1, 80, 3);
    console.write("one\r\ntwo\r\nthree");
    console.gotoXY(1, 2);
    console.insLine();
    EXPECT_EQ(row(console, 1, 1, 5), "one  ");
    EXPECT_EQ(row(console, 2, 1, 5), "     ");
    EXPECT_EQ(row(console, 3, 1, 5), "two  ");
    console.gotoXY(1, 1);
    console.delLine();
    EXPECT_EQ(row(console, 1, 1, 5), "     ");
    EXPECT_EQ(row(console, 2, 1, 5), "two  ");
    EXPECT_EQ(row(console, 4, 1, 5), "     ");  // outside the window, untouched
}

TEST(Console, AnImpossibleWindowIsIgnored) {
    Console console;
    console.window(5, 5, 10, 10);
    // Each of these three breaks one limit: left beyond right, column 0, column 81. The first
    // window stays, and its position 6,6 is 5 + 6 - 1 = 10 on the screen.
    console.window(12, 1, 11, 3);
    console.window(0, 1, 80, 25);
    console.window(1, 1, 81, 25);
    console.gotoXY(6, 6);
    EXPECT_EQ(console.cursorColumn(), 10);
    EXPECT_EQ(console.cursorRow(), 10);
}

TEST(Console, ColoursKeepTheirBits) {
    Console console;
    // 15 + 128 is 0x8F, whose top bit is kept; background 9 is cut to 1 and adds 0x10, giving
    // 0x9F.
    console.textColor(15 + 128);
    console.textBackground(9);  // only 8 backgrounds
    EXPECT_EQ(console.attribute(), 0x9F);
    console.normalVideo();
    EXPECT_EQ(console.attribute(), 0x07);
}

TEST(Console, EveryChangeIsAnnounced) {
    Console console;
    int changes = 0;
    console.onChange = [&] { ++changes; };
    // One call counts as one change, however many characters it writes.
    console.write("abc");
    console.clrScr();
    console.putCell(1, 1, Cell{'x', 7});
    EXPECT_EQ(changes, 3);
}

}  // namespace
}  // namespace platform
