/*
 * Keeps one text as numbered lines in fixed-size slots and lets the user browse, print and save
 * it. The slots, the line count, the last file name and the print layout sit in the single object
 * behind pagerState(), which the editing functions, the screen, the printer and the file writer
 * share. startPager has to hand over the slots first: until then maxLines() is 0 and setLine,
 * appendLine and insertLine refuse. showText then loops, drawing and reading a key, and calls
 * printText or saveText on the same lines.
 */
#include "print/pager.h"

#include "chartdata/number_texts.h"
#include "platform/codepage.h"
#include "platform/dosfile.h"
#include "platform/file_result.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "print/printer_output.h"
#include "print/printer_state.h"
#include "ui/chart_file_dialogs.h"
#include "ui/console_io.h"

#include <algorithm>
#include <cstring>

namespace print {

// Families other than the page printer keep the defaults: 3 empty lines, 55 text lines and 8 empty
// lines fill a page of 66.
PrintLayout printLayout(int printerFamily) {
    PrintLayout layout;
    if (printerFamily == family::pagePrinter) {
        layout.pageLength = 64;
        layout.topMargin = 2;
        layout.formFeed = true;
    }
    return layout;
}

PagerState& pagerState() {
    static PagerState state;
    return state;
}

// Only the pointers are taken and the pager doesn't free them, so the slots must outlive its use.
// Each needs pagerSlotSize bytes, because copyLine copies whole slots. Their old contents don't
// matter, as count starts at 0.
void startPager(std::vector<char*> slots) {
    PagerState& pager = pagerState();
    pager.lines = std::move(slots);
    pager.count = 0;
}

int maxLines() { return static_cast<int>(pagerState().lines.size()); }

namespace {

// A slot holds its length in the first byte and the text after it.
void store(char* slot, std::string_view text) {
    // A longer text is cut: 250 characters are stored as 203, which still fits the one-byte
    // length.
    const std::size_t length = std::min<std::size_t>(text.size(), pagerLineWidth);
    slot[0] = static_cast<char>(static_cast<unsigned char>(length));
    std::copy_n(text.begin(), length, slot + 1);
}

// The view points into the slot and changes with it; getLine therefore hands out a copy. The
// length is read back as unsigned, since 203 would be negative in a signed char.
std::string_view stored(const char* slot) {
    return {slot + 1, static_cast<unsigned char>(slot[0])};
}

// Moves slot contents so that line `to` takes line `from`.
void copyLine(int from, int to) {
    // Line numbers count from 1 and are not checked here; the callers keep both within the pool.
    std::vector<char*>& lines = pagerState().lines;
    std::memcpy(lines[to - 1], lines[from - 1], pagerSlotSize);
}

}  // namespace

// The slots keep their old bytes; only the count hides them.
void clearText() { pagerState().count = 0; }

int lineCount() { return pagerState().count; }

std::string getLine(int n) {
    const PagerState& pager = pagerState();
    if (n < 1 || n > pager.count) return {};
    return std::string(stored(pager.lines[n - 1]));
}

bool setLine(int n, std::string_view text) {
    PagerState& pager = pagerState();
    if (n < 1 || n > maxLines()) return false;
    for (int k = pager.count + 1; k < n; ++k) store(pager.lines[k - 1], {});
    store(pager.lines[n - 1], text);
    // Rewriting an earlier line must not shorten the text.
    pager.count = std::max(pager.count, n);
    return true;
}

bool appendLine(std::string_view text) { return setLine(pagerState().count + 1, text); }

bool insertLine(int n, std::string_view text) {
    PagerState& pager = pagerState();
    // n = count + 1 is refused, so an empty text takes its first line through appendLine or
    // setLine.
    if (pager.count >= maxLines() || n < 1 || n > pager.count) return false;
    // Copying runs from the end so that no line is overwritten before it has moved: with 4 lines
    // and n = 2, the copies are 4 to 5, 3 to 4, 2 to 3.
    for (int k = pager.count; k >= n; --k) copyLine(k, k + 1);
    store(pager.lines[n - 1], text);
    ++pager.count;
    return true;
}

bool deleteLine(int n) {
    PagerState& pager = pagerState();
    if (n < 1 || n > pager.count) return false;
    // Here the copying runs upwards from n, for the same reason as in insertLine but in the other
    // direction.
    for (int k = n; k < pager.count; ++k) copyLine(k + 1, k);
    --pager.count;
    return true;
}

namespace {

constexpr int shownWidth = 79;

// Cuts as well as pads. The padding wipes what the previous drawing left in the row, as the screen
// isn't cleared between key presses.
std::string fitted(std::string text, int width) {
    text.resize(static_cast<std::size_t>(width), ' ');
    return text;
}

void drawHeader(std::string_view title, int current, int count) {
    ui::inverseVideo();
    ui::writeCells(1, 1, fitted(" " + std::string(title), shownWidth));
    // Written after the title, whose row is filled to 79 cells; a title that reaches column 67 is
    // covered by the counter.
    ui::writeCells(67, 1, chartdata::integerText(current, 4) + " de " + chartdata::integerText(count, 4));
    ui::writeCells(1, 25, std::string(shownWidth, ' '));
    ui::writeCells(3, 25, "F3 - Imprimir   F4 - Grabar en disco   \x18\x19 - desplazar");
    ui::writeCells(68, 25, "Esc - Salir");
    ui::normalVideo();
}

void drawBody(int first, int current, int count) {
    for (int i = 0; i < linesOnScreen; ++i) {
        const int n = first + i;
        // In an empty text the current line is 1 while count is 0, so a blank highlighted row is
        // shown.
        if (n == current) ui::inverseVideo();
        ui::writeCells(1, 3 + i, fitted(n <= count ? " " + getLine(n) : "", shownWidth));
        ui::normalVideo();
    }
}

// The first line shown and the current line, as the keys move them; the current line stays
// within 1 .. count (1 for an empty text).
struct View {
    int first = 1, current = 1;
};

// Scrolls down by whole screens until the current line is visible: from first = 1 with current =
// 50, first goes to 22 and then 43. It doesn't scroll up.
void showLast(View& view) {
    while (view.current >= view.first + linesOnScreen) view.first += linesOnScreen;
}

// Relies on the current line being on the screen at entry and leaves it there, so a single step of
// first is enough for the up and down keys.
void move(View& view, int scanCode, int count) {
    const int last = std::max(count, 1);
    switch (scanCode) {
        case platform::key::home: view = View{}; break;
        case platform::key::up:
            if (view.current > 1) --view.current;
            if (view.current < view.first) --view.first;
            break;
        case platform::key::down:
            if (view.current < last) ++view.current;
            if (view.current >= view.first + linesOnScreen) ++view.first;
            break;
        case platform::key::pageUp:
            // With first = 30 and current = 35 both drop by 21, to 9 and 14. With first = 10 and
            // current = 15 a full screen doesn't fit, so they become 1 and 6.
            if (view.first - linesOnScreen >= 1) {
                view.first -= linesOnScreen;
                view.current -= linesOnScreen;
            } else {
                view.current -= view.first - 1;  // the current line keeps its row
                view.first = 1;
            }
            break;
        case platform::key::pageDown:
            // Near the end the current line stops at the last one, and the screen scrolls only if
            // that line lies below it.
            view.current = std::min(view.current + linesOnScreen, last);
            showLast(view);
            break;
        case platform::key::end:
            view.current = last;
            showLast(view);
            break;
        default: break;
    }
}

}  // namespace

void showText(std::string_view title) {
    platform::Console& console = platform::host().console();
    ui::normalVideo();
    console.clrScr();
    View view;
    for (;;) {
        const int count = lineCount();
        drawHeader(title, view.current, count);
        drawBody(view.first, view.current, count);
        ui::placeCursor(1, 24);
        const int key = ui::readKeyCode();
        if (key == platform::key::escape) break;
        // Ordinary characters do nothing but cause a redraw.
        if (!ui::isExtended(key)) continue;
        const int code = ui::scanCode(key);
        if (code == platform::key::f3 || code == platform::key::f4) {
            if (code == platform::key::f3)
                printText();
            else
                saveText();
            // Printing and saving write their prompts over the pager, so the screen is cleared
            // before the next drawing. The view is kept, and the user returns to the same line.
            ui::normalVideo();
            console.clrScr();
        } else {
            move(view, code, count);
        }
    }
}

namespace {

// False when the user left with Esc.
bool waitForSpace() {
    for (;;) {
        const int key = platform::host().keyboard().readKey();
        if (key == platform::key::space) return true;
        if (key == platform::key::escape) return false;
    }
}

void emptyLines(platform::PrinterPort& printer, int count) {
    for (int k = 0; k < count; ++k) printer.write("\r\n");
}

}  // namespace

void printText() {
    PagerState& pager = pagerState();
    // Worked out anew for each printing, so a change of printer family takes effect.
    pager.layout = printLayout(printerState().printerFamily);
    const PrintLayout& layout = pager.layout;
    ui::normalVideo();
    ui::writeCells(1, 1, std::string(50, ' '));
    ui::writeCells(1, 2, fitted("  Prepare la impresora y pulse <espacio>", 50));
    ui::writeCells(1, 3, std::string(50, ' '));
    ui::placeCursor(42, 2);
    if (!waitForSpace()) return;

    platform::PrinterPort& printer = platform::host().printer();
    const std::string margin(static_cast<std::size_t>(layout.leftMargin), ' ');
    for (int i = 1; i <= pager.count; ++i) {
        if (i % layout.linesPerPage == 1) emptyLines(printer, layout.topMargin);
        printer.write(margin + getLine(i) + "\r\n");
        // Only a full page is ended here. Of 120 lines, pages end after 55 and 110; the last 10
        // lines are followed directly by finishPrinting.
        if (i % layout.linesPerPage == 0) {
            if (layout.formFeed)
                printer.write("\f");
            else
                emptyLines(printer, layout.pageLength - layout.topMargin - layout.linesPerPage);
        }
    }
    finishPrinting();
}

namespace {

// The text as saved: the file's old content first when appending.
platform::FileStatus writeText(const std::string& name, bool append) {
    std::string bytes;
    if (append) {
        platform::DosFile old;
        if (const int error = old.openStatus(name, platform::DosFile::Mode::read); error != 0)
            return platform::FileError{error, name};
        bytes.resize(static_cast<std::size_t>(old.size()));
        // Trims the buffer to the bytes really read, so a short read leaves no zero bytes before
        // the new lines.
        bytes.resize(old.read(bytes.data(), bytes.size()));
        old.close();
    }
    for (int i = 1; i <= pagerState().count; ++i) bytes += getLine(i) + "\r\n";
    platform::Replacement file(platform::resolvePath(name));
    if (file.descriptor() < 0) return platform::FileError{platform::openErrorCode(file.error(), name), name};
    // A failed write skips the commit, and both failures are reported as a disk write error.
    if (!file.write(bytes) || !file.commit()) return platform::FileError{platform::runtime::diskWrite, name};
    return platform::Done{};
}

}  // namespace

// A file that cannot be written (a missing or read-only folder, a full disk) is said below the
// dialog; the text stays in the pager, to be saved elsewhere.
void saveText() {
    PagerState& pager = pagerState();
    // The dialog edits a copy, so cancelling keeps the remembered name.
    std::string name = pager.textFileName;
    const ui::OutputChoice choice = ui::chooseOutputFile(name, false, 5, 3, 68, 6, 1, 4);
    if (choice == ui::OutputChoice::cancelled) return;
    // Remembered before writing, so the name is offered again even if the save fails.
    pager.textFileName = name;
    const platform::FileStatus saved = writeText(name, choice == ui::OutputChoice::append);
    if (saved) return;
    ui::writeCells(8, 10, platform::cp437("No se pudo grabar el archivo ") + name + " (" +
                              std::string(platform::runtimeErrorText(saved.error().code)) + ")");
    ui::writeCells(8, 11, "Pulse una tecla");
    // Waits so that the message can be read; showText clears the screen on return.
    ui::readKeyCode();
}

}  // namespace print
