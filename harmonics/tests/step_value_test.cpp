// The step value against values frozen from its first, plain form (one sine and cosine per body,
// the harmonics turned one after another, the sums in body order): any faster arrangement must
// give every bit of them back, since the search's tables and listings are built from them.
#include "harmonics/search.h"

#include <gtest/gtest.h>

#include <array>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace harmonics {
namespace {

// A fixed stream of bits (splitmix64), the same on every machine.
std::uint64_t nextBits(std::uint64_t& state) {
    std::uint64_t z = state += 0x9e3779b97f4a7c15u;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
}
double unitFraction(std::uint64_t& state) {
    return static_cast<double>(nextBits(state) >> 11) * 0x1p-53;
}

// The longitudes of a case: scattered over several turns either way, or, in every other case,
// gathered within a few degrees of the points of the harmonic, so that the value is as often
// above nothing as at it.
std::array<double, bodiesWithMoon.size()> caseLongitudes(int draw, int harmonic) {
    std::uint64_t state = 0x5eed0000u + static_cast<std::uint64_t>(draw) * 7919u +
                          static_cast<std::uint64_t>(harmonic);
    std::array<double, bodiesWithMoon.size()> longitudes{};
    const int points = std::clamp(harmonic, 1, maxSearchHarmonic);
    for (double& longitude : longitudes) {
        const double turns = std::floor(unitFraction(state) * 6) - 2;
        if (draw % 2 == 0) {
            longitude = unitFraction(state) * 360 + 360 * turns;
        } else {
            const double point = std::floor(unitFraction(state) * points) * 360 / points;
            longitude = point + (unitFraction(state) - 0.5) * 8 + 360 * turns;
        }
    }
    return longitudes;
}

constexpr std::array caseHarmonics{0, 1, 2, 3, 5, 6, 7, 12, 37, 1000, 1001};
constexpr std::array caseCounts{10, 9, 1, 0};
constexpr int caseDraws = 10;

std::string hexOf(double x) {
    std::array<char, 32> text{};
    const auto [end, error] = std::to_chars(text.begin(), text.end(), x, std::chars_format::hex);
    return {text.begin(), end};
}

// A case as a line of the frozen file: harmonic, count, draw, then the value, phase and first
// harmonic's strength in hexadecimal floating point.
std::string caseLine(int harmonic, int count, int draw) {
    const auto longitudes = caseLongitudes(draw, harmonic);
    const StepValue step = stepValue(longitudes.data(), count, harmonic);
    std::ostringstream line;
    line << harmonic << ' ' << count << ' ' << draw << ' ' << hexOf(step.value) << ' '
         << hexOf(step.phase) << ' ' << hexOf(step.strength1);
    return line.str();
}

TEST(StepValue, GivesTheFrozenValuesBitForBit) {
    std::ifstream file(ORRERY_SOURCE_DIR "/harmonics/tests/data/step_values.txt");
    ASSERT_TRUE(file) << "step_values.txt";
    std::string line;
    for (const int harmonic : caseHarmonics)
        for (const int count : caseCounts)
            for (int draw = 0; draw < caseDraws; ++draw) {
                do ASSERT_TRUE(std::getline(file, line)); while (line.starts_with('#'));
                EXPECT_EQ(caseLine(harmonic, count, draw), line);
            }
    EXPECT_FALSE(std::getline(file, line)) << line;
}

// A harmonic out of range is searched as the nearest one there is.
TEST(StepValue, TakesTheHarmonicWithinRange) {
    const auto longitudes = caseLongitudes(3, 7);
    const auto same = [&](int harmonic, int within) {
        const StepValue out = stepValue(longitudes.data(), 10, harmonic);
        const StepValue in = stepValue(longitudes.data(), 10, within);
        return out.value == in.value && out.phase == in.phase && out.strength1 == in.strength1;
    };
    EXPECT_TRUE(same(1001, 1000));
    EXPECT_TRUE(same(5000, 1000));
    EXPECT_TRUE(same(0, 1));
    EXPECT_TRUE(same(-3, 1));
}

}  // namespace
}  // namespace harmonics
