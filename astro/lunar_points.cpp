#include "astro/lunar_points.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/sun_moon.h"
#include "astro/time.h"

namespace astro {

namespace {

constexpr double dayNumberOfJ2000 = 2451545.0 - julianDayOfDayNumberZero;

// A mean argument of the lunar theory as c0 + c1 T + c2 T^2 + T^3 / d3 + T^4 / d4 (degrees, T in
// Julian centuries from J2000), as Meeus gives them from the ELP-2000/82 theory.
struct MeanArgument {
    double c0, c1, c2, d3, d4;
    double at(double T) const {
        const double T3 = T * T * T;
        return c0 + c1 * T + c2 * T * T + T3 / d3 + T3 * T / d4;
    }
};

constexpr MeanArgument ascendingNode = {125.0445479, -1934.1362891, 0.0020754, 467441, -60616000};
constexpr MeanArgument perigee       = {83.3532465, 4069.0137287, -0.0103200, -80053, 18999000};

// Mean inclination of the Moon's orbit on the ecliptic.
constexpr double inclination = 5.1453964;

double centuriesFromJ2000(double D) { return (D - dayNumberOfJ2000) / 36525; }

}  // namespace

// The node of the osculating orbit: the line where the plane of the Moon's position and velocity
// (from the precise lunar theory, the velocity by central differences over an hour either side)
// crosses the ecliptic of the date. The lunar theory's own errors leave it within 0.03 degrees of
// the node of the JPL Moon from 1800 to 2200.
double trueNode(double D, double deltaPsi) {
    constexpr double step = 1.0 / 24;
    double r[3][3];
    for (int k = 0; k < 3; ++k) {
        double node = 0, beta = 0, parallax = 0;
        const double t = theoryDays(D + (k - 1) * step);
        const double lambda = degToRad(moonPrecise(t, node, beta, parallax));
        const double distance = 1 / std::sin(degToRad(parallax));
        const double b = degToRad(beta);
        r[k][0] = distance * std::cos(b) * std::cos(lambda);
        r[k][1] = distance * std::cos(b) * std::sin(lambda);
        r[k][2] = distance * std::sin(b);
    }
    double v[3];
    for (int a = 0; a < 3; ++a) v[a] = r[2][a] - r[0][a];
    const double hx = r[1][1] * v[2] - r[1][2] * v[1];
    const double hy = r[1][2] * v[0] - r[1][0] * v[2];
    return normalize360(radToDeg(std::atan2(hx, -hy)) + deltaPsi);
}

double nodeLongitude(bool trueNode, double D) {
    if (!trueNode) return meanNode(D);
    double deltaEps = 0;
    return astro::trueNode(D, nutation(theoryDays(D), deltaEps));
}

// The apogee lies half a turn from the mean perigee, in the mean plane of the orbit: its distance
// from the node along that plane is turned onto the ecliptic. Within 2" of the mean apogee of the
// Swiss Ephemeris from 1800 to 2200.
void meanApogee(double D, double deltaPsi, double& longitude, double& latitude) {
    const double T = centuriesFromJ2000(D);
    const double node = ascendingNode.at(T);
    const double fromNode = degToRad(perigee.at(T) + 180 - node);
    const double i = degToRad(inclination);
    longitude = normalize360(node + radToDeg(std::atan2(std::sin(fromNode) * std::cos(i),
                                                        std::cos(fromNode))) + deltaPsi);
    latitude = radToDeg(std::asin(std::sin(fromNode) * std::sin(i)));
}

}  // namespace astro
