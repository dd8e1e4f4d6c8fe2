#include "astro/planets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "astro/angles.h"
#include "astro/fast_theories.h"
#include "astro/sun_moon.h"
#include "astro/time.h"
#include "testsupport/reference_ephemeris.h"

namespace astro {
namespace {

// Difference of two longitudes, degrees in [-180, 180).
double angleDifference(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d < -180) d += 360;
    if (d >= 180) d -= 360;
    return d;
}

// Day numbers and one longitude column of the reference ephemeris (an independent JPL-based
// ephemeris of 160 birth moments, 1800-2100).
struct ReferenceLongitude {
    double dayNumber, longitude;
};

std::vector<ReferenceLongitude> referenceLongitudes(const std::string& name) {
    std::vector<ReferenceLongitude> rows;
    for (const testsupport::ReferenceRow& row : testsupport::readReferenceEphemeris())
        rows.push_back({row["jd_ut"] - 2415384.5, row[name + "_lon"]});
    return rows;
}

// A planet's position as the precise chart takes it: the theory's geometric longitude plus nutation.
struct PrecisePosition {
    double theoryLongitude, longitude, latitude, helioLongitude, helioLatitude;
};

PrecisePosition precisePosition(int k, double D) {
    const double t = theoryDays(D);
    double deltaEps, M, R, earthLongitude;
    const double deltaPsi = nutation(t, deltaEps);
    sunPrecise(t, deltaPsi, M, R, earthLongitude);
    const ElementTable elements = orbitalElements(t);
    PrecisePosition p;
    p.theoryLongitude =
        planetPrecise(k, t, M, R, earthLongitude, elements, p.latitude, p.helioLongitude, p.helioLatitude);
    p.longitude = p.theoryLongitude + deltaPsi;
    p.latitude += deltaEps;
    return p;
}

double largestLongitudeError(int k, const std::string& name) {
    const std::vector<ReferenceLongitude> reference = referenceLongitudes(name);
    EXPECT_EQ(reference.size(), 160u);
    double largest = 0;
    for (const ReferenceLongitude& row : reference) {
        const PrecisePosition p = precisePosition(k, row.dayNumber);
        largest = std::max(largest, std::fabs(angleDifference(p.longitude, row.longitude)));
    }
    return largest;
}

// The term pair in cos 2ζ·sin 2Q and cos 2Q·cos 2ζ of Saturn's perihelion series, written as one
// term in cos 2Q·cos 2ζ with the summed coefficients, leaves Saturn up to 0.056° off; kept apart they
// hold it under 0.05°.
TEST(PlanetPrecise, SaturnPerihelionSeriesKeepsSaturnUnderFiveHundredths) {
    EXPECT_LT(largestLongitudeError(5, "saturn"), 0.05);
}

// Mercury moves fastest: without the second pass for light time it comes up to 0.018° off, with it
// under 0.012°.
TEST(PlanetPrecise, LightTimeKeepsMercuryUnderFifteenThousandths) {
    EXPECT_LT(largestLongitudeError(1, "mercury"), 0.015);
}

// The heliocentric outputs come from the first pass, before light time: the Earth's place and
// distance cannot enter them, while the geocentric ones depend on both.
TEST(PlanetPrecise, HeliocentricOutputsAreGeometric) {
    const double t = 20000.25;
    const ElementTable elements = orbitalElements(t);
    for (int k = 1; k <= planetCount; ++k) {
        double beta1, helioLongitude1, helioLatitude1, beta2, helioLongitude2, helioLatitude2;
        const double lambda1 =
            planetPrecise(k, t, 1.0, 0.99, 2.0, elements, beta1, helioLongitude1, helioLatitude1);
        const double lambda2 =
            planetPrecise(k, t, 1.0, 1.01, 3.0, elements, beta2, helioLongitude2, helioLatitude2);
        EXPECT_EQ(helioLongitude1, helioLongitude2) << k;
        EXPECT_EQ(helioLatitude1, helioLatitude2) << k;
        EXPECT_NE(lambda1, lambda2) << k;
    }
}

// Nothing in the reference gives heliocentric places; the fast orbits do, to their own accuracy,
// which bounds how far the precise heliocentric outputs may lie from them.
TEST(PlanetPrecise, HeliocentricOutputsAgreeWithTheFastOrbits) {
    struct Bound {
        double longitude, latitude;
    };
    constexpr Bound fastAccuracy[planetCount] = {
        {0.05, 0.007}, {0.06, 0.012}, {0.14, 0.01}, {0.5, 0.02}, {0.45, 0.03}, {0.12, 0.005}, {0.08, 0.02}};
    for (double D = -36500; D < 73000; D += 377.7) {
        double sunMeanAnomaly, sunX, sunY;
        sunFast(D, sunMeanAnomaly, sunX, sunY);
        for (int k = 1; k <= planetCount; ++k) {
            const PrecisePosition p = precisePosition(k, D);
            double beta, x, y, z;
            planetFast(k + 2, D, sunX, sunY, beta, x, y, z);
            const double longitude = radToDeg(atan2Full(y, x));
            const double latitude = radToDeg(std::atan(z / std::hypot(x, y)));
            EXPECT_NEAR(angleDifference(p.helioLongitude, longitude), 0, fastAccuracy[k - 1].longitude)
                << k << " " << D;
            EXPECT_NEAR(p.helioLatitude, latitude, fastAccuracy[k - 1].latitude) << k << " " << D;
        }
    }
}

// Just past the node's longitude Mercury's heliocentric longitude comes out below 0 and stays so,
// while the geocentric longitude is always reduced to the circle.
TEST(PlanetPrecise, NegativeHeliocentricLongitudeIsKeptGeocentricIsReduced) {
    int negatives = 0;
    for (double D = 0; D < 400; D += 1) {
        const PrecisePosition p = precisePosition(1, D);
        if (p.helioLongitude < 0) ++negatives;
        EXPECT_GT(p.helioLongitude, -90) << D;
        EXPECT_LT(p.helioLongitude, 360) << D;
        EXPECT_GE(p.theoryLongitude, 0) << D;
        EXPECT_LT(p.theoryLongitude, 360) << D;
    }
    EXPECT_GT(negatives, 0);
}

// Before 1900 the fraction of the revolutions is negative; the mean longitude still lands in
// [0, 360) at the place the whole revolutions would give.
// planetsPrecise shares the outer planets' trigonometry and solves the seven equations of Kepler
// side by side: each planet must come out as planetPrecise gives it, to the bit.
TEST(PlanetsPrecise, GiveEachPlanetAsPlanetPreciseDoes) {
    for (double D = -36500; D < 73000; D += 3217.9) {
        const double t = theoryDays(D);
        double deltaEps, M, R, earthLongitude;
        sunPrecise(t, nutation(t, deltaEps), M, R, earthLongitude);
        const PlanetPositions all = planetsPrecise(t, M, R, earthLongitude);
        const ElementTable elements = orbitalElements(t);
        for (int k = 1; k <= planetCount; ++k) {
            PlanetPosition alone{};
            alone.longitude = planetPrecise(k, t, M, R, earthLongitude, elements, alone.latitude,
                                            alone.helioLongitude, alone.helioLatitude);
            const PlanetPosition& p = all[k - 1];
            EXPECT_EQ(p.longitude, alone.longitude) << D << " planet " << k;
            EXPECT_EQ(p.latitude, alone.latitude) << D << " planet " << k;
            EXPECT_EQ(p.helioLongitude, alone.helioLongitude) << D << " planet " << k;
            EXPECT_EQ(p.helioLatitude, alone.helioLatitude) << D << " planet " << k;
        }
    }
}

TEST(OrbitalElements, MeanLongitudeBefore1900EqualsFormulaWithWholeRevolutions) {
    struct Case {
        double L0, revolutions, c2, c3;
    };
    constexpr Case mercuryAndNeptune[] = {{178.179078, 415.2057519, 0.0003011, 0},
                                          {84.457994, 0.6107942056, 0.0003205, -0.0000006}};
    for (double t : {-80000.0, -36525.0, -1000.5, 45000.0}) {
        const ElementTable elements = orbitalElements(t);
        const double T = t / 36525;
        for (int j : {0, 1}) {
            const Case& c = mercuryAndNeptune[j];
            const double L = elements[j == 0 ? 0 : 6].meanLongitude;
            const double full = c.L0 + c.revolutions * T * 360 + c.c2 * T * T + c.c3 * T * T * T;
            EXPECT_GE(L, 0);
            EXPECT_LT(L, 360);
            EXPECT_NEAR(angleDifference(L, full), 0, 1e-8) << t;
        }
    }
}

}  // namespace
}  // namespace astro
