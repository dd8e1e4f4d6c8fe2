// The computation of a chart record from a birth record: the moment in Universal Time, the houses
// and angles, the eleven bodies at the birth moment and a day later for their daily motions, and
// the equatorial and mundane coordinates.
#pragma once

#include "chart/chart_record.h"
#include "chartdata/birth_record.h"

#include <string_view>

namespace chart {

// Above this time error (hours) the birth time counts as unknown: the wheel draws no houses.
inline constexpr double unknownTimeError = 11.9;

using ProgressReporter = void (*)(std::string_view text);

struct ChartComputationState {
    // Set by every computeChart from its birth record's time error.
    bool timeUncertain = false;
    // Shows the progress texts ("Calculando ..."); by default on the status line when a platform
    // is installed, and nowhere otherwise.
    ProgressReporter progress;
};
ChartComputationState& chartComputationState();

bool timeUncertain(const chartdata::BirthRecord& birth);

// The birth moment as a day number in Universal Time: local time plus the Greenwich difference.
double universalDayNumber(const chartdata::BirthRecord& birth);

// Puts the house-system setting into the engine, so that the cusps follow the setting.
void useHouseSystemSetting();

// The whole computation, with the simplified-mode, heliocentric and house-system settings.
void computeChart(const chartdata::BirthRecord& birth, ChartRecord& chart);

// The core: fills the chart for day number D (Universal Time) at latitude phi and longitude
// lambdaG (degrees, east positive), in the accuracy mode and coordinates the chart's own flags
// name. Sets the program-wide mean obliquity for D.
void chartPositions(double D, double phi, double lambdaG, ChartRecord& chart);

// Phase of the Sun's rotation at D, degrees (negative before about 1802).
double cycleAngle(double D);

// Recomputes cusps and angles (and the day number) of a chart whose house system differs from the
// setting; the bodies, mundane positions and Antivertex stay as they were.
void rehouseChart(const chartdata::BirthRecord& birth, ChartRecord& chart);
// The wheel's name for the same step before it draws.
inline void refreshHouses(const chartdata::BirthRecord& birth, ChartRecord& chart) {
    rehouseChart(birth, chart);
}

}  // namespace chart
