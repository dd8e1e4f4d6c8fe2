// House cusps in eleven house systems, the angles and the Antivertex.
#pragma once

#include <array>
#include <cstddef>

namespace astro {

// The house systems, by the numbers the settings and the screens use; Placidus and Koch keep the
// numbers they have always had.
enum class HouseSystem {
    placidus = 0,
    koch = 1,
    equal = 2,
    wholeSign = 3,
    porphyry = 4,
    regiomontanus = 5,
    campanus = 6,
    alcabitius = 7,
    topocentric = 8,
    morinus = 9,
    meridian = 10,
};
constexpr int houseSystemCount = 11;

// Every system, in the order of its number.
constexpr std::array<HouseSystem, houseSystemCount> houseSystems = {
    HouseSystem::placidus,      HouseSystem::koch,       HouseSystem::equal,
    HouseSystem::wholeSign,     HouseSystem::porphyry,   HouseSystem::regiomontanus,
    HouseSystem::campanus,      HouseSystem::alcabitius, HouseSystem::topocentric,
    HouseSystem::morinus,       HouseSystem::meridian,
};

// The system of a number as the settings hold it; false (and system unchanged) for a number that
// names none.
constexpr bool houseSystemOfNumber(int number, HouseSystem& system) {
    if (number < 0 || number >= houseSystemCount) return false;
    system = houseSystems[static_cast<std::size_t>(number)];
    return true;
}

// The obliquity every house system of a chart uses, whatever the date.
constexpr double houseObliquity = 23.445789;

// Cusp types: 1 X, 2 XI, 3 XII, 4 I, 5 II, 6 III (X the Midheaven and I the Ascendant in the
// quadrant systems).
constexpr int cuspNumberOfType(int type) { return (type + 8) % 12 + 1; }

// Longitude of a cusp, degrees in [0, 360), in the given house system; gst is the Greenwich
// sidereal time in hours, latitude and longitude in degrees (east positive). ramc gets the right
// ascension of the Midheaven in degrees (Koch leaves it as it was).
double houseCusp(HouseSystem system, double gst, double latitude, double longitude, int type,
                 double& ramc);

// Koch cusp number 10, 11, 12, 1, 2 or 3.
double kochCusp(int cusp, double gst, double latitude, double longitude);

// Longitude of the Antivertex; 0 within 24 degrees of the equator.
double antivertex(HouseSystem system, double gst, double latitude, double longitude);
// Whether the latitude has an Antivertex: farther than 24 degrees from the equator.
bool antivertexDefined(double latitude);

// Whether every point of the ecliptic rises and sets at the latitude, which the quadrant systems
// that divide the diurnal arc or the horizon need: beyond the polar circles (about 66.55 degrees)
// some never do. Placidus and Koch then give stand-ins held finite, not answers; Regiomontanus,
// Campanus, Alcabitius and topocentric give Porphyry's cusps instead.
bool cuspsDefined(double latitude);
// The same for one system: the systems built from the angles alone or from the equator have an
// answer everywhere.
bool cuspsDefined(HouseSystem system, double latitude);
// Whether the system gives Porphyry's cusps where it has none of its own.
bool fallsBackToPorphyry(HouseSystem system);

// The twelve cusps, index 1..12 (index 0 unused). In Placidus and Koch: X, XI, XII, I, II, III
// from houseCusp and the opposite points IV to IX.
using Cusps = std::array<double, 13>;
Cusps cuspSetUp(HouseSystem system, double gst, double latitude, double longitude);

// The systems besides Placidus and Koch, for any obliquity of the ecliptic (degrees); gst in hours,
// latitude and longitude in degrees, east positive. Cusps in [0, 360).
// Twelve houses of 30 degrees from the Ascendant.
Cusps equalCusps(double gst, double latitude, double longitude, double obliquity);
// Each house one whole sign, the first the Ascendant's.
Cusps wholeSignCusps(double gst, double latitude, double longitude, double obliquity);
// Each quadrant between the angles trisected along the ecliptic.
Cusps porphyryCusps(double gst, double latitude, double longitude, double obliquity);
// The equator divided into twelve from the meridian, through circles on the north and south points.
Cusps regiomontanusCusps(double gst, double latitude, double longitude, double obliquity);
// The prime vertical divided into twelve from the zenith, through circles on the north and south
// points.
Cusps campanusCusps(double gst, double latitude, double longitude, double obliquity);
// The Ascendant's diurnal and nocturnal semi-arcs trisected in right ascension, projected by hour
// circles.
Cusps alcabitiusCusps(double gst, double latitude, double longitude, double obliquity);
// Polich and Page: the equator divided as in Regiomontanus, the circles' poles at a third, two
// thirds and the whole of the latitude's tangent.
Cusps topocentricCusps(double gst, double latitude, double longitude, double obliquity);
// The equator divided into twelve from the meridian, projected by circles through the ecliptic's
// poles.
Cusps morinusCusps(double gst, double latitude, double longitude, double obliquity);
// The equator divided into twelve from the meridian, projected by hour circles (axial houses).
Cusps meridianCusps(double gst, double latitude, double longitude, double obliquity);

// The angles, degrees in [0, 360): the Ascendant (the ecliptic's rising point) and the Midheaven.
struct Angles {
    double ascendant;
    double midheaven;
};
Angles angles(double gst, double latitude, double longitude, double obliquity);

// The cusps of cuspSetUp, the angles and the Antivertex of one moment and place, computed
// together: in Placidus the Antivertex's iteration runs beside the cusps'. In Placidus, Koch and
// the quadrant systems the angles are cusps I and X; in the others they are not.
struct HouseSet {
    Cusps cusp;
    double ascendant;
    double midheaven;
    double antivertex;
};
HouseSet houseSet(HouseSystem system, double gst, double latitude, double longitude);

// The sky the houses of a moment are cast in: the Greenwich sidereal time (hours) and the
// obliquity of the ecliptic (degrees).
struct HouseSky {
    double gst;
    double obliquity;
};
// The same houses in any sky.
HouseSet houseSet(HouseSystem system, const HouseSky& sky, double latitude, double longitude);
// The true sky at day number D: the apparent sidereal time and the true obliquity of the date,
// which the precise mode casts its houses in (the fast mode keeps the mean sidereal time and the
// fixed house obliquity).
HouseSky trueHouseSky(double D);

}  // namespace astro
