// What the points and skies beyond the chart's own cost one at a time: precise Pluto from its
// series against the two-orbit Pluto, the true node against the mean one, Lilith, an ayanamsa and
// the true sky of the houses, and an asteroid and Chiron from their series.
#include <benchmark/benchmark.h>

#include "astro/asteroids.h"
#include "astro/ayanamsa.h"
#include "astro/body_position.h"
#include "astro/houses.h"
#include "astro/lunar_points.h"
#include "bench/spread_moments.h"

#include <cstddef>

namespace {

// The engine benchmarks' moments, one after the other.
double nextDay(std::size_t& i) { return bench::spreadMoments()[i++ % bench::momentCount]; }

void BM_PlutoPrecise(benchmark::State& state) {
    std::size_t next = 0;
    for (auto _ : state) benchmark::DoNotOptimize(astro::bodyPosition(false, 'p', nextDay(next)));
}
BENCHMARK(BM_PlutoPrecise);

void BM_Asteroid(benchmark::State& state) {
    const bool chiron = state.range(0) == 1;
    const astro::Asteroid body = chiron ? astro::Asteroid::chiron : astro::Asteroid::vesta;
    state.SetLabel(chiron ? "chiron" : "vesta");
    std::size_t next = 0;
    for (auto _ : state) benchmark::DoNotOptimize(astro::asteroidPosition(body, nextDay(next)));
}
BENCHMARK(BM_Asteroid)->DenseRange(0, 1);

void BM_PlutoTwoOrbits(benchmark::State& state) {
    std::size_t next = 0;
    for (auto _ : state) benchmark::DoNotOptimize(astro::bodyPosition(true, 'p', nextDay(next)));
}
BENCHMARK(BM_PlutoTwoOrbits);

void BM_Node(benchmark::State& state) {
    const bool trueNode = state.range(0) == 1;
    state.SetLabel(trueNode ? "true" : "mean");
    std::size_t next = 0;
    for (auto _ : state) benchmark::DoNotOptimize(astro::nodeLongitude(trueNode, nextDay(next)));
}
BENCHMARK(BM_Node)->DenseRange(0, 1);

void BM_Lilith(benchmark::State& state) {
    std::size_t next = 0;
    double longitude = 0, latitude = 0;
    for (auto _ : state) {
        astro::meanApogee(nextDay(next), 0, longitude, latitude);
        benchmark::DoNotOptimize(longitude);
        benchmark::DoNotOptimize(latitude);
    }
}
BENCHMARK(BM_Lilith);

void BM_Ayanamsa(benchmark::State& state) {
    std::size_t next = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(astro::ayanamsa(astro::commonAyanamsas[1], nextDay(next)));
}
BENCHMARK(BM_Ayanamsa);

void BM_TrueHouseSky(benchmark::State& state) {
    std::size_t next = 0;
    for (auto _ : state) benchmark::DoNotOptimize(astro::trueHouseSky(nextDay(next)));
}
BENCHMARK(BM_TrueHouseSky);

}  // namespace

BENCHMARK_MAIN();
