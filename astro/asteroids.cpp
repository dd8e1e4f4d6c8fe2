#include "astro/asteroids.h"

#include "astro/asteroid_chebyshev.h"
#include "astro/orbit_series.h"
#include "astro/sun_moon.h"
#include "astro/time.h"

namespace astro {

namespace {

OrbitSeries seriesOf(Asteroid asteroid) {
    if (asteroid == Asteroid::chiron)
        return {chironFirstDay, chironSegmentDays, chironSegmentCount, chironSegments};
    return {asteroidFirstDay, asteroidSegmentDays, asteroidSegmentCount,
            asteroidSegments[static_cast<int>(asteroid)]};
}

}  // namespace

std::optional<BodyPosition> asteroidPosition(Asteroid asteroid, double D) {
    const OrbitSeries series = seriesOf(asteroid);
    if (!seriesCover(series, D)) return std::nullopt;
    const double t = theoryDays(D);
    double deltaEps = 0, M = 0, R = 0, earthLongitude = 0;
    const double deltaPsi = nutation(t, deltaEps);
    sunPrecise(t, deltaPsi, M, R, earthLongitude);
    return apparentPosition(series, D, deltaPsi, R, earthLongitude);
}

}  // namespace astro
