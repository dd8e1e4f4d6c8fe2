#include "astro/precession.h"

#include <algorithm>
#include <cmath>

#include "astro/angles.h"
#include "astro/time.h"

namespace astro {

namespace {

constexpr double arcSecond = 1.0 / 3600;
constexpr double dayNumberOfJ2000 = 2451545.0 - julianDayOfDayNumberZero;

}  // namespace

// The IAU 1976 precession of the ecliptic from J2000 (Lieske's angles as Meeus gives them for a
// starting epoch of J2000): the ecliptic of the date crosses that of J2000 at the longitude Pi,
// inclined by eta, and the equinox has moved along it by p. Good to a fraction of a second of arc
// over the centuries either side of 2000.
void precessEclipticFromJ2000(double D, double& x, double& y, double& z) {
    const double t = (D - dayNumberOfJ2000) / 36525;
    const double eta = degToRad((47.0029 - 0.03302 * t + 0.000060 * t * t) * t * arcSecond);
    const double Pi = degToRad(174.876384 + (-869.8089 + 0.03536 * t) * t * arcSecond);
    const double p = degToRad((5029.0966 + 1.11113 * t - 0.000006 * t * t) * t * arcSecond);

    const double r = std::sqrt(x * x + y * y + z * z);
    const double lambda0 = std::atan2(y, x);
    const double beta0 = std::atan2(z, std::hypot(x, y));
    const double a = std::cos(eta) * std::cos(beta0) * std::sin(Pi - lambda0) -
                     std::sin(eta) * std::sin(beta0);
    const double b = std::cos(beta0) * std::cos(Pi - lambda0);
    const double c = std::cos(eta) * std::sin(beta0) +
                     std::sin(eta) * std::cos(beta0) * std::sin(Pi - lambda0);
    const double lambda = p + Pi - std::atan2(a, b);
    const double beta = std::asin(std::clamp(c, -1.0, 1.0));
    x = r * std::cos(beta) * std::cos(lambda);
    y = r * std::cos(beta) * std::sin(lambda);
    z = r * std::sin(beta);
}

}  // namespace astro
