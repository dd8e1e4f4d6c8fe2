// The dumps of the page printers (HP LaserJet and DeskJet 500C): raster rows placed on the sheet
// in 1/300 inch, numbers in decimal ASCII. Each raster row is built whole and sent at once.
#include "print/colour_sets.h"
#include "print/dump_paths.h"
#include "print/dump_screen.h"
#include "print/printer_output.h"
#include "print/printer_state.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace print {

namespace {

constexpr int virtualRows = 480;
// Beyond this the lower half of a sheet is in use, and the sheet must come out after the dump.
constexpr int lowerHalfStart = 1450;

std::string escape(std::string_view sequence, int number, char end) {
    return esc + std::string(sequence) + std::to_string(number) + end;
}

// One raster row at (x, y): the position, the start of raster graphics, the data, the end.
std::string rasterRow(int x, int y, const std::string& bits) {
    std::string row = escape("*p", x, 'X') + escape("*p", y, 'Y') + esc + "*r1A" +
                      escape("*b", int(bits.size()), 'W');
    for (char byte : bits) row += graphicsByte(std::uint8_t(byte));
    return row + esc + "*rB";
}

// Dots 8 to a byte, the first in the most significant bit; an incomplete last byte is dropped.
class DotPacker {
public:
    void add(bool dot) {
        byte_ = std::uint8_t(byte_ << 1 | dot);
        if (++count_ % 8 == 0) {
            bytes_ += char(byte_);
            byte_ = 0;
        }
    }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
    std::uint8_t byte_ = 0;
    int count_ = 0;
};

// The vertical place of the dump: the upper half of the sheet, or a half further down.
int sheetTop(int half) {
    const std::array<std::int16_t, 7>& hp = printerState().hpParams;
    return (half - 1) * hp[5] + hp[3];
}

// The grey shades as 4 x 4 dot cells, by level (the colour number): four rows of four dots, the
// leftmost dot in bit 3.
constexpr std::array<std::array<std::uint8_t, 4>, 16> greyLevels = {{
    {0x0, 0x0, 0x0, 0x0},  // level 0
    {0x1, 0x0, 0x0, 0x0},  // level 1
    {0x1, 0x0, 0x4, 0x0},  // level 2
    {0x1, 0x8, 0x1, 0x0},  // level 3
    {0x1, 0x4, 0x1, 0x4},  // level 4
    {0x1, 0x4, 0x9, 0x4},  // level 5
    {0x1, 0xA, 0x5, 0x8},  // level 6
    {0x5, 0xA, 0x5, 0x2},  // level 7
    {0x5, 0xA, 0x5, 0xA},  // level 8
    {0x5, 0xE, 0x5, 0xA},  // level 9
    {0x5, 0xE, 0x5, 0xE},  // level 10
    {0x5, 0xE, 0x7, 0xE},  // level 11
    {0x7, 0xE, 0x7, 0xE},  // level 12
    {0x7, 0xF, 0xF, 0xE},  // level 13
    {0x7, 0xF, 0xF, 0xF},  // level 14
    {0xF, 0xF, 0xF, 0xF},  // level 15
}};

}  // namespace

void dumpPageHalf() {
    const int half = askHalf();
    if (half == 0 || !sendInit()) return;
    const std::array<std::int16_t, 7>& hp = printerState().hpParams;
    const int top = sheetTop(half);
    sendToPrinter(escape("*t", hp[1], 'R'));
    DumpScreen screen;
    for (int i = 0; i < virtualRows; ++i) {
        const DumpScreen::Mark mark = screen.rowMark(i);
        DotPacker dots;
        for (int x = 0; x <= screen.maxX(); ++x) dots.add(screen.inked(x, screen.rowMap(i)));
        sendToPrinter(rasterRow(hp[2], hp[4] * i + top, dots.bytes()));
    }
    sendToPrinter("\r\n");
    sendReset();
    printerState().ejectPage = top > lowerHalfStart;
}

