// Fixed-star positions of date from J2000 catalogue data.
#include "astro/stars.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astro/time.h"

namespace astro {
namespace {

// J2000 (ICRS) positions and proper motions as the Swiss Ephemeris star file sefstars.txt
// (Debian's swe-basic-data) gives them.
CatalogueStar fromSexagesimal(double h, double m, double s, double d, double dm, double ds,
                              double pmRa, double pmDec) {
    const double dec = std::copysign(std::fabs(d) + dm / 60 + ds / 3600, d);
    return {(h + m / 60 + s / 3600) * 15, dec, pmRa, pmDec};
}

constexpr double dayJ2000 = 36160.5;  // 2000 January 1, 12h

TEST(Stars, EclipticPositionsAtJ2000) {
    // Ecliptic of J2000 from the rotation by the obliquity 84381.448", worked out apart.
    struct Case {
        const char* name;
        CatalogueStar star;
        double longitude, latitude;
    };
    const Case cases[] = {
        {"Regulus", fromSexagesimal(10, 8, 22.31099, 11, 58, 1.9516, -248.73, 5.59), 149.829134,
         0.464839},
        {"Spica", fromSexagesimal(13, 25, 11.57937, -11, 9, 40.7501, -42.35, -30.67), 203.841358,
         -2.054489},
        {"Aldebaran", fromSexagesimal(4, 35, 55.23907, 16, 30, 33.4885, 63.45, -188.94),
         69.789188, -5.467327},
        {"Antares", fromSexagesimal(16, 29, 24.45970, -26, 25, 55.2094, -12.11, -23.3), 249.762293,
         -4.569945},
        {"Sirius", fromSexagesimal(6, 45, 8.91728, -16, 42, 58.0171, -546.01, -1223.07),
         104.081665, -39.605249},
    };
    for (const Case& c : cases) {
        const Ecliptic e = starEcliptic(c.star, dayJ2000);
        EXPECT_NEAR(e.longitude, c.longitude, 1e-5) << c.name;
        EXPECT_NEAR(e.latitude, c.latitude, 1e-5) << c.name;
    }
}

TEST(Stars, PrecessionWithProperMotionMatchesTheWorkedExample) {
    // theta Persei to 2028 November 13.19 (Meeus, Astronomical Algorithms, example 21.b):
    // proper motion +0.03425 s of right ascension and -0.0895" of declination a year.
    CatalogueStar star = fromSexagesimal(2, 44, 11.986, 49, 13, 42.48, 0, -89.5);
    star.properMotionRa = 0.03425 * 15 * 1000 * std::cos(star.declination * M_PI / 180);
    const Equatorial e = starEquatorial(star, 2462088.69 - julianDayOfDayNumberZero);
    EXPECT_NEAR(e.rightAscension, (2 + 46.0 / 60 + 11.331 / 3600) * 15, 0.2 / 3600);
    EXPECT_NEAR(e.declination, 49 + 20.0 / 60 + 54.54 / 3600, 0.2 / 3600);
}

TEST(Stars, LongitudeOnTheEclipticAdvancesByTheGeneralPrecession) {
    // IAU 1976 general precession in longitude: 5029.0966" T + 1.11113" T^2.
    const double eps0 = meanObliquityOfDate(dayJ2000);
    for (const double lambda : {0.0, 75.0, 200.0, 310.0})
        for (const double T : {-2.0, -1.0, 1.0}) {
            Equatorial e;
            const double l = lambda * M_PI / 180, k = eps0 * M_PI / 180;
            e.rightAscension = std::fmod(std::atan2(std::sin(l) * std::cos(k), std::cos(l)) *
                                                 180 / M_PI + 360, 360);
            e.declination = std::asin(std::sin(l) * std::sin(k)) * 180 / M_PI;
            const CatalogueStar star{e.rightAscension, e.declination, 0, 0};
            const Ecliptic of = starEcliptic(star, dayJ2000 + 36525 * T);
            const double p = (5029.0966 * T + 1.11113 * T * T) / 3600;
            EXPECT_NEAR(std::remainder(of.longitude - lambda - p, 360), 0, 0.002)
                << lambda << " " << T;
        }
}

TEST(Stars, ObliquityOfDate) {
    EXPECT_NEAR(meanObliquityOfDate(dayJ2000), 23.4392911, 1e-7);
    EXPECT_NEAR(meanObliquityOfDate(dayJ2000 + 36525), 23.4392911 - 46.8156 / 3600, 1e-6);
}

}  // namespace
}  // namespace astro
