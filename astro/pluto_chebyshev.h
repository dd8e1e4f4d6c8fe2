// Pluto's heliocentric orbit as Chebyshev series, segment by segment, generated from a numerical
// integration (data/tools/make_pluto.mjs says how).
#pragma once

namespace astro {

// The series cover plutoSegmentCount spans of plutoSegmentDays days from plutoFirstDay (day
// numbers read as Terrestrial Time): 1799 December 31 to 2203 October.
inline constexpr double plutoFirstDay = -36890;
inline constexpr double plutoSegmentDays = 4096;
inline constexpr int plutoSegmentCount = 36;
inline constexpr int plutoChebyshevTerms = 14;

// x, y, z in astronomical units, mean ecliptic and equinox of J2000; the argument of a segment's
// series runs from -1 at its start to 1 at its end.
struct PlutoSegment {
    double axis[3][plutoChebyshevTerms];
};

extern const PlutoSegment plutoSegments[plutoSegmentCount];

}  // namespace astro
