#include "chart/genii.h"

#include "astro/angles.h"

#include <cmath>

namespace chart {

int geniusOf(double longitude) {
    if (!std::isfinite(longitude)) return 0;
    const int g = static_cast<int>(astro::normalize360(longitude) / geniusSpan);
    return g < geniusCount ? g : geniusCount - 1;
}

}  // namespace chart
