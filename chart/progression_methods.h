// The ways of moving a chart of prognosis on from the natal chart, as the user chooses them.
#pragma once

namespace chart {

// How the angles of a progressed chart are found: the natal angles moved on by the solar arc
// (the usual way) or by Naibod's arc, or the angles of the progressed moment itself, which run
// a whole turn of the Midheaven in about a year of progression.
enum class ProgressedAngles { solarArc, naibod, progressedMoment };
// The arc of a directed chart: the true solar arc, or Naibod's.
enum class DirectionArc { solarArc, naibod };

}  // namespace chart
