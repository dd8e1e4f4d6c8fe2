/*
 * Checks the two-chart wheel, its table of values and the aspects between the charts. The drawing
 * tests give each part of the picture its own colour, draw, and then count pixels of that colour
 * in a ring or rectangle, or read the text console. The tests of aspects and table values look at
 * the returned numbers instead. Most charts start from spreadChart, changed just enough that one
 * property decides the result.
 */
#include "wheel_fixture.h"

#include "chart/aspects.h"
#include "graphics/biwheel.h"
#include "graphics/wheel.h"

#include <cmath>
#include <string>

namespace graphics::testing {
namespace {

// These values must stay different from one another, as a pixel's colour is the only sign of which
// part drew it.
constexpr int cuspColour = 11, angleColour = 13, planetColour = 14, calculatedPointColour = 12;
constexpr int retroColour = 5, tableColour = 10, aspectColour = 9;

class BiWheelTest : public WheelTest {
protected:
    // The base fixture is set up first, and the style is then adjusted for counting.
    void SetUp() override {
        WheelTest::SetUp();
        // Filled sectors could add to or cover the pixels that the tests count.
        style.fillSignSectors = false;
        WheelColours& c = style.colours;
        c.planet.fill(planetColour);
        // This has to follow the fill, which would overwrite it. The separate colour lets a test
        // see these points vanish while the bodies stay.
        c.planet[11] = c.planet[12] = calculatedPointColour;  // Fortune, "Infortunio"
        c.cusp = cuspColour;
        c.angle = angleColour;
        c.table = tableColour;
        c.retro = retroColour;
        c.aspect.fill(aspectColour);
    }
    // Pixels of the colour between two world radii of the wheel's centre.
    int inRing(int colour, double r0, double r1) const {
        // The distance is taken in device pixels and compared with the radii unconverted, so a
        // world unit has to be one pixel. Both limits belong to the ring.
        int n = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                const double r = std::hypot(x - drawn.deviceCentreX, y - drawn.deviceCentreY);
                n += r >= r0 && r <= r1 && pixel(x, y) == colour;
            }
        return n;
    }
    // The whole row has to equal the text; a row that merely contains it does not count.
    bool consoleShows(const std::string& text) const {
        for (int row = 1; row <= 25; ++row)
            if (consoleRow(row) == text) return true;
        return false;
    }
    // Holds the centre that inRing measures from, so a test stores the result of drawBiWheel here
    // before it calls inRing.
    DrawnWheel drawn;
    // Equal houses from 20 Aries, bodies 33 degrees apart from 5 Aries; Mars retrograde, Jupiter
    // stationary, Mercury and Venus half a minute either side of a whole minute.
    static chart::ChartRecord tableChart() {
        chart::ChartRecord c = spreadChart();
        // A negative speed is backward motion. The 0 for Jupiter tests the boundary, where the
        // table is expected to treat a body as retrograde.
        c.speed[0] = -0.05;
        c.speed[5] = -0.2;
        c.speed[6] = 0;
        // In minutes these are 6269.4 and 8279.9994, which round to 6269 and 8280. Cutting off the
        // fraction would turn Venus into 8279, and rounding up would turn Mercury into 6270, so
        // the pair accepts only rounding to the nearest minute.
        c.longitude[3] = 104 + 29.4 / 60;
        c.longitude[4] = 137.99999;
        return c;
    }
};

TEST_F(BiWheelTest, SecondChartWithoutBirthTimeHasItsPlanetsButNoCusps) {
    chart::ChartRecord inner = spreadChart();
    inner.timeUncertain = true;  // no cusps of its own, so that only chart 2's could show
    for (const bool uncertain : {false, true}) {
        SCOPED_TRACE(uncertain);
        chart::ChartRecord outer = spreadChart();
        // Only the bodies move, away from their counterparts in chart 1. The last goes from 335 to
        // 350 degrees, so none passes 360.
        for (int b = 0; b <= 10; ++b) outer.longitude[b] += 15;
        outer.timeUncertain = uncertain;
        drawn = drawBiWheel(style, false, inner, outer, 1);
        EXPECT_EQ(inRing(cuspColour, 185, 221) > 0, !uncertain);
        EXPECT_EQ(countInFrame(angleColour) > 0, !uncertain);
        EXPECT_GT(inRing(planetColour, 196, 232), 0) << "chart 2's glyphs";
        EXPECT_EQ(inRing(calculatedPointColour, 196, 232) > 0, !uncertain) << "Fortune";
        // With chart 1's cusps absent, any cusp colour this far in would mean that chart 2's lines
        // reach into the inner wheel.
        EXPECT_EQ(inRing(cuspColour, 0, 180), 0);
    }
}

// The grid's first index is a point of chart 1 and its second a point of chart 2.
TEST(InterAspects, OnlyTheSecondChartMovesIntoAnApplyingAspect) {
    // Chart 1's Sun at 0; chart 2's Moon near its square.
    struct Case {
        double moon, moonSpeed;
        bool applyingOnly, square;
    };
    const Case cases[] = {
        {88, 13, true, true},    // closing on the square
        {92, 13, true, false},   // past it, widening, however fast chart 1's Sun runs
        {92, -13, true, true},   // past it, coming back
        {92, 13, false, true},
    };
    constexpr int square = 8;  // cu
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moon);
        DrawingStyle style;
        style.applyingOnly = c.applyingOnly;
        chart::ChartRecord one, two;
        for (int b = 0; b < chart::pointCount; ++b) {
            one.longitude[b] = 200 + 7.0 * b;
            two.longitude[b] = 20 + 7.0 * b;
        }
        one.longitude[1] = 0;
        // The Sun is made faster than the Moon so that using the relative speed would fail. With
        // the Moon at 88 the gap would shrink by 30 - 13 = 17 degrees a day, away from 90, and the
        // first two cases would swap their results.
        one.speed[1] = 30;
        two.longitude[2] = c.moon;
        two.speed[2] = c.moonSpeed;
        const chart::AspectGrid grid = interAspects(style, one, wheelLongitudes(one), two,
                                                    wheelLongitudes(two), 1, 0);
        EXPECT_EQ(grid[1][2].kind == square, c.square);
        // Chart 1's Moon at 214 and chart 2's Sun at 27 form no square, so one here would be a
        // mirrored copy of the cell above.
        EXPECT_NE(grid[2][1].kind, square) << "from chart 1's points to chart 2's only";
    }
}

