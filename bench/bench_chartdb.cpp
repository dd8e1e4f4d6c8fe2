// The chart database editor on a full table of 3 700 records: loading a chart file, sorting the
// list alphabetically and by date, and writing the saved file. Target: each under 50 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "chartdata/chart_file.h"
#include "chartdb/operations.h"
#include "chartdb/program.h"
#include "chartdb/save_dialog.h"
#include "platform/backend.h"
#include "platform/platform.h"

namespace {

constexpr int recordCount = 3700;

// A chart file of 3 700 entries with names and dates in scrambled order.
const std::string chartFile = [] {
    std::string bytes;
    for (int n = 0; n < recordCount; ++n) {
        // The unsigned product wraps instead of overflowing, and the remainder stays below 100003.
        // For n = 1 it is 56132, which gives "Persona 56132", born on 21 September 1882 at 20:32.
        const int scrambled = n * 2654435761u % 100003;
        chartdata::BirthRecord r;
        r.name = "Persona " + std::to_string(scrambled);
        r.place = "Madrid";
        r.year = static_cast<std::int16_t>(1850 + scrambled % 170);
        r.month = static_cast<std::int16_t>(1 + scrambled % 12);
        // Days stop at 28, so the date exists whatever the month.
        r.day = static_cast<std::int16_t>(1 + scrambled % 28);
        r.hour = static_cast<std::int16_t>(scrambled % 24);
        r.minute = static_cast<std::int16_t>(scrambled % 60);
        r.latitude = 40.4;
        r.longitude = -3.7;
        bytes += chartdata::formatChartLine(r, r, ":P:V:cliente " + std::to_string(n)) + "\r\n";
    }
    return bytes;
}();

// A headless platform in a directory of its own, where the comment file goes.
class Bench {
public:
    // The process id keeps two runs at the same time apart. The directory must exist before it can
    // become the current one, which is where relative file names then lead.
    Bench() : directory_(std::filesystem::temp_directory_path() / ("bench_chartdb_" + std::to_string(getpid()))) {
        std::filesystem::create_directories(directory_);
        std::filesystem::current_path(directory_);
        platform_ = std::make_unique<platform::Platform>(platform::makeHeadlessBackend("", directory_.string()));
        platform::install(platform_.get());
    }
    ~Bench() {
        // The installed pointer is cleared before the platform it points to is destroyed, and the
        // directory goes last, when the platform no longer exists.
        platform::install(nullptr);
        platform_.reset();
        std::filesystem::remove_all(directory_);
    }

private:
    std::filesystem::path directory_;
    std::unique_ptr<platform::Platform> platform_;
};

void loadTable(benchmark::State& state) {
    const Bench bench;
    for (auto _ : state) {
        // A new session for each pass makes every load start from an empty table; building and
        // destroying it is part of the measured time.
        chartdb::Session session;
        chartdb::loadChartFile(session.table, chartFile);
        benchmark::DoNotOptimize(session.table.count());
    }
}
BENCHMARK(loadTable)->Unit(benchmark::kMillisecond);

void sortTable(benchmark::State& state) {
    const Bench bench;
    chartdb::Session session;
    chartdb::loadChartFile(session.table, chartFile);
    // Argument 0 sorts alphabetically and 1 by date, which is what the label byDate shows in the
    // report.
    const char mode = state.range(0) == 0 ? 'S' : 'F';
    for (auto _ : state) {
        // Without this reset, every pass after the first would sort a list that is already sorted.
        // Its cost is included in the result.
        session.table.readingOrder();
        chartdb::sortIndex(session.table, mode, [](std::int32_t) {});
        benchmark::DoNotOptimize(session.table.index().data());
    }
}
BENCHMARK(sortTable)->Arg(0)->Arg(1)->ArgName("byDate")->Unit(benchmark::kMillisecond);

void saveTable(benchmark::State& state) {
    const Bench bench;
    chartdb::Session session;
    chartdb::loadChartFile(session.table, chartFile);
    for (auto _ : state) {
        // Formatting the lines and replacing the file are timed together; the relative name puts
        // the file in the directory that Bench made current.
        const std::string bytes = chartdb::savedLines(session.table);
        benchmark::DoNotOptimize(chartdb::replaceFile("SALIDA.DAT", bytes).ok());
    }
}
BENCHMARK(saveTable)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
