#include "wheel_fixture.h"

#include "astro/time.h"
#include "chart/transits.h"
#include "graphics/transit_graph.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace graphics::testing {
namespace {

constexpr int sunColour = 14, saturnColour = 9;

class TransitGraphTest : public WheelTest {
protected:
    void SetUp() override {
        WheelTest::SetUp();
        style.colours.planet[chart::sun] = sunColour;
        style.colours.planet[chart::saturn] = saturnColour;
        graph.firstDay = astro::dayNumber(2000, 1, 1, 0, 0, 0);
        graph.lastDay = graph.firstDay + 366;
        graph.bodies = {chart::sun, chart::saturn};
        graph.natalPoints = {{chart::moon, 100}};
    }
    GraphFrame frame() const { return transitGraphFrame(639, 479); }
    // Whether the colour is drawn within a pixel of the row in the column.
    bool nearRow(int colour, int x, int y) const {
        return countColour(colour, x, y - 1, x, y + 1) > 0;
    }

    TransitGraph graph;
};

// Each body's curve passes through the engine's longitude (of H times it) at every column
// tried, and the natal point's line lies at its longitude.
TEST_F(TransitGraphTest, CurvesFollowTheEngineAndLinesStandAtTheNatalPoints) {
    for (const double harmonic : {1.0, 4.0}) {
        SCOPED_TRACE(harmonic);
        graph.harmonic = harmonic;
        drawTransitGraph(style.colours, graph);
        const GraphFrame f = frame();
        for (int x = f.left + 10; x < f.right - 10; x += 47) {
            const double day = graph.firstDay + (x - f.left) * (graph.lastDay - graph.firstDay) /
                                                    (f.right - f.left);
            EXPECT_TRUE(nearRow(sunColour, x, graphRow(f, graph, chart::transitingLongitude(chart::sun, day))))
                << "column " << x;
            EXPECT_TRUE(nearRow(saturnColour, x,
                                graphRow(f, graph, chart::transitingLongitude(chart::saturn, day))))
                << "column " << x;
        }
        const int lineRow = graphRow(f, graph, 100);
        EXPECT_GT(countColour(layer().slots.lightGrey, f.left, lineRow, f.right, lineRow),
                  (f.right - f.left) / 4);
    }
}

// Where the Sun passes 0 Aries its curve leaves the plot at the top and comes in at the bottom:
// no line is drawn across the plot.
TEST_F(TransitGraphTest, CurveCrossingZeroAriesIsNotJoinedAcrossThePlot) {
    graph.bodies = {chart::sun};
    drawTransitGraph(style.colours, graph);
    const GraphFrame f = frame();
    const double equinox = astro::dayNumber(2000, 3, 20, 7, 35, 0);
    const int x = graphColumn(f, graph, equinox);
    EXPECT_TRUE(nearRow(sunColour, x, f.top + 1) || nearRow(sunColour, x, f.bottom - 1));
    for (int column = x - 2; column <= x + 2; ++column)
        EXPECT_LT(countColour(sunColour, column, f.top + 10, column, f.bottom - 10), 5)
            << "column " << column;
}

bool overlap(const GraphLabel& a, const GraphLabel& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Natal points a degree or less apart, and two at the ends of the scale: their labels are moved
// apart, inside the screen and clear of each other, each drawn in its box, and a moved label has
// a leader from its line; a label with room keeps its place beside its line. With every aspect
// drawn the labels take several columns and still none overlaps another.
TEST_F(TransitGraphTest, CrowdedLabelsAreMovedApartAndLedToTheirLines) {
    graph.natalPoints = {{chart::moon, 100},   {chart::sun, 100.5},   {chart::mercury, 101},
                         {chart::venus, 101.2}, {chart::mars, 102},     {chart::jupiter, 250},
                         {chart::saturn, 0.2},  {chart::uranus, 359.9}, {chart::neptune, 359.5}};
    style.colours.aspect.fill(11);
    for (const bool everyAspect : {false, true}) {
        SCOPED_TRACE(everyAspect);
        graph.aspects.clear();
        for (int aspect = 2; everyAspect && aspect <= 11; ++aspect) graph.aspects.push_back(aspect);
        drawTransitGraph(style.colours, graph);
        const GraphLayout layout = transitGraphLayout(639, 479, style.colours, graph);
        const GraphFrame& f = layout.frame;
        ASSERT_EQ(layout.labels.size(), everyAspect ? 9u * (1 + 2 * 9 + 1) : 9u);  // the opposition once
        EXPECT_EQ(f.right < frame().right, everyAspect);
        int moved = 0;
        for (std::size_t i = 0; i < layout.labels.size(); ++i) {
            const GraphLabel& a = layout.labels[i];
            SCOPED_TRACE(a.text + " at row " + std::to_string(a.lineRow));
            EXPECT_GT(a.left, f.right);
            EXPECT_LE(a.right, 639);
            EXPECT_GE(a.top, f.top - 4);
            EXPECT_LE(a.bottom, f.bottom + 3);
            EXPECT_GT(countColour(a.colour, a.left, a.top, a.right, a.bottom), 4);
            for (std::size_t j = i + 1; j < layout.labels.size(); ++j)
                EXPECT_FALSE(overlap(a, layout.labels[j])) << layout.labels[j].text;
            moved += a.moved;
            if (a.moved) {
                // The leader leaves the line's end in the colour of a label moved off that row.
                const int leader = pixel(f.right + 1, a.lineRow);
                EXPECT_TRUE(std::any_of(layout.labels.begin(), layout.labels.end(), [&](const GraphLabel& l) {
                    return l.moved && l.lineRow == a.lineRow && l.colour == leader;
                }));
            } else {
                EXPECT_EQ(a.top, a.lineRow - 4);
            }
        }
        EXPECT_GE(moved, 5);
        if (!everyAspect) {
            const auto jupiter = std::find_if(layout.labels.begin(), layout.labels.end(),
                                              [](const GraphLabel& l) { return l.text == "Ju"; });
            ASSERT_NE(jupiter, layout.labels.end());
            EXPECT_FALSE(jupiter->moved);
            EXPECT_EQ(jupiter->left, f.right + 4);
            EXPECT_EQ(jupiter->top, graphRow(f, graph, 250) - 4);
        }
    }
}

// The trine's lines stand 120 degrees either side of the natal point, solid in the trine's
// colour, the square's 90 degrees either side, dashed in its colour; in the fourth harmonic the
// square falls on the point's own line and is not drawn again.
TEST_F(TransitGraphTest, OtherAspectsAreDrawnInTheirColoursAndLineStyles) {
    constexpr int trine = 2, square = 8, trineColour = 10, squareColour = 12;
    style.colours.aspect[trine - 1] = trineColour;
    style.colours.aspect[square - 1] = squareColour;
    graph.bodies = {chart::saturn};
    graph.aspects = {trine, square};
    drawTransitGraph(style.colours, graph);
    const GraphFrame f = frame();
    const int width = f.right - f.left;
    for (const double longitude : {220.0, 340.0}) {
        const int y = graphRow(f, graph, longitude);
        EXPECT_GT(countColour(trineColour, f.left, y, f.right, y), width * 9 / 10) << longitude;
    }
    for (const double longitude : {10.0, 190.0}) {
        const int y = graphRow(f, graph, longitude);
        const int drawn = countColour(squareColour, f.left, y, f.right, y);
        EXPECT_GT(drawn, width / 3) << longitude;
        EXPECT_LT(drawn, width * 9 / 10) << longitude;
    }
    EXPECT_EQ(transitGraphLayout(639, 479, style.colours, graph).labels.size(), 5u);
    graph.harmonic = 4;
    EXPECT_EQ(transitGraphLayout(639, 479, style.colours, graph).labels.size(), 3u);
}

}  // namespace
}  // namespace graphics::testing
