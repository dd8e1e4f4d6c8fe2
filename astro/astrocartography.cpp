/*
 * Ties a body's right ascension and declination to places on the Earth through one identity: hour
 * angle = sidereal time + east longitude - right ascension. The line functions solve it for the
 * longitude, with the hour angle set to 0 or 180 for the meridian lines and to minus or plus the
 * semi-arc for rising and setting. Angles pass between functions in degrees and turn into radians
 * only for the trigonometric calls.
 */
#include "astro/astrocartography.h"

#include <algorithm>
#include <cmath>

#include "astro/angles.h"

namespace astro {

namespace {

// An angle in (-180, 180].
double signedAngle(double x) {
    const double a = normalize360(x);
    return a > 180 ? a - 360 : a;
}

// The hour angle of rising or setting at the latitude (the semi-arc above the horizon), none
// for a body that stays above or below it all day.
std::optional<double> horizonHourAngle(double declination, double latitude) {
    // At altitude 0 the altitude formula reduces to cos H = -tan d tan f. Declination 20 at
    // latitude 50 gives -0.434, a semi-arc of about 115.7 degrees.
    const double c = -std::tan(degToRad(declination)) * std::tan(degToRad(latitude));
    // Below -1 the body never sets, above 1 it never rises; acos would give NaN for either.
    if (c < -1 || c > 1) return std::nullopt;
    return radToDeg(std::acos(c));
}

}  // namespace

double hourAngle(double rightAscension, double greenwichSidereal, double eastLongitude) {
    return normalize360(greenwichSidereal + eastLongitude - rightAscension);
}

Horizontal horizontalPosition(const Equatorial& body, double hourAngle, double latitude) {
    const double H = degToRad(hourAngle);
    const double d = degToRad(body.declination);
    const double f = degToRad(latitude);
    const double sinAltitude = std::sin(f) * std::sin(d) + std::cos(f) * std::cos(d) * std::cos(H);
    // Azimuth from the south westward, turned to the north-through-east convention.
    const double south = std::atan2(std::sin(H), std::cos(H) * std::sin(f) - std::tan(d) * std::cos(f));
    Horizontal result;
    result.azimuth = normalize360(radToDeg(south) + 180);
    // Rounding can carry the sine a hair past 1 near the zenith, where asin would return NaN.
    result.altitude = radToDeg(std::asin(std::clamp(sinAltitude, -1.0, 1.0)));
    return result;
}

double culminationLongitude(double rightAscension, double greenwichSidereal) {
    return signedAngle(rightAscension - greenwichSidereal);
}

double anticulminationLongitude(double rightAscension, double greenwichSidereal) {
    return signedAngle(rightAscension - greenwichSidereal + 180);
}

std::optional<double> risingLongitude(const Equatorial& body, double greenwichSidereal,
                                      double latitude) {
    const std::optional<double> H0 = horizonHourAngle(body.declination, latitude);
    if (!H0) return std::nullopt;
    // Rising precedes culmination, so the hour angle is -H0 and the line runs H0 degrees west of
    // the culmination meridian.
    return signedAngle(body.rightAscension - *H0 - greenwichSidereal);
}

std::optional<double> settingLongitude(const Equatorial& body, double greenwichSidereal,
                                       double latitude) {
    const std::optional<double> H0 = horizonHourAngle(body.declination, latitude);
    if (!H0) return std::nullopt;
    return signedAngle(body.rightAscension + *H0 - greenwichSidereal);
}

}  // namespace astro
