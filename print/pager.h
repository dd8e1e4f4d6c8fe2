// The text pager: the lines that the textual commands collect (the help pages, the ingresses and
// lunations, the midpoints), shown on a full text screen where the user scrolls through them,
// prints them or saves them to a text file. The lines live in the line pool that start-up
// allocates: up to 1 024 slots of 204 bytes, each a text of at most 203 characters with its length
// in the first byte.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace print {

constexpr int pagerLineWidth = 203;
constexpr int pagerSlotSize = pagerLineWidth + 1;
constexpr int linesOnScreen = 21;  // rows 3 to 23 of the pager screen

// How the lines are laid out on paper.
struct PrintLayout {
    int pageLength = 66;
    int leftMargin = 4;
    int topMargin = 3;
    int linesPerPage = 55;
    bool formFeed = false;  // a page printer ends each page with a form feed, not with empty lines
    bool operator==(const PrintLayout&) const = default;
};
// The layout for a printer family: the page printers use a page of 64 lines and a margin of 2.
PrintLayout printLayout(int printerFamily);

struct PagerState {
    std::vector<char*> lines;  // lines[n - 1] is the slot of line n
    int count = 0;             // lines in use; 0 is an empty text
    std::string textFileName = "texto.int";  // offered when the text is saved
    PrintLayout layout;
};
PagerState& pagerState();

// The pager takes over the pool's slots (each pagerSlotSize bytes). The DOS program said here how
// many lines it held ("MAXLIN 1024  ") and paused a second; a memory report tells a user of this
// machine nothing and only flashed by, so it is not shown.
void startPager(std::vector<char*> slots);
// The number of lines the pool holds (MAXLIN).
int maxLines();

void clearText();
int lineCount();
// Line n; empty when n is below 1 or above the count.
std::string getLine(int n);
// False when n is below 1 or above MAXLIN. Lines between the old count and n become empty; the
// text is cut to 203 characters.
bool setLine(int n, std::string_view text);
// Appends a line after the last; false when the pool is full.
bool appendLine(std::string_view text);
// Lines n.. move one down and line n takes the text; only for 1 <= n <= count below MAXLIN.
bool insertLine(int n, std::string_view text);
// Lines after n move one up; only for 1 <= n <= count.
bool deleteLine(int n);

// The pager screen, until Esc: arrows, Page Up and Down, Home and End scroll; F3 prints the text
// and F4 saves it.
void showText(std::string_view title);
// Asks for the printer to be made ready (the space bar; Esc prints nothing), then prints every
// line in the layout of the configured printer family.
void printText();
// Writes every line to a text file chosen with the output-file dialog ("texto.int" the first
// time, then the name chosen last). The file is written whole under a temporary name and renamed
// over the old one, also when the user appends to it; Esc writes nothing.
void saveText();

}  // namespace print
