// The dot-matrix dumps read back into dots with the printers' command layouts and held against
// the chart screens they were made from.
#include "dump_fixture.h"
#include "printer_streams.h"

#include "print/screen_dump.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace print {
namespace {

using streams::ByteReader;

// The colour sets of the dot masks (bit c: colour c gets the dot), by ink pass.
struct Masks {
    // The ribbon number the pass must select, compared with the one read back from the printer
    // stream.
    int ribbon;
    std::array<std::uint16_t, 2> ninePin;     // column + row even, odd
    std::array<std::uint16_t, 4> twentyFour;  // upper left, upper right, lower left, lower right
};
// Bit 0 is clear in these masks and in those below, so colour 0 leaves the paper bare. In the
// first 9-pin mask bit 8 is set and bit 6 is not, in the second the reverse: colour 8 gets yellow
// only where column + row is even, colour 6 only where it is odd.
constexpr Masks yellow = {4, {0x5784, 0x56C4}, {0x5704, 0x5604, 0x5644, 0x5644}};
constexpr Masks cyan = {2, {0x219E, 0x2CA6}, {0x211E, 0x0C06, 0x0406, 0x2006}};
constexpr Masks magenta = {1, {0x12B0, 0x1190}, {0x1220, 0x1010, 0x1010, 0x1110}};
// Colour 15 has its bit in each black mask and in no yellow, cyan or magenta one, so it prints in
// black alone.
constexpr Masks black = {0, {0x8840, 0x8000}, {0x88C0, 0x8040, 0x8000, 0x8000}};
// Grey depends on how many dots of the 2 x 2 cell are set: colour 2 gets one, colour 1 the upper
// two, colour 6 all four. The 9-pin masks are zero because no 9-pin case below uses this set.
constexpr Masks grey = {0, {0, 0}, {0xFFFE, 0x90DA, 0x9040, 0x9040}};
constexpr Masks mono = {0, {0xFFFE, 0xFFFE}, {0xFFFE, 0xFFFE, 0xFFFE, 0xFFFE}};
// The order matters: the tests compare pass p of a band with entry p of this list.
const std::vector<Masks> inkPasses = {yellow, cyan, magenta, black};

// The range test comes first, so a colour number without a bit in the mask counts as no ink and
// never reaches the shift.
bool has(std::uint16_t mask, int colour) { return colour < 16 && (mask >> colour & 1); }

// Upright lines are expected to stop at their last inked column, so the blank tail of a computed
// line is cut before the comparison. An empty band becomes an empty string.
std::string trimmed(std::string bytes) {
    while (!bytes.empty() && bytes.back() == '\0') bytes.pop_back();
    return bytes;
}

class DotMatrixDump : public ScreenDumpTest {
protected:
    // The bytes a turned 9-pin line of band b should carry: screen rows from the bottom up, the
    // band's leftmost column in the top bit (the rightmost for the C-HITO printers); stretched,
    // and folded for the IBM printers.
    std::string turnedLine(int band, int factor, bool merged, bool leftInLowBit) const {
        std::string rows;
        for (int y = maxY(); y >= 0; --y) {
            std::uint8_t byte = 0;
            for (int i = 0; i < 8; ++i)
                if (inkedBefore(8 * band + i, y)) byte = static_cast<std::uint8_t>(byte | (leftInLowBit ? 1 << i : 0x80 >> i));
            rows += char(byte);
        }
        std::string stretched;
        // Stretching repeats each row byte: 350 rows by a factor of 5 give 1750 bytes.
        for (char byte : rows) stretched.append(std::size_t(factor), byte);
        if (!merged) return stretched;
        // Byte j of the folded line gathers the bytes i with (61 + 113 i) div 122 = j (1-based).
        const std::size_t n = stretched.size();
        std::string folded(std::size_t((61 + 113 * n) / 122), '\0');
        // The bytes are joined with OR, so no dot is lost where two meet. Bytes 6 and 7 both fold
        // into byte 6, since 739 / 122 and 852 / 122 both come to 6; 1750 bytes end as 1621.
        for (std::size_t i = 1; i <= n; ++i) folded[(61 + 113 * i) / 122 - 1] |= stretched[i - 1];
        return folded;
    }

    // Expects the sent data to be the wanted bytes with the byte-26 rules: the count never has
    // the low byte 26 (a blank byte is added), and a data byte 26 goes out as `standIn`.
    template <class StandIn>
    void expectSent(const std::string& sent, std::string wanted, StandIn standIn) const {
        // A line of 282 bytes has the low count byte 26, so 283 are expected, the last one blank.
        if (wanted.size() % 256 == 26) wanted += '\0';
        ASSERT_EQ(sent.size(), wanted.size());
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            const std::uint8_t w = std::uint8_t(wanted[i]);
            // The position handed to standIn counts from 1, which decides the replacement where it
            // varies along the line.
            ASSERT_EQ(std::uint8_t(sent[i]), w == 26 ? standIn(i + 1) : w) << "byte " << i + 1;
        }
    }
};

