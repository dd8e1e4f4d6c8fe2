// A heliocentric orbit held as Chebyshev series of a numerical integration, segment by segment,
// and the apparent geocentric position it gives.
#pragma once

#include "astro/body_position.h"

namespace astro {

inline constexpr int orbitChebyshevTerms = 14;

// x, y, z in astronomical units, mean ecliptic and equinox of J2000; the argument of a segment's
// series runs from -1 at its start to 1 at its end.
struct OrbitSegment {
    double axis[3][orbitChebyshevTerms];
};

// segmentCount spans of segmentDays days from firstDay (day numbers read as Terrestrial Time).
struct OrbitSeries {
    double firstDay;
    double segmentDays;
    int segmentCount;
    const OrbitSegment* segments;
};

// Whether the series reach day number D, with a day to spare for the light time.
bool seriesCover(const OrbitSeries& series, double D);

// The heliocentric rectangular coordinates at D, straight from the series; D must be covered.
void heliocentricJ2000(const OrbitSeries& series, double D, double& x, double& y, double& z);

// Apparent geocentric position at D (the light time, the aberration and the nutation in longitude
// deltaPsi applied, degrees) and the heliocentric position of the mean equinox of the date. R and
// earthLongitude (radians) are the Earth's heliocentric radius vector and longitude from
// sunPrecise. D must be covered.
BodyPosition apparentPosition(const OrbitSeries& series, double D, double deltaPsi, double R,
                              double earthLongitude);

}  // namespace astro
