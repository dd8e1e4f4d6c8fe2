// The tree of life of the Cabala as astrology reads it: the ten sephiroth with the planets the
// modern tradition gives them (the Golden Dawn's seven planets, Uranus to Chokmah for the zodiac,
// Neptune to Kether for the first motion, Pluto to the hidden Daath, the Earth to Malkuth), the
// twenty-two paths with their Hebrew letters and the Golden Dawn's attributions (the three
// mother letters the elements, the seven double letters the planets, the twelve simple letters
// the signs), and the essential dignity that measures a planet's strength in its sign.
#pragma once

#include <array>
#include <string_view>

namespace chart {

struct Sephirah {
    std::string_view name;
    std::string_view meaning;
    int body;  // body index of its planet; -1 the Earth (the Ascendant stands for it)
};

// Sephiroth 1..10 as entries 0..9, and Daath, the hidden one, as entry 10.
inline constexpr int sephirothCount = 10;
inline constexpr int daath = 10;
inline constexpr std::array<Sephirah, 11> sephiroth = {{
    {"Kether", "Corona", 9},
    {"Chokmah", "Sabiduría", 8},
    {"Binah", "Entendimiento", 7},
    {"Chesed", "Misericordia", 6},
    {"Geburah", "Severidad", 5},
    {"Tiphareth", "Belleza", 1},
    {"Netzach", "Victoria", 4},
    {"Hod", "Gloria", 3},
    {"Yesod", "Fundamento", 2},
    {"Malkuth", "Reino", -1},
    {"Daath", "Conocimiento", 10},
}};

// What a path stands for: an element, a planet (body index) or a sign (0 Aries .. 11 Pisces).
enum class PathKind { element, planet, sign };

struct TreePath {
    int number;          // 11..32
    std::string_view letter;
    int from, to;        // sephiroth 1..10
    PathKind kind;
    int attribution;     // element 0 air, 1 water, 2 fire; body index; sign 0..11
};

inline constexpr int pathCount = 22;
inline constexpr std::array<TreePath, pathCount> treePaths = {{
    {11, "Aleph", 1, 2, PathKind::element, 0},
    {12, "Beth", 1, 3, PathKind::planet, 3},
    {13, "Gimel", 1, 6, PathKind::planet, 2},
    {14, "Daleth", 2, 3, PathKind::planet, 4},
    {15, "Heh", 2, 6, PathKind::sign, 0},
    {16, "Vav", 2, 4, PathKind::sign, 1},
    {17, "Zain", 3, 6, PathKind::sign, 2},
    {18, "Cheth", 3, 5, PathKind::sign, 3},
    {19, "Teth", 4, 5, PathKind::sign, 4},
    {20, "Yod", 4, 6, PathKind::sign, 5},
    {21, "Kaph", 4, 7, PathKind::planet, 6},
    {22, "Lamed", 5, 6, PathKind::sign, 6},
    {23, "Mem", 5, 8, PathKind::element, 1},
    {24, "Nun", 6, 7, PathKind::sign, 7},
    {25, "Samekh", 6, 9, PathKind::sign, 8},
    {26, "Ayin", 6, 8, PathKind::sign, 9},
    {27, "Peh", 7, 8, PathKind::planet, 5},
    {28, "Tzaddi", 7, 9, PathKind::sign, 10},
    {29, "Qoph", 7, 10, PathKind::sign, 11},
    {30, "Resh", 8, 9, PathKind::planet, 1},
    {31, "Shin", 8, 10, PathKind::element, 2},
    {32, "Tav", 9, 10, PathKind::planet, 7},
}};

// The essential dignity of a body (1 Sun .. 10 Pluto) at a longitude: +5 in its domicile, +4 in
// its exaltation, -5 in its detriment, -4 in its fall, 0 elsewhere. The Sun to Saturn keep their
// traditional domiciles and exaltations; Uranus rules Aquarius, Neptune Pisces and Pluto Scorpio,
// with no exaltation.
int essentialDignity(int body, double longitude);

}  // namespace chart
