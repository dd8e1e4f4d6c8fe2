// The engine beside Swiss Ephemeris, in one run: the positions of a chart (the bodies with their
// speeds, the mean node and the Placidus cusps) and the positions of one step of the harmonic
// search (the bodies alone), over the same moments of 1900-2100, and the ratios.
#include <benchmark/benchmark.h>

#include "bench/ratio_reporter.h"

#include <array>
#include <cmath>
#include <cstddef>

#include <swephexp.h>

#include "astro/body_position.h"
#include "astro/houses.h"
#include "astro/sun_moon.h"
#include "astro/time.h"
#include "bench/spread_moments.h"

namespace {

using bench::momentCount;
const std::array<double, momentCount>& moments = bench::spreadMoments();

constexpr std::array<int, 10> sweBodies = {SE_SUN,     SE_MOON,   SE_MERCURY, SE_VENUS,   SE_MARS,
                                           SE_JUPITER, SE_SATURN, SE_URANUS,  SE_NEPTUNE, SE_PLUTO};

void BM_ChartOrrery(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        const double D = moments[i++ % momentCount];
        bench::chartPositions(D);
    }
}
BENCHMARK(BM_ChartOrrery);

void BM_ChartSwissEphemeris(benchmark::State& state) {
    std::size_t i = 0;
    // swe_calc_ut fills six doubles: longitude, latitude, distance and their three speeds. Each
    // call overwrites the one before, so only the node's values remain at the end of a pass.
    std::array<double, 6> x{};
    // swe_houses writes the twelve Placidus cusps to indexes 1 to 12 and leaves index 0 unused,
    // hence thirteen places.
    std::array<double, 13> cusps{};
    std::array<double, 10> angles{};
    char error[AS_MAXCH];
    for (auto _ : state) {
        // The moments are the engine's day numbers, and the added constant turns them into the
        // Julian days the library expects.
        const double jd = moments[i++ % momentCount] + astro::julianDayOfDayNumberZero;
        for (const int body : sweBodies) swe_calc_ut(jd, body, SEFLG_SWIEPH | SEFLG_SPEED, x.data(), error);
        swe_calc_ut(jd, SE_MEAN_NODE, SEFLG_SWIEPH | SEFLG_SPEED, x.data(), error);
        swe_houses(jd, 48.85, 2.35, 'P', cusps.data(), angles.data());
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(cusps);
    }
}
BENCHMARK(BM_ChartSwissEphemeris);

void BM_SearchStepOrrery(benchmark::State& state) {
    // This goes forward one day per pass from the first moment, unlike the chart benchmarks, which
    // cycle through the spread moments.
    double D = moments[0];
    for (auto _ : state) {
        benchmark::DoNotOptimize(astro::precisePositions(D));
        D += 1;
    }
}
BENCHMARK(BM_SearchStepOrrery);

void BM_SearchStepSwissEphemeris(benchmark::State& state) {
    double jd = moments[0] + astro::julianDayOfDayNumberZero;
    std::array<double, 6> x{};
    char error[AS_MAXCH];
    for (auto _ : state) {
        // SEFLG_SPEED is left out here, since a search step is measured on positions alone.
        for (const int body : sweBodies) swe_calc_ut(jd, body, SEFLG_SWIEPH, x.data(), error);
        benchmark::DoNotOptimize(x);
        jd += 1;
    }
}
BENCHMARK(BM_SearchStepSwissEphemeris);

}  // namespace

int main(int argc, char** argv) {
    // The library has to know where its data files are before the first calculation.
    swe_set_ephe_path(const_cast<char*>(SWE_EPHEMERIS_PATH));
    // The benchmark names given here must match the registered ones. The status is kept so that
    // swe_close can release the library's files and memory before main returns.
    const int status = bench::runWithRatios(
        argc, argv,
        {{"per chart, Swiss Ephemeris / orrery", "BM_ChartSwissEphemeris", "BM_ChartOrrery"},
         {"per search step, Swiss Ephemeris / orrery", "BM_SearchStepSwissEphemeris", "BM_SearchStepOrrery"}});
    swe_close();
    return status;
}
