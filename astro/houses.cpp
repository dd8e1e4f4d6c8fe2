#include "astro/houses.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "astro/angles.h"
#include "astro/sun_moon.h"
#include "astro/time.h"

namespace astro {

namespace {

// The obliquity a chart's houses are cast with, by its sine, cosine and tangent.
struct Tilt {
    double sinEps, cosEps, tanEps;
    explicit Tilt(double obliquity)
        : sinEps(std::sin(degToRad(obliquity))),
          cosEps(std::cos(degToRad(obliquity))),
          tanEps(std::tan(degToRad(obliquity))) {}
};

const Tilt houseTilt(houseObliquity);

// One Placidus search: for the right ascension m (radians) of the ecliptic point whose semi-arc is
// divided in the ratio of a cusp type, with the right ascension of the Midheaven ramc (radians) and
// k = tan(latitude) tan(obliquity).
struct PlacidusSearch {
    int type;
    double ramc;
    double k;
};

// The searches for one Midheaven and latitude, one per cusp type.
template <std::size_t N>
std::array<PlacidusSearch, N> searchesOfTypes(const std::array<int, N>& types, double ramc,
                                              double k) {
    std::array<PlacidusSearch, N> searches{};
    for (std::size_t i = 0; i < N; ++i) searches[i] = {types[i], ramc, k};
    return searches;
}

// The fixed point of m = arccos(-k sin m)/divisor + ramc of every search, sought until a pass moves
// it by less than 1e-12, at most 10000 passes (a fixed count of passes falls short at high
// latitudes). The searches of a chart run side by side: they are independent, and interleaving
// them lets the processor overlap them.
template <std::size_t N>
std::array<double, N> placidusRightAscensions(const std::array<PlacidusSearch, N>& searches) {
    std::array<double, N> m{}, divisor{};
    std::array<bool, N> settled{};
    for (std::size_t i = 0; i < N; ++i) {
        const int type = searches[i].type;
        m[i] = searches[i].ramc + degToRad(30.0 * (type - 1));
        divisor[i] = type == 4 ? 1.0 : 1.5 * (4 - type);
        settled[i] = type == 1;  // the Midheaven is ramc itself
    }
    for (int pass = 0; pass < 10000; ++pass) {
        bool all = true;
        for (std::size_t i = 0; i < N; ++i) {
            if (settled[i]) continue;
            // Dividing by 1 changes nothing, and skipping it shortens the slowest searches.
            const double angle = arcCos(-std::sin(m[i]) * searches[i].k);
            const double next = (divisor[i] == 1 ? angle : angle / divisor[i]) + searches[i].ramc;
            settled[i] = std::fabs(next - m[i]) < 1e-12;
            m[i] = next;
            all = all && settled[i];
        }
        if (all) break;
    }
    for (std::size_t i = 0; i < N; ++i) {
        if (searches[i].type == 1) continue;
        // Types 5 and 6 have found the opposite cusps VIII and IX.
        if (searches[i].type >= 5) m[i] += pi;
        m[i] = normalize2Pi(m[i]);
    }
    return m;
}

// Ecliptic longitude (degrees, [0, 360)) of the point of right ascension m (radians).
double longitudeOfRightAscension(double m, const Tilt& tilt) {
    double l = std::atan(std::tan(m) / tilt.cosEps);
    // The arc tangent answers in one half circle; the right half lies near m. Two half turns
    // always reach it.
    for (int turn = 0; turn < 2 && std::fabs(m - l) > 0.5; ++turn) l = normalize2Pi(l + pi);
    const double degrees = radToDeg(l);
    return degrees < 0 ? degrees + 360 : degrees;
}

// Right ascension of the Midheaven, degrees.
double midheavenRightAscension(double gst, double longitude) {
    return 15 * normalize24(longitude / 15 + gst);
}

double placidusK(double latitude, const Tilt& tilt) {
    return std::tan(degToRad(latitude)) * tilt.tanEps;
}

// Placidus cusps of the given types, degrees; ramc gets the right ascension of the Midheaven.
template <std::size_t N>
std::array<double, N> placidusCusps(const std::array<int, N>& types, double gst, double latitude,
                                    double longitude, double& ramc, const Tilt& tilt) {
    ramc = midheavenRightAscension(gst, longitude);
    std::array<double, N> cusp = placidusRightAscensions(
        searchesOfTypes(types, degToRad(ramc), placidusK(latitude, tilt)));
    for (double& c : cusp) c = longitudeOfRightAscension(c, tilt);
    return cusp;
}

constexpr std::array<int, 6> allTypes = {1, 2, 3, 4, 5, 6};

// The Antivertex is the Descendant twelve hours later at the co-latitude (with the latitude's
// sign); false within 24 degrees of the equator, where it is not computed.
bool antivertexCoLatitude(double latitude, double& coLatitude) {
    coLatitude = 90 - std::fabs(latitude);
    if (latitude < 0) coLatitude = -coLatitude;
    return std::fabs(coLatitude) < 66;
}

double descendantOf(double ascendant) { return normalize360(ascendant + 180); }

// Cusps X, XI, XII, I, II, III by type (entry type - 1), with their opposite points IV to IX.
Cusps cuspsOfTypes(const std::array<double, 6>& byType) {
    Cusps cusp{};
    for (const int type : allTypes) {
        cusp[cuspNumberOfType(type)] = byType[type - 1];
        cusp[(type + 2) % 12 + 1] = normalize360(byType[type - 1] + 180);
    }
    return cusp;
}

double kochCuspOf(int cusp, double gst, double latitude, double longitude, const Tilt& tilt) {
    const double R = degToRad(15 * gst + longitude);
    const double tanLatitude = std::tan(degToRad(latitude));
    // Above the polar circle the Midheaven's degree may never rise: its ascensional difference
    // is then held at a quarter turn, which keeps the cusps finite.
    const double K = arcSinSafe(std::clamp(std::sin(R) * tanLatitude * tilt.tanEps, -1.0, 1.0));
    const double H = normalize360(30.0 * cusp + 60);
    const double F = H / 90 - 1;
    const double A = degToRad(normalize360(radToDeg(R) + H + radToDeg(K) * F));
    double l = std::atan(std::sin(A) / (std::cos(A) * tilt.cosEps - tanLatitude * tilt.sinEps));
    if (l < 0) l += pi;
    if (std::sin(A) < 0) l += pi;
    return normalize360(radToDeg(l));
}

Cusps kochCusps(double gst, double latitude, double longitude, const Tilt& tilt) {
    std::array<double, 6> byType{};
    for (const int type : allTypes)
        byType[type - 1] = kochCuspOf(cuspNumberOfType(type), gst, latitude, longitude, tilt);
    return cuspsOfTypes(byType);
}

// The six Placidus searches of the cusps and, as a seventh, the Antivertex's Ascendant search
// at the co-latitude; where there is no Antivertex the seventh is the Midheaven, settled before
// the first pass.
HouseSet placidusHouses(double gst, double latitude, double longitude, const Tilt& tilt) {
    std::array<PlacidusSearch, 7> searches{};
    const std::array<PlacidusSearch, 6> cuspSearches = searchesOfTypes(
        allTypes, degToRad(midheavenRightAscension(gst, longitude)), placidusK(latitude, tilt));
    std::copy(cuspSearches.begin(), cuspSearches.end(), searches.begin());
    double coLatitude = 0;
    const bool withAntivertex = antivertexCoLatitude(latitude, coLatitude);
    searches[6] = PlacidusSearch{1, 0, 0};
    if (withAntivertex)
        searches[6] = {4, degToRad(midheavenRightAscension(gst + 12, longitude)),
                       placidusK(coLatitude, tilt)};
    const std::array<double, 7> m = placidusRightAscensions(searches);
    std::array<double, 6> byType{};
    for (const int type : allTypes)
        byType[type - 1] = longitudeOfRightAscension(m[type - 1], tilt);
    const double av = withAntivertex ? descendantOf(longitudeOfRightAscension(m[6], tilt)) : 0;
    const Cusps cusp = cuspsOfTypes(byType);
    return {cusp, cusp[1], cusp[10], av};
}

// The frame the systems besides Placidus and Koch are cast in.
struct Sky {
    double ramc;  // right ascension of the Midheaven, radians
    double tanLatitude;
    double sinEps, cosEps;
};

Sky skyOf(double gst, double latitude, double longitude, double obliquity) {
    const double eps = degToRad(obliquity);
    return {degToRad(midheavenRightAscension(gst, longitude)), std::tan(degToRad(latitude)),
            std::sin(eps), std::cos(eps)};
}

double degreesInCircle(double radians) { return normalize360(radToDeg(radians)); }

// The ecliptic point of right ascension a (radians), along its hour circle.
double longitudeOfHourCircle(double a, const Sky& sky) {
    return degreesInCircle(std::atan2(std::sin(a), std::cos(a) * sky.cosEps));
}

// The ecliptic point rising at the pole whose tangent is tanPole when the right ascension h
// (radians) culminates a quarter turn earlier: the Ascendant of that pole.
double ascendantOfPole(double h, double tanPole, const Sky& sky) {
    return degreesInCircle(
        std::atan2(std::sin(h), std::cos(h) * sky.cosEps - tanPole * sky.sinEps));
}

// The ecliptic meets the horizon in two opposite points, and the Ascendant is the one in the east,
// where the sky rises. The formula of the pole gives it, except within the polar circles, where it
// gives the western one at some hours.
double ascendantOf(const Sky& sky) {
    const double ascendant = ascendantOfPole(sky.ramc + pi / 2, sky.tanLatitude, sky);
    const double l = degToRad(ascendant);
    const double east =
        std::cos(sky.ramc) * std::sin(l) * sky.cosEps - std::sin(sky.ramc) * std::cos(l);
    return east < 0 ? normalize360(ascendant + 180) : ascendant;
}
double midheavenOf(const Sky& sky) { return longitudeOfHourCircle(sky.ramc, sky); }

// Twelve cusps, each a step of 30 degrees from cusp I.
Cusps thirtyDegreeCusps(double first) {
    Cusps cusp{};
    for (int n = 1; n <= 12; ++n) cusp[n] = normalize360(first + 30.0 * (n - 1));
    return cusp;
}

// Cusps X, XI, XII, I, II, III on the right ascensions of the equator divided from the meridian,
// each projected onto the ecliptic by `project`, and their opposite points.
template <typename Projection>
Cusps equatorCusps(const Sky& sky, Projection project) {
    std::array<double, 6> byType{};
    for (const int type : allTypes)
        byType[type - 1] = project(sky.ramc + degToRad(30.0 * (type - 1)));
    return cuspsOfTypes(byType);
}

// The quadrant systems through circles on the north and south points: cusps XI, XII, II and III
// from the hour angles east of the meridian (radians) where the circles cut the equator, and the
// tangents of their poles; the angles are cusps X and I.
Cusps polarCircleCusps(const Sky& sky, const std::array<double, 4>& hourAngle,
                       const std::array<double, 4>& tanPole) {
    std::array<double, 6> byType{};
    byType[0] = midheavenOf(sky);
    byType[3] = ascendantOf(sky);
    constexpr std::array<int, 4> types = {2, 3, 5, 6};
    for (std::size_t i = 0; i < types.size(); ++i)
        byType[types[i] - 1] = ascendantOfPole(sky.ramc + hourAngle[i], tanPole[i], sky);
    return cuspsOfTypes(byType);
}

constexpr double third = pi / 6;  // 30 degrees, a third of a quadrant, in radians
constexpr std::array<double, 4> thirdsOfTheEquator = {third, 2 * third, 4 * third, 5 * third};

Cusps equalIn(const Sky& sky) { return thirtyDegreeCusps(ascendantOf(sky)); }

Cusps wholeSignIn(const Sky& sky) {
    return thirtyDegreeCusps(30 * std::floor(ascendantOf(sky) / 30));
}

Cusps porphyryIn(const Sky& sky) {
    const double midheaven = midheavenOf(sky), ascendant = ascendantOf(sky);
    const double upper = normalize360(ascendant - midheaven), lower = 180 - upper;
    return cuspsOfTypes(
        {midheaven, normalize360(midheaven + upper / 3), normalize360(midheaven + 2 * upper / 3),
         ascendant, normalize360(ascendant + lower / 3), normalize360(ascendant + 2 * lower / 3)});
}

Cusps regiomontanusIn(const Sky& sky) {
    std::array<double, 4> tanPole{};
    for (std::size_t i = 0; i < 4; ++i)
        tanPole[i] = sky.tanLatitude * std::sin(thirdsOfTheEquator[i]);
    return polarCircleCusps(sky, thirdsOfTheEquator, tanPole);
}

Cusps campanusIn(const Sky& sky) {
    // A circle through the point of the prime vertical a from the zenith cuts the equator where
    // tan(hour angle) = tan(a) cos(latitude).
    const double cosLatitude = 1 / std::sqrt(1 + sky.tanLatitude * sky.tanLatitude);
    std::array<double, 4> hourAngle{}, tanPole{};
    for (std::size_t i = 0; i < 4; ++i) {
        const double a = thirdsOfTheEquator[i];
        hourAngle[i] = std::atan2(std::sin(a) * cosLatitude, std::cos(a));
        tanPole[i] = sky.tanLatitude * std::sin(hourAngle[i]);
    }
    return polarCircleCusps(sky, hourAngle, tanPole);
}

Cusps alcabitiusIn(const Sky& sky) {
    const double ascendant = ascendantOf(sky);
    const double lambda = degToRad(ascendant);
    const double ascendantRa = std::atan2(std::sin(lambda) * sky.cosEps, std::cos(lambda));
    const double diurnal = normalize2Pi(ascendantRa - sky.ramc), nocturnal = pi - diurnal;
    return cuspsOfTypes({midheavenOf(sky), longitudeOfHourCircle(sky.ramc + diurnal / 3, sky),
                         longitudeOfHourCircle(sky.ramc + 2 * diurnal / 3, sky), ascendant,
                         longitudeOfHourCircle(ascendantRa + nocturnal / 3, sky),
                         longitudeOfHourCircle(ascendantRa + 2 * nocturnal / 3, sky)});
}

Cusps topocentricIn(const Sky& sky) {
    const double t = sky.tanLatitude;
    return polarCircleCusps(sky, thirdsOfTheEquator, {t / 3, 2 * t / 3, 2 * t / 3, t / 3});
}

Cusps morinusIn(const Sky& sky) {
    return equatorCusps(sky, [&sky](double a) {
        return degreesInCircle(std::atan2(std::sin(a) * sky.cosEps, std::cos(a)));
    });
}

Cusps meridianIn(const Sky& sky) {
    return equatorCusps(sky, [&sky](double a) { return longitudeOfHourCircle(a, sky); });
}

// Cusps of the systems besides Placidus and Koch, Porphyry's where the system has none.
Cusps cuspsIn(HouseSystem system, const Sky& sky, bool defined) {
    if (!defined) return porphyryIn(sky);
    switch (system) {
        case HouseSystem::equal: return equalIn(sky);
        case HouseSystem::wholeSign: return wholeSignIn(sky);
        case HouseSystem::regiomontanus: return regiomontanusIn(sky);
        case HouseSystem::campanus: return campanusIn(sky);
        case HouseSystem::alcabitius: return alcabitiusIn(sky);
        case HouseSystem::topocentric: return topocentricIn(sky);
        case HouseSystem::morinus: return morinusIn(sky);
        case HouseSystem::meridian: return meridianIn(sky);
        default: return porphyryIn(sky);
    }
}

bool isPlacidusOrKoch(HouseSystem system) {
    return system == HouseSystem::placidus || system == HouseSystem::koch;
}

// The Antivertex cast with the given obliquity.
double antivertexOf(HouseSystem system, double gst, double latitude, double longitude,
                    double obliquity) {
    double coLatitude = 0;
    if (!antivertexCoLatitude(latitude, coLatitude)) return 0;
    // The Ascendant is the same in every system; Placidus and Koch find it their own way.
    if (system == HouseSystem::koch)
        return descendantOf(kochCuspOf(1, gst + 12, coLatitude, longitude, Tilt(obliquity)));
    if (system == HouseSystem::placidus) {
        double ramc = 0;
        return descendantOf(placidusCusps(std::array<int, 1>{4}, gst + 12, coLatitude, longitude,
                                          ramc, Tilt(obliquity))[0]);
    }
    return descendantOf(angles(gst + 12, coLatitude, longitude, obliquity).ascendant);
}

}  // namespace

double houseCusp(HouseSystem system, double gst, double latitude, double longitude, int type,
                 double& ramc) {
    if (system == HouseSystem::koch)
        return kochCusp(cuspNumberOfType(type), gst, latitude, longitude);
    if (system == HouseSystem::placidus)
        return placidusCusps(std::array<int, 1>{type}, gst, latitude, longitude, ramc,
                             houseTilt)[0];
    ramc = midheavenRightAscension(gst, longitude);
    return cuspSetUp(system, gst, latitude, longitude)[cuspNumberOfType(type)];
}

double kochCusp(int cusp, double gst, double latitude, double longitude) {
    return kochCuspOf(cusp, gst, latitude, longitude, houseTilt);
}

double antivertex(HouseSystem system, double gst, double latitude, double longitude) {
    return antivertexOf(system, gst, latitude, longitude, houseObliquity);
}

bool antivertexDefined(double latitude) {
    double coLatitude = 0;
    return antivertexCoLatitude(latitude, coLatitude);
}

bool cuspsDefined(double latitude) { return std::fabs(placidusK(latitude, houseTilt)) <= 1; }

bool fallsBackToPorphyry(HouseSystem system) {
    return system == HouseSystem::regiomontanus || system == HouseSystem::campanus ||
           system == HouseSystem::alcabitius || system == HouseSystem::topocentric;
}

bool cuspsDefined(HouseSystem system, double latitude) {
    return (!isPlacidusOrKoch(system) && !fallsBackToPorphyry(system)) || cuspsDefined(latitude);
}

Cusps cuspSetUp(HouseSystem system, double gst, double latitude, double longitude) {
    if (system == HouseSystem::koch) return kochCusps(gst, latitude, longitude, houseTilt);
    if (system == HouseSystem::placidus) {
        double ramc = 0;
        return cuspsOfTypes(placidusCusps(allTypes, gst, latitude, longitude, ramc, houseTilt));
    }
    return cuspsIn(system, skyOf(gst, latitude, longitude, houseObliquity),
                   cuspsDefined(system, latitude));
}

Angles angles(double gst, double latitude, double longitude, double obliquity) {
    const Sky sky = skyOf(gst, latitude, longitude, obliquity);
    return {ascendantOf(sky), midheavenOf(sky)};
}

HouseSet houseSet(HouseSystem system, double gst, double latitude, double longitude) {
    return houseSet(system, HouseSky{gst, houseObliquity}, latitude, longitude);
}

HouseSet houseSet(HouseSystem system, const HouseSky& houseSky, double latitude, double longitude) {
    const double gst = houseSky.gst;
    const Tilt tilt(houseSky.obliquity);
    if (system == HouseSystem::placidus) return placidusHouses(gst, latitude, longitude, tilt);
    const double av = antivertexOf(system, gst, latitude, longitude, houseSky.obliquity);
    if (system == HouseSystem::koch) {
        const Cusps cusp = kochCusps(gst, latitude, longitude, tilt);
        return {cusp, cusp[1], cusp[10], av};
    }
    const Sky sky = skyOf(gst, latitude, longitude, houseSky.obliquity);
    return {cuspsIn(system, sky, cuspsDefined(system, latitude)), ascendantOf(sky),
            midheavenOf(sky), av};
}

HouseSky trueHouseSky(double D) {
    const double t = theoryDays(D);
    double deltaEps = 0;
    const double deltaPsi = nutation(t, deltaEps);
    const double obliquity = meanObliquity(t) + deltaEps;
    // The mean sidereal time of the IAU (1982), with the quadratic term that the chart's linear
    // sidereal time leaves out; the equation of the equinoxes turns it into the apparent one.
    const double days = D + julianDayOfDayNumberZero - 2451545.0;
    const double T = days / 36525;
    const double mean = 280.46061837 + 360.98564736629 * days + 0.000387933 * T * T -
                        T * T * T / 38710000;
    return {normalize24((mean + deltaPsi * std::cos(degToRad(obliquity))) / 15), obliquity};
}

Cusps equalCusps(double gst, double latitude, double longitude, double obliquity) {
    return equalIn(skyOf(gst, latitude, longitude, obliquity));
}

Cusps wholeSignCusps(double gst, double latitude, double longitude, double obliquity) {
    return wholeSignIn(skyOf(gst, latitude, longitude, obliquity));
}

Cusps porphyryCusps(double gst, double latitude, double longitude, double obliquity) {
    return porphyryIn(skyOf(gst, latitude, longitude, obliquity));
}

Cusps regiomontanusCusps(double gst, double latitude, double longitude, double obliquity) {
    return regiomontanusIn(skyOf(gst, latitude, longitude, obliquity));
}

Cusps campanusCusps(double gst, double latitude, double longitude, double obliquity) {
    return campanusIn(skyOf(gst, latitude, longitude, obliquity));
}

Cusps alcabitiusCusps(double gst, double latitude, double longitude, double obliquity) {
    return alcabitiusIn(skyOf(gst, latitude, longitude, obliquity));
}

Cusps topocentricCusps(double gst, double latitude, double longitude, double obliquity) {
    return topocentricIn(skyOf(gst, latitude, longitude, obliquity));
}

Cusps morinusCusps(double gst, double latitude, double longitude, double obliquity) {
    return morinusIn(skyOf(gst, latitude, longitude, obliquity));
}

Cusps meridianCusps(double gst, double latitude, double longitude, double obliquity) {
    return meridianIn(skyOf(gst, latitude, longitude, obliquity));
}

}  // namespace astro
