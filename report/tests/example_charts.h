// The example charts of the language reference, which its examples run over.
#pragma once

#include "report/facts.h"
#include "report/interpreter.h"

namespace report::testing {

// Point 0 apart, the points stand in the order the language names them: 1 the Sun, 2 the Moon, 7
// Saturn, with 11 the Ascendant and 12 the Midheaven. Houses are 30 degrees each from the
// Ascendant, so with 10 the tenth cusp is 10 + 270 = 280 and a Sun at 280.5 is just inside that
// house.
inline PersonFacts person(std::string name, std::string place, double ascendant) {
    PersonFacts p;
    p.name = std::move(name);
    p.place = std::move(place);
    p.houseSystem = "PLACIDUS";
    for (int house = 1; house <= 12; ++house) p.cusps[house] = ascendant + 30 * (house - 1);
    const double longitudes[13] = {125, 280.5, 100, 271, 310, 325, 25, 40, 314, 303, 251,
                                   ascendant, ascendant + 270};
    for (int i = 0; i < 13; ++i) {
        p.points[i].known = true;
        p.points[i].longitude = longitudes[i];
        p.points[i].speed = 0.1;
    }
    // The one negative speed, which the natal reading reports as a retrograde Mars.
    p.points[5].speed = -0.3;
    return p;
}

// Within one chart the pair is written both ways, the deviation changing sign; between two charts
// the row is the first person's point and the column the second's, so only one cell is filled.
inline void setAspect(AspectTable& table, int i, int j, int kind, double deviation, bool both) {
    table[i][j] = {kind, deviation, 8};
    if (both) table[j][i] = {kind, -deviation, 8};
}

// The aspects are set by hand, not worked out from the longitudes, so a change to either must be
// matched in the other: Sun 280.5 and Moon 100 are 180.5 apart, hence the deviation of 0.5.
inline Charts exampleCharts() {
    Charts charts;
    charts.first = person("Ana", "Madrid", 10);
    charts.first.sex = 'H';
    charts.first.year = 2000, charts.first.month = 1, charts.first.day = 1;
    charts.first.hour = 12;
    charts.first.latitude = 40.4, charts.first.longitude = -3.7;
    charts.first.greenwichDifference = -1;
    setAspect(charts.first.aspects, 1, 2, 7, 0.5, true);
    setAspect(charts.first.aspects, 1, 7, 2, -0.5, true);
    setAspect(charts.first.aspects, 4, 8, 1, 4, true);
    charts.second = person("Luis", "Sevilla", 90);
    charts.second.sex = 'V';
    charts.second.year = 1990, charts.second.month = 6, charts.second.day = 15;
    charts.second.hour = 8, charts.second.minute = 30;
    charts.second.points[1].longitude = 100.2;
    charts.second.points[2].longitude = 281;
    setAspect(charts.between, 2, 1, 1, 0.2, false);
    setAspect(charts.between, 1, 1, 7, 0.3, false);
    charts.transits.push_back({7, 8, 1, 36000, true, true, 35990, 36010, false});
    charts.periodStart = 35900;
    charts.periodEnd = 36100;
    return charts;
}

}  // namespace report::testing
