// What the points and skies beyond the chart's own cost one at a time: precise Pluto from its
// series against the two-orbit Pluto, the true node against the mean one, Lilith, an ayanamsa and
// the true sky of the houses.
#include <benchmark/benchmark.h>

#include "astro/ayanamsa.h"
#include "astro/body_position.h"
#include "astro/houses.h"
#include "astro/lunar_points.h"
#include "astro/sun_moon.h"

namespace {

// Moments spread over 1800-2200, a few days apart from one call to the next.
double nextDay(double& D) {
    D += 7.3;
    if (D > 109000) D = -36000;
    return D;
}

void BM_PlutoPrecise(benchmark::State& state) {
    double D = -36000;
    for (auto _ : state) benchmark::DoNotOptimize(astro::bodyPosition(false, 'p', nextDay(D)));
}
BENCHMARK(BM_PlutoPrecise);

void BM_PlutoTwoOrbits(benchmark::State& state) {
    double D = -36000;
    for (auto _ : state) benchmark::DoNotOptimize(astro::bodyPosition(true, 'p', nextDay(D)));
}
BENCHMARK(BM_PlutoTwoOrbits);

void BM_Node(benchmark::State& state) {
    const bool trueNode = state.range(0) == 1;
    state.SetLabel(trueNode ? "true" : "mean");
    double D = -36000;
    for (auto _ : state) benchmark::DoNotOptimize(astro::nodeLongitude(trueNode, nextDay(D)));
}
BENCHMARK(BM_Node)->DenseRange(0, 1);

void BM_Lilith(benchmark::State& state) {
    double D = -36000, longitude = 0, latitude = 0;
    for (auto _ : state) {
        astro::meanApogee(nextDay(D), 0, longitude, latitude);
        benchmark::DoNotOptimize(longitude);
        benchmark::DoNotOptimize(latitude);
    }
}
BENCHMARK(BM_Lilith);

void BM_Ayanamsa(benchmark::State& state) {
    double D = -36000;
    for (auto _ : state)
        benchmark::DoNotOptimize(astro::ayanamsa(astro::commonAyanamsas[1], nextDay(D)));
}
BENCHMARK(BM_Ayanamsa);

void BM_TrueHouseSky(benchmark::State& state) {
    double D = -36000;
    for (auto _ : state) benchmark::DoNotOptimize(astro::trueHouseSky(nextDay(D)));
}
BENCHMARK(BM_TrueHouseSky);

}  // namespace

BENCHMARK_MAIN();