TEST(InterAspects, PointsAChartWithoutBirthTimeLacksHaveNone) {
    chart::ChartRecord one, two;
    // With every point at 100 degrees each pair is an exact conjunction, so an empty cell can only
    // come from the missing birth time.
    for (int b = 0; b < chart::pointCount; ++b) one.longitude[b] = two.longitude[b] = 100;
    two.timeUncertain = true;
    const chart::AspectGrid grid =
        interAspects(DrawingStyle{}, one, one.longitude, two, two.longitude, 1, 0);
    EXPECT_EQ(grid[5][5].kind, 1) << "a body with its counterpart: a conjunction";
    EXPECT_EQ(grid[11][3].kind, 1) << "chart 1's Ascendant with chart 2's Mercury";
    for (int j = 11; j < chart::pointCount; ++j) EXPECT_EQ(grid[3][j].kind, chart::noAspect) << j;
}

// Entries 1 to 6 are the cusps, and body b stands at 7 + b, so Mars, body 5, is entry 12. The sign
// carries the motion and the magnitude the position.
TEST_F(BiWheelTest, TableValuesAreWholeMinutesWithRetrogradeBodiesNegative) {
    const TableMinutes m = twoChartTableMinutes(tableChart(), 1);
    // Cusps 10, 11, 12, 1, 2, 3.
    EXPECT_EQ(m[1], 290 * 60);
    EXPECT_EQ(m[3], 350 * 60);
    EXPECT_EQ(m[4], 20 * 60);
    EXPECT_EQ(m[6], 80 * 60);
    EXPECT_EQ(m[7], -5 * 60) << "the node, moving back";
    EXPECT_EQ(m[8], 38 * 60);
    EXPECT_EQ(m[10], 104 * 60 + 29) << "29.4 minutes";
    EXPECT_EQ(m[11], 138 * 60) << "a hair short of 138 degrees";
    EXPECT_EQ(m[12], -170 * 60) << "Mars retrograde";
    EXPECT_EQ(m[13], -203 * 60) << "Jupiter stationary";
    EXPECT_EQ(m[18], 53 * 60) << "Fortune: 20 + 71 - 38";
    // The sum is -46, which becomes 314 after adding a full circle.
    EXPECT_EQ(m[19], 314 * 60) << "Infortunio: 20 + 170 - 236";
    EXPECT_EQ(twoChartTableMinutes(tableChart(), 3)[8], 114 * 60) << "the Sun at H 3";
}

// The node's value is negative like that of Mars, yet it gets no bar, so the sign alone does not
// decide.
TEST_F(BiWheelTest, RetrogradeValuesStandOnBarsExceptTheNodes) {
    chart::ChartRecord one = tableChart(), two = tableChart();
    two.speed[5] = 0.5;  // chart 2's Mars direct
    clearGraphics();
    drawTwoChartTable(style, one, two, 1);
    // Row r's bar spans device x from the column's x - 3 by 42, y from its text row - 3 to + 9.
    auto bar = [&](int row, int column) {
        const int X = toDeviceX(225 + 47 * column - 3), Y = toDeviceY(240 - 24 * row);
        return countColour(retroColour, X, Y - 3, X + 42, Y + 9);
    };
    EXPECT_EQ(bar(7, 0), 0) << "the node";
    EXPECT_EQ(bar(8, 0), 0) << "the Sun";
    // A bar covers roughly 500 pixels and its digits hide some of them; 200 is enough to tell a
    // filled bar from stray pixels.
    EXPECT_GT(bar(12, 0), 200) << "chart 1's Mars";
    EXPECT_EQ(bar(12, 1), 0) << "chart 2's Mars";
    EXPECT_GT(bar(13, 1), 200) << "Jupiter";
    // Shows that the table was really drawn, so the zero counts above mean missing bars and not an
    // empty screen.
    EXPECT_GT(countColour(tableColour, 540, 0, 639, 479), 500) << "the other values";
}

// Only applyingOnly differs between the two drawings, so the change of text must come from it.
TEST_F(BiWheelTest, TheTextConsoleSaysWhichAspectsAreDrawn) {
    const chart::ChartRecord chart = spreadChart();
    drawn = drawBiWheel(style, true, chart, chart, 1);
    EXPECT_TRUE(consoleShows("TODOS"));
    style.applyingOnly = true;
    drawn = drawBiWheel(style, true, chart, chart, 1);
    EXPECT_TRUE(consoleShows("SOLO FORMANTES"));
}

}  // namespace
}  // namespace graphics::testing
