// The cusp is a function of the sidereal time alone at a place; the search walks out from the
// given moment in steps short enough that no cusp turns half a circle within one, keeps the steps
// across which the distance to the target changes sign without a jump, and halves the nearest.
#include "chart/cusp_adjustment.h"

#include "astro/angles.h"
#include "chart/chart_computation.h"
#include "astro/time.h"

#include <cmath>

namespace chart {

namespace {

// Ten minutes: the Ascendant of the highest latitudes that still rise turns fastest, some 15
// degrees in ten minutes at 66 degrees.
constexpr double searchStep = 10.0 / 1440;
constexpr int stepsEachWay = 150;        // a little more than a day
constexpr double timeAccuracy = 1e-8;    // days, under a millisecond
constexpr double longitudeAccuracy = 1.0 / 3600 / 20;

// The target less the point, in (-180, 180].
double distance(astro::HouseSystem system, const CuspTarget& target, double D, double latitude,
                double longitude, bool simplified, const astro::Zodiac& zodiac) {
    return std::remainder(adjustedPointLongitude(system, target, D, latitude, longitude, simplified, zodiac) -
                              target.longitude,
                          360.0);
}

}  // namespace

double adjustedPointLongitude(astro::HouseSystem system, const CuspTarget& target, double D,
                              double latitude, double longitude, bool simplified,
                              const astro::Zodiac& zodiac) {
    const astro::HouseSet houses =
        housesInZodiac(astro::houseSet(system, houseSky(D, simplified), latitude, longitude), system,
                       astro::ayanamsa(zodiac, D), latitude);
    switch (target.point) {
        case AdjustedPoint::ascendant: return houses.ascendant;
        case AdjustedPoint::midheaven: return houses.midheaven;
        case AdjustedPoint::cusp: break;
    }
    const int cusp = target.cusp < 1 || target.cusp > 12 ? 1 : target.cusp;
    return houses.cusp[static_cast<std::size_t>(cusp)];
}

std::optional<double> momentOfCusp(astro::HouseSystem system, const CuspTarget& target,
                                   double near, double latitude, double longitude, bool simplified,
                                   const astro::Zodiac& zodiac) {
    if (!std::isfinite(near) || !std::isfinite(target.longitude)) return std::nullopt;
    const auto f = [&](double D) {
        return distance(system, target, D, latitude, longitude, simplified, zodiac);
    };
    // A root of one step [a, b], or none: a change of sign through zero, not through the
    // half-circle where the distance jumps from 180 to -180.
    const auto rootBetween = [&](double a, double b) -> std::optional<double> {
        double fa = f(a);
        const double fb = f(b);
        if (fa == 0) return a;
        if ((fa > 0) == (fb > 0) || std::fabs(fa - fb) > 90) return std::nullopt;
        while (b - a > timeAccuracy) {
            const double m = (a + b) / 2;
            const double fm = f(m);
            if ((fm > 0) == (fa > 0)) {
                a = m;
                fa = fm;
            } else {
                b = m;
            }
        }
        const double root = (a + b) / 2;
        // A cusp that jumps (whole signs, a polar Ascendant) changes sign without passing zero.
        if (std::fabs(f(root)) > longitudeAccuracy) return std::nullopt;
        return root;
    };
    for (int step = 0; step < stepsEachWay; ++step) {
        const double offset = step * searchStep;
        const auto later = rootBetween(near + offset, near + offset + searchStep);
        const auto earlier = rootBetween(near - offset - searchStep, near - offset);
        if (later && earlier) return *later - near < near - *earlier ? later : earlier;
        if (later) return later;
        if (earlier) return earlier;
    }
    return std::nullopt;
}

}  // namespace chart
