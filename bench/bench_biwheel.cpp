// One full redraw of the bi-wheel as the command loop does it in synastry: the drawing style from
// the settings, the ring, both charts' cusps and planets, the aspects between them, the grouping
// fans behind the wheel, the harmonic vectors of both charts and the two-chart table, into the
// framebuffer of a headless 640 x 480 screen. Each vector style is measured on its own.
#include <benchmark/benchmark.h>

#include "bench/wheel_screen.h"
#include "chart/chart_computation.h"
#include "chart/chart_record.h"
#include "chartdata/birth_record.h"
#include "chartdata/orb_table.h"
#include "chartdata/settings.h"
#include "graphics/glyph_fonts.h"
#include "graphics/graphics_layer.h"
#include "graphics/wheel.h"
#include "platform/backend.h"
#include "platform/graph.h"
#include "platform/platform.h"
#include "print/printer_state.h"
#include "shell/drawing_preset.h"
#include "testsupport/reference_birth.h"
#include "testsupport/reference_ephemeris.h"

namespace {

void biWheelRedraw(benchmark::State& state) {
    platform::Platform host(platform::makeHeadlessBackend("", "."));
    bench::openWheelScreen(host);
    chartdata::Settings& s = chartdata::settings();
    s.extendedFrame = true;
    s.harmonicVectors = true;
    s.vectorHarmonics = "1234567";
    s.vectorStyle = static_cast<int>(state.range(0));

    const auto rows = testsupport::readReferenceEphemeris();
    chart::ChartRecord chart1, chart2;
    chart::computeChart(testsupport::birthOf(rows.front()), chart::chartOptions(s), chart1);
    chart::computeChart(testsupport::birthOf(rows.back()), chart::chartOptions(s), chart2);
    const graphics::DrawingStyle style =
        shell::drawingStyle(chartdata::settings(), chartdata::orbTable(), print::printerState());
    for (auto _ : state) {
        graphics::drawChart(style, true, true, chart1, chart2, 1.0);
        benchmark::DoNotOptimize(host.graph().pixels().data());
    }
    platform::install(nullptr);
}
BENCHMARK(biWheelRedraw)->DenseRange(1, 6)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
