// Parallels and contraparallels by their definition, the out-of-bounds limit, and the domal
// chart's exchange of houses and signs.
#include "chart/declinations.h"
#include "chart/domal.h"

#include "astro/transforms.h"

#include <gtest/gtest.h>

#include <vector>

namespace chart {
namespace {

TEST(Declinations, ParallelsShareADeclinationAndContraparallelsMirrorIt) {
    const std::vector<double> a = {20.0, -20.5, 0.3, 23.0};
    const std::vector<DeclinationPair> pairs = declinationPairs(a, a, true, 1.0);
    // 20 / -20.5 contraparallel by 0.5; 0.3 with nothing; 20 / 23 is 3 apart.
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].first, 0);
    EXPECT_EQ(pairs[0].second, 1);
    EXPECT_TRUE(pairs[0].contraparallel);
    EXPECT_NEAR(pairs[0].difference, 0.5, 1e-12);

    // Two charts: every pair across them, none within either.
    const std::vector<double> b = {19.2, -0.2, 22.9};
    const std::vector<DeclinationPair> across = declinationPairs(a, b, false, 1.0);
    ASSERT_EQ(across.size(), 3u);
    EXPECT_FALSE(across[0].contraparallel);  // 20 / 19.2
    EXPECT_EQ(across[0].second, 0);
    // Near the equator 0.3 and -0.2 are both 0.5 and 0.1 apart: the nearer, contraparallel.
    EXPECT_EQ(across[1].first, 2);
    EXPECT_TRUE(across[1].contraparallel);
    EXPECT_NEAR(across[1].difference, 0.1, 1e-12);
    EXPECT_EQ(across[2].first, 3);  // 23 / 22.9
}

TEST(Declinations, OutOfBoundsIsBeyondTheObliquityAndTheEclipticReachesIt) {
    EXPECT_TRUE(outOfBounds(23.5, 23.44));
    EXPECT_TRUE(outOfBounds(-24, 23.44));
    EXPECT_FALSE(outOfBounds(-23.44, 23.44));
    // The ecliptic reaches the obliquity at the solstices (to the engine's arc sine, 2e-5).
    EXPECT_NEAR(eclipticDeclination(90, 23.44), 23.44, 1e-4);
    EXPECT_NEAR(eclipticDeclination(270, 23.44), -23.44, 1e-4);
    EXPECT_NEAR(eclipticDeclination(180, 23.44), 0, 1e-9);
}

// Unequal houses: cusp I at 100, the others so that house I is 40 wide and house XII 20.
ChartRecord unequalChart() {
    ChartRecord c;
    const double cusps[13] = {0, 100, 140, 165, 190, 220, 250, 280, 320, 345, 10, 40, 80};
    for (int k = 1; k <= 12; ++k) c.cusp[k] = cusps[k];
    c.longitude[sun] = 120;      // half-way through house I
    c.longitude[moon] = 85;      // a quarter into house XII
    c.longitude[mars] = 355;     // 10 of house IX's 25
    c.longitude[ascendant] = 100;
    c.longitude[midheaven] = 10;
    c.obliquity = 23.44;
    return c;
}

TEST(Domal, APointSoFarIntoAHouseGoesAsFarIntoItsSign) {
    const ChartRecord d = domalChart(unequalChart());
    EXPECT_NEAR(d.longitude[sun], 15, 1e-9);          // 15 Aries
    EXPECT_NEAR(d.longitude[moon], 330 + 7.5, 1e-9);  // 7.5 Pisces
    EXPECT_NEAR(d.longitude[mars], 240 + 12, 1e-9);   // 12 Sagittarius
    // The start of each sign is the cusp of its house: 0 Aries is 15 of house IX's 25 -> 258.
    EXPECT_NEAR(d.cusp[1], 258, 1e-9);
    EXPECT_NEAR(d.cusp[4], domalLongitude(unequalChart(), 90), 1e-12);
    // 0 Cancer (90) is 10 of house XII's 20: 345.
    EXPECT_NEAR(d.cusp[4], 345, 1e-9);
    EXPECT_DOUBLE_EQ(d.longitude[ascendant], d.cusp[1]);
    EXPECT_DOUBLE_EQ(d.longitude[midheaven], d.cusp[10]);
    // The Sun's sign (Leo, the fifth) is its house now.
    EXPECT_NEAR(d.mundanePosition[sun], 5, 1e-9);
    double alpha = 0, delta = 0;
    astro::eclipticToEquatorial(15, 0, astro::Obliquity(23.44), alpha, delta);
    EXPECT_NEAR(d.declination[sun], delta, 1e-9);
}

// The extra points the chart shows move as the bodies do.
TEST(Domal, TheExtraPointsMoveAsTheBodies) {
    ChartRecord c = unequalChart();
    c.extra[vesta] = {true, c.longitude[sun], 0, 0, 0, 0, 0.3, 0};
    const ChartRecord d = domalChart(c);
    EXPECT_TRUE(d.extra[vesta].shown);
    EXPECT_DOUBLE_EQ(d.extra[vesta].longitude, d.longitude[sun]);
    EXPECT_DOUBLE_EQ(d.extra[vesta].mundanePosition, d.mundanePosition[sun]);
    EXPECT_DOUBLE_EQ(d.extra[vesta].declination, d.declination[sun]);
}

}  // namespace
}  // namespace chart
