// The one entry point that gives the position of a body, named by its letter, in either accuracy
// mode.
#pragma once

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

}  // namespace astro
