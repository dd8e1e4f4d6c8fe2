// The heliocentric orbits of Ceres, Pallas, Juno and Vesta as Chebyshev series, segment by
// segment, generated from a numerical integration (data/tools/make_asteroids.mjs says how).
#pragma once

#include "astro/orbit_series.h"

namespace astro {

// In the order Ceres, Pallas, Juno, Vesta: asteroidSegmentCount spans of asteroidSegmentDays days
// from asteroidFirstDay (day numbers read as Terrestrial Time), 1799 December 31 to 2201 November.
inline constexpr int asteroidCount = 4;
inline constexpr double asteroidFirstDay = -36890;
inline constexpr double asteroidSegmentDays = 512;
inline constexpr int asteroidSegmentCount = 286;

extern const OrbitSegment asteroidSegments[asteroidCount][asteroidSegmentCount];

}  // namespace astro
