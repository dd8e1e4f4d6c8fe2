/*
 * Measures how near points lie to midpoint axes on a dial, where longitudes are read modulo a
 * given angle. The tree search and the harmonic distance both rest on one axis distance, which
 * folds the gap to the midpoint and to its opposite.
 */
#include "chart/midpoints.h"

#include "astro/angles.h"
#include "chart/point_codes.h"

#include <algorithm>
#include <cmath>

namespace chart {

namespace {

// |x| folded into [0, modulus/2] on a circle of that modulus.
double foldedDistance(double x, double modulus) {
    const double d = astro::reduceToPeriod(x, modulus);
    return std::min(d, modulus - d);
}

}  // namespace

double dialPosition(double longitude, double modulus) {
    return astro::reduceToPeriod(longitude, modulus);
}

double dialDistance(double midpoint, double point, double modulus) {
    // The opposite end matters when 180 is no multiple of the modulus: at modulus 360, midpoint 10
    // and point 185 give 175 and 5, so 5 counts.
    return std::min(foldedDistance(point - midpoint, modulus),
                    foldedDistance(point - midpoint - 180, modulus));
}

std::vector<TreeBranch> midpointTrees(const std::vector<FigurePoint>& points,
                                      const std::vector<int>& foci, double modulus, double orb) {
    std::vector<TreeBranch> branches;
    const int n = static_cast<int>(points.size());
    for (const int focus : foci) {
        const auto treeStart = branches.size();
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j) {
                if (i == focus || j == focus) continue;
                const double m = midpoint(points[i].longitude, points[j].longitude);
                const double d = dialDistance(m, points[focus].longitude, modulus);
                if (d <= orb) branches.push_back({focus, i, j, d});
            }
        // Sorts only the branches added for this focus, keeping the foci in the caller's order;
        // equal distances stay in pair order.
        std::stable_sort(branches.begin() + static_cast<long>(treeStart), branches.end(),
                         [](const TreeBranch& a, const TreeBranch& b) { return a.distance < b.distance; });
    }
    return branches;
}

double harmonicMidpoint(double a, double b, double harmonic) {
    return astro::normalize360(harmonic * midpoint(a, b));
}

double harmonicDistance(double a, double b, double point, double harmonic) {
    // Harmonic 4 uses a 90-degree dial; 2 degrees there become 8.
    return harmonic * dialDistance(midpoint(a, b), point, 360 / harmonic);
}

}  // namespace chart
