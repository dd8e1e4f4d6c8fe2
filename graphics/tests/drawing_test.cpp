/*
 * Draws with the line, circle, box, flood-fill and cylinder functions on an emulated 640 x 480
 * screen and reads the pixels back. A test sets state such as colour, line style or cylinder
 * limits, calls a drawing function in world coordinates, then turns the expected world points into
 * device pixels with toDeviceX and toDeviceY. Besides the pixels it checks what the call leaves in
 * layer(), for instance the current point or the last large radius. SetUp builds a fresh platform
 * and layer, so tests do not depend on one another, but the cases looped over inside a test share
 * one screen and must clear it first.
 */
#include "graphics_fixture.h"

#include "graphics/cylinder_line.h"
#include "graphics/drawing.h"
#include "platform/graph.h"

#include <string>

namespace graphics::testing {
namespace {

using platform::Adapter;

// 640 x 480: world x = device x - 320.
class DrawingTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        // Printer family 4 makes the VGA open in its 480-line mode; family 1 would give 350 lines,
        // and the fixed rows such as 240 below would no longer match.
        start(Adapter::vga, 4);
    }
};

TEST_F(DrawingTest, DrawTextDrawsAtMostEightyCharacters) {
    // From device x = -160 the characters 21-80 cover x = 0..479; a 100-character text would
    // go on to x = 639.
    setDrawColour(14);
    // Characters are 8 pixels wide, so from device x = -160 the 80th covers -160 + 79 * 8 = 472 to
    // 479. The text starts off screen so that the cut at 80 falls inside the visible area.
    drawText(std::string(100, '\xDB'), -480, 0);  // full blocks
    const int top = toDeviceY(0);
    EXPECT_GT(countColour(14, 472, top, 479, top + 7), 0) << "the 80th character";
    EXPECT_EQ(countColour(14, 480, top, 639, top + 7), 0);
    // Drawing text leaves the current point at the start of the text; it does not advance by the
    // text's width.
    EXPECT_EQ(layer().cx, -480);
    EXPECT_EQ(layer().cy, 0);
}

TEST_F(DrawingTest, LineStylesOutsideTheFourBecomeTheCentreLine) {
    const auto rowOf = [&](int y) {
        std::vector<int> row;
        for (int x = 0; x < 640; ++x) row.push_back(pixel(x, y));
        return row;
    };
    const struct {
        int style, drawnAs;
    } cases[] = {{7, 2}, {-1, 2}, {4, 2}, {3, 3}, {1, 1}};
    // The reference line at y = 100 uses the style expected to result, the line at y = 0 the style
    // under test. Both start at the same x, so their dash patterns are in phase and the two rows
    // can be compared pixel for pixel.
    for (const auto& c : cases) {
        clearGraphics();
        setLineStyle(c.drawnAs, 1);
        drawLine(-320, 100, 319, 100, 15);
        setLineStyle(c.style, 1);
        drawLine(-320, 0, 319, 0, 15);
        EXPECT_EQ(rowOf(toDeviceY(0)), rowOf(toDeviceY(100))) << "style " << c.style;
    }
    setLineStyle(0, 1);
    clearGraphics();
    drawLine(-320, 0, 319, 0, 15);
    EXPECT_EQ(countColour(15, 0, toDeviceY(0), 639, toDeviceY(0)), 640) << "solid again";
}

TEST_F(DrawingTest, ThickLinesAddThreeOnePixelOffsets) {
    drawLine(0, 0, 10, 0, 9, LineWeight::thick);
    const int y = toDeviceY(0);
    // The line itself is x = 320 to 330, 11 pixels. With its copies shifted by one pixel right,
    // down and both ways it covers x = 320 to 331 on two rows, 24 pixels; the row above stays
    // empty.
    EXPECT_EQ(countColour(9, 320, y, 331, y + 1), 11 * 2 + 1 + 1);  // two rows, each one wider
    EXPECT_EQ(pixel(331, y + 1), 9);
    EXPECT_EQ(pixel(320, y - 1), 0);
    EXPECT_EQ(layer().cx, 10);

    clearGraphics();
    drawLine(0, 0, 10, 0, 9, LineWeight::thin);
    // The counted rectangle is wider and taller than the line, so a stray pixel beside it would
    // also raise the count above 11.
    EXPECT_EQ(countColour(9, 300, y - 2, 340, y + 2), 11);
}

TEST_F(DrawingTest, WideCirclesBecomeTheLastLargeCircle) {
    drawCircle(0, 0, 40, 1);
    EXPECT_EQ(layer().lastLargeRadius, 100) << "40 pixels is not large";
    drawCircle(0, 0, 160, 0.5);
    EXPECT_EQ(layer().lastLargeRadius, 160);
    // the vertical radius is stretched by k: 160 * 0.5 * 478/480 = 79.67 -> 80
    EXPECT_EQ(pixel(320, toDeviceY(0) - 80), 15);
    EXPECT_EQ(pixel(320 + 160, toDeviceY(0)), 15);
}

TEST_F(DrawingTest, DrawBoxIsAnOutlinedBarWhateverTheCornerOrder) {
    // The first corner is the upper right one. World y grows upwards and device y downwards, so
    // the top edge comes from world y = 10, while the current point ends at the x of the second
    // corner, -10.
    drawBox(10, 10, -10, -10, platform::fillstyle::solid, 14, 4);
    const int left = toDeviceX(-10), right = toDeviceX(10), top = toDeviceY(10), bottom = toDeviceY(-10);
    EXPECT_EQ(pixel(left, top), 14);
    EXPECT_EQ(pixel(right, bottom), 14);
    EXPECT_EQ(pixel((left + right) / 2, (top + bottom) / 2), 4);
    EXPECT_EQ(layer().cx, -10);
    EXPECT_EQ(layer().drawColour, 14);
}

