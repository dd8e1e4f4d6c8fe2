// The composite chart is made of midpoints, its houses derived from its Midheaven at the mean
// latitude; the Davison chart is the engine's chart of the mean moment and place.
#include "chart/composite.h"

#include "astro/angles.h"
#include "astro/houses.h"
#include "astro/transforms.h"
#include "chart/chart_computation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace chart {
namespace {

// Two charts with every body set by hand: b's bodies lie across 0 Aries from a's for some, on the
// opposite side of the circle for another.
struct TwoCharts : ::testing::Test {
    ChartRecord a, b;
    TwoCharts() {
        const double lonA[13] = {10, 350, 100, 200, 0, 45, 300, 120, 80, 260, 230, 0, 30};
        const double lonB[13] = {350, 20, 200, 220, 180, 315, 310, 140, 100, 280, 250, 0, 110};
        for (int i = 0; i <= midheaven; ++i) {
            a.longitude[i] = lonA[i];
            b.longitude[i] = lonB[i];
            a.latitude[i] = i < computedBodyCount ? 1.0 : 0.0;
            b.latitude[i] = i < computedBodyCount ? -3.0 : 0.0;
            a.speed[i] = 1.0;
            b.speed[i] = -0.5;
        }
        a.dayNumber = 30000, b.dayNumber = 31000;
        a.obliquity = 23.44, b.obliquity = 23.46;
    }
};

// The Ascendant of a Midheaven at a latitude, from the rising point's formula, independent of the
// house code: tan Asc = cos RAMC / -(sin e tan phi + cos e sin RAMC).
double ascendantOf(double mc, double phi) {
    const double e = astro::degToRad(astro::houseObliquity), m = astro::degToRad(mc);
    const double ramc = std::atan2(std::sin(m) * std::cos(e), std::cos(m));
    return astro::normalize360(astro::radToDeg(std::atan2(
        std::cos(ramc), -(std::sin(e) * std::tan(astro::degToRad(phi)) + std::cos(e) * std::sin(ramc)))));
}

TEST_F(TwoCharts, EveryBodyAndTheMidheavenStandAtTheMidpointOfTheShorterArc) {
    const ChartRecord c = compositeChart(a, 40, b, 20);
    // By hand: across 0 Aries (10/350 -> 0, 350/20 -> 5), the shorter arc the other way round
    // (45/315 -> 0), an exact opposition counted from the smaller value (0/180 -> 90).
    const double expected[13] = {0, 5, 150, 210, 90, 0, 305, 130, 90, 270, 240, -1, 70};
    for (int i = 0; i <= midheaven; ++i) {
        if (i == ascendant) continue;
        EXPECT_NEAR(c.longitude[i], expected[i], 1e-9) << "point " << i;
    }
    EXPECT_NEAR(c.latitude[sun], -1.0, 1e-12);
    EXPECT_NEAR(c.speed[moon], 0.25, 1e-12);
    EXPECT_DOUBLE_EQ(c.dayNumber, 30500);
}

// An extra point both charts show stands at its midpoint, placed in the composite's sky; one that
// only one chart shows is not shown.
TEST_F(TwoCharts, TheExtraPointsOfBothChartsStandAtTheirMidpoints) {
    a.extra[lilith] = {true, 350, 2, 0, 0, 0, 0.1, 0};
    b.extra[lilith] = {true, 30, -4, 0, 0, 0, 0.2, 0};
    a.extra[ceres] = {true, 100, 0, 0, 0, 0, 0.3, 0};
    const ChartRecord c = compositeChart(a, 40, b, 20);
    const ExtraPlace& lilithPlace = c.extra[lilith];
    EXPECT_TRUE(lilithPlace.shown);
    EXPECT_NEAR(lilithPlace.longitude, 10, 1e-9);
    EXPECT_NEAR(lilithPlace.latitude, -1, 1e-12);
    EXPECT_NEAR(lilithPlace.speed, 0.15, 1e-12);
    double alpha = 0, delta = 0;
    astro::eclipticToEquatorial(lilithPlace.longitude, lilithPlace.latitude,
                                astro::Obliquity(c.obliquity), alpha, delta);
    EXPECT_DOUBLE_EQ(lilithPlace.rightAscension, alpha);
    EXPECT_DOUBLE_EQ(lilithPlace.declination, delta);
    EXPECT_GE(lilithPlace.mundanePosition, 1);
    EXPECT_FALSE(c.extra[ceres].shown);
}

TEST_F(TwoCharts, TheAscendantAndCuspsComeFromTheCompositeMidheavenAtTheMeanLatitude) {
    for (const double phiA : {40.0, -30.0, 0.0}) {
        SCOPED_TRACE(phiA);
        const ChartRecord c = compositeChart(a, phiA, b, 20);
        const double phi = (phiA + 20) / 2;
        EXPECT_NEAR(c.longitude[ascendant], ascendantOf(70, phi), 1e-9);
        // In Placidus the angles are cusps I and X.
        EXPECT_NEAR(c.cusp[1], c.longitude[ascendant], 1e-9);
        EXPECT_NEAR(c.cusp[10], 70, 1e-9);
        for (int k = 1; k <= 6; ++k)
            EXPECT_NEAR(astro::normalize360(c.cusp[k + 6] - c.cusp[k]), 180, 1e-9) << "cusp " << k;
    }
}

TEST_F(TwoCharts, TheCompositesEquatorialPlacesAreThoseOfItsOwnPoints) {
    const ChartRecord c = compositeChart(a, 40, b, 20);
    // The Moon at 150 with latitude -1 on the mean obliquity 23.45, not the mean of the two
    // declinations.
    double alpha = 0, delta = 0;
    astro::eclipticToEquatorial(150, -1, astro::Obliquity(23.45), alpha, delta);
    EXPECT_NEAR(c.declination[moon], delta, 1e-9);
    EXPECT_NEAR(c.rightAscension[moon], alpha, 1e-9);
}

TEST(Davison, TheMomentIsTheMeanAndThePlaceMeetsHalfWayOnTheShorterArc) {
    struct Case {
        MomentAndPlace a, b, mean;
    };
    const Case cases[] = {
        {{1000, 40, -3}, {3000, 10, 5}, {2000, 25, 1}},
        // Across the date line the mean longitude is 180, not 0.
        {{-500.5, -20, 170}, {-499.5, 60, -170}, {-500, 20, 180}},
        {{0, 0, -10}, {10, 0, 10}, {5, 0, 0}},
    };
    for (const Case& c : cases) {
        const MomentAndPlace m = davisonMomentAndPlace(c.a, c.b);
        EXPECT_DOUBLE_EQ(m.dayNumber, c.mean.dayNumber);
        EXPECT_DOUBLE_EQ(m.latitude, c.mean.latitude);
        EXPECT_NEAR(std::fabs(std::remainder(m.longitude - c.mean.longitude, 360)), 0, 1e-9);
    }
}

TEST(Davison, TheChartIsTheEnginesOfTheMeanMomentInTheFirstChartsOptions) {
    chartdata::BirthRecord first, second, mean;
    first = {"A", "Madrid", ' ', 1960, 3, 1, 8, 0, 0, 40.4, -3.7, -1, 0};
    second = {"B", "Buenos Aires", ' ', 1962, 9, 15, 20, 30, 0, -34.6, -58.4, 3, 12};
    ChartRecord a, b;
    const ChartOptions options{true, false, astro::HouseSystem::koch};
    computeChart(first, options, a);
    computeChart(second, options, b);
    const MomentAndPlace placeA{a.dayNumber, first.latitude, first.longitude};
    const MomentAndPlace placeB{b.dayNumber, second.latitude, second.longitude};
    a.extraPoints = 1 << lilith;
    const ChartRecord d = davisonChart(a, placeA, b, placeB);

    ChartRecord expected;
    expected.simplified = true;
    expected.extraPoints = 1 << lilith;
    expected.houseSystem = astro::HouseSystem::koch;
    chartPositions((a.dayNumber + b.dayNumber) / 2, (40.4 - 34.6) / 2, (-3.7 - 58.4) / 2, expected);
    for (int i = 0; i <= midheaven; ++i) EXPECT_NEAR(d.longitude[i], expected.longitude[i], 1e-9);
    EXPECT_TRUE(d.extra[lilith].shown);
    EXPECT_NEAR(d.extra[lilith].longitude, expected.extra[lilith].longitude, 1e-9);
    EXPECT_TRUE(d.simplified);
    EXPECT_EQ(d.houseSystem, astro::HouseSystem::koch);
    // Chart b's time is unknown (12 hours of error), so the Davison's is.
    EXPECT_TRUE(d.timeUncertain);
}

// Of two sidereal charts the composite is the tropical one less the mean of their ayanamsas, its
// houses those of the same sky; the Davison chart is cast in their zodiac.
TEST(SiderealRelationshipCharts, FollowTheZodiacOfTheCharts) {
    chartdata::BirthRecord first, second;
    first = {"A", "Madrid", ' ', 1960, 3, 1, 8, 0, 0, 40.4, -3.7, -1, 0};
    second = {"B", "Buenos Aires", ' ', 1992, 9, 15, 20, 30, 0, -34.6, -58.4, 3, 0};
    ChartOptions options;
    ChartRecord a, b, siderealA, siderealB;
    computeChart(first, options, a);
    computeChart(second, options, b);
    options.zodiac = {astro::Zodiac::Kind::raman};
    computeChart(first, options, siderealA);
    computeChart(second, options, siderealB);
    const ChartRecord tropical = compositeChart(a, 40.4, b, -34.6);
    const ChartRecord sidereal = compositeChart(siderealA, 40.4, siderealB, -34.6);
    const double mean = (siderealA.ayanamsa + siderealB.ayanamsa) / 2;
    EXPECT_GT(siderealB.ayanamsa - siderealA.ayanamsa, 0.4);
    const auto shifted = [&](double s, double t) { return std::fabs(std::remainder(s - (t - mean), 360)); };
    for (int i = 0; i <= midheaven; ++i) {
        EXPECT_LT(shifted(sidereal.longitude[i], tropical.longitude[i]), 1e-9) << i;
        EXPECT_NEAR(sidereal.declination[i], tropical.declination[i], 1e-9) << i;
    }
    for (int k = 1; k <= 12; ++k) EXPECT_LT(shifted(sidereal.cusp[k], tropical.cusp[k]), 1e-9) << k;
    // At the mean latitude, 2.9 degrees, neither has an Antivertex.
    EXPECT_EQ(sidereal.antivertex, 0);
    EXPECT_EQ(tropical.antivertex, 0);

    const ChartRecord davison = davisonChart(siderealA, {a.dayNumber, 40.4, -3.7}, siderealB,
                                             {b.dayNumber, -34.6, -58.4});
    EXPECT_EQ(davison.zodiac, options.zodiac);
    EXPECT_EQ(davison.ayanamsa, astro::ayanamsa(options.zodiac, davison.dayNumber));
}

}  // namespace
}  // namespace chart
