// The domal chart: houses and signs exchanged. A point so far into house h lies as far (in
// proportion) into sign h, Aries for the first house; the start of each sign becomes the cusp of
// the house of that number.
#pragma once

#include "chart/chart_record.h"

namespace chart {

// Where a longitude goes: 30 (h - 1) plus 30 times its fraction of the way through house h.
double domalLongitude(const ChartRecord& chart, double longitude);

// The chart with its points (and the Antivertex) at their domal longitudes and cusp k at the
// domal longitude of the start of sign k (0 Aries for the first); the Ascendant and Midheaven are
// its cusps I and X, its house positions the signs the points held, its equatorial places those
// of the new longitudes.
ChartRecord domalChart(const ChartRecord& chart);

}  // namespace chart