TEST_F(DotMatrixDump, TurnedNinePinPrintsTheScreenTurnedRightFromTheBottomUp) {
    struct Case {
        int lines;
        std::uint8_t family;
        char letter;
        int factor, count;
        bool merged;
    };
    // The expected count is the screen's line count times the factor, as in 200 x 9 = 1800, except
    // in the folded case. Letter 0 stands for a stream without graphics commands.
    const Case cases[] = {
        {480, family::ibmGraphics, 'K', 1, 480, false},
        {350, family::ibmGraphics, 'Z', 5, 1621, true},  // 1750 bytes folded
        {350, family::epson, 'Z', 5, 1750, false},
        {200, family::ibmNlq, 'Z', 9, 1800, false},
        {350, family::chito, 0, 1, 350, false},  // no command: the data alone
    };
    chartdata::settings().rotatePrint = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        SCOPED_TRACE(int(c.family));
        showChartScreen(c.lines);
        // This has to come before the dump: it closes the port and removes the printer file, so
        // that printed() returns the bytes of this case alone.
        usePrinter(c.family);
        printScreen();
        EXPECT_TRUE(screenUnchanged());
        ByteReader in(printed());
        const ControlStrings& control = printerState().control;
        std::vector<streams::GraphicsLine> lines;
        // The 80 bands of 8 columns cover the 640 columns of the screen. Without a graphics
        // command the stream does not tell its line length, so the reader is given the count for
        // the C-HITO case. The closing expectEnd makes surplus bytes a failure.
        ASSERT_NO_THROW({
            in.expect(control.ctlDumpInitRotated);
            lines = streams::readTurnedNinePin(in, 80, c.letter == 0 ? c.count : 0);
            in.expect(control.ctlDumpEnd + control.ctlReset);
            in.expectEnd();
        });
        for (int band = 0; band < 80; ++band) {
            SCOPED_TRACE(band);
            EXPECT_EQ(lines[band].letter, c.letter);
            EXPECT_EQ(lines[band].count, c.count);
            expectSent(lines[band].data, turnedLine(band, c.factor, c.merged, c.family == family::chito),
                       [](std::size_t) { return 18; });
        }
    }
}

TEST_F(DotMatrixDump, UprightNinePinPrintsBandsOfRowsInTheScreensProportions) {
    struct Case {
        int lines;
        std::uint8_t family, colourMode;
        int rowsPerBand, dotsPerInch;
        std::vector<Masks> passes;
    };
    // Only the IBM case at 200 lines uses 4 rows to a band; the Epson one keeps 8 and has a
    // different density instead. The colour case expects four passes over each band.
    const Case cases[] = {
        {480, family::ibmGraphics, colour::monochrome, 8, 72, {mono}},
        {350, family::epson, colour::monochrome, 8, 60, {mono}},
        {200, family::ibmNlq, colour::monochrome, 4, 36, {mono}},  // two pins a row
        {200, family::epson, colour::monochrome, 8, 60, {mono}},
        {480, family::ibmGraphics, colour::colourPrinting, 8, 72, inkPasses},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        SCOPED_TRACE(int(c.family));
        showChartScreen(c.lines);
        usePrinter(c.family, c.colourMode);
        printScreen();
        EXPECT_TRUE(screenUnchanged());
        // Print column i shows screen column map(i).
        const int h = maxY() + 1, b = c.dotsPerInch;
        // The first estimate is held to 1920 and then lowered until its screen column exists. At
        // 350 lines and 60 dots per inch it is 1867, which maps to column 640, and the loop
        // settles on 1865, which maps to 639.
        int columns = std::min(1920, int(std::nearbyint(320.0 * h / b)));
        // Adding 120 h, half the divisor, rounds to the nearest screen column.
        auto map = [&](int i) { return (480 * b * i + 120 * h) / (240 * h); };
        while (map(columns) > 639) --columns;
        // The last band may be partly filled: 350 rows give 44 bands, the last with only 6 rows of
        // the screen. With 4 rows to a band each row is printed by two pins.
        const int bands = maxY() / c.rowsPerBand + 1, pins = 8 / c.rowsPerBand;

        ByteReader in(printed());
        std::vector<std::vector<streams::Pass>> sent;
        // The literal is split before the 3 because a hexadecimal escape takes in all the hex
        // digits that follow it.
        ASSERT_NO_THROW({
            in.expect(printerState().control.ctlDumpInitUpright + "\x1bU1\x1b" "3\x18");
            sent = streams::readUprightNinePin(in, bands, int(c.passes.size()));
            in.expect(printerState().control.ctlReset);
            in.expectEnd();
        });
        for (int band = 0; band < bands; ++band)
            for (std::size_t p = 0; p < c.passes.size(); ++p) {
                SCOPED_TRACE(band);
                const Masks& masks = c.passes[p];
                std::string wanted;
                // The end is inclusive, so columns is the last print column and not their number.
                for (int i = 0; i <= columns; ++i) {
                    std::uint8_t byte = 0;
                    for (int pin = 0; pin < 8; ++pin) {
                        // With two pins a row, pins 0 and 1 both read the band's first row and
                        // pins 6 and 7 its fourth.
                        const int x = map(i), y = band * c.rowsPerBand + pin / pins;
                        if (y <= maxY() && has(masks.ninePin[(x + y) % 2], before(x, y)))
                            byte = static_cast<std::uint8_t>(byte | 0x80 >> pin);
                    }
                    wanted += char(byte);
                }
                EXPECT_EQ(sent[band][p].ribbon, masks.ribbon);
                // The replacement for 26 goes round with the position: 22 at byte 1, 24 at byte 2,
                // 18 at byte 3, then 22 again.
                expectSent(sent[band][p].data, trimmed(wanted),
                           [](std::size_t position) { return std::array{18, 22, 24}[position % 3]; });
            }
    }
}

