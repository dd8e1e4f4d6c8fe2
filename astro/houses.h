// House cusps (Placidus and Koch) and the Antivertex.
#pragma once

#include <array>

namespace astro {

// The quadrant house systems, by the numbers the settings and the screens use.
enum class HouseSystem { placidus = 0, koch = 1 };

// The obliquity both house systems use, whatever the date.
constexpr double houseObliquity = 23.445789;

// Cusp types: 1 Midheaven (X), 2 XI, 3 XII, 4 Ascendant (I), 5 II, 6 III.
constexpr int cuspNumberOfType(int type) { return (type + 8) % 12 + 1; }

// Longitude of a cusp, degrees in [0, 360), in the given house system; gst is the Greenwich
// sidereal time in hours, latitude and longitude in degrees (east positive). ramc gets the right
// ascension of the Midheaven in degrees (Placidus only; Koch leaves it as it was).
double houseCusp(HouseSystem system, double gst, double latitude, double longitude, int type,
                 double& ramc);

// Koch cusp number 10, 11, 12, 1, 2 or 3.
double kochCusp(int cusp, double gst, double latitude, double longitude);

// Longitude of the Antivertex; 0 within 24 degrees of the equator.
double antivertex(HouseSystem system, double gst, double latitude, double longitude);

// Whether every point of the ecliptic rises and sets at the latitude, which both house systems
// need: beyond the polar circles (about 66.55 degrees) some never do, and the cusps there are
// stand-ins held finite, not answers.
bool cuspsDefined(double latitude);

// The twelve cusps, index 1..12 (index 0 unused): X, XI, XII, I, II, III from houseCusp and the
// opposite points IV to IX.
using Cusps = std::array<double, 13>;
Cusps cuspSetUp(HouseSystem system, double gst, double latitude, double longitude);

// The cusps of cuspSetUp and the Antivertex of one moment and place, computed together: in
// Placidus the Antivertex's iteration runs beside the cusps'.
struct HouseSet {
    Cusps cusp;
    double antivertex;
};
HouseSet houseSet(HouseSystem system, double gst, double latitude, double longitude);

}  // namespace astro
