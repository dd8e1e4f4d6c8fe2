#include "chart/tree_of_life.h"

#include "astro/angles.h"

#include <cmath>

namespace chart {

namespace {

constexpr int none = -1;

// Signs 0 Aries .. 11 Pisces.
struct Rulership {
    int body;
    int domicile, secondDomicile, exaltation;
};

constexpr Rulership rulerships[] = {
    {1, 4, none, 0},    // Sun: Leo; exalted in Aries
    {2, 3, none, 1},    // Moon: Cancer; Taurus
    {3, 2, 5, 5},       // Mercury: Gemini, Virgo; Virgo
    {4, 1, 6, 11},      // Venus: Taurus, Libra; Pisces
    {5, 0, 7, 9},       // Mars: Aries, Scorpio; Capricorn
    {6, 8, 11, 3},      // Jupiter: Sagittarius, Pisces; Cancer
    {7, 9, 10, 6},      // Saturn: Capricorn, Aquarius; Libra
    {8, 10, none, none},  // Uranus: Aquarius
    {9, 11, none, none},  // Neptune: Pisces
    {10, 7, none, none},  // Pluto: Scorpio
};

int opposite(int sign) { return sign == none ? none : (sign + 6) % 12; }

}  // namespace

int essentialDignity(int body, double longitude) {
    if (!std::isfinite(longitude)) return 0;
    const int sign = static_cast<int>(astro::normalize360(longitude) / 30) % 12;
    for (const Rulership& r : rulerships) {
        if (r.body != body) continue;
        if (sign == r.domicile || sign == r.secondDomicile) return 5;
        if (sign == r.exaltation) return 4;
        if (sign == opposite(r.domicile) || sign == opposite(r.secondDomicile)) return -5;
        if (sign == opposite(r.exaltation)) return -4;
        return 0;
    }
    return 0;
}

}  // namespace chart
