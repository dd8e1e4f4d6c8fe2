#include "astro/lanes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <span>

#include "astro/lane_kernels.h"

namespace astro {
namespace {

// Angles of every kind the engine feeds in: zero, tiny, around the quarter turns, large.
constexpr std::array<double, 9> values = {0.0, 1e-300, 0.3, -1.5707963267948966, 3.141592653589793,
                                          -2.5, 6.283185307179586, 40.75, -1234.5};

// Within the kernels' 3.5 units in the last place.
double near(double x) { return 3.5 * 2.3e-16 * std::fmax(1, std::fabs(x)); }

// Every kernel set this processor runs (not only the one the engine takes) gives the sine, cosine,
// tangent and arc tangent of every lane, whatever the other lanes hold.
TEST(Lanes, EveryKernelSetGivesEachLaneItsOwnResult) {
    const RunnableLaneKernels runnable = runnableLaneKernels();
    for (std::size_t k = 0; k < runnable.count; ++k) {
        const LaneKernels& kernels = runnable.set[k];
        for (std::size_t first = 0; first + kernels.width <= values.size(); ++first) {
            std::array<double, mostLanes> sine{}, cosine{}, tangent{}, arcTangent{};
            kernels.sinCos(&values[first], sine.data(), cosine.data());
            kernels.tan(&values[first], tangent.data());
            kernels.atan(&values[first], arcTangent.data());
            for (std::size_t i = 0; i < kernels.width; ++i) {
                const double x = values[first + i];
                EXPECT_NEAR(sine[i], std::sin(x), near(1)) << kernels.width << " lanes, " << x;
                EXPECT_NEAR(cosine[i], std::cos(x), near(1)) << kernels.width << " lanes, " << x;
                EXPECT_NEAR(tangent[i], std::tan(x), near(std::tan(x))) << kernels.width << " lanes, " << x;
                EXPECT_NEAR(arcTangent[i], std::atan(x), near(1)) << kernels.width << " lanes, " << x;
            }
        }
    }
}

// Each value's result is the same however many are taken together and wherever it stands: one
// planet alone and seven together agree to the bit.
TEST(Lanes, AValueGivesOneResultWhateverItsCompany) {
    std::array<double, values.size()> aloneSine{}, aloneCosine{}, aloneTangent{}, aloneArcTangent{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::span<const double> one(&values[i], 1);
        sinCosLanes(one, std::span(&aloneSine[i], 1), std::span(&aloneCosine[i], 1));
        tanLanes(one, std::span(&aloneTangent[i], 1));
        atanLanes(one, std::span(&aloneArcTangent[i], 1));
    }
    for (std::size_t first = 0; first < values.size(); ++first) {
        for (std::size_t n = 1; first + n <= values.size(); ++n) {
            const std::span<const double> x = std::span(values).subspan(first, n);
            std::array<double, values.size()> sine{}, cosine{}, tangent{}, arcTangent{};
            sinCosLanes(x, std::span(sine).first(n), std::span(cosine).first(n));
            tanLanes(x, std::span(tangent).first(n));
            atanLanes(x, std::span(arcTangent).first(n));
            for (std::size_t i = 0; i < n; ++i) {
                EXPECT_EQ(sine[i], aloneSine[first + i]) << first << " " << n;
                EXPECT_EQ(cosine[i], aloneCosine[first + i]) << first << " " << n;
                EXPECT_EQ(tangent[i], aloneTangent[first + i]) << first << " " << n;
                EXPECT_EQ(arcTangent[i], aloneArcTangent[first + i]) << first << " " << n;
            }
        }
    }
}

}  // namespace
}  // namespace astro
