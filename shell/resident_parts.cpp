/*
 * Carries out the session's drawing, listing, export and printing operations, and keeps one
 * temporary status message on the screen. The functions take the chart slots and settings from the
 * Session passed in and hand the work to the graphics, chart and print modules. A chart must
 * already be computed in its slot before it is drawn or listed, since redraw itself renews no more
 * than the houses. sayUntilNextCommand and takeBackStatusWord share session.statusWord: the first
 * saves the screen before and after the message, the second uses both copies to undo it.
 */
#include "shell/resident_parts.h"

#include "chart/chart_computation.h"
#include "chart/coefficients.h"
#include "chart/listings.h"
#include "chartdata/settings.h"
#include "graphics/aspect_grid.h"
#include "graphics/glyph_fonts.h"
#include "graphics/graphics_layer.h"
#include "graphics/title_screen.h"
#include "graphics/wheel.h"
#include "harmonics/search_screens.h"
#include "platform/codepage.h"
#include "platform/graph.h"
#include "platform/platform.h"
#include "print/pager.h"
#include "print/printer_output.h"
#include "print/screen_dump.h"
#include "shell/chart_export.h"
#include "shell/chart_slots.h"
#include "shell/command_loop.h"
#include "shell/drawing_preset.h"
#include "shell/screen_keeper.h"
#include "ui/prompts.h"

#include <cstdint>
#include <string>
#include <vector>

