// Each output path of the screen dump on the natal wheel of a 640 x 480 screen, the printer
// writing to /dev/null and the picture files to a scratch directory.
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
#include "platform/platform.h"
#include "print/colour_sets.h"
#include "print/pcx_file.h"
#include "print/printer_config.h"
#include "print/printer_state.h"
#include "print/screen_dump.h"
#include "shell/drawing_preset.h"
#include "testsupport/reference_birth.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// One printer case. The name becomes the benchmark's name in main, and dumpToPrinter copies the
// other fields into the printer state and the settings before timing starts.
struct Path {
    const char* name;
    std::uint8_t family, colourMode;
    bool rotate;
};

constexpr Path paths[] = {
    {"ninePinTurned", print::family::ibmGraphics, print::colour::monochrome, true},
    {"ninePinUpright", print::family::ibmGraphics, print::colour::monochrome, false},
    {"ninePinUprightColour", print::family::ibmGraphics, print::colour::colourPrinting, false},
    {"twentyFourPin", print::family::epson24, print::colour::monochrome, false},
    {"twentyFourPinColour", print::family::ibm24, print::colour::colourPrinting, false},
    {"pageHalf", print::family::pagePrinter, print::colour::monochrome, false},
    {"pageTurned", print::family::pagePrinter, print::colour::monochrome, true},
    {"pageGrey", print::family::pagePrinter, print::colour::greyDither, true},
    {"deskJetColour", print::family::pagePrinter, print::colour::colourPrinting, false},
};

// The shipped colour sets, the first one chosen.
void chooseShippedColourSet() {
    std::ifstream in(ORRERY_SOURCE_DIR "/data/files/orr500c.usc");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    print::ColourSetState& sets = print::colourSetState();
    // The number 1 goes with the set copied from the front of the list, so the two must change
    // together. The file has to yield at least one set, because front() is undefined on an empty
    // list.
    sets.chosenNumber = 1;
    sets.chosen = print::colourSetsOf(lines).front();
}

// Both dump benchmarks call this before their timed loop, so computing and drawing the wheel are
// not part of the measured time.
void showChartScreen(platform::Platform& host) {
    bench::openWheelScreen(host);
    const chartdata::BirthRecord birth = testsupport::firstReferenceBirth();
    chart::ChartRecord chart;
    chart::computeChart(birth, chart::chartOptions(chartdata::settings()), chart);
    const graphics::DrawingStyle style =
        shell::drawingStyle(chartdata::settings(), chartdata::orbTable(), print::printerState());
    graphics::drawChart(style, true, false, chart, chart, 1.0);
    host.printer().setDestination("/dev/null");
}

void dumpToPrinter(benchmark::State& state, const Path& path) {
    platform::Platform host(platform::makeHeadlessBackend("", "."));
    showChartScreen(host);
    chooseShippedColourSet();
    // This refers to state that outlives the run, so what one case sets is still there for the
    // next. Each case therefore sets every field in which the table's rows differ, and takes the
    // control strings from the family it has just stored.
    print::PrinterState& printer = print::printerState();
    printer.printerFamily = path.family;
    printer.colourMode = path.colourMode;
    printer.control = print::controlStringsOf(path.family);
    printer.hpParams = {0, 100, 225, 90, 3, 1500, 10};
    chartdata::settings().rotatePrint = path.rotate;
    for (auto _ : state) {
        // Each pass queues one key, and the loop after the dump reads away whatever is left.
        // Without that, a path that asks nothing would leave one more key behind on each pass.
        host.keyboard().pushKey('1');  // the upper half of the sheet, when asked
        print::printScreen();
        while (host.keyboard().keyPressed()) host.keyboard().readKey();
    }
    // The host is a local object, so it is uninstalled before it goes out of scope.
    platform::install(nullptr);
}

void dumpToPcxFile(benchmark::State& state) {
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "orrery_bench_dump";
    std::filesystem::create_directories(scratch);
    // The dump gets a bare file name, so the working directory moves to the scratch one and the
    // old one is kept for the return.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(scratch);
    {
        platform::Platform host(platform::makeHeadlessBackend("", "."));
        showChartScreen(host);
        for (auto _ : state) {
            host.keyboard().pushKey('s');
            benchmark::DoNotOptimize(print::dumpToPcx("dump001.pcx"));
        }
        platform::install(nullptr);
    }
    // Going back comes first, so that the directory about to be removed is no longer the current
    // one.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(scratch);
}

}  // namespace

int main(int argc, char** argv) {
    // Each row of the table becomes a benchmark of its own, with the row handed to dumpToPrinter
    // as its second argument.
    for (const Path& path : paths)
        benchmark::RegisterBenchmark(path.name, dumpToPrinter, path)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("pcxFile", dumpToPcxFile)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
