/*
 * Does the computing and drawing behind the prognosis commands: transit lists, progressed and
 * directed charts, the two-ring picture and the transit graph. Requests carry bodies and aspects
 * as bit sets, which are unpacked here and combined with the session's natal chart, orb table and
 * settings. prognosisChart stores its chart in session.prognosis and drawPrognosisChart reads it
 * from there, so the computing has to come before the drawing. The transit functions leave the
 * session unchanged.
 */
#include "shell/prognosis_parts.h"

#include "astro/angles.h"
#include "chart/aspects.h"
#include "chart/chart_computation.h"
#include "chart/progressions.h"
#include "chartdata/orb_table.h"
#include "chartdata/settings.h"
#include "graphics/biwheel.h"
#include "graphics/graphics_layer.h"
#include "graphics/transit_graph.h"
#include "platform/codepage.h"
#include "platform/graph.h"
#include "shell/chart_slots.h"
#include "shell/drawing_preset.h"
#include "shell/resident_parts.h"

#include <algorithm>
#include <string_view>

namespace shell {

namespace {

// Used both as the last body that can move and as the last natal point kept without a birth time,
// so it relies on the bodies being numbered before the angles and derived points.
constexpr int lastMovingBody = chart::pluto;

bool inSet(std::uint16_t set, int bit) { return (set >> bit) & 1u; }

// Bit n stands for body n: a set of 5 (binary 101) gives bodies 0 and 2. Bits above the last
// moving body are ignored.
std::vector<int> movingBodies(std::uint16_t set) {
    std::vector<int> bodies;
    for (int body = 0; body <= lastMovingBody; ++body)
        if (inSet(set, body)) bodies.push_back(body);
    return bodies;
}

// The orbs of one moving body: its orb of the orb table for each aspect asked, under the
// program's orb divisor.
std::vector<chart::TransitAspect> aspectsOf(const Session& session, int body,
                                            std::uint16_t aspects) {
    const chartdata::OrbTable& orbs = session.orbs;
    const double divisor = session.settings.orbDivisor;
    std::vector<chart::TransitAspect> chosen;
    // Aspects count from 1, so bit 0 is never read. A factor of 0 or less switches the aspect off
    // and also keeps the division below from dividing by zero. A point orb of 10 with factor 2 and
    // divisor 1 gives 5 before capping.
    for (int k = 1; k <= chart::aspectCount; ++k)
        if (inSet(aspects, k) && orbs.aspectFactor[k] > 0)
            chosen.push_back({k, chart::aspects[k].angle,
                              chart::cappedOrb(orbs.pointOrb[body] / orbs.aspectFactor[k] / divisor)});
    return chosen;
}

}  // namespace

// Lists the natal points that can receive aspects, in ascending point number. Three entries of a
// copy of the longitudes are filled in first, so the natal record itself stays as it was.
std::vector<chart::NatalPoint> aspectingPoints(const chart::ChartRecord& natal,
                                               std::uint16_t aspecting) {
    chart::PointTable lon = natal.longitude;
    const bool houses = !natal.timeUncertain;
    // First cusp plus Moon minus Sun, brought back into the circle: 100 + 20 - 200 is -80, which
    // becomes 280.
    lon[chart::fortune] = astro::normalize360(natal.cusp[1] + lon[chart::moon] - lon[chart::sun]);
    lon[chart::infortunio] = astro::normalize360(natal.cusp[1] + lon[chart::mars] - lon[chart::saturn]);
    lon[chart::antivertexPoint] = natal.antivertex;
    std::vector<chart::NatalPoint> points;
    for (int point = 0; point < chart::pointCount; ++point) {
        if (!inSet(aspecting, point)) continue;
        // Without a birth time the angles and the points made from them mean nothing.
        if (!houses && point > lastMovingBody) continue;
        points.push_back({point, lon[point]});
    }
    return points;
}

// Searches once for each moving body, because the orbs depend on the body, then merges the results
// into one list ordered by exact moment.
std::vector<extended::TransitLine> findTransits(const Session& session,
                                               const extended::TransitRequest& request) {
    chart::TransitQuery query;
    query.natalPoints = aspectingPoints(session.charts.chart1, session.orbs.aspectingSet);
    query.firstDay = request.firstDay;
    query.lastDay = request.lastDay;
    query.trueNode = session.settings.trueNode;
    std::vector<chart::TransitEvent> events;
    for (const int body : movingBodies(request.bodies)) {
        query.bodies = {body};
        query.aspects = aspectsOf(session, body, request.aspects);
        // No aspect is left for this body, either because none was asked or because their factors
        // are switched off.
        if (query.aspects.empty()) continue;
        const std::vector<chart::TransitEvent> found = chart::findTransits(query);
        events.insert(events.end(), found.begin(), found.end());
    }
    // The stable sort keeps events of the same moment in body order, so the list comes out the
    // same on every run.
    std::stable_sort(events.begin(), events.end(),
                     [](const auto& a, const auto& b) { return a.exact < b.exact; });
    std::vector<extended::TransitLine> lines;
    // The two flags tell whether entering and leaving moments exist; where a flag is false, the 0
    // in its place is a filler and not a day.
    for (const chart::TransitEvent& e : events)
        lines.push_back({e.exact, e.enters.has_value(), e.leaves.has_value(), e.enters.value_or(0),
                         e.leaves.value_or(0), e.body, e.aspectKind, e.natalPoint, e.retrograde});
    return lines;
}

// Computes the progressed chart for either kind, since the solar arc that directs the natal chart
// is measured from it. The chosen chart replaces the one in the session, and the caller gets
// copies of its positions along with the arc.
extended::PrognosisPositions prognosisChart(Session& session, extended::PrognosisChart kind,
                                            double targetDay) {
    const ChartSlots& slots = session.charts;
    PrognosisState& state = session.prognosis;
    chart::ChartRecord progressed;
    chart::progressedChart(slots.birth1, chart::chartOptions(session.settings), targetDay,
                           progressed);
    const double arc = chart::solarArc(slots.chart1, progressed);
    state.kind = kind;
    state.chart = kind == extended::PrognosisChart::progressed
                      ? progressed
                      : chart::directedChart(slots.chart1, arc);
    extended::PrognosisPositions positions;
    const chart::ChartRecord& c = state.chart;
    // The end of the range is exclusive, so the + 1 takes the midheaven in as the last entry.
    positions.longitude.assign(c.longitude.begin(), c.longitude.begin() + chart::midheaven + 1);
    positions.speed.assign(c.speed.begin(), c.speed.begin() + chart::midheaven + 1);
    // Cusps are stored from index 1; leaving out entry 0 puts the first house at index 0 of the
    // answer.
    positions.cusp.assign(c.cusp.begin() + 1, c.cusp.end());
    positions.natal.assign(slots.chart1.longitude.begin(),
                           slots.chart1.longitude.begin() + chart::midheaven + 1);
    positions.dayNumber = c.dayNumber;
    positions.solarArc = arc;
    return positions;
}

// The chart of prognosis around the natal chart, named at the top.
void drawPrognosisChart(const Session& session) {
    const PrognosisState& state = session.prognosis;
    const chartdata::Settings& s = session.settings;
    // The chart of prognosis comes from the session as prognosisChart last left it; nothing is
    // recomputed here.
    graphics::drawBiWheel(drawingStyle(session), s.sideTable, session.charts.chart1, state.chart,
                          s.harmonic);
    constexpr int labelX = 18 * 8 + 20;  // clear of the key bar
    platform::Graph& graph = graphics::kernel();
    graph.setColor(graphics::layer().slots.ink);
    graph.outTextXY(labelX, 4,
                    state.kind == extended::PrognosisChart::progressed ? "PROGRESIONES"
                                                                      : "DIRECCIONES");
}

// Fills a graph description from the request and the session and hands it on with the wheel's
// colours. It takes no aspects or orbs, only a harmonic.
void drawTransitGraph(const Session& session, const extended::TransitGraphRequest& request) {
    const ChartSlots& slots = session.charts;
    graphics::TransitGraph graph;
    graph.firstDay = request.firstDay;
    graph.lastDay = request.lastDay;
    graph.greenwichDifference = slots.birth1.greenwichDifference;
    graph.harmonic = request.harmonic;
    graph.bodies = movingBodies(request.bodies);
    // The same selection as in findTransits, so graph and list cover the same natal points.
    graph.natalPoints = aspectingPoints(slots.chart1, session.orbs.aspectingSet);
    graph.trueNode = session.settings.trueNode;
    graphics::drawTransitGraph(drawingStyle(session).colours, graph);
}

}  // namespace shell