void dumpPageTurned() {
    if (!sendInit()) return;
    sendToPrinter(escape("*t", 75, 'R'));
    DumpScreen screen;
    for (int i = 0; i <= screen.maxX(); ++i) {
        const DumpScreen::Mark mark = screen.columnMark(i);
        DotPacker dots;
        for (int k = virtualRows - 1; k >= 0; --k) dots.add(screen.inked(i, screen.rowMap(k)));
        sendToPrinter(rasterRow(210, 4 * i + 200, dots.bytes()));
    }
    sendToPrinter("\r\n");
    sendReset();
    sendToPrinter("\f");
}

void dumpPageGrey() {
    sendToPrinter(escape("*t", 300, 'R'));
    DumpScreen screen;
    std::vector<int> colours(virtualRows);
    for (int j = 0; j <= screen.maxX(); ++j) {
        const DumpScreen::Mark mark = screen.columnMark(j);
        for (int k = 0; k < virtualRows; ++k) colours[k] = screen.colourAt(j, screen.rowMap(virtualRows - 1 - k));
        for (int r = 0; r < 4; ++r) {
            std::string bits;
            for (int k = 0; k < virtualRows; k += 2)
                bits += char(greyLevels[colours[k] & 15][r] << 4 | greyLevels[colours[k + 1] & 15][r]);
            sendToPrinter(rasterRow(210, 4 * j + 200 + r, bits));
        }
    }
    sendToPrinter("\r\n");
    sendReset();
    sendToPrinter("\f");
}

void dumpDeskJetColour() {
    ColourSetState& sets = colourSetState();
    sets.working = chosenColourSet();
    const int half = askHalf();
    if (half == 0 || !sendInit()) return;
    const PrinterState& state = printerState();
    const int top = sheetTop(half);
    // ink[row][dot][colour]
    std::array<std::array<std::array<int, 16>, 3>, 3> ink{};
    for (int row = 0; row < 3; ++row)
        for (int dot = 0; dot < 3; ++dot)
            for (int colour = 0; colour < 16; ++colour) ink[row][dot][colour] = inkOf(sets.working, colour, row, dot);

    sendToPrinter(std::string{esc} + "&l0O" + esc + "*rbC");
    DumpScreen screen;
    // Room for the whole bytes of the widest row; beyond the screen there is no colour.
    std::vector<int> colours(std::size_t(screen.maxX() + 8) / 8 * 8);
    for (int p = 0; p < virtualRows; ++p) {
        const int d = screen.rowMap(p);
        const DumpScreen::Mark mark = screen.rowMark(d);
        int width = 0;  // up to the last pixel with a colour
        for (int x = 0; x <= screen.maxX(); ++x) {
            colours[x] = screen.colourAt(x, d);
            if (colours[x] != 0) width = x + 1;
        }
        const int pixels = (width == 0 ? 1 : (width - 1) / 8 + 1) * 8;
        for (int r = 0; r < 3; ++r) {
            std::string row = esc + std::string("*r-3U") + esc + "*t300R" + escape("*r", 3 * pixels, 'S') +
                              escape("*o", state.depletion, 'D') + escape("*o", state.shingling, 'Q') +
                              escape("*p", state.hpParams[2], 'X') + escape("*p", 3 * p + top + r, 'Y') +
                              esc + "*r1A";
            constexpr struct {
                int ink;
                char end;
            } planes[] = {{cyanInk, 'V'}, {magentaInk, 'V'}, {yellowInk, 'W'}};
            for (const auto& plane : planes) {
                DotPacker dots;
                for (int x = 0; x < pixels; ++x)
                    for (int dot = 0; dot < 3; ++dot) dots.add(ink[r][dot][colours[x] & 15] & plane.ink);
                row += escape("*b", int(dots.bytes().size()), plane.end);
                for (char byte : dots.bytes()) row += graphicsByte(std::uint8_t(byte));
            }
            sendToPrinter(row + esc + "*rbC");
        }
    }
    printerState().ejectPage = top > lowerHalfStart;
    sendReset();
}

}  // namespace print
