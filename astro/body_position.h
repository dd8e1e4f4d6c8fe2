// The one entry point that gives the position of a body, named by its letter, in either accuracy
// mode.
#pragma once

#include <array>

namespace astro {

struct BodyPosition {
    double longitude = 0;       // geocentric ecliptic, degrees
    double latitude = 0;        // geocentric ecliptic, degrees
    double helioLongitude = 0;  // heliocentric, degrees
    double helioLatitude = 0;   // heliocentric, degrees
};

// letter: one of "Nelhvmjsunp", or a sign code 224..235 (the first point of that sign); any other
// letter gives four zeros. fast selects the fast theories.
BodyPosition bodyPosition(bool fast, unsigned char letter, double D);

// The eleven bodies the precise theories compute, by body index: node, Sun, Moon, Mercury to
// Neptune, Pluto. The node, the Sun and the Moon have no heliocentric position of their own: as in
// bodyPosition, their heliocentric longitude repeats the geocentric one, at latitude 0.
inline constexpr int computedBodies = 11;
using BodyPositions = std::array<BodyPosition, computedBodies>;

// All eleven at day number D in the precise mode, as a chart needs them: the nutation and the Sun
// once for the moment, then the seven planets together.
BodyPositions precisePositions(double D);

}  // namespace astro
