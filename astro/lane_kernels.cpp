/*
 * Puts SLEEF's two-lane SSE2 functions, or the C library's scalar ones off x86-64, behind one
 * pointer signature, and lists the sets this processor can run.
 */
#include "astro/lane_kernels.h"

#include <cmath>

#if defined(__x86_64__)
#include <emmintrin.h>
#include <sleef.h>
#endif

namespace astro {

namespace {

#if defined(__x86_64__)

void sinCosSse2(const double* x, double* sine, double* cosine) {
    // Unaligned loads and stores, since callers pass pointers into spans at any offset.
    const Sleef___m128d_2 r = Sleef_sincosd2_u35sse2(_mm_loadu_pd(x));
    _mm_storeu_pd(sine, r.x);
    _mm_storeu_pd(cosine, r.y);
}
void tanSse2(const double* x, double* y) { _mm_storeu_pd(y, Sleef_tand2_u35sse2(_mm_loadu_pd(x))); }
void atanSse2(const double* x, double* y) { _mm_storeu_pd(y, Sleef_atand2_u35sse2(_mm_loadu_pd(x))); }

#else

void sinCosOne(const double* x, double* sine, double* cosine) {
    *sine = std::sin(*x);
    *cosine = std::cos(*x);
}
void tanOne(const double* x, double* y) { *y = std::tan(*x); }
void atanOne(const double* x, double* y) { *y = std::atan(*x); }

#endif

}  // namespace

RunnableLaneKernels runnableLaneKernels() {
#if defined(__x86_64__)
    RunnableLaneKernels runnable{{LaneKernels{2, sinCosSse2, tanSse2, atanSse2}}, 1};
    // Asked at run time, because the four-lane set would fault on a processor without these
    // instructions; appended last, so that widest() returns it.
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
        runnable.set[runnable.count++] = avx2LaneKernels();
    return runnable;
#else
    return {{LaneKernels{1, sinCosOne, tanOne, atanOne}}, 1};
#endif
}

}  // namespace astro
