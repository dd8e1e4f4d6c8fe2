#include "wheel_fixture.h"

#include "astro/time.h"
#include "chart/transits.h"
#include "graphics/transit_graph.h"

#include <cstdlib>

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

}  // namespace
}  // namespace graphics::testing
