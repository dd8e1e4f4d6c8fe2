// The two-orbit Pluto: the fast table orbit over the twentieth century, a second elliptic orbit
// outside it, blended linearly across ten-year ramps at either end. The fast mode's Pluto, and the
// precise mode's beyond the integrated series (precise_pluto.h).
#pragma once

namespace astro {

// Pluto's heliocentric rectangular ecliptic coordinates x, y, z at day number D, with the fast Sun's
// geocentric x, y at D (sunX, sunY) for turning them geocentric.
void plutoPosition(double D, double& sunX, double& sunY, double& x, double& y, double& z);

// Pluto's heliocentric rectangular ecliptic coordinates from the second orbit alone, the one that
// holds outside the twentieth century.
void plutoSecondOrbit(double D, double& x, double& y, double& z);

// Weight of the table orbit in the blend at D: 1 inside 1900..1999, 0 before 1890 and after 2009.
double plutoTableWeight(double D);

}  // namespace astro
