// Planetary coefficients and majorities: nine integer scores for each planet of a chart from its
// sign, house, solar place, place in the house and motion, summed into a total; and the weighted
// counts of elements and qualities with the totals summed per element and per quality.
#pragma once

#include "chart/chart_record.h"
#include "chart/listings.h"
#include "chartdata/birth_record.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace chart {

// Elements 1..4 (fire, earth, air, water) and qualities 1..3 (cardinal, fixed, mutable).
struct ElementAndQuality {
    int element;
    int quality;
    bool operator==(const ElementAndQuality&) const = default;
};
ElementAndQuality elementAndQuality(double lambda);

// Whether a and b (degrees) lie less than orb apart on the circle.
bool nearPoint(double a, double b, double orb);

// A daily motion in degrees a day as arc minutes, with whole degrees in front when there are
// any, right-aligned in 10 characters: "     30.00", "  -1:15.00".
std::string dailyMotionText(double v);

// One column of the coefficient table, by body index 0..10 (the node's entry is always 0).
using CoefficientColumn = std::array<std::int16_t, computedBodyCount>;

// The columns as the table's heading names them.
struct PlanetCoefficients {
    CoefficientColumn sa{};  // the planet's score for the Ascendant's sign
    CoefficientColumn cr{};  // for its house
    CoefficientColumn cs{};  // for its sign's place counted from the Sun's sign
    CoefficientColumn s1{};  // sa + cr + cs
    CoefficientColumn ps{};  // for its own sign
    CoefficientColumn pc{};  // for its place inside the house
    CoefficientColumn s2{};  // pc + ps
    CoefficientColumn mo{};  // for its motion: 1 slow, 2 usual, 4 fast, negative when retrograde
    CoefficientColumn tt{};  // s1 + s2 + mo
};

PlanetCoefficients planetCoefficients(const PointTable& longitude,
                                      const PointTable& mundanePosition, const PointTable& speed,
                                      const std::array<double, 13>& cusp, double antivertex);

// Weighted counts, index 0..6: fire, earth, air, water, cardinal, fixed, mutable. The four
// element counts add up to 33, and so do the three quality counts.
using MajorityCounts = std::array<int, 7>;
MajorityCounts majorityCounts(const ChartRecord& chart);

// The coefficient table of a chart to the screen, the printer or paper; it answers the `tt`
// column, the totals that the majorities table sums.
CoefficientColumn coefficientTable(const chartdata::BirthRecord& birth, const ChartRecord& chart,
                                   Destination destination);
CoefficientColumn coefficientTable(const chartdata::BirthRecord& birth, const ChartRecord& chart,
                                   ListingOutput& out);
// The majorities of the same chart, from the totals of its coefficient table.
void majorityTable(const chartdata::BirthRecord& birth, const ChartRecord& chart,
                   const CoefficientColumn& totals, Destination destination);
void majorityTable(const chartdata::BirthRecord& birth, const ChartRecord& chart,
                   const CoefficientColumn& totals, ListingOutput& out);
// What the columns of the two tables mean, in four lines below them: on the screen on the rows
// the tables leave free (the last not ended, so that nothing scrolls), on paper after a blank line.
void coefficientLegend(ListingOutput& out);

}  // namespace chart
