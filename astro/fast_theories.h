// Fast theories of the simplified mode: a short Sun, a thirteen-term Moon and one elliptic orbit with
// linearly moving elements for each planet from Mercury to Pluto. All take the day number D.
#pragma once

namespace astro {

// Rows of the fast element table: 3 Mercury .. 9 Neptune, 10 Pluto.
constexpr int firstFastRow = 3;
constexpr int plutoFastRow = 10;

// Geocentric longitude of the Sun, degrees. Outputs: the Sun's mean anomaly (radians) and its
// geocentric rectangular ecliptic coordinates x, y (astronomical units).
double sunFast(double D, double& meanAnomaly, double& x, double& y);

// Longitude of the Moon, degrees, from the Sun's mean anomaly (radians) and longitude (degrees);
// beta receives its latitude.
double moonFast(double D, double sunMeanAnomaly, double sunLongitude, double& beta);

// Geocentric longitude of the body of a table row (3..10), degrees, from the Sun's geocentric x, y.
// Outputs: geocentric latitude (degrees) and heliocentric rectangular ecliptic coordinates x, y, z.
double planetFast(int row, double D, double sunX, double sunY, double& beta, double& x, double& y, double& z);

}  // namespace astro
