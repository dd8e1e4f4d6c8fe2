// The dumps of the dot-matrix printers. Each print line is built whole from pixel reads and
// sent at once.
#include "chartdata/settings.h"
#include "print/dump_paths.h"
#include "print/dump_screen.h"
#include "print/printer_output.h"
#include "print/printer_state.h"

#include "astro/angles.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace print {

namespace {

// A set of colour numbers: bit c set means that a pixel of colour c gets the dot.
using DotMask = std::uint16_t;
bool dotFor(DotMask mask, int colour) { return colour < 16 && (mask >> colour & 1); }

// One ink pass of a colour dot-matrix printer: the ribbon colour and the masks that spread the
// screen colours over the inks. The 9-pin dump alternates two masks like a chessboard; the
// 24-pin dump prints each pixel as 2 x 2 dots.
struct InkPass {
    char ribbon;  // the colour byte of ESC "r"
    std::array<DotMask, 2> ninePin;     // screen column + row even, odd
    std::array<DotMask, 4> twentyFour;  // upper left, upper right, lower left, lower right
};

constexpr std::array<InkPass, 4> inkPasses = {{
    {4, {0x5784, 0x56C4}, {0x5704, 0x5604, 0x5644, 0x5644}},  // yellow
    {2, {0x219E, 0x2CA6}, {0x211E, 0x0C06, 0x0406, 0x2006}},  // cyan
    {1, {0x12B0, 0x1190}, {0x1220, 0x1010, 0x1010, 0x1110}},  // magenta
    {0, {0x8840, 0x8000}, {0x88C0, 0x8040, 0x8000, 0x8000}},  // black
}};
constexpr InkPass greyPass = {0, {0, 0}, {0xFFFE, 0x90DA, 0x9040, 0x9040}};
constexpr InkPass monochromePass = {0, {0xFFFE, 0xFFFE}, {0xFFFE, 0xFFFE, 0xFFFE, 0xFFFE}};

std::vector<InkPass> passesFor(bool colour, bool grey) {
    if (colour) return {inkPasses.begin(), inkPasses.end()};
    return {grey ? greyPass : monochromePass};
}

// The letter of the turned 9-pin graphics command and how often each byte is repeated, so that
// the turned screen keeps its proportions on the paper.
struct Stretch {
    char letter;
    int factor;
};

Stretch stretchFor(std::uint8_t printerFamily, int maxY) {
    if (printerFamily == family::chito) return {'Z', 1};
    if (maxY == 479) return {'K', 1};
    if (maxY == 199) return {'Z', 9};
    return {'Z', 5};
}

// A 350-line screen stretched five times is too long for the IBM printers' line: fold it down
// to 113 of every 122 bytes, merging the dots of the bytes that meet.
void mergeForIbm(std::string& line) {
    const int n = int(line.size());
    int last = 0;
    for (int i = 1; i <= n; ++i) {
        const int j = (61 + 113 * i) / 122;
        line[j - 1] = char(line[j - 1] | line[i - 1]);
        if (i > j) line[i - 1] = 0;
        last = j;
    }
    line.resize(std::size_t(last));
}

std::string ninePinTurnedLine(const DumpScreen& screen, int band, std::uint8_t printerFamily) {
    std::string line;
    for (int y = screen.maxY(); y >= 0; --y) {
        std::uint8_t byte = 0;
        for (int i = 0; i < 8; ++i) {
            if (!screen.inked(8 * band + i, y)) continue;
            byte = static_cast<std::uint8_t>(byte | (printerFamily == family::chito ? 1 << i : 0x80 >> i));
        }
        line += char(byte);
    }
    return line;
}

}  // namespace

void dumpNinePinTurned() {
    if (!sendInit()) return;
    PrinterState& state = printerState();
    state.control.ctlLinePrefix.clear();
    DumpScreen screen;
    const std::uint8_t printerFamily = state.printerFamily;
    const Stretch stretch = stretchFor(printerFamily, screen.maxY());
    const bool ibm = printerFamily == family::ibmGraphics || printerFamily == family::ibmNlq;
    const bool merge = ibm && screen.maxY() >= 340 && screen.maxY() <= 350;
    for (int band = 0; band < 80; ++band) {
        const DumpScreen::Mark mark = screen.columnMark(8 * band);
        std::string data;
        for (char byte : ninePinTurnedLine(screen, band, printerFamily))
            data.append(std::size_t(stretch.factor), byte);
        if (merge) mergeForIbm(data);
        // After the merge: merging a stand-in with another byte could make a 26 again.
        for (char& byte : data) byte = graphicsByte(std::uint8_t(byte));
        std::string command;
        if (printerFamily != family::chito) {
            if (data.size() % 256 == endOfFile) data += '\0';
            command = std::string{esc, stretch.letter} + countBytes(int(data.size()));
        }
        sendToPrinter(state.control.ctlLinePrefix + command + data + "\r\n");
    }
    state.control.ctlLinePrefix.clear();
    sendDumpEnd();
    sendReset();
}

