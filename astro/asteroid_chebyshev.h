// The heliocentric orbits of Ceres, Pallas, Juno, Vesta and Chiron as Chebyshev series, segment
// by segment, generated from a numerical integration (data/tools/make_asteroids.mjs says how).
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

// Chiron: chironSegmentCount spans of chironSegmentDays days from chironFirstDay, over the same
// days as the asteroids.
inline constexpr double chironFirstDay = -36890;
inline constexpr double chironSegmentDays = 1024;
inline constexpr int chironSegmentCount = 143;

extern const OrbitSegment chironSegments[chironSegmentCount];

}  // namespace astro
