// Pluto in the precise mode, from the Chebyshev series of a numerical integration, where the series
// reach; elsewhere the two-orbit Pluto of pluto.h holds.
#pragma once

#include "astro/body_position.h"

namespace astro {

// Whether the series reach day number D (1800 to 2203, with a day to spare for the light time).
bool plutoSeriesCover(double D);

// Pluto's heliocentric rectangular coordinates at D, astronomical units, mean ecliptic and equinox
// of J2000, straight from the series; D must be covered.
void plutoHeliocentricJ2000(double D, double& x, double& y, double& z);

// Apparent geocentric position of Pluto at D (the light time, the aberration and the nutation in
// longitude deltaPsi applied, degrees) and its heliocentric position of the mean equinox of the
// date. R and earthLongitude (radians) are the Earth's heliocentric radius vector and longitude
// from sunPrecise. D must be covered.
BodyPosition plutoPrecise(double D, double deltaPsi, double R, double earthLongitude);

}  // namespace astro
