// Charts in every house system: the Ascendant and Midheaven entries are the angles whatever the
// cusps, in the sky of either accuracy mode, and the flag of cusps without an answer follows the system, also when a chart is
// rehoused (which keeps its Antivertex).
#include "chart/chart_computation.h"

#include "astro/houses.h"
#include "astro/time.h"

#include <gtest/gtest.h>

#include <cmath>

namespace chart {
namespace {

// Only the latitude varies between the charts of these tests, so a change in the flag comes from
// the latitude or the house system and not from the moment.
chartdata::BirthRecord birthAtLatitude(double latitude) {
    chartdata::BirthRecord birth;
    birth.year = 1985;
    birth.month = 4;
    birth.day = 3;
    birth.hour = 9;
    birth.minute = 5;
    birth.greenwichDifference = -1;
    birth.latitude = latitude;
    birth.longitude = -3.7;
    return birth;
}

ChartRecord computedIn(astro::HouseSystem system, const chartdata::BirthRecord& birth,
                       bool simplified = false) {
    ChartOptions options;
    options.houseSystem = system;
    options.simplified = simplified;
    ChartRecord chart;
    computeChart(birth, options, chart);
    return chart;
}

// std::remainder brings the difference into -180 to 180, so angles on either side of 0 Aries count
// as close: 359.9 and 0.1 differ by 359.8, which becomes -0.2 and then 0.2.
double angularDistance(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

// The precise chart casts its houses in the true sky of its moment, the simplified chart in the
// mean sidereal time with the fixed house obliquity.
TEST(ChartHouseSystems, AnglesAreTheAscendantAndMidheavenInEverySystemAndEitherSky) {
    const chartdata::BirthRecord birth = birthAtLatitude(40.4);
    for (const bool simplified : {false, true}) {
        const ChartRecord placidus = computedIn(astro::HouseSystem::placidus, birth, simplified);
        for (const astro::HouseSystem system : astro::houseSystems) {
            if (system == astro::HouseSystem::koch) continue;  // its cusp X is its own
            SCOPED_TRACE(static_cast<int>(system) + 100 * simplified);
            const ChartRecord chart = computedIn(system, birth, simplified);
            EXPECT_EQ(chart.houseSystem, system);
            const double D = chart.dayNumber;
            EXPECT_EQ(chart.cusp,
                      simplified ? astro::cuspSetUp(system, astro::siderealTime(D), birth.latitude,
                                                    birth.longitude)
                                 : astro::houseSet(system, astro::trueHouseSky(D), birth.latitude,
                                                   birth.longitude)
                                       .cusp);
            for (const int angle : {ascendant, midheaven}) {
                EXPECT_NEAR(angularDistance(chart.longitude[angle], placidus.longitude[angle]), 0,
                            1e-9);
                EXPECT_NEAR(
                    angularDistance(chart.rightAscension[angle], placidus.rightAscension[angle]),
                    0, 1e-9);
            }
            EXPECT_NEAR(angularDistance(chart.antivertex, placidus.antivertex), 0, 1e-8);
        }
    }
    // The two skies differ by the nutation: some seconds of arc, not nothing.
    const double apart =
        angularDistance(computedIn(astro::HouseSystem::placidus, birth).cusp[1],
                        computedIn(astro::HouseSystem::placidus, birth, true).cusp[1]);
    EXPECT_GT(apart, 0.0005);
    EXPECT_LT(apart, 0.02);
}

TEST(ChartHouseSystems, CuspsWithoutAnswerFollowTheSystemWhenRehoused) {
    struct Case {
        astro::HouseSystem system;
        bool undefinedInTheArctic;
    };
    constexpr Case cases[] = {
        {astro::HouseSystem::koch, true},        {astro::HouseSystem::regiomontanus, true},
        {astro::HouseSystem::topocentric, true}, {astro::HouseSystem::equal, false},
        {astro::HouseSystem::morinus, false},    {astro::HouseSystem::placidus, true},
    };
    // At an obliquity of about 23.4 degrees the polar circle lies near 66.6, so latitude 70 is
    // inside it and the 60 used below is outside.
    const chartdata::BirthRecord arctic = birthAtLatitude(70);
    // One record is rehoused in turn, so each case starts from the flag the case before it left.
    // Equal after topocentric has to clear the flag, and Placidus after Morinus has to set it
    // again.
    ChartRecord rehoused = computedIn(astro::HouseSystem::placidus, arctic);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.system));
        EXPECT_EQ(computedIn(c.system, arctic).cuspsUndefined, c.undefinedInTheArctic);
        EXPECT_FALSE(computedIn(c.system, birthAtLatitude(60)).cuspsUndefined);
        rehouseChart(arctic, c.system, rehoused);
        const ChartRecord computed = computedIn(c.system, arctic);
        EXPECT_EQ(rehoused.cusp, computed.cusp);
        EXPECT_EQ(rehoused.longitude, computed.longitude);
        EXPECT_EQ(rehoused.cuspsUndefined, c.undefinedInTheArctic);
    }
}

}  // namespace
}  // namespace chart
