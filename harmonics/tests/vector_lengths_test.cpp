#include "harmonics/vector_lengths.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace harmonics {
namespace {

// Pairs of every size the sums of a search take and beyond (a part near the other, far below
// it, zero, tiny, huge, not finite, of either sign), each length against hypot's own to the bit.
TEST(VectorLengths, GiveHypotsLengthsBitForBit) {
    std::vector<double> x, y;
    std::uint64_t state = 0x1e9e7;
    const auto unit = [&state] {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<double>(state >> 11) * 0x1p-53 * 2 - 1;
    };
    for (int k = 0; k < 60000; ++k) {
        const double a = unit() * 10, b = unit();
        const double scaled[] = {b * 10, a * (1 + b * 1e-9), b * 1e-6, b * 0x1p-52, b * 0x1p-56};
        x.push_back(a);
        y.push_back(scaled[k % 5]);
        x.push_back(std::ldexp(a, k % 1100 - 550));
        y.push_back(std::ldexp(b, (k * 7) % 1100 - 550));
    }
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double edges[][2] = {{0, 0},      {-0.0, 3},   {2, 0},         {1e-310, 1},
                               {1e-310, 0}, {0x1p-511, 1}, {1e300, 1e300}, {0x1p511, 1},
                               {inf, nan},  {nan, 2},    {-inf, 1},      {-3, -4}};
    for (const auto& edge : edges) {
        x.push_back(edge[0]);
        y.push_back(edge[1]);
    }
    std::vector<double> lengths(x.size());
    vectorLengths(x, y, lengths);
    int differing = 0;
    for (std::size_t n = 0; n < x.size(); ++n) {
        const double expected = std::hypot(x[n], y[n]);
        const bool same = std::bit_cast<std::uint64_t>(lengths[n]) ==
                              std::bit_cast<std::uint64_t>(expected) ||
                          (std::isnan(lengths[n]) && std::isnan(expected));
        if (!same && ++differing <= 5)
            ADD_FAILURE() << std::hexfloat << x[n] << ' ' << y[n] << ": " << lengths[n]
                          << " against " << expected;
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace harmonics