void dumpNinePinUpright() {
    const PrinterState& state = printerState();
    DumpScreen screen;
    const bool epson = state.printerFamily == family::epson;
    const int pinsPerRow = screen.lowRes() && !epson ? 2 : 1;  // low resolution: 4 rows a band
    const int rowsPerBand = 8 / pinsPerRow;
    const std::vector<InkPass> passes = passesFor(state.colourMode == colour::colourPrinting, false);
    if (!sendInit()) return;
    sendToPrinter(std::string{esc, 'U', '1', esc, '3', '\x18'});

    // Print column i shows screen column map[i]: the screen's 640 columns spread over the
    // printer's dots in the proportions of the screen.
    const int dotsPerInch = (epson ? 60 : 72) / pinsPerRow;
    const int height = screen.maxY() + 1;
    int columns = std::min(1920, int(astro::roundHalfEven(320.0 * height / dotsPerInch)));
    std::vector<int> map(std::size_t(columns) + 1);
    for (int i = 0; i <= columns; ++i) map[i] = (480 * dotsPerInch * i + 120 * height) / (240 * height);
    while (map[columns] > screen.maxX()) --columns;

    for (int y0 = 0; y0 <= screen.maxY(); y0 += rowsPerBand) {
        const DumpScreen::Mark mark = screen.rowMark(y0);
        for (std::size_t p = 0; p < passes.size(); ++p) {
            std::string data;
            for (int i = 0; i <= columns; ++i) {
                std::uint8_t byte = 0;
                for (int y = y0; y < y0 + rowsPerBand; ++y) {
                    const int x = map[i];
                    const bool dot = y <= screen.maxY() &&
                                     dotFor(passes[p].ninePin[(x + y) % 2], screen.colourAt(x, y));
                    for (int pin = 0; pin < pinsPerRow; ++pin) byte = std::uint8_t(byte << 1 | dot);
                }
                data += char(byte);
            }
            data.resize(usedLength(data));
            if (data.size() % 256 == endOfFile) data += '\0';
            // This dump stands 18, 22 and 24 in turn for a byte 26, by its 1-based place.
            constexpr char standIns[3] = {18, 22, 24};
            for (std::size_t i = 0; i < data.size(); ++i)
                if (data[i] == endOfFile) data[i] = standIns[(i + 1) % 3];
            const bool last = p + 1 == passes.size();
            sendToPrinter(std::string{esc, 'r', passes[p].ribbon, esc, 'Z'} +
                          countBytes(int(data.size())) + data + (last ? "\r\n" : "\r"));
        }
    }
    sendReset();
}

void dumpTwentyFourPin() {
    const PrinterState& state = printerState();
    const bool ibm = state.printerFamily == family::ibm24;
    const bool noColour = chartdata::settings().noColour;
    const std::vector<InkPass> passes =
        passesFor(state.colourMode == colour::colourPrinting && !noColour,
                  state.colourMode == colour::greyDither && !noColour);
    if (ibm) sendToPrinter(std::string{esc, '[', '\\', 4, 0, 0, 0, 0, '\xB4'});
    sendToPrinter(std::string{esc, 'U', 1, esc, '3', '\x18'});
    DumpScreen screen;
    constexpr int columnCount = 640, groupBytes = 2 * columnCount;
    for (int band = 0; band < 40; ++band) {
        const int v = 12 * band;
        const DumpScreen::Mark mark = screen.rowMark(v);
        for (const InkPass& pass : passes) {
            // Three groups of four virtual rows, 8 pins each: two dots per pixel across, two
            // pins per row down.
            std::array<std::string, 3> groups;
            std::size_t length = 0;
            for (int g = 0; g < 3; ++g) {
                std::string& group = groups[g];
                group.reserve(groupBytes);
                for (int x = 0; x < columnCount; ++x) {
                    std::uint8_t left = 0, right = 0;
                    for (int r = 0; r < 4; ++r) {
                        const int colour = screen.colourAt(x, screen.rowMap(v + 4 * g + r));
                        const std::array<DotMask, 4>& m = pass.twentyFour;
                        left = std::uint8_t(left << 2 | dotFor(m[0], colour) << 1 | dotFor(m[2], colour));
                        right = std::uint8_t(right << 2 | dotFor(m[1], colour) << 1 | dotFor(m[3], colour));
                    }
                    group += char(left);
                    group += char(right);
                }
                length = std::max(length, usedLength(group));
            }
            const int perColumn = ibm ? 3 : 1;  // the IBM count takes the three bytes of a column
            int count = perColumn * int(length) + (ibm ? 1 : 0);
            if (count % 256 == endOfFile) {
                ++length;
                count += perColumn;
            }
            std::string line = state.control.ctlLinePrefix + std::string{esc, 'r', pass.ribbon};
            line += ibm ? std::string{esc, '[', 'g'} + countBytes(count) + '\x0B'
                        : std::string{esc, '*', '\x27'} + countBytes(count);
            for (std::size_t i = 0; i < length; ++i)
                for (const std::string& group : groups)
                    line += i < group.size() ? graphicsByte(std::uint8_t(group[i])) : '\0';
            sendToPrinter(line + "\r");
        }
        sendToPrinter("\n");
    }
    sendToPrinter(std::string{esc, 'r', 0});
    if (ibm) sendToPrinter(std::string{esc, '[', '\\', 4, 0, 0, 0, 0, '\xD8'});
}

}  // namespace print
