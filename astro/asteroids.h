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

}  // namespace astro
