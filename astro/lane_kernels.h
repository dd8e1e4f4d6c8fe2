// The vector kernels behind lanes.h, one set per width of lanes: each takes `width` values from
// its input and writes `width` results.
#pragma once

#include <cstddef>

namespace astro {

inline constexpr std::size_t mostLanes = 4;

struct LaneKernels {
    std::size_t width;
    void (*sinCos)(const double* x, double* sine, double* cosine);
    void (*tan)(const double* x, double* y);
    void (*atan)(const double* x, double* y);
};

// The widest set this processor runs: four lanes of AVX2 with FMA, else the two of SSE2 that every
// x86-64 has, else (elsewhere) one lane of the C library.
LaneKernels widestLaneKernels();

// Four lanes; only on a processor with AVX2 and FMA (lane_kernels_avx2.cpp, built for them).
LaneKernels avx2LaneKernels();

}  // namespace astro
