// Moments for the engine's benchmarks, spread over 1900-2100 in golden-ratio steps: consecutive
// ones share neither a day nor an hour.
#pragma once

#include "astro/body_position.h"
#include "astro/houses.h"
#include "astro/sun_moon.h"
#include "astro/time.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstddef>

namespace bench {

constexpr std::size_t momentCount = 256;

inline const std::array<double, momentCount>& spreadMoments() {
    static const std::array<double, momentCount> moments = [] {
        std::array<double, momentCount> D{};
        const double first = astro::dayNumber(1900, 1, 1, 0, 0, 0);
        const double span = astro::dayNumber(2100, 1, 1, 0, 0, 0) - first;
        for (std::size_t i = 0; i < momentCount; ++i) {
            const double golden = static_cast<double>(i) * 0.6180339887;
            D[i] = first + span * (golden - std::floor(golden));
        }
        return D;
    }();
    return moments;
}

// What the engine computes for one chart at day number D: the obliquity, the Placidus cusps of
// Paris, and the positions at D and the day after (for the speeds).
inline void chartPositions(double D) {
    benchmark::DoNotOptimize(astro::meanObliquity(astro::theoryDays(D)));
    benchmark::DoNotOptimize(astro::cuspSetUp(astro::HouseSystem::placidus, astro::siderealTime(D), 48.85, 2.35));
    benchmark::DoNotOptimize(astro::precisePositions(D + 1));
    benchmark::DoNotOptimize(astro::precisePositions(D));
}

}  // namespace bench
