// A body's place in the local sky, and the lines where it culminates, rises and sets.
#include "astro/astrocartography.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astro/angles.h"
#include "astro/sun_moon.h"
#include "astro/time.h"
#include "astro/transforms.h"

namespace astro {
namespace {

const Equatorial bodies[] = {{10, 0}, {95, 23.4}, {200, -18}, {333, 5}, {260, -28.9}};
constexpr double greenwichSidereal = 123.4;

// Hour angle and altitude straight from the spherical triangle, without the module's routines.
double altitudeAt(const Equatorial& b, double eastLongitude, double latitude) {
    const double H = degToRad(greenwichSidereal + eastLongitude - b.rightAscension);
    const double d = degToRad(b.declination), f = degToRad(latitude);
    return radToDeg(std::asin(std::sin(f) * std::sin(d) + std::cos(f) * std::cos(d) * std::cos(H)));
}

TEST(Astrocartography, OnTheMeridianLinesTheHourAngleIsZeroOr180) {
    for (const Equatorial& b : bodies) {
        const double mc = culminationLongitude(b.rightAscension, greenwichSidereal);
        const double ic = anticulminationLongitude(b.rightAscension, greenwichSidereal);
        EXPECT_GT(mc, -180);
        EXPECT_LE(mc, 180);
        EXPECT_NEAR(std::remainder(hourAngle(b.rightAscension, greenwichSidereal, mc), 360), 0,
                    1e-9);
        EXPECT_NEAR(hourAngle(b.rightAscension, greenwichSidereal, ic), 180, 1e-9);
        // Culminating, the body stands highest: 90 - |latitude - declination|.
        EXPECT_NEAR(altitudeAt(b, mc, 40), 90 - std::fabs(40 - b.declination), 1e-9);
    }
}

TEST(Astrocartography, OnTheHorizonCurvesTheAltitudeIsZeroEastAndWest) {
    for (const Equatorial& b : bodies)
        for (const double latitude : {-60.0, -30.0, 0.0, 25.0, 51.5, 60.0}) {
            const std::optional<double> rising = risingLongitude(b, greenwichSidereal, latitude);
            const std::optional<double> setting = settingLongitude(b, greenwichSidereal, latitude);
            ASSERT_TRUE(rising && setting);
            EXPECT_NEAR(altitudeAt(b, *rising, latitude), 0, 1e-9);
            EXPECT_NEAR(altitudeAt(b, *setting, latitude), 0, 1e-9);
            const double east =
                horizontalPosition(b, hourAngle(b.rightAscension, greenwichSidereal, *rising),
                                   latitude).azimuth;
            const double west =
                horizontalPosition(b, hourAngle(b.rightAscension, greenwichSidereal, *setting),
                                   latitude).azimuth;
            EXPECT_GT(east, 0);
            EXPECT_LT(east, 180);
            EXPECT_GT(west, 180);
            EXPECT_LT(west, 360);
        }
}

TEST(Astrocartography, NoHorizonCrossingWhereTheBodyNeverRisesOrSets) {
    const Equatorial b{50, 30};
    EXPECT_FALSE(risingLongitude(b, 0, 70));   // circumpolar
    EXPECT_FALSE(settingLongitude(b, 0, -70));  // never rises
    EXPECT_TRUE(risingLongitude(b, 0, 59));
}

TEST(Astrocartography, HorizontalPositionAtTheCardinalPoints) {
    struct Case {
        Equatorial body;
        double hourAngle, latitude, azimuth, altitude;
    };
    const Case cases[] = {
        {{0, 10}, 0, 40, 180, 60},     // culminating south of the zenith
        {{0, 60}, 0, 40, 0, 70},       // culminating north of it
        {{0, 0}, 270, 40, 90, 0},      // the equator rises due east
        {{0, 0}, 90, 40, 270, 0},      // and sets due west
        {{0, -60}, 180, -50, 180, 20},  // below the south pole, above the horizon
    };
    for (const Case& c : cases) {
        const Horizontal h = horizontalPosition(c.body, c.hourAngle, c.latitude);
        EXPECT_NEAR(std::remainder(h.azimuth - c.azimuth, 360), 0, 1e-9) << c.azimuth;
        EXPECT_NEAR(h.altitude, c.altitude, 1e-9) << c.azimuth;
    }
}

TEST(Astrocartography, TheSunCulminatesWhereItIsLocalApparentNoon) {
    // 2000 November 3, 12h UT: the equation of time is +16 min 25 s, so apparent noon came 16.4
    // minutes early at Greenwich and the Sun culminates 4.1 degrees west of it.
    const double D = dayNumber(2000, 11, 3, 12, 0, 0);
    const double t = theoryDays(D);
    double deltaEps = 0, M = 0, R = 0, earth = 0;
    const double dPsi = nutation(t, deltaEps);
    const double lambda = sunPrecise(t, dPsi, M, R, earth);
    Equatorial sun;
    eclipticToEquatorial(lambda, 0, Obliquity(meanObliquity(t)), sun.rightAscension,
                         sun.declination);
    const double mc = culminationLongitude(sun.rightAscension, 15 * siderealTime(D));
    EXPECT_NEAR(mc, -(16 + 25.0 / 60) / 4, 0.05);
}

}  // namespace
}  // namespace astro
