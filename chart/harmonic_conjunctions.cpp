#include "chart/harmonic_conjunctions.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace chart {

double harmonicSeparation(double a, double b, int harmonic) {
    return std::fabs(std::remainder(harmonic * (a - b), 360.0));
}

std::vector<int> harmonicConjunctionCounts(std::span<const double> points, int highest, double orb) {
    std::vector<int> counts(static_cast<std::size_t>(std::max(highest, 0)), 0);
    for (int h = 1; h <= highest; ++h)
        for (std::size_t i = 0; i < points.size(); ++i)
            for (std::size_t j = i + 1; j < points.size(); ++j)
                if (harmonicSeparation(points[i], points[j], h) <= orb)
                    ++counts[static_cast<std::size_t>(h - 1)];
    return counts;
}

std::vector<int> harmonicConjunctionCounts(std::span<const double> first,
                                           std::span<const double> second, int highest, double orb) {
    std::vector<int> counts(static_cast<std::size_t>(std::max(highest, 0)), 0);
    for (int h = 1; h <= highest; ++h)
        for (const double a : first)
            for (const double b : second)
                if (harmonicSeparation(a, b, h) <= orb) ++counts[static_cast<std::size_t>(h - 1)];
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
