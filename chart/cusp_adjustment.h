// Adjusting a cusp to a longitude: the birth moment nearest a given one at which a house cusp or
// an angle of the chart's house system stands at a longitude the astrologer names. The cusps turn
// with the sidereal time, so every cusp takes every longitude about once a sidereal day.
#pragma once

#include "astro/ayanamsa.h"
#include "astro/houses.h"

#include <optional>

namespace chart {

// What is adjusted: cusp 1..12 of the house system, or one of the two angles (which in the equal,
// whole-sign, Morinus and meridian systems are not cusps I and X).
enum class AdjustedPoint { cusp, ascendant, midheaven };

struct CuspTarget {
    AdjustedPoint point = AdjustedPoint::ascendant;
    int cusp = 1;              // 1..12, for AdjustedPoint::cusp
    double longitude = 0;      // degrees
};

// The longitude of the point at day number D (Universal Time) and the place, by the house formula
// the chart uses, in the sky of a precise or a simplified chart and in the chart's zodiac.
double adjustedPointLongitude(astro::HouseSystem system, const CuspTarget& target, double D,
                              double latitude, double longitude, bool simplified = false,
                              const astro::Zodiac& zodiac = {});

// The moment within a day either side of `near` at which the point stands at the target
// longitude, the nearest of them; exact to a millisecond of time and well under a second of arc.
// None where the point never reaches it there: whole-sign cusps other than the angles move by
// whole signs, and beyond the polar circles some longitudes never rise.
std::optional<double> momentOfCusp(astro::HouseSystem system, const CuspTarget& target,
                                   double near, double latitude, double longitude, bool simplified = false,
                                   const astro::Zodiac& zodiac = {});

}  // namespace chart
