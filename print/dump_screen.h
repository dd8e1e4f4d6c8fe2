// What every screen dump shares: the graphics screen read pixel by pixel with the progress mark
// that shows where the dump is, the 480 virtual rows of the fixed-height dumps, and the bytes
// sent to the printer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace print {

class DumpScreen {
public:
    DumpScreen();  // the screen as the graphics layer describes it, with no mark shown
    DumpScreen(const DumpScreen&) = delete;
    DumpScreen& operator=(const DumpScreen&) = delete;

    int maxX() const { return maxX_; }
    int maxY() const { return maxY_; }
    int paper() const { return paper_; }
    bool lowRes() const { return lowRes_; }

    // The colour of a device pixel as the picture has it: the progress mark on the screen is
    // not part of what is printed. Beyond the screen, the paper.
    int colourAt(int x, int y) const;
    bool inked(int x, int y) const { return colourAt(x, y) != paper_; }

    // The device row of virtual row 0..479.
    int rowMap(int virtualRow) const { return (virtualRow * (maxY_ + 1) + 239) / 480; }

    // The progress mark, shown while it lives: an exclusive-or line in LightGrey on device row
    // (or column) k - 1, drawn again on leaving to restore the screen. Nothing for k = 0 or
    // beyond the screen. One mark at a time.
    class Mark {
    public:
        ~Mark();
        Mark(const Mark&) = delete;
        Mark& operator=(const Mark&) = delete;

    private:
        friend class DumpScreen;
        Mark(DumpScreen& screen, bool row, int k);
        DumpScreen& screen_;
    };
    Mark rowMark(int k) { return Mark(*this, true, k); }
    Mark columnMark(int k) { return Mark(*this, false, k); }

private:
    void drawMark();

    int maxX_, maxY_, paper_, lightGrey_;
    bool lowRes_;
    // The line the mark covers: a row or a column, -1 when none is shown.
    bool markOnRow_ = true;
    int markedLine_ = -1;
};

// Sends bytes to the printer. A write that fails faults the port, which then drops the rest of
// the dump; the end of the print job reports it.
void sendToPrinter(std::string_view bytes);

constexpr char esc = '\x1b';
// The byte 26 ends a file on the systems the printers were made for, and some spoolers stop on
// it: it never goes out as graphics data.
constexpr std::uint8_t endOfFile = 26, endOfFileStandIn = 18;
inline char graphicsByte(std::uint8_t byte) { return char(byte == endOfFile ? endOfFileStandIn : byte); }

// The 1-based place of the last byte that is not 0, so 0 for a blank line.
inline std::size_t usedLength(const std::string& line) {
    const std::size_t last = line.find_last_not_of('\0');
    return last == std::string::npos ? 0 : last + 1;
}

// A count as its low and high bytes.
inline std::string countBytes(int count) { return {char(count % 256), char(count / 256)}; }

}  // namespace print
