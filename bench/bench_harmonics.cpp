// The harmonic grouping search without its screen: a century at one day in harmonic 6 with the
// Moon, once with the engine's positions of a moment computed together and once body by body,
// and the ratio of the two, on one worker; then the search on 1, 2, 4 and all the machine's
// cores.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "astro/body_position.h"
#include "harmonics/search.h"

namespace {

harmonics::SearchParameters century() {
    harmonics::SearchParameters parameters;
    parameters.startYear = 1900;
    parameters.years = 100;
    parameters.harmonic = 6;
    parameters.interval = 1;
    parameters.moon = true;
    return parameters;
}

void positionsBodyByBody(double moment, std::string_view bodies, bool heliocentric,
                         double* longitudes) {
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const astro::BodyPosition p =
            astro::bodyPosition(false, static_cast<unsigned char>(bodies[i]), moment);
        longitudes[i] = heliocentric ? p.helioLongitude : p.longitude;
    }
}

void search(benchmark::State& state, harmonics::PositionSource positions, int workers) {
    harmonics::ResultTable table;
    std::int64_t moments = 0;
    for (auto _ : state) {
        harmonics::runSearch(century(), table, {}, [&moments](const harmonics::SearchStep&) {
            ++moments;
        }, positions, workers);
        benchmark::DoNotOptimize(table);
    }
    state.counters["moments"] =
        benchmark::Counter(static_cast<double>(moments), benchmark::Counter::kAvgIterations);
    state.counters["per_moment"] = benchmark::Counter(
        static_cast<double>(moments), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_HarmonicSearch(benchmark::State& state) { search(state, harmonics::precisePositionsOf, 1); }
BENCHMARK(BM_HarmonicSearch)->Unit(benchmark::kMillisecond);

void BM_HarmonicSearchBodyByBody(benchmark::State& state) { search(state, positionsBodyByBody, 1); }
BENCHMARK(BM_HarmonicSearchBodyByBody)->Unit(benchmark::kMillisecond);

void BM_HarmonicSearchOnCores(benchmark::State& state) {
    search(state, harmonics::precisePositionsOf, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_HarmonicSearchOnCores)
    ->Arg(1)->Arg(2)->Arg(4)->Arg(chart::machineWorkers())
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// The console's report, keeping each benchmark's time for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto together = reporter.seconds.find("BM_HarmonicSearch");
    const auto apart = reporter.seconds.find("BM_HarmonicSearchBodyByBody");
    if (together != reporter.seconds.end() && apart != reporter.seconds.end() &&
        together->second > 0)
        std::printf("body by body / together: %.2f\n", apart->second / together->second);
    return 0;
}
