/*
 * Scores planets, houses and signs by adding up power and harmony. Each planet first collects
 * points from its house and dignity, then from its aspects with the other planets. Only when those
 * totals are complete are they passed on to the house and sign the planet stands in, and half of a
 * ruler's total to the houses and signs it rules. Body numbers index the result directly, so they
 * must lie in 1..10.
 */
#include "chart/astrodynes.h"

#include "astro/angles.h"
#include "chart/tree_of_life.h"

#include <cmath>

namespace chart {

namespace {

constexpr double cuspZone = 5;
constexpr int rulers[12] = {5, 4, 3, 2, 1, 3, 4, 10, 6, 7, 8, 9};

int signOf(double longitude) { return static_cast<int>(astro::normalize360(longitude) / 30) % 12; }

double housePower(int house) {
    switch (house % 3) {
        case 1: return angularPower;    // I, IV, VII, X
        case 2: return succedentPower;  // II, V, VIII, XI
        default: return cadentPower;
    }
}

}  // namespace

double conjunctionHarmony(int otherBody) {
    switch (otherBody) {
        case 4: case 6: return 8;
        case 5: case 7: return -8;
        case 8: case 9: case 10: return -4;
        default: return 0;
    }
}

// The double remainder brings negative signs into range too: -1 becomes 11.
int signRuler(int sign) { return rulers[((sign % 12) + 12) % 12]; }

int astrodyneHouse(double longitude, const std::array<double, 13>& cusps) {
    // Moving the planet forward replaces moving the cusps back: with a cusp at 100, a planet at 96
    // is tested as 101 and falls in the house that begins there.
    const double l = astro::normalize360(longitude + cuspZone);
    for (int h = 1; h <= 12; ++h) {
        const double from = astro::normalize360(cusps[static_cast<std::size_t>(h)]);
        const double to = astro::normalize360(cusps[static_cast<std::size_t>(h % 12 + 1)]);
        const double span = astro::normalize360(to - from);
        // Offsets from the cusp work across 0 Aries: a house from 350 to 20 spans 30, and a point
        // at 5 lies 15 into it.
        if (astro::normalize360(l - from) < span) return h;
    }
    return 1;  // cusps that do not go round the circle
}

Astrodynes astrodynes(const std::vector<PlacedPlanet>& planets, const std::array<double, 13>& cusps) {
    Astrodynes a;
    for (const PlacedPlanet& p : planets) {
        Dynes& d = a.planet[static_cast<std::size_t>(p.body)];
        d.power += housePower(astrodyneHouse(p.longitude, cusps));
        const int dignity = essentialDignity(p.body, p.longitude);
        for (const SignDynes& s : signDynes)
            if (s.dignity == dignity) {
                d.power += s.power;
                d.harmony += s.harmony;
            }
    }
    for (std::size_t i = 0; i < planets.size(); ++i)
        for (std::size_t j = i + 1; j < planets.size(); ++j) {
            const PlacedPlanet& p = planets[i];
            const PlacedPlanet& q = planets[j];
            // The remainder gives the shorter arc: 350 and 10 differ by 340, which becomes -20, so
            // 20.
            const double separation = std::fabs(std::remainder(p.longitude - q.longitude, 360.0));
            const bool luminary = p.body <= 2 || q.body <= 2;
            for (const AstrodyneAspect& aspect : astrodyneAspects) {
                const double orb = aspect.orb + (luminary ? luminaryExtraOrb : 0);
                const double off = std::fabs(separation - aspect.angle);
                if (off > orb) continue;
                // Falls from 1 when exact to 0 at the edge of the orb. A square 3 degrees off with
                // the Sun has orb 12, closeness 0.75 and power 6.
                const double closeness = 1 - off / orb;
                Dynes& dp = a.planet[static_cast<std::size_t>(p.body)];
                Dynes& dq = a.planet[static_cast<std::size_t>(q.body)];
                dp.power += aspect.power * closeness;
                dq.power += aspect.power * closeness;
                dp.harmony += (aspect.angle == 0 ? conjunctionHarmony(q.body) : aspect.harmony) * closeness;
                dq.harmony += (aspect.angle == 0 ? conjunctionHarmony(p.body) : aspect.harmony) * closeness;
                // One aspect per pair, the first in the table: with a luminary, 131 degrees fits
                // both 120 and 135 and counts as 120.
                break;
            }
        }
    const auto add = [](Dynes& to, const Dynes& from, double share) {
        to.power += from.power * share;
        to.harmony += from.harmony * share;
    };
    for (const PlacedPlanet& p : planets) {
        const Dynes& d = a.planet[static_cast<std::size_t>(p.body)];
        add(a.house[static_cast<std::size_t>(astrodyneHouse(p.longitude, cusps))], d, 1);
        add(a.sign[static_cast<std::size_t>(signOf(p.longitude))], d, 1);
    }
    // A ruler absent from the planets given has zero totals and adds nothing.
    for (int h = 1; h <= 12; ++h)
        add(a.house[static_cast<std::size_t>(h)],
            a.planet[static_cast<std::size_t>(signRuler(signOf(cusps[static_cast<std::size_t>(h)])))], rulerShare);
    for (int s = 0; s < 12; ++s) add(a.sign[static_cast<std::size_t>(s)], a.planet[static_cast<std::size_t>(signRuler(s))], rulerShare);
    return a;
}

}  // namespace chart
