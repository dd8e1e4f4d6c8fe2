// Placidus and Koch cusps, the Antivertex and the cusp set-up.
#include "astro/houses.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astro/angles.h"

namespace astro {
namespace {

constexpr HouseSystem placidus = HouseSystem::placidus;
constexpr HouseSystem koch = HouseSystem::koch;

double cusp(HouseSystem system, int type, double gst, double latitude, double longitude) {
    double ramc = 0;
    return houseCusp(system, gst, latitude, longitude, type, ramc);
}

double angularDistance(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

// The ecliptic longitude of a right ascension, by the plain spherical formula.
double longitudeOfRightAscension(double alphaDegrees) {
    const double a = degToRad(alphaDegrees);
    const double eps = degToRad(houseObliquity);
    return normalize360(radToDeg(std::atan2(std::sin(a), std::cos(a) * std::cos(eps))));
}

TEST(Houses, AtTheEquatorCuspsLieAtWholeMultiplesOf30DegreesOfRightAscension) {
    for (const HouseSystem system : {placidus, koch}) {
        for (double gst = 0.25; gst < 24; gst += 1.7) {
            const double ramc = 15 * gst + 20;
            for (int type = 1; type <= 6; ++type) {
                EXPECT_NEAR(angularDistance(cusp(system, type, gst, 0, 20),
                                            longitudeOfRightAscension(ramc + 30 * (type - 1))),
                            0, 1e-9)
                    << "system " << int(system) << " gst " << gst << " type " << type;
            }
        }
    }
}

TEST(Houses, PlacidusGivesTheRightAscensionOfTheMidheaven) {
    double ramc = 0;
    houseCusp(placidus, 5.5, 48, 30, 1, ramc);
    EXPECT_DOUBLE_EQ(ramc, 15 * 5.5 + 30);
    houseCusp(placidus, 23.5, 48, 30, 1, ramc);
    EXPECT_NEAR(ramc, 15 * 23.5 + 30 - 360, 1e-12);
}

// Iterating the Placidus ratio a fixed eight times left the Ascendant 0.04 degrees off at 50
// degrees of latitude and 1.6 at 60; run to convergence it is the Koch Ascendant.
TEST(Houses, AscendantIsTheSameInBothSystems) {
    for (const double latitude : {-60.0, -50.0, -23.0, 0.0, 35.0, 50.0, 55.0, 60.0, 65.0}) {
        for (double gst = 0.1; gst < 24; gst += 0.9) {
            EXPECT_NEAR(angularDistance(cusp(placidus, 4, gst, latitude, -3.7),
                                        cusp(koch, 4, gst, latitude, -3.7)),
                        0, 1e-8)
                << "latitude " << latitude << " gst " << gst;
        }
    }
}

// A Placidus cusp of houses XI and XII trisects the diurnal semi-arc of its degree: its distance
// east of the meridian in right ascension is one or two thirds of that semi-arc.
TEST(Houses, PlacidusCuspsTrisectTheSemiArcOfTheirDegree) {
    const double eps = degToRad(houseObliquity);
    for (const double latitude : {20.0, 45.0, 55.0, 60.0}) {
        for (double gst = 0.3; gst < 24; gst += 1.3) {
            double ramc = 0;
            for (const int type : {2, 3}) {
                const double l = degToRad(houseCusp(placidus, gst, latitude, 0, type, ramc));
                const double alpha = std::atan2(std::sin(l) * std::cos(eps), std::cos(l));
                const double delta = std::asin(std::sin(l) * std::sin(eps));
                const double x = -std::tan(degToRad(latitude)) * std::tan(delta);
                if (std::fabs(x) >= 1) continue;  // the degree never rises or sets
                const double semiArc = std::acos(x);
                const double east = std::remainder(alpha - degToRad(ramc), 2 * pi);
                EXPECT_NEAR(east, semiArc * (type - 1) / 3, 1e-9)
                    << "latitude " << latitude << " gst " << gst << " type " << type;
            }
        }
    }
}

TEST(Houses, CuspsStayFiniteAboveThePolarCircle) {
    for (const HouseSystem system : {placidus, koch}) {
        for (const double latitude : {66.6, 70.0, 80.0, -80.0, 89.9, 90.0}) {
            for (double gst = 0; gst < 24; gst += 0.5) {
                const Cusps c = cuspSetUp(system, gst, latitude, 11.3);
                for (int n = 1; n <= 12; ++n) {
                    ASSERT_TRUE(std::isfinite(c[n]))
                        << "system " << int(system) << " latitude " << latitude << " cusp " << n;
                    ASSERT_GE(c[n], 0);
                    ASSERT_LT(c[n], 360);
                }
            }
        }
    }
}

// Beyond 90 degrees less the obliquity some degrees of the ecliptic never rise or set.
TEST(Houses, CuspsAreDefinedUpToThePolarCircles) {
    const double polarCircle = 90 - houseObliquity;
    for (const double latitude : {0.0, 45.0, -60.0, polarCircle - 1e-9, -polarCircle + 1e-9})
        EXPECT_TRUE(cuspsDefined(latitude)) << latitude;
    for (const double latitude : {polarCircle + 1e-9, -polarCircle - 1e-9, 80.0, 90.0, -90.0})
        EXPECT_FALSE(cuspsDefined(latitude)) << latitude;
}

TEST(Houses, CuspSetUpFillsTheOppositeHouses) {
    for (const HouseSystem system : {placidus, koch}) {
        const Cusps c = cuspSetUp(system, 7.25, 57.4, 2.17);
        for (int type = 1; type <= 6; ++type)
            EXPECT_EQ(c[cuspNumberOfType(type)], cusp(system, type, 7.25, 57.4, 2.17)) << type;
        for (const int n : {10, 11, 12, 1, 2, 3})
            EXPECT_EQ(c[(n + 5) % 12 + 1], normalize360(c[n] + 180)) << n;
    }
}

TEST(Houses, AntivertexIsZeroNearTheEquator) {
    for (const double latitude : {0.0, 10.0, -10.0, 24.0, -24.0})
        EXPECT_EQ(antivertex(placidus, 3.3, latitude, 45), 0) << latitude;
    EXPECT_NE(antivertex(placidus, 3.3, 24.5, 45), 0);
}

// The Antivertex runs the Ascendant's iteration at the co-latitude, where eight passes left it up
// to 19 degrees off at 25 degrees of latitude.
TEST(Houses, AntivertexIsTheDescendantTwelveHoursLaterAtTheCoLatitude) {
    for (const double latitude : {25.0, 30.0, 40.0, -25.0, -52.4}) {
        for (double gst = 0.2; gst < 24; gst += 1.1) {
            const double inPlacidus = antivertex(placidus, gst, latitude, 7);
            const double inKoch = antivertex(koch, gst, latitude, 7);
            const double coLatitude = std::copysign(90 - std::fabs(latitude), latitude);
            EXPECT_NEAR(angularDistance(inPlacidus, inKoch), 0, 1e-8) << latitude << ' ' << gst;
            EXPECT_NEAR(angularDistance(inKoch, kochCusp(1, gst + 12, coLatitude, 7) + 180), 0,
                        1e-12);
        }
    }
}

// houseSet runs the Antivertex's search beside the cusps' (in Placidus); each must come out as its
// own function gives it, to the bit, also where the Antivertex's search takes hundreds of passes.
TEST(Houses, HouseSetHoldsTheCuspSetUpAndTheAntivertex) {
    for (const HouseSystem system : {placidus, koch}) {
        for (const double latitude :
             {-67.0, -52.4, -24.5, -10.0, 0.0, 24.0, 24.2, 25.0, 40.0, 55.0, 66.6}) {
            for (double gst = 0.05; gst < 24; gst += 0.7) {
                const HouseSet houses = houseSet(system, gst, latitude, -3.7);
                EXPECT_EQ(houses.cusp, cuspSetUp(system, gst, latitude, -3.7))
                    << latitude << ' ' << gst;
                EXPECT_EQ(houses.antivertex, antivertex(system, gst, latitude, -3.7))
                    << latitude << ' ' << gst;
            }
        }
    }
}

}  // namespace
}  // namespace astro
