/*
 * Checks two parts of the tree of life against fixed expectations: the dignity score of a body at
 * a longitude, and the table of paths, whose links and attributions are gathered into sets so that
 * a repeat shows up as a failed insert.
 */
#include "chart/tree_of_life.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace chart {
namespace {

// 5 stands for rulership, 4 for exaltation, -4 for fall and -5 for detriment; 0 is expected where
// none applies, and for bodies 0 and 11.
TEST(TreeOfLife, EssentialDignities) {
    struct Case {
        int body;
        double longitude;
        int dignity;
    } const cases[] = {
        {1, 125, 5},   {1, 10, 4},    {1, 305, -5},  {1, 185, -4},  {2, 95, 5},   {2, 35, 4},
        {2, 215, -4},  {2, 275, -5},  {3, 165, 5},   {3, 345, -5},  {4, 355, 4},  {4, 170, -4},
        {5, 280, 4},   {5, 100, -4},  {5, 220, 5},   {5, 50, -5},   {6, 100, 4},  {6, 65, -5},
        {7, 190, 4},   {7, 10, -4},   {7, 130, -5},  {8, 310, 5},   {9, 170, -5}, {10, 45, -5},
        {1, 60, 0},    {0, 125, 0},   {11, 125, 0},  {1, -235, 5},  // -235 is 125 degrees
    };
    for (const Case& c : cases) EXPECT_EQ(essentialDignity(c.body, c.longitude), c.dignity) << c.body << " " << c.longitude;
}

TEST(TreeOfLife, TwentyTwoPathsOverTheTenSephiroth) {
    // Each path joins two different sephiroth once; the letters take every element, the seven
    // classical planets and the twelve signs once each.
    std::set<std::pair<int, int>> joined;
    std::set<std::pair<PathKind, int>> attributions;
    for (const TreePath& p : treePaths) {
        // With the lower number first, a path listed again in reverse cannot pass as a new pair.
        EXPECT_LT(p.from, p.to);
        EXPECT_GE(p.from, 1);
        EXPECT_LE(p.to, sephirothCount);
        EXPECT_TRUE(joined.insert({p.from, p.to}).second) << p.number;
        EXPECT_TRUE(attributions.insert({p.kind, p.attribution}).second) << p.number;
    }
    // Seven planets and twelve signs are checked below, which leaves three attributions of other
    // kinds.
    EXPECT_EQ(attributions.size(), 22u);
    for (int body = 1; body <= 7; ++body) EXPECT_TRUE(attributions.count({PathKind::planet, body})) << body;
    for (int sign = 0; sign < 12; ++sign) EXPECT_TRUE(attributions.count({PathKind::sign, sign})) << sign;
}

}  // namespace
}  // namespace chart
