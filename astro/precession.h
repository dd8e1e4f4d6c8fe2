// Precession of ecliptic coordinates between the mean ecliptic and equinox of J2000 and those of a
// date, for the bodies whose orbits are stored in the J2000 frame.
#pragma once

namespace astro {

// The rectangular ecliptic coordinates x, y, z of J2000 turned, in place, to the mean ecliptic and
// equinox of day number D.
void precessEclipticFromJ2000(double D, double& x, double& y, double& z);

}  // namespace astro
