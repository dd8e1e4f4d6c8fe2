// The harmonic grouping search without its screen: a century at one day in harmonic 6 with the
// Moon, once with the engine's positions of a moment computed together and once body by body,
// and the ratio of the two, on one worker; the step values of that century alone, from
// positions computed beforehand; then the search on 1, 2, 4 and all the machine's cores.
#include <benchmark/benchmark.h>

#include "bench/ratio_reporter.h"

#include "astro/body_position.h"
#include "harmonics/search.h"

#include <vector>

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

// Takes the same arguments as precisePositionsOf, so that runSearch can use either. The caller's
// array needs room for one longitude per letter, and they are written in the order of the letters.
void positionsBodyByBody(double moment, std::string_view bodies, bool heliocentric,
                         double* longitudes) {
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        // The false asks for the precise mode, so that the comparison is not between two
        // accuracies.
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

// The search's own arithmetic: the step value of every moment of the century.
void BM_StepValue(benchmark::State& state) {
    const harmonics::SearchParameters parameters = century();
    const std::string_view bodies = harmonics::bodiesOf(parameters.moon);
    const int count = static_cast<int>(bodies.size());
    const double start = harmonics::startMoment(parameters.startYear);
    const double end = start + parameters.years * harmonics::searchYear;
    std::vector<double> longitudes;
    for (double t = start; t <= end; t += parameters.interval) {
        longitudes.resize(longitudes.size() + bodies.size());
        harmonics::precisePositionsOf(t, bodies, false, &*(longitudes.end() - count));
    }
    const std::size_t moments = longitudes.size() / bodies.size();
    for (auto _ : state)
        for (std::size_t i = 0; i < moments; ++i)
            benchmark::DoNotOptimize(harmonics::stepValue(&longitudes[i * bodies.size()], count,
                                                          parameters.harmonic));
    state.counters["per_moment"] =
        benchmark::Counter(static_cast<double>(moments),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StepValue)->Unit(benchmark::kMillisecond);

void BM_HarmonicSearchOnCores(benchmark::State& state) {
    search(state, harmonics::precisePositionsOf, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_HarmonicSearchOnCores)
    ->Arg(1)->Arg(2)->Arg(4)->Arg(chart::machineWorkers())
    ->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv,
                                {{"body by body / together", "BM_HarmonicSearchBodyByBody", "BM_HarmonicSearch"}});
}
