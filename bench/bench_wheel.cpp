// One full redraw of the natal wheel, as the command loop does after every command: the drawing
// style taken from the settings, then the ring with its filled signs, the cusps, the planets, the
// aspect lines, the side table and the key bar, into the framebuffer of a headless 640 x 480
// screen.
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

#include <memory>

namespace {

void natalWheelRedraw(benchmark::State& state) {
    platform::Platform host(platform::makeHeadlessBackend("", "."));
    bench::openWheelScreen(host);
    const chartdata::BirthRecord birth = testsupport::firstReferenceBirth();
    chart::ChartRecord chart;
    chart::computeChart(birth, chart::chartOptions(chartdata::settings()), chart);
    const graphics::DrawingStyle style =
        shell::drawingStyle(chartdata::settings(), chartdata::orbTable(), print::printerState());
    for (auto _ : state) {
        graphics::drawChart(style, true, false, chart, chart, 1.0);
        benchmark::DoNotOptimize(host.graph().pixels().data());
    }
    platform::install(nullptr);
}
BENCHMARK(natalWheelRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
