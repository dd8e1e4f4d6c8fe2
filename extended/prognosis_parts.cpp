/*
 * Finds the transits to the points of chart #1 and builds its progressed or directed chart for a
 * day, with records, orbs and options read from the resident interface. The transit search runs
 * once for each moving body, because orbs depend on the body, and the results are then merged by
 * time. prognosisChart leaves the chart and its kind in the module state, where drawPrognosisChart
 * reads them, so a drawing needs an earlier computation.
 */
#include "extended/prognosis_parts.h"

#include "astro/angles.h"
#include "chart/aspects.h"
#include "chart/chart_computation.h"
#include "chart/progressions.h"
#include "extended/birth_fields.h"
#include "extended/module.h"

#include <algorithm>

namespace extended {

namespace {

bool inSet(std::uint16_t set, int bit) { return (set >> bit) & 1u; }

// The conjunction orb of the orb table of a moving body: an extra point has its own.
double movingOrb(const chartdata::OrbTable& orbs, int body) {
    return body < chart::pointCount ? orbs.pointOrb[body]
                                    : orbs.extraOrb[static_cast<std::size_t>(body - chart::extraPointIndex(0))];
}

// The orbs of one moving body: its orb of the orb table for each aspect asked, under the
// program's orb divisor.
std::vector<chart::TransitAspect> aspectsOf(const chartdata::OrbTable& orbs, double divisor,
                                            int body, std::uint16_t aspects) {
    std::vector<chart::TransitAspect> chosen;
    // A factor of 0 leaves the aspect out and so never becomes a divisor. An orb of 8 with factor
    // 2 and divisor 2 gives 8 / 2 / 2 = 2, which then passes through cappedOrb.
    for (int k = 1; k <= chart::aspectCount; ++k)
        if (inSet(aspects, k) && orbs.aspectFactor[k] > 0)
            chosen.push_back(
                {k, chart::aspects[k].angle,
                 chart::cappedOrb(movingOrb(orbs, body) / orbs.aspectFactor[k] / divisor)});
    return chosen;
}

}  // namespace

std::uint16_t orbTableAspects(const chartdata::OrbTable& orbs) {
    std::uint16_t aspects = 0;
    // The test matches the one in aspectsOf, so a request made from this set loses no aspect
    // there. Factors above 0 for aspects 1 and 3 alone give 2 + 8 = 10.
    for (int k = 1; k <= chart::aspectCount; ++k)
        if (orbs.aspectFactor[k] > 0) aspects |= std::uint16_t(1u << k);
    return aspects;
}

std::vector<TransitLine> findTransits(const TransitRequest& request) {
    const ResidentInterface& r = resident();
    const chartdata::OrbTable& orbs = r.orbTable();
    chart::TransitQuery query;
    query.natalPoints = chart::aspectingPoints(r.chartRecord(1), orbs.aspectingSet);
    const std::vector<chart::NatalPoint> extras = chart::extraNatalPoints(r.chartRecord(1));
    query.natalPoints.insert(query.natalPoints.end(), extras.begin(), extras.end());
    query.firstDay = request.firstDay;
    query.lastDay = request.lastDay;
    query.trueNode = r.computationOptions().trueNode;
    query.zodiac = r.chartRecord(1).zodiac;
    std::vector<chart::TransitEvent> events;
    for (const int body : chart::transitingBodies(request.bodies)) {
        query.bodies = {body};
        query.aspects = aspectsOf(orbs, r.orbDivisor(), body, request.aspects);
        // Whether the list is empty depends on the request and the factors, not on the body, so a
        // request without a usable aspect ends with no events at all.
        if (query.aspects.empty()) continue;
        const std::vector<chart::TransitEvent> found = chart::findTransits(query);
        events.insert(events.end(), found.begin(), found.end());
    }
    // Events were gathered body by body; a stable sort keeps that order among those exact at the
    // same moment.
    std::stable_sort(events.begin(), events.end(),
                     [](const auto& a, const auto& b) { return a.exact < b.exact; });
    std::vector<TransitLine> lines;
    // An unknown moment is written as 0, so the Known flags must be read before enters and leaves.
    for (const chart::TransitEvent& e : events)
        lines.push_back({e.exact, e.enters.has_value(), e.leaves.has_value(), e.enters.value_or(0),
                         e.leaves.value_or(0), e.body, e.aspectKind, e.natalPoint, e.retrograde});
    return lines;
}

PrognosisPositions prognosisChart(PrognosisChart kind, double targetDay, PrognosisMethod method) {
    const ResidentInterface& r = resident();
    const chart::ChartRecord& natal = r.chartRecord(1);
    chart::ChartRecord progressed;
    // Needed for a directed chart too, since the solar arc is taken between the natal and the
    // progressed chart.
    chart::progressedChart(recordOf(r.birthFields(1)), r.computationOptions(), targetDay,
                           progressed);
    const double arc = chart::solarArc(natal, progressed);
    const double naibod = chart::naibodArc(natal.dayNumber, targetDay);
    ModuleState& state = module();
    state.prognosisKind = kind;
    if (kind == PrognosisChart::directed) {
        state.prognosisChart = chart::directedChart(
            natal, method.direction == chart::DirectionArc::naibod ? naibod : arc);
    } else {
        state.prognosisChart = progressed;
        if (method.angles != chart::ProgressedAngles::progressedMoment)
            chart::moveAnglesByArc(natal, method.angles == chart::ProgressedAngles::naibod ? naibod : arc,
                                   state.prognosisChart);
    }
    PrognosisPositions positions;
    const chart::ChartRecord& c = state.prognosisChart;
    positions.longitude.assign(c.longitude.begin(), c.longitude.begin() + chart::midheaven + 1);
    positions.speed.assign(c.speed.begin(), c.speed.begin() + chart::midheaven + 1);
    // Element 0 of the record's cusps is skipped, so positions.cusp[0] holds cusp 1, while the
    // point vectors keep the record's own indices.
    positions.cusp.assign(c.cusp.begin() + 1, c.cusp.end());
    positions.natal.assign(natal.longitude.begin(), natal.longitude.begin() + chart::midheaven + 1);
    positions.dayNumber = c.dayNumber;
    positions.solarArc = arc;
    positions.naibodArc = naibod;
    return positions;
}

void drawPrognosisChart() {
    const ModuleState& state = module();
    resident().drawAroundNatal(state.prognosisChart, state.prognosisKind == PrognosisChart::progressed
                                                         ? "PROGRESIONES"
                                                         : "DIRECCIONES");
}

}  // namespace extended
