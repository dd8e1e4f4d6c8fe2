#include "astro/precise_pluto.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/pluto_chebyshev.h"
#include "astro/precession.h"

namespace astro {

namespace {

constexpr double plutoLastDay = plutoFirstDay + plutoSegmentCount * plutoSegmentDays;
constexpr double lightDaysPerAstronomicalUnit = 0.0057755183;
constexpr double aberrationConstant = 20.49552 / 3600;  // degrees

double chebyshev(const double (&c)[plutoChebyshevTerms], double u) {
    double b1 = 0, b2 = 0;
    for (int j = plutoChebyshevTerms - 1; j >= 1; --j) {
        const double b = 2 * u * b1 - b2 + c[j];
        b2 = b1;
        b1 = b;
    }
    return u * b1 - b2 + c[0];
}

}  // namespace

bool plutoSeriesCover(double D) { return D >= plutoFirstDay + 1 && D < plutoLastDay; }

void plutoHeliocentricJ2000(double D, double& x, double& y, double& z) {
    const int s = static_cast<int>((D - plutoFirstDay) / plutoSegmentDays);
    const PlutoSegment& segment = plutoSegments[s < plutoSegmentCount ? s : plutoSegmentCount - 1];
    const double start = plutoFirstDay + s * plutoSegmentDays;
    const double u = 2 * (D - start) / plutoSegmentDays - 1;
    x = chebyshev(segment.axis[0], u);
    y = chebyshev(segment.axis[1], u);
    z = chebyshev(segment.axis[2], u);
}

BodyPosition plutoPrecise(double D, double deltaPsi, double R, double earthLongitude) {
    BodyPosition p;
    double x = 0, y = 0, z = 0;
    plutoHeliocentricJ2000(D, x, y, z);
    precessEclipticFromJ2000(D, x, y, z);
    sphericalFromRectangular(x, y, z, p.helioLongitude, p.helioLatitude);

    // Pluto where it was when the light now arriving left it, seen from where the Earth is now.
    const double earthX = R * std::cos(earthLongitude), earthY = R * std::sin(earthLongitude);
    const double distance = std::hypot(x - earthX, y - earthY, z);
    const double emitted = D - lightDaysPerAstronomicalUnit * distance;
    plutoHeliocentricJ2000(emitted, x, y, z);
    precessEclipticFromJ2000(D, x, y, z);
    double lambda = 0, beta = 0;
    sphericalFromRectangular(x - earthX, y - earthY, z, lambda, beta);

    // The annual aberration, from the Sun's true longitude (the Earth's eccentricity adds less
    // than half a second of arc and is left out).
    const double sun = radToDeg(earthLongitude) - 180;
    const double l = degToRad(lambda), b = degToRad(beta), s = degToRad(sun);
    lambda += -aberrationConstant * std::cos(s - l) / std::cos(b);
    beta += -aberrationConstant * std::sin(b) * std::sin(s - l);
    p.longitude = normalize360(lambda + deltaPsi);
    p.latitude = beta;
    return p;
}

}  // namespace astro
