// Pluto's heliocentric orbit as Chebyshev series, segment by segment, generated from a numerical
// integration (data/tools/make_pluto.mjs says how).
#pragma once

#include "astro/orbit_series.h"

namespace astro {

// The series cover plutoSegmentCount spans of plutoSegmentDays days from plutoFirstDay (day
// numbers read as Terrestrial Time): 1799 December 31 to 2203 October.
inline constexpr double plutoFirstDay = -36890;
inline constexpr double plutoSegmentDays = 4096;
inline constexpr int plutoSegmentCount = 36;
using PlutoSegment = OrbitSegment;

extern const PlutoSegment plutoSegments[plutoSegmentCount];

}  // namespace astro
