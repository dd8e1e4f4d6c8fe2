// Midpoint trees on the dials and the midpoints of a harmonic chart, by their definitions, on
// points set by hand.
#include "chart/midpoints.h"

#include <gtest/gtest.h>

#include <vector>

namespace chart {
namespace {

TEST(MidpointDial, DistancesAreReadModuloTheDialAndFromEitherEndOfTheAxis) {
    struct Case {
        double midpoint, point, modulus, distance;
    };
    const Case cases[] = {
        {10, 11, 90, 1},      {10, 101, 90, 1},    {10, 279.5, 90, 0.5},  // 90 apart count as one
        {10, 55, 90, 45},     {10, 56, 45, 1},     {0, 22, 22.5, 0.5},
        {10, 191, 360, 1},    {10, 100, 360, 90},  // on the 360 dial the far end of the axis counts
        {359, 1, 360, 2},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(dialDistance(c.midpoint, c.point, c.modulus), c.distance, 1e-9)
            << c.midpoint << " " << c.point << " " << c.modulus;
    EXPECT_NEAR(dialPosition(361, 90), 1, 1e-12);
    EXPECT_NEAR(dialPosition(-1, 22.5), 21.5, 1e-12);
}

// Sun 0, Moon 40, Mars 80, Venus 125, Jupiter 137, Saturn 200. On the 90 dial the Moon holds
// Sun/Mars (40) exactly and Venus/Jupiter (131, 41 on the dial) within a degree; every other pair
// without the Moon is 5 degrees or more from it.
const std::vector<FigurePoint> figure = {
    {1, 1, 0}, {1, 2, 40}, {1, 5, 80}, {1, 4, 125}, {1, 6, 137}, {1, 7, 200},
};

TEST(MidpointTrees, EachFocusGetsThePairsOfOtherPointsOnItsAxisNearestFirst) {
    const std::vector<TreeBranch> tree = midpointTrees(figure, {1}, 90, 1.5);
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree[0].focus, 1);
    EXPECT_EQ(tree[0].first, 0);
    EXPECT_EQ(tree[0].second, 2);
    EXPECT_NEAR(tree[0].distance, 0, 1e-9);
    EXPECT_EQ(tree[1].first, 3);
    EXPECT_EQ(tree[1].second, 4);
    EXPECT_NEAR(tree[1].distance, 1, 1e-9);
}

TEST(MidpointTrees, TheOrbAndTheDialDecideWhatHangsOnTheTree) {
    // On the 360 dial Venus/Jupiter (131) is 91 degrees from the Moon; Sun/Mars stays.
    EXPECT_EQ(midpointTrees(figure, {1}, 360, 1.5).size(), 1u);
    EXPECT_TRUE(midpointTrees(figure, {3}, 90, 0.1).empty());
    // Every focus in turn.
    const std::vector<TreeBranch> all = midpointTrees(figure, {0, 1, 2, 3, 4}, 90, 1.5);
    for (std::size_t i = 1; i < all.size(); ++i) EXPECT_LE(all[i - 1].focus, all[i].focus);
}

TEST(HarmonicMidpoints, TheMidpointIsMultipliedAndThePointsDistanceReadInTheHarmonicChart) {
    EXPECT_NEAR(harmonicMidpoint(10, 30, 1), 20, 1e-9);
    EXPECT_NEAR(harmonicMidpoint(350, 30, 4), 40, 1e-9);  // midpoint 10
    EXPECT_NEAR(harmonicMidpoint(100, 200, 5), 30, 1e-9);  // 5 x 150 = 750
    // Point 102 on midpoint 100 (of 80 and 120): 2 degrees, 10 in the fifth harmonic; 282, the
    // far end of the axis, as near.
    EXPECT_NEAR(harmonicDistance(80, 120, 102, 1), 2, 1e-9);
    EXPECT_NEAR(harmonicDistance(80, 120, 102, 5), 10, 1e-9);
    EXPECT_NEAR(harmonicDistance(80, 120, 282, 1), 2, 1e-9);
    // 72 degrees from the midpoint is a conjunction in the fifth harmonic.
    EXPECT_NEAR(harmonicDistance(80, 120, 172.5, 5), 2.5, 1e-9);
}

}  // namespace
}  // namespace chart
