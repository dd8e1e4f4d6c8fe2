#include "astro/angles.h"

namespace astro {

namespace {

// x - Int(x / period) * period, with a negative remainder (and one that rounds up to the period
// itself when a tiny negative value gets the period added) brought into [0, period).
double reduce(double x, double period) {
    double r = x - intPart(x / period) * period;
    if (r < 0) r += period;
    if (r >= period) r = 0;
    return r;
}

}  // namespace

double normalize360(double x) {
    // Lift a negative angle by whole turns in one step (the same as adding 360 until it is
    // positive, without a loop whose length depends on the argument).
    if (x < 0) x -= (intPart(x / 360.0) - 1) * 360.0;
    return reduce(x, 360.0);
}

double normalize24(double x) { return reduce(x, 24.0); }

double normalize2Pi(double x) { return reduce(x, 2 * pi); }

double tanSafe(double x) {
    const double c = std::cos(x);
    return c == 0 ? 9e37 : std::sin(x) / c;
}

double arcCos(double x) {
    if (x >= 1) return 0;
    if (x <= -1) return pi;
    return std::acos(x);
}

double arcCosPlain(double x) { return pi / 2 - std::atan(x / std::sqrt(1 - x * x)); }

double arcSinSafe(double x) { return std::atan(x / (std::sqrt(1.000001 - x * x) + 1e-20)); }

double atan2Full(double y, double x) {
    if (std::fabs(x) < 1e-14) return y >= 0 ? pi / 2 : 3 * pi / 2;
    double r = std::atan(y / x);
    if (x < 0) {
        r += pi;
    } else if (y < 0) {
        r += 2 * pi;
        if (r >= 2 * pi) r = 0;  // a direction a hair below the x axis
    }
    return r;
}

}  // namespace astro
