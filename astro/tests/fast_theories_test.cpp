/*
 * Checks the fast planet and Sun routines and the Pluto blend against each other rather than
 * against reference data. Three helpers return Pluto's rectangular place from the blend, the table
 * orbit and the second orbit, and the tests compare them at days where the table orbit's weight is
 * 0, 0.5 or 1. The other tests cover that weight, its continuity, and directions derived from
 * rectangular coordinates.
 */
#include "astro/fast_theories.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astro/angles.h"
#include "astro/pluto.h"

namespace astro {
namespace {

// The direction of the geocentric vector needs no division when X is exactly 0.
TEST(PlanetFast, ZeroGeocentricXGivesNinetyOr270) {
    double beta, x, y, z;
    // With the Sun at the origin this call yields the planet's own x and y. A Sun at -x then
    // cancels X exactly, and 1 - y or -1 - y leaves Y near 1 or -1, hence 90 or 270.
    planetFast(6, 1000, 0, 0, beta, x, y, z);
    EXPECT_EQ(planetFast(6, 1000, -x, 1 - y, beta, x, y, z), 90);
    EXPECT_EQ(planetFast(6, 1000, -x, -1 - y, beta, x, y, z), 270);
}

TEST(PlutoTableWeight, RampsBetween1890And1900And2000And2010) {
    struct Case {
        double D, weight;
    };
    // Each ramp lasts 3650 days: -2189 is 1825 days after -4014, so the weight is 1825 / 3650 =
    // 0.5.
    constexpr Case cases[] = {{-10000, 0},
                              {-4014, 0},
                              {-2189, 0.5},
                              {-364, 1},
                              {0, 1},
                              {36160, 1},
                              {37985, 0.5},
                              {39810, 0},
                              {50000, 0}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(plutoTableWeight(c.D), c.weight) << c.D;
}

struct Rectangular {
    double x, y, z;
};

Rectangular plutoBlend(double D) {
    double sunX, sunY;
    Rectangular p;
    plutoPosition(D, sunX, sunY, p.x, p.y, p.z);
    return p;
}
Rectangular plutoTableOrbit(double D) {
    double M, sunX, sunY, beta;
    sunFast(D, M, sunX, sunY);
    Rectangular p;
    planetFast(plutoFastRow, D, sunX, sunY, beta, p.x, p.y, p.z);
    return p;
}
Rectangular plutoSecond(double D) {
    Rectangular p;
    plutoSecondOrbit(D, p.x, p.y, p.z);
    return p;
}

TEST(PlutoPosition, TableOrbitInsideTheCenturySecondOrbitOutsideBlendInTheRamps) {
    // The weight is 1 here, at the ramp ends too, so the blend must equal the table orbit to the
    // last bit.
    for (double D : {-364.0, 0.0, 20000.0, 36160.0}) {
        const Rectangular blend = plutoBlend(D), table = plutoTableOrbit(D);
        EXPECT_EQ(blend.x, table.x) << D;
        EXPECT_EQ(blend.z, table.z) << D;
    }
    for (double D : {-40000.0, -4014.0, 39810.0, 70000.0}) {
        const Rectangular blend = plutoBlend(D), second = plutoSecond(D);
        EXPECT_EQ(blend.y, second.y) << D;
        EXPECT_EQ(blend.z, second.z) << D;
    }
    for (double D : {-2189.0, 37985.0}) {
        const Rectangular blend = plutoBlend(D), table = plutoTableOrbit(D), second = plutoSecond(D);
        EXPECT_NEAR(blend.x, (table.x + second.x) / 2, 1e-12) << D;
        EXPECT_NEAR(blend.y, (table.y + second.y) / 2, 1e-12) << D;
        EXPECT_NEAR(blend.z, (table.z + second.z) / 2, 1e-12) << D;
    }
}

// The two orbits differ by a good fraction of an astronomical unit; the ramps must not jump.
TEST(PlutoPosition, ContinuousAcrossTheRampEnds) {
    // Over 0.01 day the weight changes by under 3e-6 and Pluto moves about 3e-5 units, so 1e-4
    // leaves room for both but not for a jump.
    for (double end : {-4014.0, -364.0, 36160.0, 39810.0}) {
        const Rectangular before = plutoBlend(end), after = plutoBlend(end + 0.01);
        EXPECT_NEAR(before.x, after.x, 1e-4) << end;
        EXPECT_NEAR(before.y, after.y, 1e-4) << end;
        EXPECT_NEAR(before.z, after.z, 1e-4) << end;
    }
}

TEST(SunFast, RectangularCoordinatesPointAtTheLongitude) {
    for (double D : {-30000.0, 0.0, 12345.6, 70000.0}) {
        double M, x, y;
        const double lambda = sunFast(D, M, x, y);
        EXPECT_NEAR(normalize360(radToDeg(atan2Full(y, x))), lambda, 1e-9) << D;
        // The Earth's orbital eccentricity of about 0.017 keeps the distance within 0.02 of 1.
        EXPECT_NEAR(std::hypot(x, y), 1, 0.02) << D;
    }
}

}  // namespace
}  // namespace astro
