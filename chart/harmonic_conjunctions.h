// The count of conjunctions in harmonic charts: in the chart of harmonic H every longitude is
// multiplied by H, so that two points an H-th of the circle apart (or any multiple of it) fall
// together there. Counting for each harmonic the pairs that fall within an orb of each other
// shows which harmonics, and so which aspect families, the chart is built on.
#pragma once

#include <span>
#include <vector>

namespace chart {

// The angle between two longitudes in the chart of harmonic h, 0..180.
double harmonicSeparation(double a, double b, int harmonic);

// Two points by their places in the lists given.
struct PointPair {
    int first = 0, second = 0;
    bool operator==(const PointPair&) const = default;
};
// Entry h - 1: the pairs conjunct within `orb` degrees in the chart of harmonic h.
using HarmonicConjunctions = std::vector<std::vector<PointPair>>;

// For harmonics 1..highest, the pairs of the points, each point with every later one.
HarmonicConjunctions harmonicConjunctions(std::span<const double> points, int highest, double orb);

// The same for the pairs made of a point of one chart and a point of another (synastry).
HarmonicConjunctions harmonicConjunctions(std::span<const double> first,
                                          std::span<const double> second, int highest, double orb);

// The number of pairs of each harmonic.
std::vector<int> conjunctionCounts(const HarmonicConjunctions& conjunctions);

// The harmonics marked as the strongest: those whose count is among the three highest counts
// above zero (every harmonic that ties one of them), 1-based, in order.
std::vector<int> strongestHarmonics(const std::vector<int>& counts);

}  // namespace chart
