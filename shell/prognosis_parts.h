// The prognosis of chart #1 as the extended commands ask for it: the transit search over its
// points, the progressed and directed charts, their drawing, and the transit graph.
#pragma once

#include "chart/chart_record.h"
#include "chart/transits.h"
#include "extended/resident_interface.h"
#include "shell/session.h"

#include <vector>

namespace shell {

// The natal points of a chart that take part in aspects: the computed points with Fortune,
// "Infortunio" and the Antivertex, as the wheel derives them.
std::vector<chart::NatalPoint> aspectingPoints(const chart::ChartRecord& natal, std::uint16_t aspecting);

std::vector<extended::TransitLine> findTransits(const Session& session,
                                               const extended::TransitRequest& request);
// The progressed or directed chart for the moment targetDay, kept in the session for its drawing.
extended::PrognosisPositions prognosisChart(Session& session, extended::PrognosisChart kind,
                                            double targetDay);
void drawPrognosisChart(const Session& session);
void drawTransitGraph(const Session& session, const extended::TransitGraphRequest& request);

}  // namespace shell
