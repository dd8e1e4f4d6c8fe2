// Precessional progression of the house cusps: the houses of the moment at which the sidereal
// time of the birth has moved on by the precession of the equinoxes over the years lived, that is
// by the age in years times 50.29 seconds of arc, at the birth place and in the chart's house
// system. A degree of the sky's turn takes some 72 years of life.
#pragma once

#include "astro/houses.h"

namespace chart {

// The general precession in longitude, seconds of arc a year.
inline constexpr double precessionPerYear = 50.29;

struct PrecessedHouses {
    double years = 0;           // the age at the date, tropical years
    double siderealShift = 0;   // degrees the sidereal time has moved on
    astro::HouseSet natal{}, progressed{};
};

// The natal houses of the moment birthDay (day number, Universal Time) at the place and those
// progressed to the date targetDay, in the sky of the chart's accuracy mode (houseSky of
// chart_computation.h).
PrecessedHouses precessedHouses(astro::HouseSystem system, bool simplified, double birthDay,
                                double targetDay, double latitude, double longitude);

}  // namespace chart
