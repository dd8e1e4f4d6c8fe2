/*
 * Picks the Chebyshev series of the asteroid asked for, checks that it reaches the day, and
 * reduces it to an apparent place with the nutation and Sun values of an EarthView.
 */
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
    // The enumerator's value is the row of the table, so ceres to vesta must stay 0 to 3.
    return {asteroidFirstDay, asteroidSegmentDays, asteroidSegmentCount,
            asteroidSegments[static_cast<int>(asteroid)]};
}

}  // namespace

EarthView earthView(double D) {
    const double t = theoryDays(D);
    double deltaEps = 0, M = 0;
    EarthView earth;
    earth.deltaPsi = nutation(t, deltaEps);
    sunPrecise(t, earth.deltaPsi, M, earth.sunDistance, earth.earthLongitude);
    return earth;
}

std::optional<BodyPosition> asteroidPosition(Asteroid asteroid, double D, const EarthView& earth) {
    const OrbitSeries series = seriesOf(asteroid);
    if (!seriesCover(series, D)) return std::nullopt;
    return apparentPosition(series, D, earth.deltaPsi, earth.sunDistance, earth.earthLongitude);
}

std::optional<BodyPosition> asteroidPosition(Asteroid asteroid, double D) {
    // Checked before earthView, so a day outside the series costs no Sun computation.
    if (!seriesCover(seriesOf(asteroid), D)) return std::nullopt;
    return asteroidPosition(asteroid, D, earthView(D));
}

}  // namespace astro
