/*
 * Binds the generated Pluto segments into one series description and passes it to the shared
 * orbit-series routines, which do the coverage test, the J2000 coordinates and the apparent
 * position.
 */
#include "astro/precise_pluto.h"

#include "astro/orbit_series.h"
#include "astro/pluto_chebyshev.h"

namespace astro {

namespace {

constexpr OrbitSeries plutoSeries{plutoFirstDay, plutoSegmentDays, plutoSegmentCount, plutoSegments};

}  // namespace

bool plutoSeriesCover(double D) { return seriesCover(plutoSeries, D); }

void plutoHeliocentricJ2000(double D, double& x, double& y, double& z) {
    heliocentricJ2000(plutoSeries, D, x, y, z);
}

BodyPosition plutoPrecise(double D, double deltaPsi, double R, double earthLongitude) {
    return apparentPosition(plutoSeries, D, deltaPsi, R, earthLongitude);
}

}  // namespace astro
