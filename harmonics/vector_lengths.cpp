#include "harmonics/vector_lengths.h"

#include <cmath>

namespace harmonics {

namespace {

// A part the correction takes without scaling.
bool unscaled(double part) { return part >= 0x1p-511 && part <= 0x1p+511; }

// hypot's length of a vector whose parts, big >= small, are both unscaled. Both forms of the
// correction are computed and one is taken, so that the lengths are found side by side, without
// branches that could go either way.
double correctedLength(double big, double small) {
    const double h = std::sqrt(big * big + small * small);
    const bool nearSmall = h <= 2 * small;
    const double delta = h - (nearSmall ? small : big);
    const double t1 = nearSmall ? big * (2 * delta - big) : 2 * delta * (big - 2 * small);
    const double t2 = nearSmall ? (delta - 2 * (big - small)) * delta
                                : (4 * delta - small) * small + delta * delta;
    const double corrected = h - (t1 + t2) / (2 * h);
    return small <= big * 0x1p-54 ? big + small : corrected;
}

}  // namespace

void vectorLengths(std::span<const double> x, std::span<const double> y,
                   std::span<double> lengths) {
    const std::size_t count = lengths.size();
    for (std::size_t n = 0; n < count; ++n) {
        const double a = std::fabs(x[n]), b = std::fabs(y[n]);
        lengths[n] = correctedLength(a < b ? b : a, a < b ? a : b);
    }
    for (std::size_t n = 0; n < count; ++n)
        if (!unscaled(std::fabs(x[n])) || !unscaled(std::fabs(y[n])))
            lengths[n] = std::hypot(x[n], y[n]);
}

}  // namespace harmonics
