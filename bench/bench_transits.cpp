// The transit search of ten years: every body to every point of a natal chart in every aspect,
// on 1, 2, 4 and all the machine's cores.
#include "astro/time.h"
#include "chart/aspects.h"
#include "chart/chart_computation.h"
#include "chart/transits.h"
#include "chartdata/settings.h"
#include "testsupport/reference_birth.h"

#include <benchmark/benchmark.h>

namespace {

void tenYearsOfTransits(benchmark::State& state) {
    chart::ChartRecord natal;
    chart::computeChart(testsupport::firstReferenceBirth(), chart::chartOptions(chartdata::Settings{}), natal);
    chart::TransitQuery query;
    for (int body = 0; body <= 10; ++body) query.bodies.push_back(body);
    for (int point = 0; point < chart::pointCount; ++point) query.natalPoints.push_back({point, natal.longitude[point]});
    // Aspect numbers start at 1 and run up to aspectCount itself, so entry 0 of the table is
    // passed over.
    for (int k = 1; k <= chart::aspectCount; ++k) query.aspects.push_back({k, chart::aspects[k].angle, 1});
    query.firstDay = astro::dayNumber(2020, 1, 1, 0, 0, 0);
    // Ten years of 365.25 days: from midnight on 1 January 2020 the range ends at noon on 31
    // December 2029.
    query.lastDay = query.firstDay + 3652.5;
    std::size_t events = 0;
    for (auto _ : state) {
        const std::vector<chart::TransitEvent> found = chart::findTransits(query, static_cast<int>(state.range(0)));
        events = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["events"] = static_cast<double>(events);
}
// Wall-clock time is used because the default CPU time counts the main thread alone and would miss
// work done on other threads. Each argument arrives as state.range(0), the worker count.
BENCHMARK(tenYearsOfTransits)
    ->Arg(1)->Arg(2)->Arg(4)->Arg(chart::machineWorkers())
    ->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
