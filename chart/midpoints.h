// Midpoint figures: the dial on which a longitude is read modulo 360/n degrees (the 90-degree
// dial of harmonic 4), the midpoint trees of its points, and the midpoints of a harmonic chart.
#pragma once

#include <vector>

namespace chart {

// A point of a figure: the chart it belongs to (1 or 2), its body index, its longitude.
struct FigurePoint {
    int chart = 1;
    int body = 0;
    double longitude = 0;
};

// A branch of a tree: the pair (indices of the figure's points) whose midpoint falls on the
// focus, and how far from it on the dial, in degrees of the zodiac.
struct TreeBranch {
    int focus = 0;
    int first = 0, second = 0;
    double distance = 0;
};

// The place of a longitude on the dial of the given modulus (360, 90, 45, 22.5 ...), [0, modulus).
double dialPosition(double longitude, double modulus);

// How far a point stands on the dial from the axis of a midpoint: the midpoint and the point
// opposite it are one axis, so the nearer of the two counts. Degrees of the zodiac, [0, modulus/2].
double dialDistance(double midpoint, double point, double modulus);

// For each focus (an index of the figure's points), every pair of two other points whose
// midpoint axis lies within the orb of it on the dial; by focus in the order given, then nearest
// first.
std::vector<TreeBranch> midpointTrees(const std::vector<FigurePoint>& points,
                                      const std::vector<int>& foci, double modulus, double orb);

// The midpoint of two longitudes in the chart of harmonic n: n times the midpoint of the shorter
// arc, [0, 360).
double harmonicMidpoint(double a, double b, double harmonic);

// How far a point stands from a midpoint's axis in the chart of harmonic n, in that chart's
// degrees.
double harmonicDistance(double a, double b, double point, double harmonic);

}  // namespace chart
