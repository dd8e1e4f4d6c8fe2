#include "chart/genii.h"

#include <gtest/gtest.h>

#include <cmath>

namespace chart {
namespace {

TEST(Genii, FiveDegreesEachFromTheFirstPointOfAries) {
    struct Case {
        double longitude;
        int genius;
    } const cases[] = {
        {0, 0}, {4.9999, 0}, {5, 1}, {29.99, 5}, {30, 6}, {180, 36}, {359.999, 71}, {-0.5, 71}, {725, 1}, {NAN, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(geniusOf(c.longitude), c.genius) << c.longitude;
    EXPECT_EQ(genii[0].name, "Vehuiah");
    EXPECT_EQ(genii[71].name, "Mumiah");
}

}  // namespace
}  // namespace chart
