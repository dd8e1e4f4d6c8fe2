// Astrodynes, after the Church of Light's method: the power and the harmony of each planet, from
// its house position, its sign and its aspects, and those of each house and each sign from the
// planets in it and its ruler. The tables below are this program's: the method gives angular
// houses more power than succedent and succedent than cadent, a planet power and harmony in its
// dignities and power with discord in its debilities, and each aspect power by its closeness and
// harmony or discord by its nature.
#pragma once

#include <array>
#include <vector>

namespace chart {

struct Dynes {
    double power = 0;
    double harmony = 0;
};

// A planet of the chart: body index 1 (the Sun) .. 10 (Pluto) and its longitude.
struct PlacedPlanet {
    int body = 0;
    double longitude = 0;
};

struct Astrodynes {
    std::array<Dynes, 11> planet{};  // by body index, 1..10
    std::array<Dynes, 13> house{};   // 1..12
    std::array<Dynes, 12> sign{};    // 0 Aries .. 11 Pisces
};

// The house (1..12) of a longitude among the cusps (entries 1..12): a planet within five degrees
// before a cusp already acts in the house that cusp begins.
int astrodyneHouse(double longitude, const std::array<double, 13>& cusps);

// The figures of a chart: its planets and its cusps (entries 1..12).
Astrodynes astrodynes(const std::vector<PlacedPlanet>& planets, const std::array<double, 13>& cusps);

// The tables.
inline constexpr double angularPower = 15, succedentPower = 10, cadentPower = 5;
// The power and the harmony of a sign position by essential dignity (+5 domicile, +4 exaltation,
// -4 fall, -5 detriment, 0 elsewhere).
struct SignDynes {
    int dignity;
    double power, harmony;
};
inline constexpr SignDynes signDynes[] = {
    {5, 10, 10}, {4, 8, 8}, {0, 2, 0}, {-4, 4, -4}, {-5, 6, -6},
};
// The aspects: the angle, its orb (degrees; two more when the Sun or the Moon takes part), the
// power it gives each planet when exact, and its harmony (the conjunction's comes from the
// other planet's nature).
struct AstrodyneAspect {
    double angle, orb, power, harmony;
};
inline constexpr AstrodyneAspect astrodyneAspects[] = {
    {0, 10, 10, 0},  {180, 10, 10, -10}, {90, 10, 8, -8}, {120, 10, 8, 8}, {60, 6, 6, 6},
    {45, 3, 4, -4},  {135, 3, 4, -4},    {30, 3, 3, 3},   {150, 3, 3, -3},
};
inline constexpr double luminaryExtraOrb = 2;
// The harmony a conjunction with a planet brings: +8 from Venus and Jupiter, -8 from Mars and
// Saturn, -4 from Uranus, Neptune and Pluto, 0 from the Sun, the Moon and Mercury.
double conjunctionHarmony(int otherBody);
// The share of the ruler's figures that a house (by its cusp's sign) and a sign take.
inline constexpr double rulerShare = 0.5;
// The ruler of a sign (0 Aries .. 11 Pisces): the modern rulers, Uranus of Aquarius, Neptune of
// Pisces and Pluto of Scorpio.
int signRuler(int sign);

}  // namespace chart
