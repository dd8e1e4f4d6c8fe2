#include "astro/lanes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "astro/lane_kernels.h"

namespace astro {

namespace {

// The kernels of the widest lanes this processor has.
const LaneKernels& kernels() {
    static const LaneKernels chosen = runnableLaneKernels().widest();
    return chosen;
}

// The values in groups of the kernels' width, straight from and to the spans; the last group,
// if short, through a copy filled up with zeros.
template <typename Kernel>
void inGroups(std::span<const double> x, std::span<double> y, std::span<double> z,
              std::size_t width, Kernel kernel) {
    std::size_t first = 0;
    for (; first + width <= x.size(); first += width)
        kernel(&x[first], &y[first], z.empty() ? nullptr : &z[first]);
    const std::size_t n = x.size() - first;
    if (n == 0) return;
    // A fixed count of element copies, which stay copies of single values.
    std::array<double, mostLanes> in, out, outToo;
    for (std::size_t i = 0; i < mostLanes; ++i) in[i] = i < n ? x[first + i] : 0;
    kernel(in.data(), out.data(), outToo.data());
    for (std::size_t i = 0; i < mostLanes; ++i) {
        if (i >= n) break;
        y[first + i] = out[i];
        if (!z.empty()) z[first + i] = outToo[i];
    }
}

}  // namespace

void sinCosLanes(std::span<const double> x, std::span<double> sine, std::span<double> cosine) {
    const LaneKernels& k = kernels();
    inGroups(x, sine, cosine, k.width, k.sinCos);
}

void tanLanes(std::span<const double> x, std::span<double> y) {
    const LaneKernels& k = kernels();
    inGroups(x, y, {}, k.width, [&k](const double* in, double* out, double*) { k.tan(in, out); });
}

void atanLanes(std::span<const double> x, std::span<double> y) {
    const LaneKernels& k = kernels();
    inGroups(x, y, {}, k.width, [&k](const double* in, double* out, double*) { k.atan(in, out); });
}

}  // namespace astro
