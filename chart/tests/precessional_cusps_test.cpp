// The precessional progression of the cusps: the houses of the sidereal time moved on by the
// years of life times the precession.
#include "chart/precessional_cusps.h"

#include "astro/time.h"
#include "chart/chart_computation.h"
#include "chart/progressions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace chart {
namespace {

TEST(PrecessionalCusps, TheSkyTurnedByThePrecessionOfTheYearsLived) {
    const double birth = astro::dayNumber(1950, 3, 21, 6, 0, 0);
    const double at72 = birth + 72 * tropicalYear;
    const PrecessedHouses h = precessedHouses(astro::HouseSystem::placidus, false, birth, at72, 40.4, -3.7);
    EXPECT_NEAR(h.years, 72, 1e-9);
    EXPECT_NEAR(h.siderealShift, 72 * 50.29 / 3600, 1e-12);  // about a degree
    // The sidereal time moved by a degree is that of about four minutes (3m 59s) of the birth day
    // later: the houses of that moment.
    const double later = birth + h.siderealShift / 360.9856473;
    const astro::HouseSet expected =
        astro::houseSet(astro::HouseSystem::placidus, houseSky(later, false), 40.4, -3.7);
    for (int c = 1; c <= 12; ++c) EXPECT_NEAR(std::remainder(h.progressed.cusp[c] - expected.cusp[c], 360.0), 0, 1e-4);
    EXPECT_NEAR(std::remainder(h.progressed.midheaven - h.natal.midheaven, 360.0), 1.0, 0.1);
    // At the birth date nothing has moved; before it, the sky turns back.
    const PrecessedHouses same = precessedHouses(astro::HouseSystem::koch, false, birth, birth, 40.4, -3.7);
    EXPECT_EQ(same.natal.cusp, same.progressed.cusp);
    const PrecessedHouses before = precessedHouses(astro::HouseSystem::koch, false, birth, birth - 3650, 40.4, -3.7);
    EXPECT_LT(std::remainder(before.progressed.midheaven - before.natal.midheaven, 360.0), 0);
}

}  // namespace
}  // namespace chart
