#include "astro/precession.h"

#include <array>
#include <cmath>

#include "astro/angles.h"
#include "astro/lanes.h"
#include "astro/time.h"
#include "astro/turns.h"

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

    // The direction turned through these angles, as three turns of the coordinates: by Pi about
    // the pole of J2000 to the line where the ecliptics cross, by eta about that line to the
    // ecliptic of the date, and back by p + Pi about its pole.
    const std::array<double, 3> angle = {Pi, eta, p + Pi};
    std::array<double, 3> sine{}, cosine{};
    sinCosLanes(angle, sine, cosine);
    const Turn toNode{cosine[0], sine[0]}, tilt{cosine[1], sine[1]}, fromNode{cosine[2], sine[2]};
    const double x1 = x * toNode.c + y * toNode.s;
    const double y1 = y * toNode.c - x * toNode.s;
    const double y2 = y1 * tilt.c + z * tilt.s;
    const double z2 = z * tilt.c - y1 * tilt.s;
    x = x1 * fromNode.c - y2 * fromNode.s;
    y = x1 * fromNode.s + y2 * fromNode.c;
    z = z2;
}

}  // namespace astro
