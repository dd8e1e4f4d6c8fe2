#include "astro/houses.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "astro/angles.h"
#include "astro/engine.h"

namespace astro {

namespace {

const double sinHouseObliquity = std::sin(degToRad(houseObliquity));
const double cosHouseObliquity = std::cos(degToRad(houseObliquity));
const double tanHouseObliquity = std::tan(degToRad(houseObliquity));

// Right ascensions m (radians) of the ecliptic points whose semi-arcs are divided in the Placidus
// ratio of each cusp type. The fixed point of m = arccos(-k sin m)/divisor + ramc is sought until a
// pass moves it by less than 1e-12, at most 10000 passes (a fixed count of passes falls short at
// high latitudes). The cusps of a chart are sought side by side: their iterations are independent,
// and interleaving them lets the processor overlap them.
template <std::size_t N>
std::array<double, N> placidusRightAscensions(const std::array<int, N>& types, double ramc,
                                              double k) {
    std::array<double, N> m{}, divisor{};
    std::array<bool, N> settled{};
    for (std::size_t i = 0; i < N; ++i) {
        m[i] = ramc + degToRad(30.0 * (types[i] - 1));
        divisor[i] = types[i] == 4 ? 1.0 : 1.5 * (4 - types[i]);
        settled[i] = types[i] == 1;  // the Midheaven is ramc itself
    }
    for (int pass = 0; pass < 10000; ++pass) {
        bool all = true;
        for (std::size_t i = 0; i < N; ++i) {
            if (settled[i]) continue;
            const double next = arcCos(-std::sin(m[i]) * k) / divisor[i] + ramc;
            settled[i] = std::fabs(next - m[i]) < 1e-12;
            m[i] = next;
            all = all && settled[i];
        }
        if (all) break;
    }
    for (std::size_t i = 0; i < N; ++i) {
        if (types[i] == 1) continue;
        if (types[i] >= 5) m[i] += pi;  // types 5 and 6 have found the opposite cusps VIII and IX
        m[i] = normalize2Pi(m[i]);
    }
    return m;
}

// Ecliptic longitude (degrees, [0, 360)) of the point of right ascension m (radians).
double longitudeOfRightAscension(double m) {
    double l = std::atan(std::tan(m) / cosHouseObliquity);
    // The arc tangent answers in one half circle; the right half lies near m. Two half turns
    // always reach it.
    for (int turn = 0; turn < 2 && std::fabs(m - l) > 0.5; ++turn) l = normalize2Pi(l + pi);
    const double degrees = radToDeg(l);
    return degrees < 0 ? degrees + 360 : degrees;
}

// Placidus cusps of the given types, degrees; ramc gets the right ascension of the Midheaven.
template <std::size_t N>
std::array<double, N> placidusCusps(const std::array<int, N>& types, double gst, double latitude,
                                    double longitude, double& ramc) {
    ramc = 15 * normalize24(longitude / 15 + gst);
    const double k = std::tan(degToRad(latitude)) * tanHouseObliquity;
    std::array<double, N> cusp = placidusRightAscensions(types, degToRad(ramc), k);
    for (double& c : cusp) c = longitudeOfRightAscension(c);
    return cusp;
}

constexpr std::array<int, 6> allTypes = {1, 2, 3, 4, 5, 6};

}  // namespace

double houseCusp(double gst, double latitude, double longitude, int type, double& ramc) {
    if (engine().houseSystem == HouseSystem::koch)
        return kochCusp(cuspNumberOfType(type), gst, latitude, longitude);
    return placidusCusps(std::array<int, 1>{type}, gst, latitude, longitude, ramc)[0];
}

double kochCusp(int cusp, double gst, double latitude, double longitude) {
    const double R = degToRad(15 * gst + longitude);
    const double tanLatitude = std::tan(degToRad(latitude));
    // Above the polar circle the Midheaven's degree may never rise: its ascensional difference
    // is then held at a quarter turn, which keeps the cusps finite.
    const double K =
        arcSinSafe(std::clamp(std::sin(R) * tanLatitude * tanHouseObliquity, -1.0, 1.0));
    const double H = normalize360(30.0 * cusp + 60);
    const double F = H / 90 - 1;
    const double A = degToRad(normalize360(radToDeg(R) + H + radToDeg(K) * F));
    double l = std::atan(std::sin(A) /
                         (std::cos(A) * cosHouseObliquity - tanLatitude * sinHouseObliquity));
    if (l < 0) l += pi;
    if (std::sin(A) < 0) l += pi;
    return normalize360(radToDeg(l));
}

double antivertex(double gst, double latitude, double longitude) {
    double coLatitude = 90 - std::fabs(latitude);
    if (latitude < 0) coLatitude = -coLatitude;
    if (std::fabs(coLatitude) >= 66) return 0;
    double ramc = 0;
    return normalize360(houseCusp(gst + 12, coLatitude, longitude, 4, ramc) + 180);
}

Cusps cuspSetUp(double gst, double latitude, double longitude) {
    Cusps cusp{};
    if (engine().houseSystem == HouseSystem::koch) {
        for (const int type : allTypes)
            cusp[cuspNumberOfType(type)] =
                kochCusp(cuspNumberOfType(type), gst, latitude, longitude);
    } else {
        double ramc = 0;
        const std::array<double, 6> placidus =
            placidusCusps(allTypes, gst, latitude, longitude, ramc);
        for (const int type : allTypes) cusp[cuspNumberOfType(type)] = placidus[type - 1];
    }
    for (const int type : allTypes)
        cusp[(type + 2) % 12 + 1] = normalize360(cusp[cuspNumberOfType(type)] + 180);
    return cusp;
}

}  // namespace astro
