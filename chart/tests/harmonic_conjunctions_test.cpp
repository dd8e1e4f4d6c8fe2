// Harmonic conjunction counts on charts built to have known conjunctions.
#include "chart/harmonic_conjunctions.h"

#include <gtest/gtest.h>

#include <vector>

namespace chart {
namespace {

TEST(HarmonicConjunctions, CountsTheFamiliesAChartIsBuiltOn) {
    // A grand trine (10, 130, 250) and a point 45 degrees from its first: the trine's three
    // pairs fall together in every multiple of 3, the semisquare in harmonic 8 (45 * 8 = 360);
    // the other two pairs (75 and 195 degrees apart) meet no harmonic up to 12 within the orb.
    const std::vector<double> points = {10, 130, 250, 55};
    const HarmonicConjunctions found = harmonicConjunctions(points, 12, 2);
    const std::vector<int> counts = conjunctionCounts(found);
    const std::vector<int> expected = {0, 0, 3, 0, 0, 3, 0, 1, 3, 0, 0, 3};
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(found[7], (std::vector<PointPair>{{0, 3}}));
    EXPECT_EQ(strongestHarmonics(counts), (std::vector<int>{3, 6, 8, 9, 12}));
}

TEST(HarmonicConjunctions, TheOrbIsMeasuredInTheHarmonicChart) {
    // Two points 91 degrees apart: 1 degree from a square, 4 degrees from a conjunction in the
    // chart of harmonic 4, 8 in harmonic 8.
    const std::vector<double> points = {359.5, 90.5};
    EXPECT_DOUBLE_EQ(harmonicSeparation(359.5, 90.5, 4), 4);
    EXPECT_EQ(conjunctionCounts(harmonicConjunctions(points, 8, 4))[3], 1);
    EXPECT_EQ(conjunctionCounts(harmonicConjunctions(points, 8, 4))[7], 0);
    EXPECT_EQ(conjunctionCounts(harmonicConjunctions(points, 8, 8))[7], 1);
}

TEST(HarmonicConjunctions, SynastryCountsOnlyThePairsBetweenTheCharts) {
    const std::vector<double> first = {0, 0.5};  // conjunct with each other: not counted
    const std::vector<double> second = {180.5};
    const HarmonicConjunctions found = harmonicConjunctions(first, second, 2, 2);
    EXPECT_EQ(found[1], (std::vector<PointPair>{{0, 0}, {1, 0}}));
    EXPECT_TRUE(found[0].empty());
    EXPECT_TRUE(strongestHarmonics(std::vector<int>(5, 0)).empty());
}

}  // namespace
}  // namespace chart
