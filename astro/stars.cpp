/*
 * Carries a J2000 catalogue star to a date by adding linear proper motion, rotating by the three
 * precession angles and then turning about the equinox by the mean obliquity. starEcliptic chains
 * these steps and passes the same D to the star and to the obliquity, so equator and ecliptic
 * belong to one date. Angles pass between the functions in degrees and become radians only inside
 * them. No state is kept between calls.
 */
#include "astro/stars.h"

#include <algorithm>
#include <cmath>

#include "astro/angles.h"
#include "astro/time.h"

namespace astro {

namespace {

constexpr double julianDayJ2000 = 2451545.0;
constexpr double arcsecond = 1.0 / 3600.0;

// The three IAU 1976 precession angles from J2000 to T centuries later, seconds of arc:
// zeta, z and theta.
struct PrecessionAngles {
    double zeta, z, theta;
};

// There are no constant terms, so at T = 0 the three angles vanish and the rotation leaves the
// star where the catalogue has it.
PrecessionAngles precessionAngles(double T) {
    return {(2306.2181 + (0.30188 + 0.017998 * T) * T) * T,
            (2306.2181 + (1.09468 + 0.018203 * T) * T) * T,
            (2004.3109 - (0.42665 + 0.041833 * T) * T) * T};
}

}  // namespace

double centuriesFromJ2000(double D) {
    return (D + julianDayOfDayNumberZero - julianDayJ2000) / 36525.0;
}

double meanObliquityOfDate(double D) {
    const double T = centuriesFromJ2000(D);
    return 23.4392911111 - (46.8150 + (0.00059 - 0.001813 * T) * T) * T * arcsecond;
}

Equatorial starEquatorial(const CatalogueStar& star, double D) {
    const double T = centuriesFromJ2000(D);
    const double years = 100 * T;
    // Proper motion first, along the J2000 axes.
    const double delta0 = star.declination + star.properMotionDec * years / 1000 * arcsecond;
    // At the pole a motion along the parallel has no right ascension to change.
    const double cosDec = std::cos(degToRad(star.declination));
    // The catalogue's motion in right ascension already contains the cosine of the declination, so
    // it is divided out here: 1000 units a year over 100 years at declination 60 is 100 seconds of
    // arc, and 200 in right ascension.
    const double alpha0 =
        star.rightAscension +
        (std::fabs(cosDec) < 1e-9 ? 0 : star.properMotionRa * years / 1000 * arcsecond / cosDec);
    const PrecessionAngles angles = precessionAngles(T);
    const double zeta = degToRad(angles.zeta * arcsecond);
    const double z = degToRad(angles.z * arcsecond);
    const double theta = degToRad(angles.theta * arcsecond);
    const double a = degToRad(alpha0) + zeta;
    const double d = degToRad(delta0);
    // A, B and C are the star's unit vector on the axes of date, before the last turn by z. atan2
    // takes the quadrant from the signs of A and B.
    const double A = std::cos(d) * std::sin(a);
    const double B = std::cos(theta) * std::cos(d) * std::cos(a) - std::sin(theta) * std::sin(d);
    const double C = std::sin(theta) * std::cos(d) * std::cos(a) + std::cos(theta) * std::sin(d);
    Equatorial result;
    result.rightAscension = normalize360(radToDeg(std::atan2(A, B) + z));
    result.declination = radToDeg(std::atan2(C, std::hypot(A, B)));
    return result;
}

Ecliptic equatorialToEcliptic(const Equatorial& position, double eps) {
    const double a = degToRad(position.rightAscension);
    const double d = degToRad(position.declination);
    const double e = degToRad(eps);
    const double y = std::sin(a) * std::cos(d) * std::cos(e) + std::sin(d) * std::sin(e);
    const double sinBeta = std::sin(d) * std::cos(e) - std::cos(d) * std::sin(e) * std::sin(a);
    Ecliptic result;
    result.longitude = normalize360(radToDeg(std::atan2(y, std::cos(a) * std::cos(d))));
    // Rounding can carry the sine just past 1 near the ecliptic poles, where asin would return
    // NaN.
    result.latitude = radToDeg(std::asin(std::clamp(sinBeta, -1.0, 1.0)));
    return result;
}

Ecliptic starEcliptic(const CatalogueStar& star, double D) {
    return equatorialToEcliptic(starEquatorial(star, D), meanObliquityOfDate(D));
}

}  // namespace astro
