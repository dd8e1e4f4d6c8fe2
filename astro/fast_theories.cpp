/*
 * Computes approximate positions from the day number with short series for the Sun and Moon and an
 * ellipse for each planet. The Sun comes first: its mean anomaly and longitude drive the Moon's
 * series, and its rectangular coordinates shift a planet from heliocentric to geocentric. A planet
 * goes from mean elements through the eccentric and true anomalies to a heliocentric vector, then
 * to longitude and latitude. Nothing is kept between calls; the element table is constant.
 */
#include "astro/fast_theories.h"

#include <cmath>

#include "astro/angles.h"

namespace astro {

namespace {

// One row of the fast element table: an elliptic orbit whose mean longitude, perihelion and node
// move linearly with the day number.
struct FastElements {
    double meanMotion;        // n, degrees per day
    double meanLongitude0;    // L0 at D = 0, degrees
    double eccentricity;      // e
    double perihelion0;       // at D = 0, degrees
    double perihelionMotion;  // degrees per day
    // A fixed count stands in for a convergence test. Each pass shrinks the error at least by the
    // factor e, so an eccentric orbit needs more: Mercury's 5 passes leave less than 0.0001
    // radian, and Pluto, with e = 0.25, gets 16.
    int iterations;           // N, passes of the eccentric anomaly
    double nodeMotion;        // degrees per day
    double node0;             // at D = 0, degrees
    double inclination;       // degrees
    double semiMajorAxis;     // astronomical units
};

// Rows 3..10: Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto.
constexpr FastElements fastElements[] = {
    {4.09237703, 229.851, 0.205615, 75.913, 0.00004253, 5, 0.00003244, 47.157, 7.003, 0.387098},
    {1.60216873, 206.758, 0.006816, 130.154, 0.00003757, 3, 0.00002502, 75.797, 3.393636, 0.72333},
    {0.52407108, 124.766, 0.093309, 334.251, 0.00005038, 5, 0.00002125, 48.794, 1.850303, 1.523678},
    {0.08312342, 268.596, 0.048294, 13.114, 0.00004908, 5, 0.00002767, 99.453, 1.308736, 5.202799},
    {0.03350888, 278.267, 0.054311, 91.523, 0.00002362, 5, 0.00002391, 112.79, 2.492519, 9.552098},
    {0.01176992, 247.658, 0.047319, 169.155, 0.00004364, 5, 0.00001365, 73.482, 0.772464, 19.21694},
    {0.00601955, 87.22, 0.008562, 43.756, 0.0000225, 5, 0.00003009, 130.693, 1.779242, 30.112912},
    {0.00397943, 454.68, 0.250236, 224.01, 0, 16, 0, 109.74, 17.17047, 39.438712},
};

// Pluto's table orbit drifts from the true one over the century; a slow correction of the argument
// of latitude, in arc minutes, keeps it on track.
double plutoLatitudeArgumentCorrection(double D) {
    const double y = D / 365.24 + 1;
    // The cosine peaks at y = 95, where the sum is 51 + 33 - 57.84 = 26.16 arc minutes, or 0.436
    // degrees before the conversion to radians.
    return degToRad((51 * std::cos((y - 95) * 3.14159265 / 130) + 33 - 57.84) / 60);
}

}  // namespace

double sunFast(double D, double& meanAnomaly, double& x, double& y) {
    const double L = normalize360(0.985647342 * D + 278.965);
    const double perihelion = 0.0000469 * D + 281.235;
    // May be negative, as at D = 0, where it is 278.965 - 281.235 = -2.27; that is harmless, since
    // it only enters sines and a sum that is normalized later.
    const double M = L - perihelion;
    const double Mr = degToRad(M);
    meanAnomaly = Mr;
    // The equation of the centre as a two-term series, in degrees, gives the true anomaly without
    // iterating.
    const double nu = M + 1.91934 * std::sin(Mr) + 0.02 * std::sin(2 * Mr);
    const double lambda = normalize360(nu + perihelion);
    const double r = 0.999721 / (1 + 0.01675 * std::cos(degToRad(nu)));
    const double lambdaR = degToRad(lambda);
    // This vector points from the Earth to the Sun, so adding it to a heliocentric position gives
    // a geocentric one.
    x = r * std::cos(lambdaR);
    y = r * std::sin(lambdaR);
    return lambda;
}

double moonFast(double D, double sunMeanAnomaly, double sunLongitude, double& beta) {
    const double Lm = normalize360(13.17639653 * D + 33.231);
    const double Dr = degToRad(Lm - sunLongitude);
    const double N = degToRad(normalize360(239.882 - 0.052953922 * D));
    // The Moon's distance from its node. It is left unnormalized because it is used only inside
    // sines.
    const double F = degToRad(Lm) - N;
    const double Mm = degToRad(normalize360(13.06499245 * D + 18.294));
    const double Ms = sunMeanAnomaly;
    const double D2 = 2 * Dr;
    // Coefficients are in degrees, arguments in radians. The largest terms are the equation of the
    // centre (6.28875), the evection (1.274) and the variation (0.6583).
    const double lambda = normalize360(
        Lm + 6.28875 * std::sin(Mm) + 0.2136 * std::sin(2 * Mm) + 0.6583 * std::sin(D2) -
        0.1856 * std::sin(Ms) + 1.274 * std::sin(D2 - Mm) - 0.1143 * std::sin(2 * F) +
        0.0588 * std::sin(D2 - 2 * Mm) + 0.0572 * std::sin(D2 - Mm - Ms) + 0.0459 * std::sin(D2 - Ms) +
        0.041 * std::sin(Mm - Ms) - 0.0348 * std::sin(Dr) + 0.0533 * std::sin(D2 + Mm));
    beta = 5.128 * std::sin(F) + 0.2806 * std::sin(Mm + F) + 0.2777 * std::sin(Mm - F) +
           0.1732 * std::sin(D2 - F) + 0.0554 * std::sin(D2 - Mm + F) + 0.0462 * std::sin(D2 - Mm - F) +
           0.0326 * std::sin(D2 + F);
    return lambda;
}

double planetFast(
    int row, double D, double sunX, double sunY, double& beta, double& x, double& y, double& z) {
    // Row 3 reads entry 0. The row is not checked, so callers must keep it within 3..10.
    const FastElements& p = fastElements[row - firstFastRow];
    const double L = normalize360(p.meanMotion * D + p.meanLongitude0);
    const double perihelion = normalize360(p.perihelionMotion * D + p.perihelion0);
    const double node = normalize360(p.nodeMotion * D + p.node0);
    // Bringing M into one turn from 0 matters for the half-orbit test on E below, which compares
    // it with 180 degrees.
    const double M = degToRad(normalize360(L - perihelion));
    const double e = p.eccentricity;

    double E = M;
    for (int pass = 0; pass < p.iterations; ++pass) E = M + e * std::sin(E);
    const double cosE = std::cos(E);
    double nu = radToDeg(arcCosPlain((cosE - e) / (1 - e * cosE)));
    // The arc cosine answers only in 0..180, so the second half of the orbit is mirrored. With E =
    // 270 and e = 0.2 the cosine is -0.2, the arc cosine 101.54 and the true anomaly 258.46.
    if (radToDeg(E) > 180) nu = 360 - nu;

    // Angle from the ascending node along the orbit, which the rotation by node and inclination
    // below starts from.
    double u = degToRad(nu + perihelion - node);
    if (row == plutoFastRow) u += plutoLatitudeArgumentCorrection(D);

    const double r = p.semiMajorAxis * (1 - e * cosE);
    const double nodeR = degToRad(node);
    const double inclination = degToRad(p.inclination);
    const double cosU = std::cos(u), sinU = std::sin(u);
    const double cosNode = std::cos(nodeR), sinNode = std::sin(nodeR);
    const double cosI = std::cos(inclination);
    x = r * (cosU * cosNode - sinU * sinNode * cosI);
    y = r * (cosU * sinNode + sinU * cosNode * cosI);
    z = r * sinU * std::sin(inclination);

    const double X = x + sunX;
    const double Y = y + sunY;
    // A plain arc tangent is enough for the latitude because the divisor is a length and never
    // negative; the longitude needs the full-circle version.
    beta = radToDeg(std::atan(z / std::sqrt(X * X + Y * Y)));
    return normalize360(radToDeg(atan2Full(Y, X)));
}

}  // namespace astro
