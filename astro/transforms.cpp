/*
 * Turns ecliptic positions into right ascension and declination, and works out semi-arcs, house
 * positions and altitudes from such coordinates. Angles are degrees at the interface and radians
 * inside. Obliquity and DiurnalSemiArcs keep the functions of an angle that stays the same from
 * body to body, so one object can serve many calls. The semi-arc is the dsa that mundanePosition
 * divides by.
 */
#include "astro/transforms.h"

#include <cmath>

#include "astro/angles.h"

namespace astro {

Obliquity::Obliquity(double degrees)
    : sine(std::sin(degToRad(degrees))), cosine(std::cos(degToRad(degrees))) {}

void eclipticToEquatorial(double lambda, double beta, const Obliquity& eps, double& alpha,
                          double& delta) {
    const double sinEps = eps.sine;
    const double cosEps = eps.cosine;
    const double b = degToRad(beta);
    double cosBeta = std::cos(b);
    const double sinBeta = std::sin(b);
    if (std::fabs(cosBeta) < 1e-20) cosBeta = 1e-20;
    const double tanBeta = sinBeta / cosBeta;
    const double l = degToRad(lambda);
    const double cosLambda = std::cos(l);
    const double sinLambda = std::sin(l);

    const double s = sinBeta * cosEps + cosBeta * sinEps * sinLambda;
    // An arc sine by way of the arc tangent; the extra millionth keeps the root real if rounding
    // lifts s just past 1.
    delta = radToDeg(std::atan(s / (std::sqrt(1.000001 - s * s) + 1e-20)));

    const double y = sinLambda * cosEps - tanBeta * sinEps;
    double a = std::atan(y / cosLambda);
    // The arc tangent covers only half the circle. The cosine of alpha has the sign of cosLambda,
    // which picks the other half.
    if (cosLambda < 0) a += pi;
    if (a > 2 * pi) a -= 2 * pi;
    if (a < 0) a += 2 * pi;
    alpha = radToDeg(a);
}

double diurnalSemiArc(double delta, double phi) { return DiurnalSemiArcs(phi).of(delta); }

DiurnalSemiArcs::DiurnalSemiArcs(double phi)
    : phi_(phi), tanPhi_(tanSafe(degToRad(std::fabs(phi)))) {}

double DiurnalSemiArcs::of(double delta) const {
    const double s = radToDeg(arcCos(tanSafe(degToRad(std::fabs(delta))) * tanPhi_));
    return delta * phi_ >= 0 ? 180 - s : s;
}

void mundanePosition(double ramc, double dsa, double alpha, double& position, int& quadrant) {
    if (alpha < ramc) alpha += 360;
    double d = alpha - ramc;  // east of the meridian, in right ascension
    // Every divisor is above 0 in its branch: d is at least 0, so d < dsa rules out a zero arc.
    if (d < dsa) {
        position = 3 * d / dsa + 10;
        quadrant = 1;
    } else if (d < 180) {
        position = 3 * (d - dsa) / (180 - dsa) + 1;
        quadrant = 2;
    } else {
        d -= 180;
        if (180 - dsa > d) {
            position = 3 * d / (180 - dsa) + 4;
            quadrant = 3;
        } else {
            position = 3 * (dsa + d - 180) / dsa + 7;
            quadrant = 4;
        }
    }
}

namespace {

constexpr double nudge = 1e-6;  // radians; moves an angle off a point where a division fails

void sinCosAwayFromZero(double angle, bool cosineMatters, double& s, double& c) {
    s = std::sin(angle);
    c = std::cos(angle);
    // Only the function that the caller divides by is tested, but both are taken anew so that they
    // belong to one angle.
    if (std::fabs(cosineMatters ? c : s) < nudge) {
        s = std::sin(angle + nudge);
        c = std::cos(angle + nudge);
    }
}

}  // namespace

double altitude(double alpha, double delta, double ramc, double phi) {
    double sH = 0, cH = 0, sD = 0, cD = 0, sP = 0, cP = 0;
    sinCosAwayFromZero(degToRad(ramc - alpha), true, sH, cH);  // hour angle
    sinCosAwayFromZero(degToRad(delta), true, sD, cD);
    // E is an auxiliary angle with tangent tan(delta) / cos(hour angle); the altitude then follows
    // from phi - E, whose sine is the divisor.
    const double E = atan2Full(sD / cD, cH);
    sinCosAwayFromZero(degToRad(phi) - E, false, sP, cP);
    const double A = atan2Full(std::cos(E) * sH / cH, sP);
    return radToDeg(std::atan(std::cos(A) * cP / sP));
}

}  // namespace astro
