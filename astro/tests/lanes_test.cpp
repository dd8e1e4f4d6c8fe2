#include "astro/lanes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <span>

namespace astro {
namespace {

// Angles of every kind the engine feeds in: zero, tiny, around the quarter turns, large.
constexpr std::array<double, 9> values = {0.0, 1e-300, 0.3, -1.5707963267948966, 3.141592653589793,
                                          -2.5, 6.283185307179586, 40.75, -1234.5};

// Each value's result is the same however many are taken together and wherever it stands, and it
// is the sine, cosine, tangent or arc tangent to within the kernels' 3.5 units in the last place.
TEST(Lanes, EveryValueGivesItsOwnResultWhateverItsCompany) {
    std::array<double, values.size()> aloneSine{}, aloneCosine{}, aloneTangent{}, aloneArcTangent{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::span<const double> one(&values[i], 1);
        sinCosLanes(one, std::span(&aloneSine[i], 1), std::span(&aloneCosine[i], 1));
        tanLanes(one, std::span(&aloneTangent[i], 1));
        atanLanes(one, std::span(&aloneArcTangent[i], 1));
        const auto near = [](double x) { return 3.5 * 2.3e-16 * std::fmax(1, std::fabs(x)); };
        EXPECT_NEAR(aloneSine[i], std::sin(values[i]), near(1)) << values[i];
        EXPECT_NEAR(aloneCosine[i], std::cos(values[i]), near(1)) << values[i];
        EXPECT_NEAR(aloneTangent[i], std::tan(values[i]), near(std::tan(values[i]))) << values[i];
        EXPECT_NEAR(aloneArcTangent[i], std::atan(values[i]), near(1)) << values[i];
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
