/*
 * Checks the graphics screen by drawing on it and reading the pixels back, as small text pictures,
 * colour counts or whole-page comparisons. The fixture opens a VGA screen before each of its
 * tests; a test may reopen it with another adapter or use Graph objects of its own. Colour,
 * viewport, line style and palette last from call to call, and setGraphMode clears the screen and
 * restores them, which several loops use between cases. getPixel counts from the viewport's corner
 * while pixels() is the whole page, so tests return to the full viewport before they look at
 * screen positions. A failure code stays until graphResult reads it.
 */
#include "platform/codepage.h"
#include "platform/font8x16.h"
#include "platform/font8x8.h"
#include "platform/graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace platform {
namespace {

using Picture = std::vector<std::string>;

// A piece of the screen as text: '.' for colour 0, else the colour's hex digit.
Picture picture(const Graph& g, int left, int top, int width, int height) {
    Picture rows;
    for (int y = top; y < top + height; ++y) {
        std::string row;
        for (int x = left; x < left + width; ++x) {
            // Coordinates are relative to the current viewport, so a caller that wants screen
            // positions must set the full viewport first. The digit table needs a colour from 0 to
            // 15.
            const int colour = g.getPixel(x, y);
            row += colour == 0 ? '.' : "0123456789ABCDEF"[colour];
        }
        rows.push_back(row);
    }
    return rows;
}

// An image of one colour in the layout of getImage.
std::vector<std::uint8_t> solidImage(int width, int height, std::uint8_t colour) {
    // Four header bytes come before one byte per pixel. The header holds width - 1 and height - 1,
    // low byte first: a 40 x 40 image has 1604 bytes and starts 39, 0, 39, 0. Everything is filled
    // with the colour first and the header then written over it.
    std::vector<std::uint8_t> image(4 + static_cast<std::size_t>(width) * height, colour);
    image[0] = static_cast<std::uint8_t>(width - 1);
    image[1] = static_cast<std::uint8_t>((width - 1) >> 8);
    image[2] = static_cast<std::uint8_t>(height - 1);
    image[3] = static_cast<std::uint8_t>((height - 1) >> 8);
    return image;
}

int countColour(const Graph& g, int colour) {
    int count = 0;
    // Counts over the whole page, whatever the viewport; each comparison adds 0 or 1.
    for (std::uint8_t pixel : g.pixels()) count += pixel == colour;
    return count;
}

class GraphTest : public ::testing::Test {
protected:
    // Driver and mode are taken by value because initGraph writes its answer back into its
    // arguments. The adapter must be set before initGraph looks for it. A failing ASSERT here
    // leaves only this function, not the test that called it.
    void open(Adapter adapter, int driverNumber = driver::detect, int mode = 0) {
        g.setAdapter(adapter);
        g.initGraph(driverNumber, mode, "");
        ASSERT_EQ(g.graphResult(), grapherror::ok);
    }
    void SetUp() override { open(Adapter::vga); }

