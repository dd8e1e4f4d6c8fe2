// The prognosis of chart #1 as the commands compute it: the transit search over its points, the
// progressed and directed charts, and the natal points the transit graph draws.
#pragma once

#include "chart/chart_record.h"
#include "chart/progression_methods.h"
#include "chart/transits.h"
#include "extended/resident_interface.h"

#include <cstdint>
#include <vector>

namespace extended {

// Moments are day numbers in Universal Time; bodies and points are body indices.
// A transit search over the points of chart #1 in the aspecting set and its extra points: the
// bodies that move (bit b for body b: 0..10, and the extra points at their indices), the aspects
// (bit k for aspect k, 1..11) with the orb table's orbs of the moving body, and the period.
struct TransitRequest {
    chart::TransitBodySet bodies = 0;
    std::uint16_t aspects = 0;
    double firstDay = 0, lastDay = 0;
};

// One exact transit: the moment, the moments it enters and leaves its orb (none when the
// search did not reach them), and whether the body moves backwards then.
struct TransitLine {
    double exact = 0;
    bool entersKnown = false, leavesKnown = false;
    double enters = 0, leaves = 0;
    int body = 0, aspect = 0, natalPoint = 0;
    bool retrograde = false;
};

// The charts of prognosis for a date: the secondary progression (a day for a year) and the
// solar-arc direction of chart #1.
enum class PrognosisChart { progressed, directed };

// How its angles (progressed) or all its points (directed) are moved.
struct PrognosisMethod {
    chart::ProgressedAngles angles = chart::ProgressedAngles::solarArc;
    chart::DirectionArc direction = chart::DirectionArc::solarArc;
};

// The positions of such a chart: points 0..12 (node .. Midheaven), their daily motions, the
// cusps 1..12, the natal points 0..12 beside them, the moment whose sky they show, the solar
// arc of that moment and the arc of Naibod for the date.
struct PrognosisPositions {
    std::vector<double> longitude, speed, cusp, natal;
    double dayNumber = 0;
    double solarArc = 0;
    double naibodArc = 0;
};

// The aspects the orb table gives an orb (bit k for aspect k).
std::uint16_t orbTableAspects(const chartdata::OrbTable& orbs);

// The exact transits of the request, in the order of time.
std::vector<TransitLine> findTransits(const TransitRequest& request);
// The progressed or directed chart for the moment targetDay, kept for its drawing: the angles of
// a progressed chart, and the arc of a directed one, as the method says.
PrognosisPositions prognosisChart(PrognosisChart kind, double targetDay, PrognosisMethod method = {});
// The last chart of prognosis drawn around the natal chart, named at the top.
void drawPrognosisChart();

}  // namespace extended
