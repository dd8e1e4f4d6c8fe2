/*
 * Evaluates a heliocentric orbit from its Chebyshev segments and turns it into an apparent
 * geocentric place. The series are sampled twice: at D for the heliocentric result and the
 * distance, then at the earlier moment when the light left. Aberration and nutation are added to
 * the second direction. The evaluation tests no range, so seriesCover must hold for D beforehand.
 */
#include "astro/orbit_series.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/precession.h"

namespace astro {

namespace {

constexpr double lightDaysPerAstronomicalUnit = 0.0057755183;
constexpr double aberrationConstant = 20.49552 / 3600;  // degrees

// Clenshaw's recurrence, from the highest term down, needs no cosines; c[0] enters whole, not
// halved.
double chebyshev(const double (&c)[orbitChebyshevTerms], double u) {
    double b1 = 0, b2 = 0;
    for (int j = orbitChebyshevTerms - 1; j >= 1; --j) {
        const double b = 2 * u * b1 - b2 + c[j];
        b2 = b1;
        b1 = b;
    }
    return u * b1 - b2 + c[0];
}

}  // namespace

bool seriesCover(const OrbitSeries& series, double D) {
    // The first day is held back because the light time reaches before D; a day of light spans
    // about 173 astronomical units.
    return D >= series.firstDay + 1 &&
           D < series.firstDay + series.segmentCount * series.segmentDays;
}

void heliocentricJ2000(const OrbitSeries& series, double D, double& x, double& y, double& z) {
    const int s = static_cast<int>((D - series.firstDay) / series.segmentDays);
    const int last = series.segmentCount - 1;
    const OrbitSegment& segment = series.segments[s < last ? s : last];
    const double start = series.firstDay + s * series.segmentDays;
    // In a 32-day segment, 8 days past its start give u = 16 / 32 - 1 = -0.5.
    const double u = 2 * (D - start) / series.segmentDays - 1;
    x = chebyshev(segment.axis[0], u);
    y = chebyshev(segment.axis[1], u);
    z = chebyshev(segment.axis[2], u);
}

BodyPosition apparentPosition(const OrbitSeries& series, double D, double deltaPsi, double R,
                              double earthLongitude) {
    BodyPosition p;
    double x = 0, y = 0, z = 0;
    heliocentricJ2000(series, D, x, y, z);
    precessEclipticFromJ2000(D, x, y, z);
    sphericalFromRectangular(x, y, z, p.helioLongitude, p.helioLatitude);

    // The body where it was when the light now arriving left it, seen from where the Earth is now.
    const double earthX = R * std::cos(earthLongitude), earthY = R * std::sin(earthLongitude);
    const double distance = std::hypot(x - earthX, y - earthY, z);
    const double emitted = D - lightDaysPerAstronomicalUnit * distance;
    heliocentricJ2000(series, emitted, x, y, z);
    // Precessed to D, not to emitted, so that the body and the Earth share one frame.
    precessEclipticFromJ2000(D, x, y, z);
    double lambda = 0, beta = 0;
    sphericalFromRectangular(x - earthX, y - earthY, z, lambda, beta);

    // The annual aberration, from the Sun's true longitude (the Earth's eccentricity adds less
    // than half a second of arc and is left out).
    const double sun = radToDeg(earthLongitude) - 180;
    // Taken before either correction, so that both start from the unaberrated direction.
    const double l = degToRad(lambda), b = degToRad(beta), s = degToRad(sun);
    lambda += -aberrationConstant * std::cos(s - l) / std::cos(b);
    beta += -aberrationConstant * std::sin(b) * std::sin(s - l);
    p.longitude = normalize360(lambda + deltaPsi);
    p.latitude = beta;
    return p;
}

}  // namespace astro
