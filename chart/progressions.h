// Secondary progressions and solar-arc directions: the charts of prognosis that stand for a later
// date of a life. A day after birth stands for a year of life; the solar arc is how far the
// progressed Sun has gone, and a directed chart moves every natal point by it.
#pragma once

#include "chart/chart_computation.h"
#include "chart/chart_record.h"
#include "chart/progression_methods.h"
#include "chartdata/birth_record.h"

namespace chart {

// Days of a tropical year: the year of life that one day of progression stands for.
inline constexpr double tropicalYear = 365.24219;

// The moment (day number, Universal Time) whose positions stand for the date targetDay: the
// birth moment plus one day for each year of age.
double progressedDay(double birthDay, double targetDay);

// The progressed chart for the date targetDay (day number), at the birth place, with the options.
void progressedChart(const chartdata::BirthRecord& birth, const ChartOptions& options,
                     double targetDay, ChartRecord& chart);

// The solar arc: the progressed Sun's longitude less the natal Sun's, in [0, 360).
double solarArc(const ChartRecord& natal, const ChartRecord& progressed);

// The arc of Naibod: the Sun's mean motion, 0°59'08" for each year of age.
inline constexpr double naibodArcPerYear = 59.0 / 60 + 8.0 / 3600;
double naibodArc(double birthDay, double targetDay);

// The natal chart with every point of longitude 0..12 and every cusp moved on by the arc; the
// chart's moment and latitudes stay the natal ones, and every point moves forward at the arc's
// pace (a directed point is never retrograde).
ChartRecord directedChart(const ChartRecord& natal, double arc);

// The progressed chart with its Ascendant, Midheaven and cusps the natal ones moved on by the
// arc.
void moveAnglesByArc(const ChartRecord& natal, double arc, ChartRecord& progressed);

}  // namespace chart
