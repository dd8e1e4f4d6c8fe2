/*
 * Builds a table of heliocentric and geocentric places for the Earth and eight further bodies, and
 * turns its entries into plane coordinates. Longitudes come from the position routines, while the
 * distances of the planets come from their mean orbits. True places keep the real distances; drawn
 * places pass them through a logarithmic scale.
 */
#include "chart/planetary_model.h"

#include "astro/angles.h"
#include "astro/body_position.h"
#include "astro/planets.h"
#include "astro/pluto.h"
#include "astro/sun_moon.h"
#include "astro/time.h"

#include <cmath>
#include <string_view>

namespace chart {

namespace {

// The order ties three indices together: letter i is body i + 3, fills model entry i + 1 and,
// below planetCount, reads row i of the orbital elements.
constexpr std::string_view planetLetters = "hvmjsunp";  // body indices 3 .. 10
constexpr double plutoMeanDistance = 39.48;

// The distance from the Sun on the orbit of the mean elements: r = a (1 - e cos E).
double orbitDistance(const astro::PlanetElements& orbit) {
    double nu = 0, E = 0;
    astro::solveEccentricAnomaly(orbit.eccentricity,
                                 astro::degToRad(orbit.meanLongitude - orbit.perihelion), nu, E);
    return orbit.semiMajorAxis * (1 - orbit.eccentricity * std::cos(E));
}

double plutoDistance(double D) {
    double sunX = 0, sunY = 0, x = 0, y = 0, z = 0;
    astro::plutoPosition(D, sunX, sunY, x, y, z);
    return std::sqrt(x * x + y * y + z * z);
}

}  // namespace

PlanetaryModel planetaryModel(double D, bool fast) {
    const double t = astro::theoryDays(D);
    double deltaEps = 0, M = 0, R = 0, earthLongitude = 0;
    // Needed in fast mode too, because R goes into the Earth's entry; only the longitude is then
    // replaced.
    const double sun = astro::sunPrecise(t, astro::nutation(t, deltaEps), M, R, earthLongitude);
    const double sunLongitude = fast ? astro::bodyPosition(true, 'e', D).longitude : sun;
    const astro::ElementTable elements = astro::orbitalElements(t);

    PlanetaryModel model;
    // The Earth seen from the Sun lies opposite the Sun seen from the Earth, hence the 180
    // degrees; the last value stays the Sun's geocentric longitude.
    model[0] = {-1, astro::normalize360(sunLongitude + 180), 0, R, 1.0, sunLongitude};
    for (int i = 0; i < static_cast<int>(planetLetters.size()); ++i) {
        const astro::BodyPosition p =
            astro::bodyPosition(fast, static_cast<unsigned char>(planetLetters[static_cast<std::size_t>(i)]), D);
        ModelBody& body = model[static_cast<std::size_t>(i + 1)];
        body.body = i + 3;
        body.helioLongitude = p.helioLongitude;
        body.helioLatitude = p.helioLatitude;
        body.geoLongitude = p.longitude;
        if (i < astro::planetCount) {
            const astro::PlanetElements& orbit = elements[static_cast<std::size_t>(i)];
            body.meanDistance = orbit.semiMajorAxis;
            body.distance = orbitDistance(orbit);
        } else {
            body.meanDistance = plutoMeanDistance;
            body.distance = plutoDistance(D);
        }
    }
    return model;
}

double modelRadius(double distance, double outer) {
    // Distance 0 maps to the centre and 50 to outer; distance 1 lands at ln 5 / ln 201, about 0.30
    // of outer. Beyond 50 the result exceeds outer.
    return outer * std::log1p(std::max(distance, 0.0) / 0.25) / std::log1p(50 / 0.25);
}

ModelPoint rayToCircle(ModelPoint from, double longitude, double radius) {
    const double l = astro::degToRad(longitude);
    const double dx = std::cos(l), dy = std::sin(l);
    const double along = from.x * dx + from.y * dy;
    const double inside = radius * radius - (from.x * from.x + from.y * from.y);
    // Takes the farther root, the forward crossing when the start is inside the circle: from (3,
    // 0) at longitude 90 with radius 5, t is 4 and the result (3, 4). If the line misses the
    // circle, the clamp yields its point nearest the centre.
    const double t = -along + std::sqrt(std::max(along * along + inside, 0.0));
    return {from.x + t * dx, from.y + t * dy};
}

ModelPoint trueHeliocentricPlace(const ModelBody& body) {
    const double l = astro::degToRad(body.helioLongitude);
    // The cosine of the latitude projects the distance onto the ecliptic plane.
    const double r = body.distance * std::cos(astro::degToRad(body.helioLatitude));
    return {r * std::cos(l), r * std::sin(l)};
}

ModelPoint drawnPlace(const ModelBody& body, double outer) {
    const double l = astro::degToRad(body.helioLongitude);
    const double r = modelRadius(body.distance, outer);
    return {r * std::cos(l), r * std::sin(l)};
}

}  // namespace chart
