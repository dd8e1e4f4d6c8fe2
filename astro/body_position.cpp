/*
 * Turns a letter or a sign code into a position by choosing between the fast and the precise
 * theories. In the precise mode the day number first becomes theory days, the nutation follows,
 * and the Sun computed with it supplies the anomaly, distance and Earth longitude that the planets
 * take. precisePositions goes the same way, but works out these shared values once for all eleven
 * bodies.
 */
#include "astro/body_position.h"

#include <cmath>
#include <string_view>

#include "astro/angles.h"
#include "astro/fast_theories.h"
#include "astro/planets.h"
#include "astro/pluto.h"
#include "astro/precise_pluto.h"
#include "astro/sun_moon.h"
#include "astro/time.h"

namespace astro {

namespace {

constexpr unsigned char firstSignCode = 224;  // the first point of Aries .. of Pisces: 224 .. 235
constexpr unsigned char lastSignCode = 235;
// The order is the numbering: 'j' stands at index 3, so it is k = 4 and fast row 6.
constexpr std::string_view planetLetters = "hvmjsunp";  // precise k = 1..7, fast row k + 2

// A point that lies in the ecliptic and has no heliocentric position of its own.
BodyPosition eclipticPoint(double longitude) { return {longitude, 0, longitude, 0}; }

BodyPosition moon(bool fast, double D) {
    BodyPosition p;
    if (fast) {
        double meanAnomaly = 0, x = 0, y = 0;
        // The Sun comes first because moonFast takes both its mean anomaly and its longitude.
        const double sun = sunFast(D, meanAnomaly, x, y);
        p.longitude = moonFast(D, meanAnomaly, sun, p.latitude);
    } else {
        double node = 0;
        p.longitude = moonPrecise(theoryDays(D), node, p.latitude);
    }
    p.helioLongitude = p.longitude;
    return p;
}

BodyPosition sun(bool fast, double D) {
    double longitude = 0;
    if (fast) {
        double meanAnomaly = 0, x = 0, y = 0;
        longitude = sunFast(D, meanAnomaly, x, y);
    } else {
        const double t = theoryDays(D);
        double deltaEps = 0, M = 0, R = 0, earthLongitude = 0;
        longitude = sunPrecise(t, nutation(t, deltaEps), M, R, earthLongitude);
    }
    return eclipticPoint(longitude);
}

// The two-orbit Pluto of the fast mode, and of the precise mode where the series do not reach.
BodyPosition plutoTwoOrbits(double D) {
    double sunX = 0, sunY = 0, x = 0, y = 0, z = 0;
    plutoPosition(D, sunX, sunY, x, y, z);
    BodyPosition p;
    // Adding the Sun's geocentric x and y moves the origin from the Sun to the Earth; z stays as
    // it is, since the Sun is taken to lie in the ecliptic.
    sphericalFromRectangular(x + sunX, y + sunY, z, p.longitude, p.latitude);
    sphericalFromRectangular(x, y, z, p.helioLongitude, p.helioLatitude);
    return p;
}

BodyPosition pluto(bool fast, double D) {
    if (fast || !plutoSeriesCover(D)) return plutoTwoOrbits(D);
    const double t = theoryDays(D);
    double deltaEps = 0, M = 0, R = 0, earthLongitude = 0;
    const double deltaPsi = nutation(t, deltaEps);
    sunPrecise(t, deltaPsi, M, R, earthLongitude);
    return plutoPrecise(D, deltaPsi, R, earthLongitude);
}

// k = 1..7, Mercury to Neptune.
BodyPosition planet(bool fast, int k, double D) {
    BodyPosition p;
    if (fast) {
        double meanAnomaly = 0, sunX = 0, sunY = 0, x = 0, y = 0, z = 0;
        // Called for the Sun's x and y, which planetFast needs; the returned longitude is dropped.
        sunFast(D, meanAnomaly, sunX, sunY);
        p.longitude = planetFast(k + 2, D, sunX, sunY, p.latitude, x, y, z);
        sphericalFromRectangular(x, y, z, p.helioLongitude, p.helioLatitude);
    } else {
        const double t = theoryDays(D);
        double deltaEps = 0, M = 0, R = 0, earthLongitude = 0;
        const double deltaPsi = nutation(t, deltaEps);
        sunPrecise(t, deltaPsi, M, R, earthLongitude);
        const ElementTable elements = orbitalElements(t);
        p.longitude = planetPrecise(k, t, M, R, earthLongitude, elements, p.latitude,
                                    p.helioLongitude, p.helioLatitude) +
                      deltaPsi;
        p.latitude += deltaEps;
    }
    return p;
}

}  // namespace

BodyPositions precisePositions(double D) {
    BodyPositions p;
    const double t = theoryDays(D);
    p[0] = eclipticPoint(meanNode(D));
    double deltaEps = 0, M = 0, R = 0, earthLongitude = 0;
    const double deltaPsi = nutation(t, deltaEps);
    // Must run before the planets and Pluto: it fills M, R and earthLongitude, which are still 0
    // here.
    p[1] = eclipticPoint(sunPrecise(t, deltaPsi, M, R, earthLongitude));
    double node = 0;
    p[2].longitude = p[2].helioLongitude = moonPrecise(t, node, p[2].latitude);
    const PlanetPositions planets = planetsPrecise(t, M, R, earthLongitude);
    for (int k = 1; k <= planetCount; ++k) {
        const PlanetPosition& planet = planets[k - 1];
        // Mercury, k = 1, goes to index 3 and Neptune, k = 7, to index 9, after the node, Sun and
        // Moon and before Pluto at 10.
        p[k + 2] = {planet.longitude + deltaPsi, planet.latitude + deltaEps,
                    planet.helioLongitude, planet.helioLatitude};
    }
    p[10] = plutoSeriesCover(D) ? plutoPrecise(D, deltaPsi, R, earthLongitude) : plutoTwoOrbits(D);
    return p;
}

BodyPosition bodyPosition(bool fast, unsigned char letter, double D) {
    // Code 226, for example, gives (226 - 224) * 30 = 60 degrees, in either mode.
    if (letter >= firstSignCode && letter <= lastSignCode)
        return eclipticPoint((letter - firstSignCode) * 30.0);
    // 'p' has to be answered here: its index 7 in planetLetters would make it k = 8, beyond the
    // seven planets that planet() handles.
    switch (letter) {
        case 'N': return eclipticPoint(meanNode(D));
        case 'e': return sun(fast, D);
        case 'l': return moon(fast, D);
        case 'p': return pluto(fast, D);
        default: break;
    }
    const auto k = planetLetters.find(static_cast<char>(letter));
    if (k == std::string_view::npos) return {};
    return planet(fast, static_cast<int>(k) + 1, D);
}

}  // namespace astro
