// Precise theory of the planets Mercury to Neptune: mean elements of date, periodic perturbations,
// the elliptic orbit and a second pass for light time.
#pragma once

#include <array>

namespace astro {

// Planet numbers 1..7: Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune (letters "hvmjsun").
constexpr int planetCount = 7;

// Mean elements of one planet at one moment.
struct PlanetElements {
    double meanLongitude;  // L, degrees in [0, 360)
    double dailyMotion;    // n, degrees per day
    double perihelion;     // longitude of the perihelion, degrees
    double eccentricity;   // e
    double inclination;    // i, degrees
    double node;           // longitude of the ascending node, degrees
    double semiMajorAxis;  // a, astronomical units
};

// Elements of the seven planets; planet k is entry k - 1.
using ElementTable = std::array<PlanetElements, planetCount>;

// Mean elements of all seven planets at t theory days.
ElementTable orbitalElements(double t);

// Geocentric longitude of planet k (1..7) in degrees, geometric and without nutation, corrected for
// light time. sunMeanAnomaly (radians), sunDistance and earthLongitude (radians) come from sunPrecise
// at the same t; elements from orbitalElements(t). Outputs: geocentric latitude (degrees, without
// nutation) and the heliocentric longitude and latitude (degrees, geometric).
double planetPrecise(int k,
                     double t,
                     double sunMeanAnomaly,
                     double sunDistance,
                     double earthLongitude,
                     const ElementTable& elements,
                     double& beta,
                     double& helioLongitude,
                     double& helioLatitude);

// The results of planetPrecise for one planet.
struct PlanetPosition {
    double longitude;       // geocentric, degrees, without nutation
    double latitude;        // geocentric, degrees, without nutation
    double helioLongitude;  // degrees
    double helioLatitude;   // degrees
};
using PlanetPositions = std::array<PlanetPosition, planetCount>;

// planetPrecise for all seven planets at t, with the elements of t: what the planets share (the
// elements, the slow arguments of the outer planets and their sines) is computed once.
PlanetPositions planetsPrecise(double t, double sunMeanAnomaly, double sunDistance,
                               double earthLongitude);

}  // namespace astro