TEST_F(DotMatrixDump, TwentyFourPinPrintsEachPixelAsTwoByTwoDots) {
    struct Case {
        int lines;
        std::uint8_t family, colourMode;
        bool noColour;
        std::vector<Masks> passes;
    };
    // The third case has a colour printer with noColour on and expects the single black pass of a
    // monochrome one.
    const Case cases[] = {
        {480, family::epson24, colour::monochrome, false, {mono}},
        {480, family::ibm24, colour::colourPrinting, false, inkPasses},
        {480, family::epson24, colour::colourPrinting, true, {mono}},
        {350, family::epson24, colour::greyDither, false, {grey}},
        {200, family::ibm24, colour::monochrome, false, {mono}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        SCOPED_TRACE(int(c.family));
        showChartScreen(c.lines);
        usePrinter(c.family, c.colourMode);
        // Assigned in each round, so that the true of the third case does not carry over into the
        // next.
        chartdata::settings().noColour = c.noColour;
        printScreen();
        EXPECT_TRUE(screenUnchanged());
        const bool ibm = c.family == family::ibm24;
        ByteReader in(printed());
        std::vector<std::vector<streams::PinColumns>> sent;
        // The strings that hold zero bytes are built with an explicit length; without it they
        // would end at the first zero. The 40 bands of 12 virtual rows make 480 rows at each
        // screen height.
        ASSERT_NO_THROW({
            if (ibm) in.expect(std::string("\x1b[\\\x04\0\0\0\0\xb4", 9));
            in.expect(std::string("\x1bU\x01\x1b" "3\x18"));
            sent = streams::readTwentyFourPin(in, ibm, 40, int(c.passes.size()));
            in.expect(std::string("\x1br\0", 3));
            if (ibm) in.expect(std::string("\x1b[\\\x04\0\0\0\0\xd8", 9));
            in.expectEnd();
        });
        for (int band = 0; band < 40; ++band)
            for (std::size_t p = 0; p < c.passes.size(); ++p) {
                SCOPED_TRACE(band);
                const Masks& masks = c.passes[p];
                // Dot column d, pin q: pixel d / 2 of virtual row 12 band + q / 2, its quarter
                // by the dot's place in the 2 x 2 cell.
                std::vector<std::uint32_t> wanted(1280);
                // Holds the number of dot columns up to the last one with ink; the expected count
                // is worked out from it.
                std::size_t used = 0;
                for (int d = 0; d < 1280; ++d) {
                    for (int q = 0; q < 24; ++q) {
                        // On a 350-line screen rowMap repeats some rows: virtual rows 1 and 2 both
                        // show screen row 1.
                        const int colour = before(d / 2, rowMap(12 * band + q / 2));
                        // Dot column 5 and pin 3 are both odd, so they take index 3, the lower
                        // right mask. Pin 0 is the top bit of the 24.
                        if (has(masks.twentyFour[(q % 2) * 2 + d % 2], colour)) wanted[d] |= 1u << (23 - q);
                    }
                    if (wanted[d]) used = std::size_t(d) + 1;
                }
                const streams::PinColumns& pass = sent[band][p];
                EXPECT_EQ(pass.ribbon, masks.ribbon);
                // The IBM count is in bytes, three to a column and one more: 10 columns give 31,
                // where the Epson count is 10.
                const int count = ibm ? 3 * int(used) + 1 : int(used);
                // The count is moved off a low byte of 26 by one whole column. An Epson line of 26
                // columns is sent as 27; an IBM line of 179 has the count 538, which is 2 x 256 +
                // 26, and becomes 541.
                EXPECT_EQ(pass.count, count % 256 == 26 ? count + (ibm ? 3 : 1) : count);
                // The loop runs over the columns received, so a column added for the count is
                // checked too and has to be blank.
                for (std::size_t d = 0; d < pass.columns.size(); ++d) {
                    const std::uint32_t w = d < wanted.size() ? wanted[d] : 0;
                    // The rule for 26 applies to single bytes, so the three bytes of a column are
                    // replaced separately: 0x1A0000 is expected as 0x120000.
                    const std::uint32_t asPrinted = std::uint32_t(asSent(std::uint8_t(w >> 16))) << 16 |
                                                    std::uint32_t(asSent(std::uint8_t(w >> 8))) << 8 |
                                                    asSent(std::uint8_t(w));
                    ASSERT_EQ(pass.columns[d], asPrinted) << "column " << d;
                }
            }
    }
}

}  // namespace
}  // namespace print
