// Where a body stands for a place, and the lines on the Earth where at one moment it culminates,
// anticulminates, rises and sets. Angles in degrees; longitudes east positive; the sidereal time
// is Greenwich's, in degrees (15 times the hours).
#pragma once

#include <optional>

#include "astro/stars.h"

namespace astro {

// Hour angle, west of the meridian, in [0, 360).
double hourAngle(double rightAscension, double greenwichSidereal, double eastLongitude);

// Azimuth from the north through the east, [0, 360), and altitude above the horizon.
struct Horizontal {
    double azimuth = 0, altitude = 0;
};
Horizontal horizontalPosition(const Equatorial& body, double hourAngle, double latitude);

// The meridian where the body culminates (hour angle 0), in (-180, 180]; the one where it
// anticulminates is opposite.
double culminationLongitude(double rightAscension, double greenwichSidereal);
double anticulminationLongitude(double rightAscension, double greenwichSidereal);

// The longitude, in (-180, 180], where at the latitude the body is on the horizon rising (east
// of the meridian) or setting (west); none where it never rises or never sets there.
std::optional<double> risingLongitude(const Equatorial& body, double greenwichSidereal,
                                      double latitude);
std::optional<double> settingLongitude(const Equatorial& body, double greenwichSidereal,
                                       double latitude);

}  // namespace astro
