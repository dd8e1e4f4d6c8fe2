// Angle routines and the integer-part semantics the whole engine relies on.
#pragma once

#include <cmath>
#include <numbers>

namespace astro {

constexpr double pi = std::numbers::pi;

// Int and Trunc cut toward zero; Frac keeps the sign of its argument.
inline double intPart(double x) { return std::trunc(x); }
inline double fracPart(double x) { return x - std::trunc(x); }

// Whole numbers as integers. A value that no integer holds (NaN, or beyond +-2^62, which only a
// degenerate input produces) gives 0 rather than undefined behaviour.
inline bool fitsInteger(double x) { return std::fabs(x) < 4.611686018427387904e18; }
inline long truncate(double x) { return fitsInteger(x) ? static_cast<long>(std::trunc(x)) : 0; }
// Nearest integer, an exact half going to the even neighbour.
inline long roundHalfEven(double x) {
    return fitsInteger(x) ? static_cast<long>(std::nearbyint(x)) : 0;
}

inline double degToRad(double x) { return pi * x / 180.0; }
inline double radToDeg(double x) { return 180.0 * x / pi; }

// x - Int(x / period) * period, with a negative remainder (and one that rounds up to the period
// itself when a tiny negative value gets the period added) brought into [0, period).
inline double reduceToPeriod(double x, double period) {
    double r = x - intPart(x / period) * period;
    if (r < 0) r += period;
    if (r >= period) r = 0;
    return r;
}

// A value many turns outside its circle loses its whole turns in one exact step, so that a loop
// that then adds or takes off one turn at a time runs a few times at most; a value within four
// turns is left alone, and its single steps round exactly as they always have.
inline double withoutFarTurns(double x, double period) {
    return std::fabs(x) < 4 * period ? x : std::fmod(x, period);
}

// Full-circle reductions: 0 <= result < period. They and the guarded functions below sit in every
// inner loop of the engine, so they are defined here, where the compiler can inline them.
inline double normalize360(double x) {
    // Lift a negative angle by whole turns in one step (the same as adding 360 until it is
    // positive, without a loop whose length depends on the argument).
    if (x < 0) x -= (intPart(x / 360.0) - 1) * 360.0;
    return reduceToPeriod(x, 360.0);
}
inline double normalize24(double x) { return reduceToPeriod(x, 24.0); }
inline double normalize2Pi(double x) { return reduceToPeriod(x, 2 * pi); }

// Tangent of x (radians); 9e37 when cos x is exactly 0.
inline double tanSafe(double x) {
    const double c = std::cos(x);
    return c == 0 ? 9e37 : std::sin(x) / c;
}

// Arc cosine in radians, clamped: 0 when x >= 1, pi when x <= -1.
inline double arcCos(double x) {
    if (x >= 1) return 0;
    if (x <= -1) return pi;
    return std::acos(x);
}

// pi/2 - atan(x / sqrt(1 - x^2)), unguarded (callers pass |x| < 1).
inline double arcCosPlain(double x) { return pi / 2 - std::atan(x / std::sqrt(1 - x * x)); }

// atan(x / (sqrt(1.000001 - x^2) + 1e-20)), radians; callers keep |x| <= 1. The ratio alone is
// for the callers that take their arc tangents side by side.
inline double arcSinSafeRatio(double x) { return x / (std::sqrt(1.000001 - x * x) + 1e-20); }
inline double arcSinSafe(double x) { return std::atan(arcSinSafeRatio(x)); }

// Direction of the vector (x, y) in radians, 0 <= result < 2 pi.
inline double atan2Full(double y, double x) {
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

// Longitude and latitude, degrees, of a direction given in rectangular ecliptic coordinates; the
// longitude in [0, 360), the latitude in (-180, 180].
inline void sphericalFromRectangular(double x, double y, double z, double& longitude,
                                     double& latitude) {
    longitude = normalize360(radToDeg(atan2Full(y, x)));
    latitude = radToDeg(atan2Full(z, std::sqrt(x * x + y * y)));
    if (latitude > 180) latitude -= 360;
}

}  // namespace astro
