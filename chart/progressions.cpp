#include "chart/progressions.h"

#include "astro/angles.h"

namespace chart {

double progressedDay(double birthDay, double targetDay) {
    return birthDay + (targetDay - birthDay) / tropicalYear;
}

void progressedChart(const chartdata::BirthRecord& birth, const ChartOptions& options,
                     double targetDay, ChartRecord& chart) {
    chart.houseSystem = options.houseSystem;
    chart.simplified = options.simplified;
    chart.heliocentric = options.heliocentric;
    chart.timeUncertain = birth.timeError > unknownTimeError;
    chartPositions(progressedDay(universalDayNumber(birth), targetDay), birth.latitude, birth.longitude,
                   chart);
}

double solarArc(const ChartRecord& natal, const ChartRecord& progressed) {
    return astro::normalize360(progressed.longitude[sun] - natal.longitude[sun]);
}

ChartRecord directedChart(const ChartRecord& natal, double arc) {
    ChartRecord directed = natal;
    for (int point = 0; point <= 12; ++point)
        directed.longitude[point] = astro::normalize360(natal.longitude[point] + arc);
    for (int house = 1; house <= 12; ++house)
        directed.cusp[house] = astro::normalize360(natal.cusp[house] + arc);
    return directed;
}

}  // namespace chart
