// The page-printer dumps read back as PCL raster rows and held against the chart screens they
// were made from.
#include "dump_fixture.h"
#include "printer_streams.h"

#include "print/colour_sets.h"
#include "print/screen_dump.h"

#include <array>
#include <functional>

namespace print {
namespace {

using streams::ByteReader;
using streams::PclCommand;

// A raster row as the commands place it: the cursor (in 1/300 inch), for the DeskJet the raster
// width in dots, the row's planes in order, and the other commands since the previous row.
struct RasterRow {
    // The value -1 means that no such command came before the row, so a missing position fails the
    // comparison instead of passing as 0.
    int x = -1, y = -1, width = -1;
    std::vector<std::string> planes;
    std::vector<std::string> setup;
};

struct PageStream {
    std::vector<RasterRow> rows;
    // Kept apart from the rows because the end of the page has no row to belong to.
    std::vector<std::string> after;  // commands after the last row
};

// Rows end with their last plane, "*bW"; "*bV" planes come before it.
PageStream readPage(const std::string& bytes) {
    ByteReader in(bytes);
    PageStream page;
    RasterRow row;
    // Commands gather in the current row until its last plane closes it; the order within the
    // row's set-up is kept, since the tests compare it as a list.
    for (const PclCommand& c : streams::readPcl(in)) {
        if (c.name == "*pX") row.x = std::stoi(c.value);
        else if (c.name == "*pY") row.y = std::stoi(c.value);
        else if (c.name == "*rS") row.width = std::stoi(c.value);
        else if (c.name == "*bV") row.planes.push_back(c.data);
        else if (c.name == "*bW") {
            row.planes.push_back(c.data);
            page.rows.push_back(row);
            // Starting afresh means that nothing is inherited: each row has to bring its own
            // cursor position and, on the DeskJet, its own width.
            row = RasterRow{};
        } else
            row.setup.push_back(c.name + c.value);
    }
    // Whatever came after the last "*bW" is still in the unfinished row and is the end of the
    // page.
    page.after = row.setup;
    return page;
}

// The commands ahead of each row: the first row's set-up, then those of every other row.
void expectRowSetUp(const PageStream& page, const std::vector<std::string>& first, const std::vector<std::string>& others) {
    // Stops here on an empty page, as the next line reads the first row.
    ASSERT_FALSE(page.rows.empty());
    EXPECT_EQ(page.rows[0].setup, first);
    for (std::size_t i = 1; i < page.rows.size(); ++i) ASSERT_EQ(page.rows[i].setup, others) << "row " << i;
}

std::string packed(const std::vector<bool>& dots) {
    std::string bytes;
    // Only whole groups of eight are packed. The callers pass lengths divisible by eight, so no
    // dot is left over.
    for (std::size_t i = 0; i + 8 <= dots.size(); i += 8) {
        std::uint8_t byte = 0;
        // The first dot goes to the top bit: dots 0 and 7 of a group give 0x81.
        for (std::size_t b = 0; b < 8; ++b) byte = std::uint8_t(byte | std::uint8_t(dots[i + b]) << (7 - b));
        bytes += char(asSent(byte));
    }
    return bytes;
}

// What the sheet gets after the rows: the end of the last raster, the reset of the page
// printers, and the form feed when one is due.
std::vector<std::string> endOfPage(std::vector<std::string> rasterEnd, bool formFeed) {
    // The list is a copy owned by this function, so the caller's shared raster end is not changed
    // by the appending.
    for (const char* reset : {"&lD6", "&kS2", "(U10", "(sT3", "(sH10", "&aL2"}) rasterEnd.push_back(reset);
    if (formFeed) rasterEnd.push_back("\f");
    return rasterEnd;
}
const std::vector<std::string> rasterEndAndNewLine = {"*rB", "\r", "\n"};

class PagePrinterDump : public ScreenDumpTest {
protected:
    PageStream dump(std::uint8_t colourMode, bool rotate, const std::string& keys = "") {
        usePrinter(family::pagePrinter, colourMode);
        chartdata::settings().rotatePrint = rotate;
        // The answer has to be in the keyboard queue before printScreen, which asks for the half
        // while it runs and would otherwise wait.
        for (char key : keys) platform_->keyboard().pushKey(std::uint8_t(key));
        printScreen();
        EXPECT_TRUE(screenUnchanged());
        PageStream page;
        // A function that returns a value cannot use the ASSERT form. After a parse error the page
        // stays empty and the caller's checks on its rows fail.
        EXPECT_NO_THROW(page = readPage(printed()));
        return page;
    }
};

TEST_F(PagePrinterDump, HalfPagePrintsTheScreenUprightAtTheChosenHalf) {
    struct Case {
        int lines;
        const char* half;
        // The first row's position, 90 + 1500 x (half - 1): half 3 begins at 3090. A form feed is
        // expected for each half but the first.
        int top;
        bool formFeed;
    };
    // hpParams 100 225 90 3 1500 10: 100 dpi, 225 from the left, the halves at 90 and 1590.
    const Case cases[] = {{480, "1", 90, false}, {350, "2", 1590, true}, {200, "3", 3090, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        showChartScreen(c.lines);
        const PageStream page = dump(colour::monochrome, false, c.half);
        // Rows after the first begin by ending the raster of the row before; the resolution is
        // sent just once.
        expectRowSetUp(page, {"*tR100", "*rA1"}, {"*rB", "*rA1"});
        EXPECT_EQ(page.after, endOfPage(rasterEndAndNewLine, c.formFeed));
        // A due form feed is sent within the same dump, so the flag has to be down again even
        // after half 2 or 3.
        EXPECT_FALSE(printerState().ejectPage);
        // The sheet gets 480 rows at each screen height; rowMap repeats rows of the lower screens
        // to fill them.
        ASSERT_EQ(page.rows.size(), 480u);
        for (int i = 0; i < 480; ++i) {
            SCOPED_TRACE(i);
            std::vector<bool> dots;
            for (int x = 0; x <= maxX(); ++x) dots.push_back(inkedBefore(x, rowMap(i)));
            EXPECT_EQ(page.rows[i].x, 225);
            // At 100 dots per inch one row is 3 units of 1/300 inch, so row 1 of the second half
            // lies at 1593.
            EXPECT_EQ(page.rows[i].y, c.top + 3 * i);
            ASSERT_EQ(page.rows[i].planes, std::vector<std::string>{packed(dots)});
        }
    }
}

TEST_F(PagePrinterDump, TurnedPageAndGreyShadesPrintColumnsFromTheBottomUp) {
    // The grey shades: four rows of four dots per colour, the leftmost dot in bit 3.
    constexpr std::array<std::array<int, 4>, 16> shades = {{
        {0x0, 0x0, 0x0, 0x0}, {0x1, 0x0, 0x0, 0x0}, {0x1, 0x0, 0x4, 0x0}, {0x1, 0x8, 0x1, 0x0},
        {0x1, 0x4, 0x1, 0x4}, {0x1, 0x4, 0x9, 0x4}, {0x1, 0xA, 0x5, 0x8}, {0x5, 0xA, 0x5, 0x2},
        {0x5, 0xA, 0x5, 0xA}, {0x5, 0xE, 0x5, 0xA}, {0x5, 0xE, 0x5, 0xE}, {0x5, 0xE, 0x7, 0xE},
        {0x7, 0xE, 0x7, 0xE}, {0x7, 0xF, 0xF, 0xE}, {0x7, 0xF, 0xF, 0xF}, {0xF, 0xF, 0xF, 0xF},
    }};
    struct Case {
        int lines;
        std::uint8_t colourMode;
        bool noColour;
        // The expected outcome, not a setting: it is false for the third case although its colour
        // mode is grey, because noColour is on.
        bool greyShades;
    };
    const Case cases[] = {
        {480, colour::monochrome, false, false},
        {350, colour::greyDither, false, true},
        {480, colour::greyDither, true, false},  // no colours on the screen: black and white
        {200, colour::greyDither, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        SCOPED_TRACE(c.greyShades);
        showChartScreen(c.lines);
        chartdata::settings().noColour = c.noColour;
        // No key is queued, as the turned page is expected to print without asking for a half.
        const PageStream page = dump(c.colourMode, true);
        expectRowSetUp(page, {c.greyShades ? "*tR300" : "*tR75", "*rA1"}, {"*rB", "*rA1"});
        EXPECT_EQ(page.after, endOfPage(rasterEndAndNewLine, true));
        // A grey column needs four raster rows, one for each row of its colour's pattern, which
        // makes 2560 rows instead of 640.
        const int rowsPerColumn = c.greyShades ? 4 : 1;
        ASSERT_EQ(page.rows.size(), std::size_t(640 * rowsPerColumn));
        for (int i = 0; i < 640; ++i)
            for (int r = 0; r < rowsPerColumn; ++r) {
                SCOPED_TRACE(i);
                std::vector<bool> dots;
                // Going from 479 down turns the page: the first dot of a raster row comes from the
                // bottom of the screen.
                for (int k = 479; k >= 0; --k) {
                    const int colour = before(i, rowMap(k));
                    if (!c.greyShades) {
                        dots.push_back(colour != graphics::layer().slots.paper);
                        continue;
                    }
                    // Bit 3 comes first, as the leftmost dot. Colour 5 has 0x9 in pattern row 2,
                    // which gives on, off, off, on.
                    for (int bit = 3; bit >= 0; --bit) dots.push_back(shades[colour][r] >> bit & 1);
                }
                const RasterRow& row = page.rows[i * rowsPerColumn + r];
                EXPECT_EQ(row.x, 210);
                // A screen column takes 4 units in both modes, as one row at 75 dots per inch or
                // four at 300. Column 10 with pattern row 3 lies at 243.
                EXPECT_EQ(row.y, 4 * i + 200 + r);
                ASSERT_EQ(row.planes, std::vector<std::string>{packed(dots)});
            }
    }
}

TEST_F(PagePrinterDump, DeskJetPrintsEachPixelAsThreeByThreeDotsOfTheColourSetsInks) {
    // The colour file has to be in place before the sets are read from it on the next line.
    std::filesystem::copy_file(std::string(ORRERY_SOURCE_DIR) + "/data/files/orr500c.usc", directory_ / "orr500c.usc");
    const std::vector<ColourSet> sets = readColourSets();
    // The inks of each letter, from the colour file's alphabet.
    auto carries = [](char letter, std::string_view inks) { return inks.find(letter) != std::string_view::npos; };
    // A letter may be in several planes: n is in all three, v in cyan and yellow, r in magenta and
    // yellow, f in cyan and magenta, while c, m and y stand for one ink each.
    const std::array<std::string_view, 3> planeLetters = {"cfnv", "fmnr", "nrvy"};  // cyan, magenta, yellow
    struct Case {
        int lines;
        int set;
        const char* half;
    };
    const Case cases[] = {{480, 1, "1"}, {350, 3, "2"}, {200, 4, "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        showChartScreen(c.lines);
        chooseColourSet(c.set);
        // Set numbers count from 1 and the vector from 0.
        const ColourSet& set = sets[c.set - 1];
        const int top = c.half[0] == '1' ? 90 : 1590;
        const PageStream page = dump(colour::colourPrinting, false, c.half);
        // The DeskJet gets this whole set-up before each row, and the end of the previous raster
        // is expected even ahead of the first. The width command is missing from the list because
        // readPage puts it in the row's width. The 1 and the 2 are the depletion and shingling
        // defaults of the printer state.
        const std::vector<std::string> rowSetUp = {"*rB", "*rC", "*rU-3", "*tR300", "*oD1", "*oQ2", "*rA1"};
        std::vector<std::string> firstSetUp = rowSetUp;
        firstSetUp.insert(firstSetUp.begin(), "&lO0");
        expectRowSetUp(page, firstSetUp, rowSetUp);
        ASSERT_EQ(page.rows.size(), 3u * 480);
        for (int p = 0; p < 480; ++p) {
            SCOPED_TRACE(p);
            const int d = rowMap(p);
            // The width runs to the last pixel that is not colour 0, rounded up to a whole byte: a
            // last pixel at x = 100 gives 104. A blank row keeps the least width of 8.
            int width = 8;
            for (int x = 0; x <= maxX(); ++x)
                if (before(x, d) != 0) width = (x / 8 + 1) * 8;
            for (int r = 0; r < 3; ++r) {
                const RasterRow& row = page.rows[3 * p + r];
                EXPECT_EQ(row.x, 225);
                EXPECT_EQ(row.y, 3 * p + top + r);
                // Three dots to a pixel: a width of 104 pixels is 312 dots, or 39 bytes in each
                // plane.
                EXPECT_EQ(row.width, 3 * width);
                std::vector<std::string> planes;
                for (std::string_view letters : planeLetters) {
                    std::vector<bool> dots;
                    for (int x = 0; x < width; ++x)
                        for (int dot = 0; dot < 3; ++dot) {
                            const int colour = before(x, d);
                            // Each colour takes four characters in a line of the set and the first
                            // three are its dots: colour 5, dot 2 is character 22. Colour 0 stays
                            // blank whatever the set holds for it.
                            dots.push_back(colour != 0 && carries(set[r][4 * colour + dot], letters));
                        }
                    planes.push_back(packed(dots));
                }
                ASSERT_EQ(row.planes, planes);
            }
        }
        // Unlike the other page dumps, this one ends its raster without a carriage return and line
        // feed.
        EXPECT_EQ(page.after, endOfPage({"*rB", "*rC"}, c.half[0] == '2'));
    }
}

}  // namespace
}  // namespace print
