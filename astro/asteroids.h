// Ceres, Pallas, Juno, Vesta and Chiron in the precise mode, from the Chebyshev series of a
// numerical integration, 1800 to 2201; the fast theories have none of them.
#pragma once

#include <optional>

#include "astro/body_position.h"

namespace astro {

enum class Asteroid { ceres, pallas, juno, vesta, chiron };

// The apparent geocentric position (the light time, the aberration and the nutation applied) and
// the heliocentric position of the mean equinox of the date, at day number D; none where the
// series do not reach.
std::optional<BodyPosition> asteroidPosition(Asteroid asteroid, double D);

// What every asteroid's apparent place at one moment shares: the nutation in longitude, the Sun's
// distance and the Earth's heliocentric longitude.
struct EarthView {
    double deltaPsi = 0, sunDistance = 0, earthLongitude = 0;
};
EarthView earthView(double D);
// The same position from the Earth's view of day number D, computed once for several asteroids.
std::optional<BodyPosition> asteroidPosition(Asteroid asteroid, double D, const EarthView& earth);

}  // namespace astro
