// Charts of a relationship, made from two charts: the composite chart (the midpoints of the two)
// and the Davison chart (the sky of the mean moment over the mean place).
#pragma once

#include "chart/chart_record.h"

namespace chart {

// A chart's moment and place: a day number in Universal Time, latitude and longitude in degrees,
// north and east positive.
struct MomentAndPlace {
    double dayNumber = 0;
    double latitude = 0, longitude = 0;
};

// The composite chart of charts a and b, born at latitudes phiA and phiB: every body, with the
// Midheaven, at the midpoint of the shorter arc between its two places (latitudes and motions
// the means of the two); the Ascendant and the cusps are not midpoints but derived, in a's house
// system, from the composite Midheaven at the mean latitude, as the houses of a chart whose
// Midheaven that is. The moment and the obliquity are the means of the two.
ChartRecord compositeChart(const ChartRecord& a, double phiA, const ChartRecord& b, double phiB);

// The Davison chart's moment and place: the mean of the two moments, the mean of the two
// latitudes and the longitude half-way along the shorter arc between the two.
MomentAndPlace davisonMomentAndPlace(const MomentAndPlace& a, const MomentAndPlace& b);

// The Davison chart: the engine's chart of that moment and place, in a's accuracy, coordinates
// and house system; its birth time counts as unknown when either chart's does.
ChartRecord davisonChart(const ChartRecord& a, const MomentAndPlace& placeA, const ChartRecord& b,
                         const MomentAndPlace& placeB);

}  // namespace chart
