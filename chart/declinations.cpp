#include "chart/declinations.h"

#include "astro/transforms.h"

#include <cmath>

namespace chart {

std::vector<DeclinationPair> declinationPairs(const std::vector<double>& a,
                                              const std::vector<double>& b, bool symmetric,
                                              double orb) {
    std::vector<DeclinationPair> pairs;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = symmetric ? i + 1 : 0; j < b.size(); ++j) {
            const double parallel = std::fabs(a[i] - b[j]);
            const double contra = std::fabs(a[i] + b[j]);
            const int first = static_cast<int>(i), second = static_cast<int>(j);
            // Two points near the equator are both; the nearer reading counts.
            if (parallel <= orb && parallel <= contra)
                pairs.push_back({first, second, false, parallel});
            else if (contra <= orb)
                pairs.push_back({first, second, true, contra});
        }
    return pairs;
}

bool outOfBounds(double declination, double obliquity) {
    return std::fabs(declination) > obliquity;
}

double eclipticDeclination(double longitude, double obliquity) {
    double alpha = 0, delta = 0;
    astro::eclipticToEquatorial(longitude, 0, astro::Obliquity(obliquity), alpha, delta);
    return delta;
}

}  // namespace chart
