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

// Full-circle reductions: 0 <= result < period.
double normalize360(double x);
double normalize24(double x);
double normalize2Pi(double x);

// Tangent of x (radians); 9e37 when cos x is exactly 0.
double tanSafe(double x);
// Arc cosine in radians, clamped: 0 when x >= 1, pi when x <= -1.
double arcCos(double x);
// pi/2 - atan(x / sqrt(1 - x^2)), unguarded (callers pass |x| < 1).
double arcCosPlain(double x);
// atan(x / (sqrt(1.000001 - x^2) + 1e-20)), radians; callers keep |x| <= 1.
double arcSinSafe(double x);
// Direction of the vector (x, y) in radians, 0 <= result < 2 pi.
double atan2Full(double y, double x);

}  // namespace astro
