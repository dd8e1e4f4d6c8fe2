// The vector kernels behind lanes.h, one set per width of lanes: each takes `width` values from
// its input and writes `width` results.
#pragma once

#include <array>
#include <cstddef>

namespace astro {

inline constexpr std::size_t mostLanes = 4;

struct LaneKernels {
    std::size_t width;
    void (*sinCos)(const double* x, double* sine, double* cosine);
    void (*tan)(const double* x, double* y);
    void (*atan)(const double* x, double* y);
};

// Every set this processor runs, the widest last: the two lanes of SSE2 that every x86-64 has and,
// with AVX2 and FMA, four lanes of them; elsewhere one lane of the C library.
struct RunnableLaneKernels {
    std::array<LaneKernels, 2> set;
    std::size_t count;
    const LaneKernels& widest() const { return set[count - 1]; }
};
RunnableLaneKernels runnableLaneKernels();

// Four lanes; only on a processor with AVX2 and FMA (lane_kernels_avx2.cpp, built for them).
LaneKernels avx2LaneKernels();

}  // namespace astro
