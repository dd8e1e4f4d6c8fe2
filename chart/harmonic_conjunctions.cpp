#include "chart/harmonic_conjunctions.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace chart {

namespace {

// Every pair the test accepts, for harmonics 1..highest.
template <typename Pairs>
HarmonicConjunctions conjunctions(int highest, double orb, Pairs forEachPair) {
    HarmonicConjunctions found(static_cast<std::size_t>(std::max(highest, 0)));
    for (int h = 1; h <= highest; ++h)
        forEachPair([&](int i, double a, int j, double b) {
            if (harmonicSeparation(a, b, h) <= orb) found[static_cast<std::size_t>(h - 1)].push_back({i, j});
        });
    return found;
}

}  // namespace

double harmonicSeparation(double a, double b, int harmonic) {
    return std::fabs(std::remainder(harmonic * (a - b), 360.0));
}

HarmonicConjunctions harmonicConjunctions(std::span<const double> points, int highest, double orb) {
    return conjunctions(highest, orb, [&](auto test) {
        for (std::size_t i = 0; i < points.size(); ++i)
            for (std::size_t j = i + 1; j < points.size(); ++j)
                test(static_cast<int>(i), points[i], static_cast<int>(j), points[j]);
    });
}

HarmonicConjunctions harmonicConjunctions(std::span<const double> first,
                                          std::span<const double> second, int highest, double orb) {
    return conjunctions(highest, orb, [&](auto test) {
        for (std::size_t i = 0; i < first.size(); ++i)
            for (std::size_t j = 0; j < second.size(); ++j)
                test(static_cast<int>(i), first[i], static_cast<int>(j), second[j]);
    });
}

std::vector<int> conjunctionCounts(const HarmonicConjunctions& conjunctions) {
    std::vector<int> counts;
    for (const auto& pairs : conjunctions) counts.push_back(static_cast<int>(pairs.size()));
    return counts;
}

std::vector<int> strongestHarmonics(const std::vector<int>& counts) {
    std::vector<int> distinct;
    for (const int c : counts)
        if (c > 0 && std::find(distinct.begin(), distinct.end(), c) == distinct.end())
            distinct.push_back(c);
    std::sort(distinct.begin(), distinct.end(), std::greater<>());
    if (distinct.size() > 3) distinct.resize(3);
    std::vector<int> marked;
    for (std::size_t h = 0; h < counts.size(); ++h)
        if (std::find(distinct.begin(), distinct.end(), counts[h]) != distinct.end())
            marked.push_back(static_cast<int>(h) + 1);
    return marked;
}

}  // namespace chart
