#include "astro/pluto.h"

#include <algorithm>
#include <cmath>

#include "astro/angles.h"
#include "astro/fast_theories.h"
#include "astro/sun_moon.h"
#include "astro/time.h"

namespace astro {

namespace {

// An element of the second orbit as c0 + c1*T + c2*T^2, T in Julian centuries.
struct ElementPolynomial {
    double c0, c1, c2;
    double at(double T) const { return c0 + c1 * T + c2 * T * T; }
};

// Pluto's second orbit, valid outside the span the table orbit was fitted to.
struct SecondOrbit {
    double semiMajorAxis;
    ElementPolynomial meanAnomaly;  // degrees
    ElementPolynomial eccentricity;
    ElementPolynomial perihelionArgument;  // omega, degrees
    ElementPolynomial node;                // degrees
    ElementPolynomial inclination;         // degrees
};

constexpr SecondOrbit secondOrbit = {
    39.539,
    {229.781, 145.1781, 0},
    {0.24797, 0.002898, 0},
    {113.5366, 0.2086, 0},
    {108.944, 1.3739, 0},
    {17.1514, -0.0161, 0},
};


// Ends of the blend, in day numbers: 1889 December 31, 1900 January 1, 1999 December 31 and
// 2009 December 31.
constexpr double blendStart = -4014;
constexpr double tableStart = -364;
constexpr double tableEnd = 36160;
constexpr double blendEnd = 39810;
constexpr double blendLength = 3650;

// The rotations below go through polar form; an exactly zero ordinate or angle is nudged off zero
// so that the quadrant rules have a sign to work with.
constexpr double offZero = 1.7e-9;

struct Polar {
    double radius;
    double angle;  // radians, in [0, 2 pi)
};

Polar toPolar(double p, double q) {
    if (q == 0) q = offZero;
    double angle = std::atan(q / p);
    if (angle < 0) angle += pi;
    if (q < 0) angle += pi;
    if (angle > 2 * pi) angle -= 2 * pi;
    return {std::sqrt(p * p + q * q), angle};
}

void toRectangular(double radius, double angle, double& p, double& q) {
    if (angle == 0) angle = offZero;
    p = radius * std::cos(angle);
    q = radius * std::sin(angle);
}

}  // namespace

void plutoSecondOrbit(double D, double& x, double& y, double& z) {
    const SecondOrbit& o = secondOrbit;
    const double T = theoryDays(D) / 36525;
    const double M = degToRad(normalize360(o.meanAnomaly.at(T)));
    // The eccentricity's linear drift, run far beyond the centuries it was fitted to, reaches 1
    // in the year 27851 and would open the orbit into a hyperbola (the square root below would
    // fail). It is held at 0.99 at most, still an ellipse; the drift reaches that in 27505, and
    // every earlier year keeps its position. Run backwards it passes -1 only millions of years
    // away, and is held there likewise.
    const double e =
        std::clamp(o.eccentricity.at(T), -highestEccentricity, highestEccentricity);
    double E = M;
    for (int pass = 0; pass < 5; ++pass) E = M + e * std::sin(E);
    double xo = o.semiMajorAxis * (std::cos(E) - e);
    double yo = o.semiMajorAxis * std::sin(E) * std::sqrt(1 - e * e);

    // Perihelion within the orbit plane, then the plane tilted about the line of nodes, then the
    // line of nodes turned to its longitude.
    const Polar inPlane = toPolar(xo, yo);
    toRectangular(inPlane.radius, inPlane.angle + degToRad(o.perihelionArgument.at(T)), xo, yo);
    const Polar tilt = toPolar(yo, 0);
    toRectangular(tilt.radius, tilt.angle + degToRad(o.inclination.at(T)), yo, z);
    const Polar onEcliptic = toPolar(xo, yo);
    double longitude = onEcliptic.angle + degToRad(o.node.at(T));
    if (longitude < 0) longitude += 2 * pi;
    toRectangular(onEcliptic.radius, longitude, x, y);
}

double plutoTableWeight(double D) {
    if (D <= blendStart) return 0;
    if (D <= tableStart) return (D - blendStart) / blendLength;
    if (D <= tableEnd) return 1;
    if (D <= blendEnd) return 1 - (D - tableEnd) / blendLength;
    return 0;
}

void plutoPosition(double D, double& sunX, double& sunY, double& x, double& y, double& z) {
    double sunMeanAnomaly, beta;
    sunFast(D, sunMeanAnomaly, sunX, sunY);
    // Outside the ramps one orbit has weight 0 and is not computed at all.
    const double w = plutoTableWeight(D);
    if (w == 1) {
        planetFast(plutoFastRow, D, sunX, sunY, beta, x, y, z);
        return;
    }
    plutoSecondOrbit(D, x, y, z);
    if (w == 0) return;
    double x1, y1, z1;
    planetFast(plutoFastRow, D, sunX, sunY, beta, x1, y1, z1);
    x = w * x1 + (1 - w) * x;
    y = w * y1 + (1 - w) * y;
    z = w * z1 + (1 - w) * z;
}

}  // namespace astro
