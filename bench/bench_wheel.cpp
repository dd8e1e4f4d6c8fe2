// One full redraw of the natal wheel, as the command loop does after every command: the ring with
// its filled signs, the cusps, the planets, the aspect lines, the side table and the key bar, into
// the framebuffer of a headless 640 x 480 screen.
#include <benchmark/benchmark.h>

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

#include <filesystem>
#include <memory>

namespace {

// The shipped glyph fonts, beside this source in the repository.
std::string fontDirectory() {
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "files").string() + "/";
}

chartdata::BirthRecord referenceBirth() {
    chartdata::BirthRecord birth;
    birth.name = "Referencia";
    birth.year = 1806, birth.month = 6, birth.day = 3;
    birth.hour = 4, birth.minute = 2, birth.second = 1;
    birth.greenwichDifference = -2;
    birth.latitude = 3.55;
    birth.longitude = 74.09;
    return birth;
}

void natalWheelRedraw(benchmark::State& state) {
    platform::Platform host(platform::makeHeadlessBackend("", "."));
    host.graph().setAdapter(platform::Adapter::vga);
    platform::install(&host);
    chartdata::loadSettingsDefaults();
    graphics::initGraphics("", 4);  // a page printer: the 480-line mode
    chartdata::settings().fontDir = fontDirectory();
    graphics::loadGlyphFonts();
    graphics::chooseColourScheme();
    graphics::enterGraphics();
    chartdata::orbTable() = chartdata::defaultOrbTable();
    const chartdata::BirthRecord birth = referenceBirth();
    chart::ChartRecord chart, second;
    chart::computeChart(birth, chart);
    for (auto _ : state) {
        graphics::drawChart(true, false, false, chart, second, birth, birth, 1.0);
        benchmark::DoNotOptimize(host.graph().pixels().data());
    }
    platform::install(nullptr);
}
BENCHMARK(natalWheelRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
