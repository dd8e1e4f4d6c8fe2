#include "chart/lots.h"

#include "astro/angles.h"

namespace chart {

namespace {

// The Ascendant the lots are reckoned from: cusp I, as the wheel and the listing reckon Fortune
// and "Infortunio".
double ascendantOf(const ChartRecord& c) { return c.cusp[1]; }

double fortune(const ChartRecord& c) {
    return astro::normalize360(ascendantOf(c) + c.longitude[moon] - c.longitude[sun]);
}

double spirit(const ChartRecord& c) {
    return astro::normalize360(ascendantOf(c) + c.longitude[sun] - c.longitude[moon]);
}

double operand(const ChartRecord& c, const LotOperand& o) {
    switch (o.term) {
        case LotTerm::point: return c.longitude[o.index];
        case LotTerm::cusp: return c.cusp[o.index];
        case LotTerm::fortune: return fortune(c);
        case LotTerm::spirit: return spirit(c);
    }
    return 0;
}

}  // namespace

bool isDayChart(const ChartRecord& chart) {
    return astro::normalize360(chart.longitude[sun] - chart.longitude[ascendant]) >= 180;
}

double lotLongitude(const ChartRecord& chart, const Lot& lot) {
    const bool exchanged = lot.reversedByNight && !isDayChart(chart);
    const double plus = operand(chart, exchanged ? lot.minus : lot.plus);
    const double minus = operand(chart, exchanged ? lot.plus : lot.minus);
    return astro::normalize360(ascendantOf(chart) + plus - minus);
}

int houseOfLongitude(const ChartRecord& chart, double longitude) {
    for (int house = 1; house <= 12; ++house) {
        const double start = chart.cusp[house];
        const double end = chart.cusp[house % 12 + 1];
        const double width = astro::normalize360(end - start);
        if (astro::normalize360(longitude - start) < width) return house;
    }
    return 1;  // cusps that do not go round in order: the first house
}

}  // namespace chart
