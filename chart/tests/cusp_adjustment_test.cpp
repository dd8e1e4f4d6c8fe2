// The cusp adjustment against its definition: the moment found puts the point at the longitude
// asked within a second of arc, and it is the moment the longitude was taken from when that one
// is the nearest.
#include "chart/cusp_adjustment.h"

#include "astro/time.h"

#include <gtest/gtest.h>

#include <cmath>

namespace chart {
namespace {

using astro::HouseSystem;
constexpr double arcSecond = 1.0 / 3600;
constexpr double second = 1.0 / 86400;

struct Case {
    HouseSystem system;
    CuspTarget point;  // the longitude is taken at the moment below
    double latitude, longitude;
    double hoursLater;  // the moment the longitude is taken from, after the given one
};

TEST(CuspAdjustment, FindsTheMomentALongitudeWasTakenFrom) {
    const double given = astro::dayNumber(1990, 1, 5, 12, 30, 0);
    const Case cases[] = {
        {HouseSystem::placidus, {AdjustedPoint::ascendant, 1, 0}, 40.4, -3.7, 2.5},
        {HouseSystem::placidus, {AdjustedPoint::midheaven, 10, 0}, 40.4, -3.7, -7.25},
        {HouseSystem::placidus, {AdjustedPoint::cusp, 11, 0}, 40.4, -3.7, 0.01},
        {HouseSystem::koch, {AdjustedPoint::cusp, 2, 0}, 52.5, 13.4, -11.9},
        {HouseSystem::regiomontanus, {AdjustedPoint::cusp, 9, 0}, -33.9, 151.2, 5},
        {HouseSystem::equal, {AdjustedPoint::cusp, 5, 0}, 60.2, 24.9, -0.5},
        {HouseSystem::meridian, {AdjustedPoint::ascendant, 1, 0}, 10, -70, 11.5},
        {HouseSystem::wholeSign, {AdjustedPoint::midheaven, 1, 0}, 64.1, -21.9, 3},
        {HouseSystem::campanus, {AdjustedPoint::cusp, 12, 0}, 65.5, 25.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.system) * 100 + c.point.cusp);
        const double source = given + c.hoursLater / 24;
        CuspTarget target = c.point;
        target.longitude = adjustedPointLongitude(c.system, target, source, c.latitude, c.longitude);
        const auto found = momentOfCusp(c.system, target, given, c.latitude, c.longitude);
        ASSERT_TRUE(found);
        EXPECT_NEAR(*found, source, second);
        const double reached = adjustedPointLongitude(c.system, target, *found, c.latitude, c.longitude);
        EXPECT_LT(std::fabs(std::remainder(reached - target.longitude, 360.0)), arcSecond);
    }
}

TEST(CuspAdjustment, TheNearestOfTheMomentsOfADay) {
    // Any longitude comes round once a sidereal day: the Ascendant 20 hours later is also there
    // some 4 hours earlier, which is nearer.
    const double given = astro::dayNumber(2001, 6, 21, 0, 0, 0);
    CuspTarget target{AdjustedPoint::ascendant, 1, 0};
    target.longitude = adjustedPointLongitude(HouseSystem::placidus, target, given + 20.0 / 24, 48.9, 2.35);
    const auto found = momentOfCusp(HouseSystem::placidus, target, given, 48.9, 2.35);
    ASSERT_TRUE(found);
    EXPECT_NEAR(*found, given + 20.0 / 24 - 0.99727, 2 * second);
}

TEST(CuspAdjustment, NoMomentWhereTheCuspNeverStands) {
    const double given = astro::dayNumber(1990, 1, 5, 12, 30, 0);
    // Whole-sign cusps are the beginnings of signs.
    EXPECT_FALSE(momentOfCusp(HouseSystem::wholeSign, {AdjustedPoint::cusp, 5, 17.5}, given, 40, 0));
    EXPECT_FALSE(momentOfCusp(HouseSystem::placidus, {AdjustedPoint::ascendant, 1, NAN}, given, 40, 0));
    EXPECT_FALSE(momentOfCusp(HouseSystem::placidus, {AdjustedPoint::ascendant, 1, 10}, NAN, 40, 0));
}

}  // namespace
}  // namespace chart
