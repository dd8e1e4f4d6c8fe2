// The astronomical engine's cost: one chart's worth of positions, one step of the harmonic search,
// and every body letter in both accuracy modes.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstddef>

#include "astro/body_position.h"
#include "astro/houses.h"
#include "astro/sun_moon.h"
#include "astro/time.h"
#include "bench/spread_moments.h"

namespace {

using bench::momentCount;
// Times the astronomical engine at three sizes: a whole chart, one day's step of precise positions
// and a single body. The chart and body runs cycle through one shared set of moments, so their
// figures average over many dates instead of resting on one.
const std::array<double, momentCount>& moments = bench::spreadMoments();

void BM_ChartPositions(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        const double D = moments[i++ % momentCount];
        bench::chartPositions(D);
    }
}
BENCHMARK(BM_ChartPositions);

void BM_SearchSteps(benchmark::State& state) {
    double D = moments[0];
    for (auto _ : state) {
        benchmark::DoNotOptimize(astro::precisePositions(D));
        // Moving on a day makes each pass compute a new moment; D is not reset, so longer runs
        // reach later dates.
        D += 1;
    }
}
BENCHMARK(BM_SearchSteps);

void BM_Body(benchmark::State& state, bool fast, unsigned char letter) {
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(astro::bodyPosition(fast, letter, moments[i++ % momentCount]));
}

// Pasting the name gives each letter two entries, such as precise_node and fast_node, so the modes
// can be compared.
#define BODY_BENCHMARKS(letter, name)                          \
    BENCHMARK_CAPTURE(BM_Body, precise_##name, false, letter); \
    BENCHMARK_CAPTURE(BM_Body, fast_##name, true, letter)

BODY_BENCHMARKS('N', node);
BODY_BENCHMARKS('e', sun);
BODY_BENCHMARKS('l', moon);
BODY_BENCHMARKS('h', mercury);
BODY_BENCHMARKS('v', venus);
BODY_BENCHMARKS('m', mars);
BODY_BENCHMARKS('j', jupiter);
BODY_BENCHMARKS('s', saturn);
BODY_BENCHMARKS('u', uranus);
BODY_BENCHMARKS('n', neptune);
BODY_BENCHMARKS('p', pluto);

}  // namespace

BENCHMARK_MAIN();
