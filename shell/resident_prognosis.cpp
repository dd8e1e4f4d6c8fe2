// What the prognosis of the extended commands needs of the session: the orb table, the orb divisor
// and the computation options, and its two pictures on the graphics screen.
#include "shell/resident_interface.h"

#include "chart/aspects.h"
#include "chart/chart_computation.h"
#include "graphics/biwheel.h"
#include "graphics/graphics_layer.h"
#include "graphics/transit_graph.h"
#include "platform/graph.h"
#include "shell/command_loop.h"
#include "shell/drawing_preset.h"

#include <string>

namespace shell {

const chartdata::OrbTable& Resident::orbTable() const { return session_.orbs; }

double Resident::orbDivisor() const { return session_.settings.orbDivisor; }

chart::ChartOptions Resident::computationOptions() const {
    return chart::chartOptions(session_.settings);
}

// The chart around the natal chart, named at the top, clear of the key bar.
void Resident::drawAroundNatal(const chart::ChartRecord& chart, std::string_view cp437Label) {
    shell::graphicsMode(session_);
    const chartdata::Settings& s = session_.settings;
    graphics::drawBiWheel(drawingStyle(session_), s.sideTable, session_.charts.chart1, chart,
                          s.harmonic);
    constexpr int labelX = 18 * 8 + 20;
    platform::Graph& graph = graphics::kernel();
    graph.setColor(graphics::layer().slots.ink);
    graph.outTextXY(labelX, 4, std::string(cp437Label));
}

void Resident::drawTransitGraph(const extended::TransitGraphRequest& request) {
    shell::graphicsMode(session_);
    graphics::TransitGraph graph;
    graph.firstDay = request.firstDay;
    graph.lastDay = request.lastDay;
    const Clock clock = referenceClock(1);
    graph.greenwichDifferenceAt = [clock](double day) { return differenceAt(clock, day); };
    graph.harmonic = request.harmonic;
    graph.bodies = chart::transitingBodies(request.bodies);
    graph.natalPoints = request.natalPoints;
    for (int aspect = 2; aspect <= chart::aspectCount; ++aspect)
        if ((request.aspects >> aspect) & 1u) graph.aspects.push_back(aspect);
    graph.trueNode = session_.settings.trueNode;
    graph.zodiac = session_.charts.chartOf(1).zodiac;
    graphics::drawTransitGraph(drawingStyle(session_).colours, graph);
}

}  // namespace shell