// The fill of floodAt inside a closed outline, pixel by pixel against the pattern of its style.
TEST_F(DrawingTest, FloodAtFillsWithThePatternOfItsStyle) {
    struct Case {
        int style;
        platform::FillPattern pattern;
    };
    const Case cases[] = {
        {1, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {10, {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}},
        {11, {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00}},
        {platform::fillstyle::ltSlash, {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}},
    };
    // A recognisable pattern set before the fill, so that one left behind by floodAt would show in
    // the comparison after it.
    const platform::FillPattern before{1, 2, 3, 4, 5, 6, 7, 8};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        clearGraphics();
        host->graph().setFillPattern(before, 3);
        // The empty fill style leaves the inside at colour 0. The outline has colour 15, the same
        // value floodAt gets as its last argument, the border at which it stops.
        drawBox(-20, -20, 20, 20, platform::fillstyle::empty, 15, 0);
        floodAt(0, 0, c.style, 6, 15);
        for (int y = toDeviceY(19); y <= toDeviceY(-19); ++y)
            for (int x = toDeviceX(-19); x <= toDeviceX(19); ++x) {
                // The pattern is aligned to the screen, not to the box: row y % 8 selects the byte
                // and bit 7 is its leftmost pixel. With 0x88 in row 0, the pixels with x % 8 = 0
                // and 4 are set.
                const bool set = (c.pattern[y % 8] >> (7 - x % 8)) & 1;
                ASSERT_EQ(pixel(x, y), set ? 6 : 0) << x << "," << y;
            }
        EXPECT_EQ(pixel(toDeviceX(30), toDeviceY(0)), 0) << "stops at the border";
        EXPECT_EQ(host->graph().getFillPattern(), before) << "pattern restored";
    }
    clearGraphics();
    drawBox(-20, -20, 20, 20, platform::fillstyle::empty, 15, 0);
    floodAt(0, 0, 0, 6, 15);
    EXPECT_EQ(pixel(320, 240), 0) << "style 0 fills nothing";
}

// Device points of world points, for the cylinder cases.
struct WorldPoint {
    double x, y;
};

TEST_F(DrawingTest, CylinderLinesWrapTheShortWayRound) {
    struct Case {
        const char* name;
        double x0, y0, x1, y1;
        std::vector<WorldPoint> drawn;   // on the line
        std::vector<WorldPoint> blank;   // not on it
    };
    // From 170 to -170 the direct distance is 340, more than the threshold of 180, so the line
    // goes over the edge: 10 units to 180, then 10 from -180. The edge lies halfway, hence y = 50
    // on both sides. From -80 to 80 the distance of 160 is under the threshold and the line stays
    // direct.
    const Case cases[] = {
        {"leftward across the edge", 170, 0, -170, 100,
         {{170, 0}, {180, 50}, {-180, 50}, {-170, 100}}, {{0, 50}, {100, 25}, {-100, 75}}},
        {"rightward across the edge", -170, 0, 170, 100,
         {{-170, 0}, {-180, 50}, {180, 50}, {170, 100}}, {{0, 50}, {100, 75}, {-100, 25}}},
        {"within the threshold", -80, 0, 80, 100, {{-80, 0}, {0, 50}, {80, 100}}, {{180, 50}, {-180, 50}}},
        {"vertical", 50, -100, 50, 100, {{50, -100}, {50, 0}, {50, 100}}, {{180, 0}, {-180, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearGraphics();
        setCylinder(180, -180, -180, 1, 2);  // swapped ends and a negative threshold are mended
        EXPECT_EQ(layer().cylinderMin, -180);
        EXPECT_EQ(layer().cylinderThreshold, 180);
        cylinderLine(c.x0, c.y0, c.x1, c.y1, 12);
        for (WorldPoint p : c.drawn)
            EXPECT_EQ(pixel(toDeviceX(p.x), toDeviceY(p.y)), 12) << p.x << "," << p.y;
        // Blank points are checked with a margin of two pixels around them, so a line passing
        // close by is caught even if rounding moves it.
        for (WorldPoint p : c.blank)
            EXPECT_EQ(countColour(12, toDeviceX(p.x) - 2, toDeviceY(p.y) - 2, toDeviceX(p.x) + 2,
                                  toDeviceY(p.y) + 2), 0) << p.x << "," << p.y;
    }
    EXPECT_EQ(layer().cylinderP, 1);
    EXPECT_EQ(layer().cylinderQ, 2);
}

TEST_F(DrawingTest, CylinderTraceShowsTheStepsAndWaitsForSpace) {
    setCylinder(-180, 180, 180, 0, 0);
    traceCylinder(true);
    // The key must be queued before the call, because cylinderLine waits for it while the trace is
    // on.
    pushKeys(" ");
    cylinderLine(170, 0, -170, 100, 12);
    EXPECT_EQ(consoleRow(1).substr(0, 9), "Cilindro ");
    EXPECT_EQ(consoleRow(2).substr(0, 9), "Antes    ");
    EXPECT_EQ(consoleRow(3).substr(0, 9), "Despues  ");
    // The cut is shown as a fraction and a height: 10 of the 20 units to the edge give 0.500, and
    // 0.5 of the rise of 100 gives 50.000.
    EXPECT_EQ(consoleRow(4), "Corte         0.500    50.000");
    EXPECT_TRUE(host->graph().showing());
    EXPECT_EQ(pixel(toDeviceX(-170), toDeviceY(100)), 12);
    // Setting the cylinder again switches the trace off, so traceCylinder has to follow
    // setCylinder, as it does above.
    setCylinder(-180, 180, 180, 0, 0);
    EXPECT_FALSE(layer().cylinderTrace);
}

}  // namespace
}  // namespace graphics::testing
