// The Arabic parts (lots): the arc from one point to another laid off from the Ascendant,
// Asc + A - B, with A and B exchanged in a night chart where the tradition exchanges them. The
// Ascendant is cusp I, as the wheel takes it for Fortune and "Infortunio".
#pragma once

#include "chart/chart_record.h"

#include <array>
#include <string_view>

namespace chart {

// What a lot's formula adds and subtracts: a chart point (body index), a cusp, or one of the two
// lots the others are made from.
enum class LotTerm { point, cusp, fortune, spirit };
struct LotOperand {
    LotTerm term;
    int index;  // the body index of a point, the number of a cusp; 0 for a lot
};

// One lot: its name, the two operands of its day formula Asc + plus - minus, and whether a night
// chart exchanges them.
struct Lot {
    std::string_view name;
    LotOperand plus, minus;
    bool reversedByNight;
};

constexpr LotOperand pointTerm(int body) { return {LotTerm::point, body}; }
constexpr LotOperand cuspTerm(int number) { return {LotTerm::cusp, number}; }
constexpr LotOperand fortuneTerm{LotTerm::fortune, 0};
constexpr LotOperand spiritTerm{LotTerm::spirit, 0};

// Fortune and Spirit as Ptolemy takes them, the same by day and by night (the Fortune the wheel
// draws); the other five lots of the planets as Paulus of Alexandria gives them, made from those
// two; the rest as al-Biruni lists them, Death as the later tradition takes it (from the Moon to
// the cusp of the eighth house). "Infortunio" is the wheel's Asc + Mars - Saturn.
inline constexpr std::array<Lot, 15> lots = {{
    //  name                 day: Asc + plus        - minus              night exchanged
    {"Fortuna",              pointTerm(moon),       pointTerm(sun),      false},
    {"Espíritu",             pointTerm(sun),        pointTerm(moon),     false},
    {"Eros",                 pointTerm(venus),      spiritTerm,          true},
    {"Necesidad",            fortuneTerm,           pointTerm(mercury),  true},
    {"Valor",                fortuneTerm,           pointTerm(mars),     true},
    {"Victoria",             pointTerm(jupiter),    spiritTerm,          true},
    {"Némesis",              fortuneTerm,           pointTerm(saturn),   true},
    {"Infortunio",           pointTerm(mars),       pointTerm(saturn),   false},
    {"Matrimonio (hombre)",  pointTerm(venus),      pointTerm(saturn),   false},
    {"Matrimonio (mujer)",   pointTerm(saturn),     pointTerm(venus),    false},
    {"Padre",                pointTerm(saturn),     pointTerm(sun),      true},
    {"Madre",                pointTerm(moon),       pointTerm(venus),    true},
    {"Hijos",                pointTerm(saturn),     pointTerm(jupiter),  true},
    {"Hermanos",             pointTerm(jupiter),    pointTerm(saturn),   false},
    {"Muerte",               cuspTerm(8),           pointTerm(moon),     false},
}};

// A day chart has the Sun above the horizon: on the half of the ecliptic from the Descendant
// through the Midheaven to the Ascendant (the Sun on the Descendant still counts as day, on the
// Ascendant already as night).
bool isDayChart(const ChartRecord& chart);

// The longitude of a lot in the chart, [0, 360).
double lotLongitude(const ChartRecord& chart, const Lot& lot);

// The house 1..12 a longitude falls in: the house whose cusp it follows, before the next.
int houseOfLongitude(const ChartRecord& chart, double longitude);

}  // namespace chart
