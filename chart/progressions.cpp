/*
 * Builds moved charts in two ways: progressedChart computes a new sky for the progressed moment,
 * while directedChart and moveAnglesByArc only add an arc to natal longitudes. The arc comes from
 * solarArc, which needs both charts computed, or from naibodArc, which needs just the two dates.
 * moveAnglesByArc overwrites angles and cusps in place, so it belongs after progressedChart.
 */
#include "chart/progressions.h"

#include "astro/angles.h"

namespace chart {

double progressedDay(double birthDay, double targetDay) {
    // A target 10957.27 days after birth is an age of 30 years, which gives the birth day plus 30.
    return birthDay + (targetDay - birthDay) / tropicalYear;
}

void progressedChart(const chartdata::BirthRecord& birth, const ChartOptions& options,
                     double targetDay, ChartRecord& chart) {
    chart.houseSystem = options.houseSystem;
    chart.simplified = options.simplified;
    chart.heliocentric = options.heliocentric;
    chart.trueNode = options.trueNode;
    chart.zodiac = options.zodiac;
    chart.timeUncertain = birth.timeError > unknownTimeError;
    chartPositions(progressedDay(universalDayNumber(birth), targetDay), birth.latitude, birth.longitude,
                   chart);
}

double solarArc(const ChartRecord& natal, const ChartRecord& progressed) {
    return astro::normalize360(progressed.longitude[sun] - natal.longitude[sun]);
}

double naibodArc(double birthDay, double targetDay) {
    return astro::normalize360((targetDay - birthDay) / tropicalYear * naibodArcPerYear);
}

ChartRecord directedChart(const ChartRecord& natal, double arc) {
    ChartRecord directed = natal;
    for (int point = 0; point <= 12; ++point) {
        directed.longitude[point] = astro::normalize360(natal.longitude[point] + arc);
        directed.speed[point] = naibodArcPerYear / tropicalYear;
    }
    // Extra points outside this list keep the natal longitude and speed from the copy.
    for (const int p : shownExtraPoints(directed)) {
        directed.extra[p].longitude = astro::normalize360(natal.extra[p].longitude + arc);
        directed.extra[p].speed = naibodArcPerYear / tropicalYear;
    }
    for (int house = 1; house <= 12; ++house)
        directed.cusp[house] = astro::normalize360(natal.cusp[house] + arc);
    return directed;
}

void moveAnglesByArc(const ChartRecord& natal, double arc, ChartRecord& progressed) {
    // Adding to the natal values makes a repeated call harmless, as long as natal and progressed
    // are different charts.
    for (const int angle : {ascendant, midheaven})
        progressed.longitude[angle] = astro::normalize360(natal.longitude[angle] + arc);
    for (int house = 1; house <= 12; ++house)
        progressed.cusp[house] = astro::normalize360(natal.cusp[house] + arc);
}

}  // namespace chart
