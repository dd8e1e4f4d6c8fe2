// Built with AVX2 and FMA enabled; called only where the processor has them.
#include "astro/lane_kernels.h"

#if defined(__x86_64__)

#include <immintrin.h>
#include <sleef.h>

namespace astro {

namespace {

void sinCosAvx2(const double* x, double* sine, double* cosine) {
    const Sleef___m256d_2 r = Sleef_sincosd4_u35avx2(_mm256_loadu_pd(x));
    _mm256_storeu_pd(sine, r.x);
    _mm256_storeu_pd(cosine, r.y);
}
void tanAvx2(const double* x, double* y) { _mm256_storeu_pd(y, Sleef_tand4_u35avx2(_mm256_loadu_pd(x))); }
void atanAvx2(const double* x, double* y) { _mm256_storeu_pd(y, Sleef_atand4_u35avx2(_mm256_loadu_pd(x))); }

}  // namespace

LaneKernels avx2LaneKernels() { return {4, sinCosAvx2, tanAvx2, atanAvx2}; }

}  // namespace astro

#endif