    Graph g;
};

// ---- Modes ----

struct DetectCase {
    // maxX and maxY are the last valid coordinates, so 639 means 640 pixels across; maxColour is
    // likewise the highest colour number, not the count.
    Adapter adapter;
    int driver, mode, maxX, maxY, maxColour;
};

TEST_F(GraphTest, DetectionGivesEachAdaptersDriverAndBestMode) {
    const DetectCase cases[] = {
        {Adapter::vga, driver::vga, 2, 639, 479, 15},
        {Adapter::ega, driver::ega, 1, 639, 349, 15},
        {Adapter::cga, driver::cga, 4, 639, 199, 1},
        {Adapter::mcga, driver::mcga, 5, 639, 479, 1},
        {Adapter::hercules, driver::hercules, 0, 719, 347, 1},
    };
    for (const DetectCase& c : cases) {
        Graph graph;
        graph.setAdapter(c.adapter);
        // -99 is among none of the expected values, so the checks below show that detectGraph
        // wrote both.
        int driverNumber = -99, mode = -99;
        graph.detectGraph(driverNumber, mode);
        EXPECT_EQ(driverNumber, c.driver);
        EXPECT_EQ(mode, c.mode);
        // The request for detection is put back in, and initGraph must replace it with the driver
        // it found.
        driverNumber = driver::detect;
        graph.initGraph(driverNumber, mode, "");
        EXPECT_EQ(graph.graphResult(), grapherror::ok);
        EXPECT_EQ(driverNumber, c.driver);
        EXPECT_EQ(mode, c.mode);
        EXPECT_EQ(graph.getMaxX(), c.maxX);
        EXPECT_EQ(graph.getMaxY(), c.maxY);
        EXPECT_EQ(graph.getMaxColor(), c.maxColour);
        EXPECT_TRUE(graph.showing());
    }
}

TEST_F(GraphTest, EveryModeOfEveryAdapterOpens) {
    // These are modes that detection would not pick, so each is asked for by number.
    const DetectCase cases[] = {
        {Adapter::vga, driver::vga, 0, 639, 199, 15},   {Adapter::vga, driver::vga, 1, 639, 349, 15},
        {Adapter::ega, driver::ega, 0, 639, 199, 15},   {Adapter::cga, driver::cga, 0, 319, 199, 3},
        {Adapter::cga, driver::cga, 3, 319, 199, 3},    {Adapter::mcga, driver::mcga, 2, 319, 199, 3},
        {Adapter::mcga, driver::mcga, 4, 639, 199, 1},
    };
    for (const DetectCase& c : cases) {
        Graph graph;
        graph.setAdapter(c.adapter);
        int driverNumber = c.driver, mode = c.mode;
        graph.initGraph(driverNumber, mode, "");
        EXPECT_EQ(graph.graphResult(), grapherror::ok);
        EXPECT_EQ(graph.getGraphMode(), c.mode);
        EXPECT_EQ(graph.getMaxX(), c.maxX);
        EXPECT_EQ(graph.getMaxY(), c.maxY);
        EXPECT_EQ(graph.getMaxColor(), c.maxColour);
        // The page takes one byte per pixel in every mode, even in those with two or four colours:
        // 320 x 200 gives 64000.
        EXPECT_EQ(static_cast<int>(graph.pixels().size()), (c.maxX + 1) * (c.maxY + 1));
    }
}

struct InitFailure {
    Adapter adapter;
    // False makes the driver file count as missing, which is reported as fileNotFound even though
    // the adapter is there.
    bool available;
    int driver, mode, code;
};

TEST_F(GraphTest, InitGraphFailuresLeaveTheCodeInDriverAndResult) {
    // The cases part three kinds of bad request: a known driver that does not fit the adapter
    // (even EGA on a VGA), a fitting driver with a mode it lacks, and a number that is no driver
    // at all.
    const InitFailure cases[] = {
        {Adapter::vga, false, driver::detect, 0, grapherror::fileNotFound},
        {Adapter::vga, true, driver::ega, 1, grapherror::notDetected},
        {Adapter::ega, true, driver::vga, 2, grapherror::notDetected},
        {Adapter::cga, true, driver::hercules, 0, grapherror::notDetected},
        {Adapter::ega, true, driver::ega, 2, grapherror::invalidMode},
        {Adapter::vga, true, 42, 0, grapherror::invalidDriver},
    };
    for (const InitFailure& c : cases) {
        Graph graph;
        graph.setAdapter(c.adapter);
        graph.setGraphicsAvailable(c.available);
        int driverNumber = c.driver, mode = c.mode;
        graph.initGraph(driverNumber, mode, "");
        // The code overwrites the caller's driver number, so a second attempt has to set that
        // number again first.
        EXPECT_EQ(driverNumber, c.code);
        EXPECT_EQ(graph.graphResult(), c.code);
        EXPECT_EQ(graph.graphResult(), grapherror::ok) << "reading the result resets it";
        EXPECT_FALSE(graph.isOpen());
    }
}

TEST_F(GraphTest, ErrorMessagesAreTheKernelsEnglishTexts) {
    const std::pair<int, const char*> cases[] = {
        {grapherror::ok, "No error"},
        {grapherror::noInitGraph, "(BGI) graphics not installed"},
        {grapherror::notDetected, "Graphics hardware not detected"},
        {grapherror::fileNotFound, "Device driver file not found"},
        {grapherror::invalidDriver, "Invalid device driver file"},
        {grapherror::noLoadMem, "Not enough memory to load driver"},
        {grapherror::invalidMode, "Invalid graphics mode for selected driver"},
        {grapherror::error, "Graphics error"},
        {grapherror::ioError, "Graphics I/O error"},
    };
    for (auto [code, text] : cases) EXPECT_EQ(Graph::graphErrorMsg(code), text);
}

TEST_F(GraphTest, ModeSwitchesBetweenTextAndGraphics) {
    // A mark on the screen, looked for again after the mode switch to show that the page was
    // cleared.
    g.putPixel(5, 5, 4);
    g.restoreCrtMode();
    EXPECT_EQ(g.graphResult(), grapherror::ok);
    EXPECT_FALSE(g.showing());
    // Text mode only hides the graphics: the screen stays open, and setGraphMode can bring it back
    // without another initGraph.
    EXPECT_TRUE(g.isOpen());
    g.restoreCrtMode();
    EXPECT_EQ(g.graphResult(), grapherror::error) << "a second switch to text is harmless";
    g.setGraphMode(1);
    EXPECT_EQ(g.graphResult(), grapherror::ok);
    EXPECT_TRUE(g.showing());
    EXPECT_EQ(g.getMaxY(), 349);
    EXPECT_EQ(g.getPixel(5, 5), 0) << "a mode switch clears the screen";
    g.setGraphMode(7);
    EXPECT_EQ(g.graphResult(), grapherror::invalidMode);
    // A refused mode leaves the current one in force, here still the 350-line mode.
    EXPECT_EQ(g.getMaxY(), 349);
    g.closeGraph();
    EXPECT_FALSE(g.isOpen());
    // Mode 2 is valid on this adapter, but after closeGraph there is no driver left to switch, so
    // the error is a different one.
    g.setGraphMode(2);
    EXPECT_EQ(g.graphResult(), grapherror::noInitGraph);
}

TEST_F(GraphTest, ASwitchRestoresTheDefaults) {
    g.setColor(3);
    g.setViewPort(10, 10, 20, 20, true);
    g.setLineStyle(linestyle::dashed, 0, linestyle::thickWidth);
    g.setPalette(1, 9);
    g.setGraphMode(2);
    EXPECT_EQ(g.getColor(), 15);
    EXPECT_EQ(g.getPalette().entries[1], 1);
    // One line tests several defaults at once. The old viewport would clip it, the dashed style
    // would leave gaps, and thick width would add the row below, giving 1280 pixels instead of
    // 640.
    g.line(0, 0, 639, 0);
    EXPECT_EQ(countColour(g, 15), 640) << "whole screen viewport, solid thin line";
}

TEST_F(GraphTest, ResultKeepsTheLastFailureUntilRead) {
    g.setViewPort(10, 10, 5, 5, true);  // fails
    g.line(0, 0, 3, 3);                 // succeeds
    // The later success does not wipe out the code, so a caller may draw a whole series and check
    // once at the end.
    EXPECT_EQ(g.graphResult(), grapherror::error);
    EXPECT_EQ(g.graphResult(), grapherror::ok);
}

// ---- Lines ----

struct StyleCase {
    int style;
    std::uint16_t userPattern;
    const char* pixels;  // a horizontal line of 20 pixels from x = 0
};

TEST_F(GraphTest, LineStylesRepeatTheirSixteenPixelPatterns) {
    // The 20 pixels show one full pattern of 16 and the first 4 of its repeat. The user pattern
    // 0x8001 has its first and last bits set, which lights pixels 0 and 15, then 16 as the pattern
    // starts anew. It is its own mirror image, so it does not tell from which bit a pattern is
    // read.
    const StyleCase cases[] = {
        {linestyle::solid, 0, "FFFFFFFFFFFFFFFFFFFF"},
        {linestyle::dotted, 0, "FF..FF..FF..FF..FF.."},
        {linestyle::center, 0, "FFFFFF...FFFF...FFFF"},
        {linestyle::dashed, 0, "FFFFF...FFFFF...FFFF"},
        {linestyle::user, 0x8001, "F..............FF..."},
    };
    for (const StyleCase& c : cases) {
        g.clearDevice();
        g.setLineStyle(c.style, c.userPattern, linestyle::normalWidth);
        g.line(0, 1, 19, 1);
        EXPECT_EQ(picture(g, 0, 1, 20, 1), Picture{c.pixels}) << "style " << c.style;
        g.clearDevice();
        // Drawn from the right, the pattern is laid from x = 19 leftwards: dotted lights 19 and 18
        // and skips 17 and 16, the mirror of the first picture.
        g.line(19, 1, 0, 1);
        std::string reversed(c.pixels);
        std::reverse(reversed.begin(), reversed.end());
        EXPECT_EQ(picture(g, 0, 1, 20, 1), Picture{reversed}) << "the pattern starts at the first end";
    }
}

TEST_F(GraphTest, InvalidLineStyleOrWidthIsRefused) {
    g.setLineStyle(5, 0, linestyle::normalWidth);
    EXPECT_EQ(g.graphResult(), grapherror::error);
    g.setLineStyle(linestyle::dotted, 0, 2);
    EXPECT_EQ(g.graphResult(), grapherror::error);
    // Neither refused call may leave half its settings behind: dotted was a valid style, but it
    // came with a width of 2 and must not take effect.
    g.line(0, 0, 3, 0);
    EXPECT_EQ(picture(g, 0, 0, 4, 1), Picture{"FFFF"}) << "still solid";
}

TEST_F(GraphTest, LinesAreBresenhamsWithBothEnds) {
    g.setColor(2);
    // Where the ideal line lies midway between two pixels, the step is put off. From (1,1) to
    // (5,3) the height at x = 2 is 1.5 and the pixel stays on row 1. The steep line does the same
    // across: at y = 2 it would be at 7.5 and stays in column 7.
    g.line(1, 1, 5, 3);
    g.line(7, 0, 8, 4);
    EXPECT_EQ(picture(g, 0, 0, 10, 5), (Picture{
                                           ".......2..",
                                           ".22....2..",
                                           "...22..2..",
                                           ".....2..2.",
                                           "........2.",
                                       }));
}

TEST_F(GraphTest, ThickLinesAreThreePixelsAcrossTheirMainDirection) {
    g.setLineStyle(linestyle::solid, 0, linestyle::thickWidth);
    // A mostly horizontal line grows by one row above and one below, a vertical one by one column
    // on each side. The ends are not lengthened: the first line still runs from x = 1 to 5.
    g.line(1, 2, 5, 2);
    g.line(8, 1, 8, 3);
    EXPECT_EQ(picture(g, 0, 0, 11, 5), (Picture{
                                           "...........",
                                           ".FFFFF.FFF.",
                                           ".FFFFF.FFF.",
                                           ".FFFFF.FFF.",
                                           "...........",
                                       }));
}

TEST_F(GraphTest, LineToDrawsFromTheCurrentPointAndMovesIt) {
    g.moveTo(2, 2);
    g.lineTo(6, 2);
    // Starts at (6,2), where the line before it ended, without another moveTo.
    g.lineTo(6, 4);
    EXPECT_EQ(picture(g, 0, 0, 8, 5), (Picture{
                                          "........",
                                          "........",
                                          "..FFFFF.",
                                          "......F.",
                                          "......F.",
                                      }));
}

// ---- Exclusive-or ----

TEST_F(GraphTest, ExclusiveOrShapesUndoThemselvesWhenDrawnTwice) {
    // Each entry sets its own line style along with drawing, so the second call repeats exactly
    // the first. The bare 1 and 3 are the normal and thick widths.
    const std::pair<const char*, std::function<void(Graph&)>> shapes[] = {
        {"solid line", [](Graph& x) { x.line(3, 4, 90, 57); }},
        {"dotted line", [](Graph& x) { x.setLineStyle(linestyle::dotted, 0, 1); x.line(90, 3, 4, 60); }},
        {"center line", [](Graph& x) { x.setLineStyle(linestyle::center, 0, 1); x.line(0, 30, 99, 31); }},
        {"dashed thick", [](Graph& x) { x.setLineStyle(linestyle::dashed, 0, 3); x.line(50, 0, 52, 99); }},
        {"user thick", [](Graph& x) { x.setLineStyle(linestyle::user, 0xA5F0, 3); x.line(0, 0, 99, 99); }},
        {"rectangle", [](Graph& x) { x.rectangle(10, 10, 60, 40); }},
        {"thick rectangle", [](Graph& x) { x.setLineStyle(linestyle::solid, 0, 3); x.rectangle(60, 40, 10, 10); }},
        {"polyline", [](Graph& x) { x.moveTo(5, 5); x.lineTo(50, 20); x.lineTo(20, 80); x.lineTo(5, 5); }},
    };
    for (const auto& [name, draw] : shapes) {
        // Clears the page and drops the line style the shape before it had set.
        g.setGraphMode(2);
        // A hatched ground puts both colour 0 and colour 5 under the shape, so undoing is tested
        // on more than black.
        g.setFillStyle(fillstyle::xHatch, 5);
        g.bar(0, 0, 99, 99);
        g.setWriteMode(writemode::xorPut);
        g.setColor(12);
        const std::vector<std::uint8_t> before = g.pixels();
        draw(g);
        // Without this a shape that drew nothing would pass the undo check below.
        EXPECT_NE(g.pixels(), before) << name;
        draw(g);
        EXPECT_EQ(g.pixels(), before) << name;
    }
}

TEST_F(GraphTest, ExclusiveOrPolygonsShowTheirCorners) {
    g.setWriteMode(writemode::xorPut);
    // Each corner belongs to two sides. If both sides flipped it, the exclusive-or would cancel
    // and leave a hole there, so a corner must be drawn once only.
    g.rectangle(1, 1, 4, 3);
    EXPECT_EQ(picture(g, 0, 0, 6, 5), (Picture{
                                          "......",
                                          ".FFFF.",
                                          ".F..F.",
                                          ".FFFF.",
                                          "......",
                                      }));
    // Given from the opposite corner, the rectangle must still cover the same ten pixels.
    g.rectangle(4, 3, 1, 1);
    EXPECT_EQ(countColour(g, 15), 0) << "the same outline again takes every pixel away";
}

TEST_F(GraphTest, ExclusiveOrCombinesWithTheScreen) {
    g.putPixel(2, 0, 9);
    g.setWriteMode(writemode::xorPut);
    g.setColor(3);
    // Over black the line shows its own colour, 0 xor 3 = 3. At x = 2 it meets colour 9, and 1001
    // xor 0011 = 1010, the A in the picture.
    g.line(0, 0, 3, 0);
    EXPECT_EQ(picture(g, 0, 0, 4, 1), Picture{"33A3"});
}

TEST_F(GraphTest, OnlyLinesFollowTheWriteMode) {
    g.setWriteMode(writemode::xorPut);
    g.setColor(1);
    // Each operation runs twice on the same spot. Under exclusive-or the second would cancel the
    // first, 3 xor 3 = 0, so a pixel that survives shows the write mode was ignored.
    g.putPixel(0, 0, 3);
    g.putPixel(0, 0, 3);
    g.setFillStyle(fillstyle::solid, 3);
    g.bar(2, 0, 2, 0);
    g.bar(2, 0, 2, 0);
    g.circle(10, 10, 3);
    g.circle(10, 10, 3);
    g.outTextXY(20, 0, "A");
    g.outTextXY(20, 0, "A");
    EXPECT_EQ(g.getPixel(0, 0), 3);
    EXPECT_EQ(g.getPixel(2, 0), 3);
    EXPECT_EQ(g.getPixel(13, 10), 1);
    EXPECT_GT(countColour(g, 1), 12);
}

// ---- Viewports and clipping ----

TEST_F(GraphTest, ViewportCoordinatesAreRelativeAndClipped) {
    // A viewport of 5 x 4 pixels, both corners included. The line asks for x from -3 to 9 and
    // keeps 0 to 4, which is 10 to 14 on the screen.
    g.setViewPort(10, 20, 14, 23, true);
    g.line(-3, 1, 9, 1);
    g.putPixel(0, 0, 4);
    g.putPixel(-1, 0, 4);
    // Reading goes through the viewport as well: (0,0) here is screen pixel (10,20).
    EXPECT_EQ(g.getPixel(0, 0), 4);
    EXPECT_EQ(g.getPixel(-1, 0), 0);
    g.setViewPort(0, 0, 639, 479, true);
    EXPECT_EQ(picture(g, 8, 19, 9, 4), (Picture{
                                           ".........",
                                           "..4......",
                                           "..FFFFF..",
                                           ".........",
                                       }));
}

TEST_F(GraphTest, ClippingOffDrawsBeyondTheViewportButNotTheScreen) {
    // With clipping off the origin still moves, only the cut is gone. The first line covers 7 to
    // 19 on the screen, 13 pixels. The second would run from -90 to 5, and the screen's own edge
    // leaves 0 to 5.
    g.setViewPort(10, 20, 14, 23, false);
    g.line(-3, 1, 9, 1);
    g.line(-100, 0, -5, 0);
    g.setViewPort(0, 0, 639, 479, true);
    EXPECT_EQ(picture(g, 6, 21, 15, 1), Picture{".FFFFFFFFFFFFF."});
    EXPECT_EQ(picture(g, 0, 20, 6, 1), Picture{"FFFFFF"});
}

TEST_F(GraphTest, ClippingAppliesToEveryDrawingOperation) {
    // Each entry reaches past the edges of a 10 x 10 viewport. The flood fill starts inside and
    // looks for a border colour 7 that is nowhere on the screen, so the viewport's edge alone can
    // stop it.
    const std::pair<const char*, std::function<void(Graph&)>> operations[] = {
        {"bar", [](Graph& x) { x.bar(-20, -20, 40, 40); }},
        {"fillEllipse", [](Graph& x) { x.fillEllipse(5, 5, 30, 30); }},
        {"sector", [](Graph& x) { x.sector(5, 5, 0, 360, 30, 30); }},
        {"fillPoly", [](Graph& x) { x.fillPoly({{-30, -30}, {40, -30}, {5, 40}}); }},
        {"floodFill", [](Graph& x) { x.floodFill(3, 3, 7); }},
        {"outTextXY", [](Graph& x) { x.outTextXY(-4, -4, "\xDB\xDB\xDB"); }},
        {"putImage", [](Graph& x) { x.putImage(-5, -5, solidImage(40, 40, 2), putop::copy); }},
        {"thick line", [](Graph& x) { x.setLineStyle(0, 0, 3); x.line(-9, 0, 30, 0); x.line(0, -9, 0, 30); }},
    };
    for (const auto& [name, draw] : operations) {
        g.setGraphMode(2);
        g.setViewPort(100, 100, 109, 109, true);
        g.setColor(9);
        g.setFillStyle(fillstyle::solid, 9);
        draw(g);
        // With the small viewport still set, getPixel could not look at the pixels around it.
        g.setViewPort(0, 0, 639, 479, true);
        int inside = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (g.getPixel(x, y) != 0) {
                    const bool in = x >= 100 && x <= 109 && y >= 100 && y <= 109;
                    ASSERT_TRUE(in) << name << " drew at " << x << "," << y;
                    ++inside;
                }
        // An operation that was clipped away altogether would also draw nothing outside, so
        // something must show inside.
        EXPECT_GT(inside, 0) << name;
    }
}

TEST_F(GraphTest, InvalidViewportIsRefused) {
    // In order: left edge off the screen, right edge one past 639, bottom one past 479, left
    // beyond right, top beyond bottom. Unlike bars, viewports do not sort their corners.
    const int boxes[][4] = {{-1, 0, 10, 10}, {0, 0, 640, 10}, {0, 0, 10, 480}, {5, 0, 4, 10}, {0, 5, 10, 4}};
    for (const auto& b : boxes) {
        g.setViewPort(b[0], b[1], b[2], b[3], true);
        EXPECT_EQ(g.graphResult(), grapherror::error);
    }
    g.putPixel(639, 479, 1);
    EXPECT_EQ(g.getPixel(639, 479), 1) << "the whole screen is still the viewport";
}

TEST_F(GraphTest, ClearViewPortClearsOnlyTheViewport) {
    g.bar(0, 0, 20, 20);
    g.setViewPort(5, 5, 9, 9, true);
    g.clearViewPort();
    g.setViewPort(0, 0, 639, 479, true);
    // The bar covers 21 x 21 = 441 pixels and the viewport 5 x 5 = 25 of them, so 416 stay.
    EXPECT_EQ(countColour(g, 15), 21 * 21 - 25);
    EXPECT_EQ(g.getPixel(5, 5), 0);
    EXPECT_EQ(g.getPixel(4, 5), 15);
}

// ---- Fills ----

struct FillCase {
    int style;
    // One byte for each of eight rows, with the highest bit at the left.
    FillPattern rows;
};

TEST_F(GraphTest, BarsPaintTheStandardPatternsOpaquely) {
    const FillCase cases[] = {
        {fillstyle::empty, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {fillstyle::solid, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {fillstyle::line, {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00}},
        {fillstyle::ltSlash, {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}},
        {fillstyle::slash, {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70}},
        {fillstyle::bkSlash, {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1}},
        {fillstyle::ltBkSlash, {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B}},
        {fillstyle::hatch, {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88}},
        {fillstyle::xHatch, {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}},
        {fillstyle::interleave, {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33}},
        {fillstyle::wideDot, {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00}},
        {fillstyle::closeDot, {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00}},
    };
    for (const FillCase& c : cases) {
        // A ground of colour 7 shows that the pattern's zero bits are painted as 0 rather than
        // left alone.
        g.setFillStyle(fillstyle::solid, 7);
        g.bar(0, 0, 31, 31);
        g.setFillStyle(c.style, 6);
        g.bar(19, 11, 8, 4);  // corners in any order; the pattern keeps to the screen's grid
        // Pattern row and bit come from the screen position modulo 8, not from the bar's corner.
        // For ltSlash at y = 4 the byte is 0x10, whose bit 4 falls where x modulo 8 is 3: pixels
        // 11 and 19.
        for (int y = 4; y <= 11; ++y)
            for (int x = 8; x <= 19; ++x)
                ASSERT_EQ(g.getPixel(x, y), (c.rows[y & 7] >> (7 - (x & 7)) & 1) ? 6 : 0)
                    << "style " << c.style << " at " << x << "," << y;
        // The pixels just left, right and below the bar keep the ground colour, so both corners
        // are included and nothing spills over.
        EXPECT_EQ(g.getPixel(7, 4), 7);
        EXPECT_EQ(g.getPixel(20, 11), 7);
        EXPECT_EQ(g.getPixel(8, 12), 7);
    }
}

TEST_F(GraphTest, UserPatternsFillAndCanBeReadBack) {
    const FillPattern pattern = {0xF0, 0x0F, 0, 0, 0, 0, 0, 0x81};
    g.setFillPattern(pattern, 2);
    EXPECT_EQ(g.getFillPattern(), pattern);
    g.bar(0, 0, 7, 1);
    g.bar(0, 7, 7, 7);
    EXPECT_EQ(picture(g, 0, 0, 8, 2), (Picture{"2222....", "....2222"}));
    EXPECT_EQ(picture(g, 0, 7, 8, 1), Picture{"2......2"});
    g.setFillStyle(13, 4);
    EXPECT_EQ(g.graphResult(), grapherror::error);
    // Solid comes in between, so the last bar can show the pattern only if it was kept while
    // another style was in use.
    g.setFillStyle(fillstyle::solid, 4);
    g.setFillStyle(fillstyle::user, 5);
    g.bar(0, 0, 7, 0);
    EXPECT_EQ(picture(g, 0, 0, 8, 1), Picture{"5555...."}) << "style 12 takes the user pattern again";
}

TEST_F(GraphTest, FloodFillStopsAtTheBorder) {
    g.setColor(4);
    g.rectangle(10, 10, 20, 18);
    g.putPixel(15, 14, 9);  // not the border colour: filled over
    g.setFillStyle(fillstyle::solid, 2);
    g.floodFill(12, 12, 4);
    // The rectangle is 11 x 9 pixels, which leaves 9 x 7 = 63 inside. The outline has two rows of
    // 11 and two columns of 7 more, 36 in all, and must not lose any.
    EXPECT_EQ(countColour(g, 2), 9 * 7);
    EXPECT_EQ(countColour(g, 4), 2 * 11 + 2 * 7);
    EXPECT_EQ(g.getPixel(15, 14), 2);
    EXPECT_EQ(g.getPixel(9, 12), 0);
}

TEST_F(GraphTest, FloodFillLeaksThroughAGap) {
    g.setColor(4);
    g.rectangle(10, 10, 20, 18);
    g.putPixel(20, 14, 0);  // a gap in the right side
    g.setFillStyle(fillstyle::solid, 2);
    g.floodFill(12, 12, 4);
    // The fill gets out through the one-pixel gap and floods the rest of the page down to its last
    // corner, while the 35 remaining outline pixels stand.
    EXPECT_EQ(g.getPixel(30, 30), 2);
    EXPECT_EQ(g.getPixel(639, 479), 2);
    EXPECT_EQ(countColour(g, 4), 2 * 11 + 2 * 7 - 1);
}

TEST_F(GraphTest, FloodFillDoesNotSlipThroughADiagonalLine) {
    g.setColor(4);
    // Viewport and line share their corners, so the fill cannot pass round either end and has to
    // stay on the upper right side.
    g.setViewPort(0, 0, 40, 40, true);
    g.line(0, 0, 40, 40);
    g.setFillStyle(fillstyle::solid, 2);
    // A diagonal line's pixels touch only at their corners. A fill that also stepped diagonally
    // would pass between (20,20) and (21,21), so it may spread only up, down, left and right.
    g.floodFill(30, 2, 4);
    EXPECT_EQ(g.getPixel(39, 1), 2);
    EXPECT_EQ(g.getPixel(1, 39), 0);
    EXPECT_EQ(g.getPixel(20, 21), 0);
}

TEST_F(GraphTest, FloodFillPaintsThePatternAndSkipsABorderSeed) {
    g.setColor(4);
    g.rectangle(0, 0, 9, 9);
    // The screen alone cannot tell such a fill where it has been: painted 4s look like border, and
    // the pattern's zeros look like untouched ground.
    g.setFillStyle(fillstyle::interleave, 4);  // fill colour equal to the border colour
    g.floodFill(0, 5, 4);
    EXPECT_EQ(countColour(g, 4), 36) << "a seed on the border fills nothing";
    g.floodFill(5, 5, 4);
    // Row 1 takes the pattern byte 0x33, which lights x = 2, 3, 6 and 7 between the border pixels;
    // row 2 takes 0xCC, which lights 0, 1, 4, 5, 8 and 9.
    EXPECT_EQ(picture(g, 0, 0, 10, 3), (Picture{"4444444444", "4.44..44.4", "44..44..44"}));
}

TEST_F(GraphTest, FloodFillStaysInTheClippingViewport) {
    g.setViewPort(100, 100, 119, 119, true);
    g.setFillStyle(fillstyle::solid, 3);
    // Nothing on the empty screen has the border colour 15, so the fill covers exactly the 20 x 20
    // viewport.
    g.floodFill(5, 5, 15);
    g.setViewPort(0, 0, 639, 479, true);
    EXPECT_EQ(countColour(g, 3), 400);
}

TEST_F(GraphTest, Bar3DHasAFrontFaceDepthAndOptionalTop) {
    g.setFillStyle(fillstyle::solid, 2);
    g.setColor(14);
    // The front face runs from (2,4) to (6,7). A depth of 2 moves the back edges two pixels right
    // and two up, so the back corner above (6,4) lies at (8,2).
    g.bar3D(2, 4, 6, 7, 2, true);
    EXPECT_EQ(picture(g, 0, 0, 10, 9), (Picture{
                                           "..........",
                                           "..........",
                                           "....EEEEE.",
                                           "...E...EE.",
                                           "..EEEEE.E.",
                                           "..E222E.E.",
                                           "..E222EE..",
                                           "..EEEEE...",
                                           "..........",
                                       }));
    g.clearDevice();
    // Without a top, the back line along y = 2 and the slanted line from the left corner go. The
    // right side stays whole, including its slanted upper edge, which is why (7,3) and (8,2)
    // remain.
    g.bar3D(2, 4, 6, 7, 2, false);
    EXPECT_EQ(picture(g, 0, 0, 10, 9), (Picture{
                                           "..........",
                                           "..........",
                                           "........E.",
                                           ".......EE.",
                                           "..EEEEE.E.",
                                           "..E222E.E.",
                                           "..E222EE..",
                                           "..EEEEE...",
                                           "..........",
                                       }));
}

// ---- Ellipses, sectors, polygons ----

TEST_F(GraphTest, EllipseOutlinesAreSymmetricAndReachTheirRadii) {
    g.setColor(5);
    g.ellipse(50, 50, 0, 360, 20, 9);
    // The outline passes through the pixels at exactly the given radii, and the two checks after
    // these four see that it goes no further.
    EXPECT_EQ(g.getPixel(70, 50), 5);
    EXPECT_EQ(g.getPixel(30, 50), 5);
    EXPECT_EQ(g.getPixel(50, 41), 5);
    EXPECT_EQ(g.getPixel(50, 59), 5);
    EXPECT_EQ(g.getPixel(71, 50), 0);
    EXPECT_EQ(g.getPixel(50, 60), 0);
    // Mirrors each pixel about the centre at 50, so x = 30 is compared with 70. The second pair of
    // loops does the same from top to bottom.
    for (int y = 0; y <= 100; ++y)
        for (int x = 0; x <= 100; ++x) ASSERT_EQ(g.getPixel(x, y), g.getPixel(100 - x, y)) << x << "," << y;
    for (int y = 0; y <= 100; ++y)
        for (int x = 0; x <= 100; ++x) ASSERT_EQ(g.getPixel(x, y), g.getPixel(x, 100 - y)) << x << "," << y;
    g.clearDevice();
    g.ellipse(3, 3, 0, 360, 2, 2);
    EXPECT_EQ(picture(g, 0, 0, 7, 7), (Picture{
                                          ".......",
                                          "..555..",
                                          ".5...5.",
                                          ".5...5.",
                                          ".5...5.",
                                          "..555..",
                                          ".......",
                                      }));
}

struct ArcCase {
    int start, end;
    int minDx, maxDx, minDy, maxDy;  // where the arc's pixels lie around the centre (y down)
};

TEST_F(GraphTest, ArcsRunCounterClockwiseFromStartToEnd) {
    // Angle 0 points right and 90 points up, which is negative dy on a screen whose rows count
    // downwards. From 270 to 90 the arc passes through 0 and covers the right half, not the left.
    const ArcCase cases[] = {
        {0, 90, 0, 30, -20, 0},
        {90, 180, -30, 0, -20, 0},
        {180, 270, -30, 0, 0, 20},
        {270, 90, 0, 30, -20, 20},   // through 0
        {-90, 90, 0, 30, -20, 20},   // the same, with a negative start
        {0, 360, -30, 30, -20, 20},
    };
    for (const ArcCase& c : cases) {
        g.clearDevice();
        g.ellipse(100, 100, c.start, c.end, 30, 20);
        // The starting values lie outside the scanned range of 50 across and 40 down, so the first
        // pixel found replaces them all.
        int lo = 99, hi = -99, top = 99, bottom = -99, count = 0;
        // The window is larger than the 30 x 20 radii, so stray pixels around the ellipse spoil
        // the extremes instead of going unnoticed.
        for (int y = 60; y <= 140; ++y)
            for (int x = 50; x <= 150; ++x)
                if (g.getPixel(x, y)) {
                    lo = std::min(lo, x - 100);
                    hi = std::max(hi, x - 100);
                    top = std::min(top, y - 100);
                    bottom = std::max(bottom, y - 100);
                    ++count;
                }
        EXPECT_GT(count, 0);
        EXPECT_EQ(lo, c.minDx) << c.start << ".." << c.end;
        EXPECT_EQ(hi, c.maxDx) << c.start << ".." << c.end;
        EXPECT_EQ(top, c.minDy) << c.start << ".." << c.end;
        EXPECT_EQ(bottom, c.maxDy) << c.start << ".." << c.end;
    }
}

TEST_F(GraphTest, ThickArcsAreThreeRingsWide) {
    g.setLineStyle(linestyle::solid, 0, linestyle::thickWidth);
    g.ellipse(50, 50, 0, 360, 10, 10);
    // The strip starts at x = 58, so the lit pixels are 59, 60 and 61: rings of radius 9, 10 and
    // 11 around the centre.
    EXPECT_EQ(picture(g, 58, 50, 5, 1), Picture{".FFF."});
    g.setLineStyle(linestyle::dotted, 0, linestyle::normalWidth);
    g.clearDevice();
    g.ellipse(50, 50, 0, 360, 10, 10);
    EXPECT_EQ(picture(g, 58, 50, 5, 1), Picture{"..F.."}) << "arcs take no line style";
}

TEST_F(GraphTest, CirclesAreRoundOnTheScreen) {
    g.circle(100, 100, 40);
    EXPECT_EQ(g.getPixel(100, 60), 15);
    g.setGraphMode(1);  // 640 x 350: pixels are taller than wide
    g.circle(100, 100, 40);
    EXPECT_EQ(g.getPixel(140, 100), 15);
    // The radius is counted in horizontal pixels. A 4:3 screen 640 wide would need 480 rows for
    // square pixels; with 350 the height shrinks to 40 * 350 / 480 = 29.17, hence 29.
    EXPECT_EQ(g.getPixel(100, 100 - 29), 15);
}

TEST_F(GraphTest, FillEllipseFillsInsideItsOutline) {
    g.setColor(1);
    g.setFillStyle(fillstyle::solid, 2);
    // The radii leave the centre out, so the shape is 7 pixels wide and 5 high. The outline takes
    // the drawing colour and lies over the fill.
    g.fillEllipse(3, 3, 3, 2);
    EXPECT_EQ(picture(g, 0, 0, 8, 7), (Picture{
                                          "........",
                                          "..111...",
                                          ".12221..",
                                          "1222221.",
                                          ".12221..",
                                          "..111...",
                                          "........",
                                      }));
}

TEST_F(GraphTest, SectorsFillTheirSliceAndDrawTheRadii) {
    g.setColor(1);
    g.setFillStyle(fillstyle::solid, 2);
    g.sector(50, 50, 0, 90, 20, 20);
    EXPECT_EQ(g.getPixel(60, 40), 2);
    EXPECT_EQ(g.getPixel(40, 40), 0);
    EXPECT_EQ(g.getPixel(60, 60), 0);
    // Both radii run from the centre to the arc, ends included: d = 0 is the shared centre and d =
    // 20 lies on the arc.
    for (int d = 0; d <= 20; ++d) {
        EXPECT_EQ(g.getPixel(50 + d, 50), 1) << d;
        EXPECT_EQ(g.getPixel(50, 50 - d), 1) << d;
    }
    g.clearDevice();
    g.sector(50, 50, 135, 225, 20, 20);  // the left quarter, around 180
    EXPECT_EQ(g.getPixel(38, 50), 2);
    // Five left and eight up is an angle of about 122 degrees, just outside a slice that starts at
    // 135.
    EXPECT_EQ(g.getPixel(45, 42), 0);
    EXPECT_EQ(g.getPixel(62, 50), 0);
    // At 135 degrees a radius of 20 ends 20 * 0.707 = 14.1 pixels left and up of the centre, which
    // rounds to (36,36).
    EXPECT_EQ(g.getPixel(36, 36), 1) << "the radius at 135 degrees";
}

// The pie's inside as first written: every pixel of the ellipse tested by its angle. The fill
// now tests only the pixels near the two edges, and must give the same pixels.
bool onArcReference(double angle, double start, double end) {
    // Has to come before the remainders below: a span of 360 would become 0 and match nothing but
    // the start angle.
    if (end - start >= 360.0) return true;
    // Start, span and offset are all brought into 0 to 360, since fmod keeps the sign of its first
    // operand. From 270 to 90 the span is -180, so 180. Angle 45 has the offset -225, so 135, and
    // lies on the arc; angle 180 has the offset 270 and does not. Both ends count as on the arc.
    double from = std::fmod(start, 360.0);
    if (from < 0) from += 360.0;
    double span = std::fmod(end - start, 360.0);
    if (span < 0) span += 360.0;
    double offset = std::fmod(angle - from, 360.0);
    if (offset < 0) offset += 360.0;
    return offset <= span;
}

bool inPieReference(int dx, int dy, int start, int end, int xRadius, int yRadius) {
    // The centre has no angle and belongs to every pie.
    if (dx == 0 && dy == 0) return true;
    // Each offset is divided by its radius, so angles are measured on the ellipse as if stretched
    // to a circle: with radii 20 and 10, the point 10 right and 5 up is at 45 degrees. dy changes
    // sign because rows count downwards, and a radius of 0 is taken as 1 to avoid dividing by it.
    double angle = std::atan2(-static_cast<double>(dy) / std::max(yRadius, 1),
                              static_cast<double>(dx) / std::max(xRadius, 1)) *
                   180.0 / std::numbers::pi;
    // atan2 gives -180 to 180, while the arc test is fed angles counted from 0 up.
    if (angle < 0) angle += 360.0;
    return onArcReference(angle, start, end);
}

struct PieCase {
    int x, y, xRadius, yRadius;
};

TEST_F(GraphTest, SectorFillsExactlyThePixelsOfItsAngles) {
    // Round, flat and narrow ellipses, radii of 0 and 1, centres near the screen's edges, and one
    // ellipse larger than the whole screen.
    const PieCase shapes[] = {
        {320, 240, 200, 200}, {320, 240, 230, 150}, {320, 240, 40, 220}, {320, 240, 300, 4},
        {320, 240, 3, 7},     {320, 240, 1, 1},     {320, 240, 0, 9},    {320, 240, 9, 0},
        {320, 240, 0, 0},     {10, 470, 120, 90},   {630, 5, 400, 400},  {320, 240, 2000, 1500},
    };
    // The pairs cover wraps through 0, negative angles, angles past 360, slices of one or two
    // degrees, and ends before their starts. 400 to 460 equals 40 to 100, 200 to 199 spans 359
    // degrees, and 360 to 0 gives a span of 0, not a full turn.
    const std::pair<int, int> angles[] = {
        {0, 90},    {0, 360},   {90, 90},   {270, 90},  {-90, 90},  {350, 10},   {10, 350},
        {0, 720},   {45, 46},   {179, 181}, {1, 2},     {359, 360}, {100, 0},    {400, 460},
        {-400, -300}, {180, 0}, {0, 180},   {30, 210},  {89, 91},   {134, 136},  {225, 315},
        {17, 43},   {200, 199}, {360, 0},   {-1, 1},    {271, 269}, {123, 124},  {300, 301},
    };
    // Two different colours above 0 keep outline, fill and ground apart in the comparison.
    const std::uint8_t outlineColour = 1, fillColour = 2;
    for (const PieCase& shape : shapes)
        for (const auto& [start, end] : angles) {
            // The outline alone, from a pie with an empty fill; the ellipse's pixels from a
            // filled ellipse.
            g.clearDevice();
            g.setColor(outlineColour);
            g.setFillStyle(fillstyle::empty, fillColour);
            g.sector(shape.x, shape.y, start, end, shape.xRadius, shape.yRadius);
            const std::vector<std::uint8_t> outline = g.pixels();
            g.clearDevice();
            g.setFillStyle(fillstyle::solid, fillColour);
            g.fillEllipse(shape.x, shape.y, shape.xRadius, shape.yRadius);
            std::vector<std::uint8_t> expected = g.pixels();
            for (int py = 0; py < g.getMaxY() + 1; ++py)
                for (int px = 0; px < g.getMaxX() + 1; ++px) {
                    const std::size_t at = static_cast<std::size_t>(py) * (g.getMaxX() + 1) + px;
                    // Any colour but 0 counts as part of the ellipse, so its rim is included along
                    // with its fill; the angle then decides whether the pixel belongs to the pie.
                    const bool inside =
                        expected[at] != 0 && inPieReference(px - shape.x, py - shape.y, start, end,
                                                            shape.xRadius, shape.yRadius);
                    // The outline goes first because the sector draws its arc and radii over the
                    // fill.
                    expected[at] = outline[at] != 0 ? outlineColour : inside ? fillColour : 0;
                }
            g.clearDevice();
            // Solid fill is still set from the ellipse above, and the drawing colour from before
            // that, so this pie has both its parts visible.
            g.sector(shape.x, shape.y, start, end, shape.xRadius, shape.yRadius);
            ASSERT_EQ(g.pixels(), expected) << shape.xRadius << "x" << shape.yRadius << " at "
                                            << shape.x << "," << shape.y << " from " << start
                                            << " to " << end;
        }
}

TEST_F(GraphTest, FillPolyFillsTheInteriorAndOutlinesInTheLineStyle) {
    g.setColor(1);
    g.setFillStyle(fillstyle::solid, 2);
    // A U shape: the notch between the arms stays empty.
    g.fillPoly({{0, 0}, {2, 0}, {2, 3}, {5, 3}, {5, 0}, {7, 0}, {7, 5}, {0, 5}});
    EXPECT_EQ(picture(g, 0, 0, 9, 7), (Picture{
                                          "111..111.",
                                          "121..121.",
                                          "121..121.",
                                          "12111121.",
                                          "12222221.",
                                          "11111111.",
                                          ".........",
                                      }));
}

TEST_F(GraphTest, FillPolyOutlineFollowsLineStyleAndPatternFillsInterior) {
    g.setColor(1);
    g.setLineStyle(linestyle::dotted, 0, linestyle::normalWidth);
    g.setFillStyle(fillstyle::interleave, 3);
    // Each side starts the dots afresh at its first point. The top lights 0, 1, 4, 5 and so on up
    // to 13; pixel 15 on that row comes from the right side, which lights (15,0) and (15,1) and
    // skips (15,2). The left side runs upwards from (0,7), so it shows at y = 2 but not at y = 1.
    g.fillPoly({{0, 0}, {15, 0}, {15, 7}, {0, 7}});
    EXPECT_EQ(picture(g, 0, 0, 16, 3), (Picture{
                                           "11..11..11..11.1",
                                           "..33..33..33..31",
                                           "13..33..33..33..",
                                       }));
}

// ---- Images ----

TEST_F(GraphTest, GetImageHoldsSizeAndPixels) {
    g.putPixel(10, 20, 3);
    g.putPixel(12, 21, 9);
    EXPECT_EQ(g.imageSize(10, 20, 12, 21), 4u + 6u);
    // The corners are given the wrong way round and the image is still stored from its top left.
    // The header 2, 0, 1, 0 means 3 x 2 pixels, then the rows 3 0 0 and 0 0 9 follow.
    const std::vector<std::uint8_t> image = g.getImage(12, 21, 10, 20);
    EXPECT_EQ(image, (std::vector<std::uint8_t>{2, 0, 1, 0, 3, 0, 0, 0, 0, 9}));
}

struct PutCase {
    int op;
    std::uint8_t expected;  // 0b1010 put over 0b0110
};

TEST_F(GraphTest, PutImageCombinesWithTheFiveOperations) {
    // Bit by bit with the image 1010 and the screen 0110: xor gives 1100, or 1110, and 0010. The
    // not operation inverts the image, 0101, and takes no account of the screen.
    const PutCase cases[] = {
        {putop::copy, 0b1010}, {putop::xorPut, 0b1100}, {putop::orPut, 0b1110},
        {putop::andPut, 0b0010}, {putop::notPut, 0b0101},
    };
    // The header announces 2 x 1 pixels: the first is 1010, the second 0, so each operation is
    // also tried with a black image pixel.
    const std::vector<std::uint8_t> image = {1, 0, 0, 0, 0b1010, 0};
    for (const PutCase& c : cases) {
        g.setFillStyle(fillstyle::solid, 0b0110);
        g.bar(0, 0, 3, 0);
        g.putImage(1, 0, image, c.op);
        EXPECT_EQ(g.getPixel(1, 0), c.expected) << "op " << c.op;
        // A black image pixel inverts to 15, erases under copy and and, and leaves the 0110 of the
        // screen as it was under xor and or.
        const int overBlack = c.op == putop::notPut ? 15 : c.op == putop::copy || c.op == putop::andPut ? 0 : 0b0110;
        EXPECT_EQ(g.getPixel(2, 0), overBlack) << "op " << c.op;
        EXPECT_EQ(g.getPixel(0, 0), 0b0110);
        EXPECT_EQ(g.getPixel(3, 0), 0b0110);
    }
}

TEST_F(GraphTest, ImagesTravelBetweenViewportsAndClipAtTheEdges) {
    g.setColor(4);
    g.outTextXY(0, 0, "Hi");
    const std::vector<std::uint8_t> image = g.getImage(0, 0, 15, 7);
    // Only 10 pixels are left of the image's 16 in width, so the last 6 columns are cut and only
    // the first 10 are compared.
    g.setViewPort(630, 470, 639, 479, true);
    g.putImage(0, 0, image, putop::copy);
    g.setViewPort(0, 0, 639, 479, true);
    EXPECT_EQ(picture(g, 630, 470, 10, 8), picture(g, 0, 0, 10, 8));
}

TEST_F(GraphTest, MalformedImagesAreRefused) {
    // An empty image does not even have a header to read the size from.
    g.putImage(0, 0, {}, putop::copy);
    EXPECT_EQ(g.graphResult(), grapherror::error);
    g.putImage(0, 0, {9, 0, 9, 0, 1, 1, 1}, putop::copy);  // 10 x 10 announced, 3 pixels given
    EXPECT_EQ(g.graphResult(), grapherror::error);
    // The image itself is sound, one pixel with its header; it is the operation number 7 that does
    // not exist.
    g.putImage(0, 0, {0, 0, 0, 0, 1}, 7);
    EXPECT_EQ(g.graphResult(), grapherror::error);
    EXPECT_EQ(countColour(g, 0), 640 * 480);
    // Each side would be 60001 pixels, some 3.6 thousand million bytes in all. The size is then
    // given as 0 and the image comes back empty instead of being allocated.
    EXPECT_EQ(g.imageSize(-30000, -30000, 30000, 30000), 0u) << "too large to hold";
    EXPECT_TRUE(g.getImage(-30000, -30000, 30000, 30000).empty());
}

// ---- Text ----

TEST_F(GraphTest, TextIsTheEightByEightFontInTheCurrentColour) {
    // Text is painted over colour 1 to show that the zero bits of a glyph leave the ground alone,
    // unlike the zero bits of a fill pattern.
    g.setFillStyle(fillstyle::solid, 1);
    g.bar(0, 0, 40, 20);
    g.setViewPort(3, 2, 639, 479, true);
    g.setColor(14);
    g.outTextXY(1, 1, platform::cp437("Añ"));
    g.setViewPort(0, 0, 639, 479, true);
    for (int i = 0; i < 2; ++i) {
        // 164 is ñ in code page 437. The viewport starts at (3,2) and the text at (1,1), so the
        // first glyph begins at screen pixel (4,3) and the second 8 pixels further right.
        const Glyph8x8& glyph = font8x8[i == 0 ? 'A' : 164];
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 8; ++column)
                ASSERT_EQ(g.getPixel(4 + 8 * i + column, 3 + row), (glyph[row] >> (7 - column) & 1) ? 14 : 1)
                    << "character " << i << " row " << row << " column " << column;
    }
}

TEST(Font, EveryVisibleCharacterHasItsOwnGlyph) {
    std::set<Glyph8x8> seen;
    for (int c = 0; c < 256; ++c) {
        const Glyph8x8& glyph = font8x8[c];
        const bool blank = glyph == Glyph8x8{};
        // Characters 0, 32 and 255 are the blank ones. They are kept out of the set below, where
        // they would count as repeats of one another.
        EXPECT_EQ(blank, c == 0 || c == ' ' || c == 255) << c;
        if (!blank) {
            // insert gives false in its second value when an equal glyph is already there.
            EXPECT_TRUE(seen.insert(glyph).second) << "character " << c << " repeats another";
        }
    }
}

TEST(Font, TallFontKeepsLinesWholeFromEdgeToEdge) {
    const Glyph8x16& bar = font8x16[179];    // │
    const Glyph8x16& doubleBar = font8x16[186];  // ║
    const Glyph8x16& block = font8x16[219];
    int horizontalRows = 0;
    for (int row = 0; row < 16; ++row) {
        // The same column in all 16 rows, so bars in cells above one another join without a break;
        // the double bar keeps its two columns for the same reason.
        EXPECT_EQ(bar[row], 0x10) << row;
        EXPECT_EQ(block[row], 0xFF) << row;
        EXPECT_EQ(doubleBar[row], 0x28) << row;
        // Counts the full-width rows of the horizontal bar. Doubling the height must not double
        // the stroke, so one row is expected.
        horizontalRows += font8x16[196][row] == 0xFF;  // ─
    }
    EXPECT_EQ(horizontalRows, 1) << "horizontal strokes stay thin";
    // Row r of the small letter appears at row 2r + 1 of the tall one, so its last row 7 lands on
    // row 15.
    for (int row = 0; row < 8; ++row) EXPECT_EQ(font8x16['l'][2 * row + 1], font8x8['l'][row]);
}

// ---- Palette ----

using Rgb = std::array<std::uint8_t, 3>;

TEST_F(GraphTest, DefaultPaletteShowsTheSixteenEgaColours) {
    // Plain colours are made from the level 170 and bright ones add 85. Colour 6 is the exception,
    // with green at 85 instead of 170, which makes it brown.
    const std::pair<int, Rgb> cases[] = {
        {0, {0, 0, 0}},       {1, {0, 0, 170}},     {6, {170, 85, 0}},     {7, {170, 170, 170}},
        {8, {85, 85, 85}},    {9, {85, 85, 255}},   {14, {255, 255, 85}},  {15, {255, 255, 255}},
    };
    for (auto [colour, rgb] : cases) EXPECT_EQ(g.rgbOf(colour), rgb) << colour;
}

TEST_F(GraphTest, PaletteAndDacChangeWhatAColourShows) {
    // A pixel's colour picks a palette entry, the entry holds an EGA colour from 0 to 63, and that
    // number picks the levels. EGA colour 9 has both blue bits set, 170 + 85 = 255.
    g.setPalette(1, 9);
    EXPECT_EQ(g.rgbOf(1), (Rgb{0, 0, 255}));
    // Changes the levels of EGA colour 9, which entry 1 now shows. Levels run from 0 to 63 and are
    // widened to 255: 46 becomes 186 and 5 becomes 20.
    g.setRGBPalette(9, 63, 46, 5);
    EXPECT_EQ(g.rgbOf(1), (Rgb{255, 186, 20}));
    EXPECT_EQ(g.rgbOf(9), (Rgb{85, 85, 255})) << "entry 9 shows EGA colour 57, whose levels stay";
    g.setRGBPalette(57, 0, 63, 0);
    EXPECT_EQ(g.rgbOf(9), (Rgb{0, 255, 0}));
    // Entries end at 15 and EGA colours at 63, so 16 and 64 are the first values refused.
    g.setPalette(16, 1);
    EXPECT_EQ(g.graphResult(), grapherror::error);
    g.setPalette(1, 64);
    EXPECT_EQ(g.graphResult(), grapherror::error);
    // The background colour is what colour 0 shows; pixels holding 0 need no repainting.
    g.setBkColor(4);
    EXPECT_EQ(g.rgbOf(0), (Rgb{170, 0, 0}));
    EXPECT_EQ(g.getBkColor(), 4);
}

TEST_F(GraphTest, OnlyTheVgaHasADac) {
    // Opens the fixture's screen again with another adapter. The refused call below must leave
    // colour 4 at its default levels.
    open(Adapter::ega);
    g.setRGBPalette(4, 63, 63, 63);
    EXPECT_EQ(g.graphResult(), grapherror::error);
    EXPECT_EQ(g.rgbOf(4), (Rgb{170, 0, 0}));
}

TEST_F(GraphTest, FewColourModesShowTheirFixedColours) {
    open(Adapter::cga, driver::cga, 1);
    EXPECT_EQ(g.rgbOf(1), (Rgb{85, 255, 255}));
    EXPECT_EQ(g.rgbOf(3), (Rgb{255, 255, 255}));
    // This mode has four colours, so 15 becomes 3 and 14 becomes 2. On the two-colour Hercules
    // screen 15 becomes 1.
    g.setColor(15);
    g.putPixel(0, 0, 14);
    g.line(1, 0, 1, 0);
    EXPECT_EQ(g.getPixel(0, 0), 2) << "colours beyond the mode's are taken modulo its count";
    EXPECT_EQ(g.getPixel(1, 0), 3);
    open(Adapter::hercules);
    EXPECT_EQ(g.rgbOf(1), (Rgb{255, 255, 255}));
    g.putPixel(0, 0, 15);
    EXPECT_EQ(g.getPixel(0, 0), 1);
}

// ---- Robustness and presentation ----

TEST_F(GraphTest, HugeCoordinatesNeitherHangNorWriteOutside) {
    // The ends lie 4,000,000,000 pixels apart, more than a 32-bit int can hold. The visible part
    // must still come out as exactly one full row of 640.
    g.line(-2000000000, 10, 2000000000, 10);
    EXPECT_EQ(countColour(g, 15), 640);
    g.clearDevice();
    // The centre is a corner of the screen, but the outline is two thousand million pixels away
    // from it, so nothing shows.
    g.ellipse(0, 0, 0, 360, 2000000000, 2000000000);
    EXPECT_EQ(countColour(g, 15), 0) << "the outline passes far outside the screen";
    // Shapes that hold the whole screen fill every pixel of it, and nothing beyond.
    g.fillPoly({{-2000000000, -2000000000}, {2000000000, -2000000000}, {0, 2000000000}});
    EXPECT_EQ(countColour(g, 15), 640 * 480);
    g.clearDevice();
    // The full turn also draws its radius from (10,10), in the same colour 15 as the default fill,
    // so the count still covers the whole screen.
    g.sector(10, 10, 0, 360, 100000, 100000);
    EXPECT_EQ(countColour(g, 15), 640 * 480);
}

TEST_F(GraphTest, EveryChangeTellsThePlatform) {
    // Shapes built from several parts, such as bar3D with its face and edges, must still report
    // once. The palette calls are listed too, since they change what is shown without touching a
    // pixel.
    const std::pair<const char*, std::function<void(Graph&)>> operations[] = {
        {"putPixel", [](Graph& x) { x.putPixel(1, 1, 2); }},
        {"line", [](Graph& x) { x.line(0, 0, 5, 5); }},
        {"lineTo", [](Graph& x) { x.lineTo(5, 5); }},
        {"rectangle", [](Graph& x) { x.rectangle(0, 0, 5, 5); }},
        {"bar", [](Graph& x) { x.bar(0, 0, 5, 5); }},
        {"bar3D", [](Graph& x) { x.bar3D(0, 9, 5, 15, 3, true); }},
        {"circle", [](Graph& x) { x.circle(9, 9, 5); }},
        {"ellipse", [](Graph& x) { x.ellipse(9, 9, 0, 90, 5, 3); }},
        {"fillEllipse", [](Graph& x) { x.fillEllipse(9, 9, 5, 3); }},
        {"sector", [](Graph& x) { x.sector(9, 9, 0, 90, 5, 3); }},
        {"fillPoly", [](Graph& x) { x.fillPoly({{0, 0}, {5, 0}, {0, 5}}); }},
        {"floodFill", [](Graph& x) { x.floodFill(1, 1, 15); }},
        {"outTextXY", [](Graph& x) { x.outTextXY(0, 0, "x"); }},
        {"putImage", [](Graph& x) { x.putImage(0, 0, {0, 0, 0, 0, 3}, putop::copy); }},
        {"clearDevice", [](Graph& x) { x.clearDevice(); }},
        {"clearViewPort", [](Graph& x) { x.clearViewPort(); }},
        {"setPalette", [](Graph& x) { x.setPalette(2, 3); }},
        {"setRGBPalette", [](Graph& x) { x.setRGBPalette(2, 3, 4, 5); }},
        {"setBkColor", [](Graph& x) { x.setBkColor(1); }},
        {"restoreCrtMode", [](Graph& x) { x.restoreCrtMode(); }},
        {"setGraphMode", [](Graph& x) { x.setGraphMode(1); }},
        {"closeGraph", [](Graph& x) { x.closeGraph(); }},
    };
    int calls = 0;
    g.onChange = [&calls] { ++calls; };
    for (const auto& [name, operation] : operations) {
        // Opening afresh gives each operation a working screen, even after the entries that leave
        // text mode on or close the graphics. The count is set to 0 afterwards so that calls made
        // while opening do not count.
        open(Adapter::vga);
        calls = 0;
        operation(g);
        // Two separate checks let the output tell a missing notice from a repeated one.
        EXPECT_GE(calls, 1) << name;
        EXPECT_LE(calls, 1) << name << " should tell once";
    }
}

}  // namespace
}  // namespace platform