namespace shell {

void sayUntilNextCommand(Session& session, std::string_view cp437Text) {
    StatusWord& word = session.statusWord;
    platform::Platform& host = platform::host();
    const bool graphics = host.graph().showing();
    // Said again over itself, the word still covers the screen from before the first time.
    const bool again = word.shown && word.graphics == graphics &&
                       (graphics ? host.graph().pixels() == word.pixelsAfter
                                 : host.console().cells() == word.cellsAfter);
    // If message B follows message A with nothing drawn between, the saved "before" screen stays
    // the one under A. Saving again here would make the later undo bring A back.
    if (!again) {
        word.graphics = graphics;
        word.cellsBefore = host.console().cells();
        word.pixelsBefore = graphics ? host.graph().pixels() : std::vector<std::uint8_t>{};
    }
    ui::showStatus(cp437Text);
    word.shown = true;
    // These copies must be taken after the message is written, because takeBackStatusWord compares
    // the live screen with them to learn whether anything has been drawn since.
    word.cellsAfter = host.console().cells();
    word.pixelsAfter = graphics ? host.graph().pixels() : std::vector<std::uint8_t>{};
}

void sayNotAvailable(Session& session) {
    sayUntilNextCommand(session, platform::cp437("Opción no disponible"));
}

void takeBackStatusWord(Session& session) {
    StatusWord& word = session.statusWord;
    if (!word.shown) return;
    // Cleared before the checks, so a message whose screen has changed meanwhile is forgotten, and
    // its old background is not put over newer output.
    word.shown = false;
    platform::Platform& host = platform::host();
    if (word.graphics) {
        platform::Graph& graph = host.graph();
        if (graph.showing() && graph.pixels() == word.pixelsAfter)
            putBackPixels(graph, word.pixelsBefore);
    } else if (!host.graph().showing() && host.console().cells() == word.cellsAfter) {
        host.console().cells() = word.cellsBefore;
        host.present();
    }
}

void redraw(Session& session) {
    ChartSlots& slots = session.charts;
    const chartdata::Settings& s = session.settings;
    // A house system chosen since the charts were computed takes effect here.
    chart::rehouseChart(slots.birth1, s.houseSystem, slots.chart1);
    // The second chart is rehoused only while it is marked valid; otherwise slot #2 is left
    // untouched.
    if (s.secondChartValid) chart::rehouseChart(slots.birth2, s.houseSystem, slots.chart2);
    // An extended command may draw its own picture here. The wheel is then skipped and
    // session.loop.chartPixels keeps its previous contents.
    if (session.extendedCommands().drawInPlaceOfWheel()) {
        session.loop.textScreen = false;
        return;
    }
    graphics::drawChart(drawingStyle(session), s.sideTable, s.synastry && s.secondChartValid,
                        slots.chart1, slots.chart2, s.harmonic);
    session.loop.textScreen = false;
    // Copied after drawing, so that it holds the finished chart.
    session.loop.chartPixels = platform::host().graph().pixels();
}

void computeChart(Session& session, int slot) {
    chart::computeChart(session.charts.birthOf(slot), chart::chartOptions(session.settings),
                        session.charts.chartOf(slot), ui::showStatus);
}

void drawEqualHouseChart(Session& session, const std::array<double, 12>& cusps) {
    ChartSlots& slots = session.charts;
    // Working on a copy keeps the cusps of slot #1 unchanged for later commands.
    slots.scratchChart = slots.chart1;
    // The record counts cusps from 1 and the array from 0: cusps[0] goes to cusp[1] and cusps[11]
    // to cusp[12].
    for (int i = 1; i <= 12; ++i) slots.scratchChart.cusp[i] = cusps[i - 1];
    drawLabelledChart(session, slots.scratchChart, "CASAS IGUALES");
}

void drawLabelledChart(const Session& session, const chart::ChartRecord& chart,
                       std::string_view label) {
    graphics::drawChartScreen(drawingStyle(session), session.settings.sideTable, true, chart, 1.0);
    // To the right of the key bar's widest label (18 cells), which would cover it at the left edge.
    constexpr int labelX = 18 * 8 + 20;
    platform::Graph& graph = graphics::kernel();
    graph.setColor(graphics::layer().slots.ink);
    // Written after the chart so that it lies on top, at x = 18 * 8 + 20 = 164.
    graph.outTextXY(labelX, 4, label);
}

void drawAspectGrid(Session& session) {
    const ChartSlots& slots = session.charts;
    const chartdata::Settings& s = session.settings;
    // Without synastry, chart #1 is passed on both sides, so the grid sets the chart against
    // itself.
    graphics::drawAspectGrid(drawingStyle(session).colours, s.synastry, slots.birth1, slots.chart1,
                             s.synastry ? slots.chart2 : slots.chart1, session.orbs, s.orbDivisor);
}

// Until the bi-wheel draws both charts, the return chart is drawn alone on the wheel; this is
// where the bi-wheel of slots #1 and #2 takes its place.
// The return chart (slot #2) outside, around the natal chart inside.
void drawReturnChart(Session& session) {
    const chartdata::Settings& s = session.settings;
    const ChartSlots& slots = session.charts;
    graphics::drawChart(drawingStyle(session), s.sideTable, true, slots.chart1, slots.chart2,
                        s.harmonic);
    session.loop.textScreen = false;
}

void chartDataListing(const Session& session, Destination destination) {
    const ChartSlots& slots = session.charts;
    chart::chartDataListing(slots.birth1, slots.chart1, destination);
}

void coefficientsAndMajorities(const Session& session, Destination destination) {
    const ChartSlots& slots = session.charts;
    // The coefficient table comes first because the majority table needs the totals it returns.
    const chart::CoefficientColumn totals =
        chart::coefficientTable(slots.birth1, slots.chart1, destination);
    chart::majorityTable(slots.birth1, slots.chart1, totals, destination);
    chart::ListingOutput out(destination);
    chart::coefficientLegend(out);
}

bool printerReady() { return print::printerReady(); }

void finishPrinting() { print::finishPrinting(); }

void printEmptyLines(int count) {
    // A count of zero or less writes nothing.
    for (int n = 0; n < count; ++n) platform::host().printer().write("\r\n");
}

void printScreen() { print::printScreen(); }

bool exportChart(const Session& session) {
    const ChartSlots& slots = session.charts;
    shell::exportChart(slots.birth1, slots.chart1, session.settings.exportCount);
    return true;
}

// The search overwrites slot #2 with the charts of its records.
void harmonicGroupingSearch(Session& session) {
    // The two lambdas let the search switch screens without knowing the Session. They hold it by
    // reference, so they must not outlive it.
    harmonics::harmonicGroupingSearch({session.charts.birth2, session.charts.chart2,
                                       drawingStyle(session), session.settings.sideTable,
                                       [&session] { textMode(session); },
                                       [&session] { graphicsMode(session); }, printScreen});
}

char showTitleScreen(const Session& session, bool wait) {
    return graphics::showTitleScreen(wait, drawingStyle(session).colours);
}

void loadGlyphFonts() { graphics::loadGlyphFonts(); }

void startPager(LinePool& pool) { print::startPager(pool.lines); }

}  // namespace shell
