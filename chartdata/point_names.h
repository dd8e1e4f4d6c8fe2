// The names of the sixteen chart points, by body index (the order of bodyLetters).
#pragma once

#include <array>
#include <string_view>

namespace chartdata {

// As the point chooser offers them (UTF-8).
inline constexpr std::array<std::string_view, 16> chooserPointNames = {
    "Nodo Norte", "El Sol",  "La Luna", "Mercurio", "Venus",      "Marte",
    "Jupiter",    "Saturno", "Urano",   "Neptuno",  "Pluton",     "Ascendente",
    "Medio Cielo", "Fortuna", "Infortunio", "Antivertex",
};

// As the listings name them (UTF-8).
inline constexpr std::array<std::string_view, 16> pointNames = {
    "Nodo",    "Sol",     "Luna",  "Mercurio", "Venus",  "Marte",
    "Júpiter", "Saturno", "Urano", "Neptuno",  "Plutón", "Ascendente",
    "Medio Cielo", "Fortuna", "Infortunio", "Antivertex",
};

// The points a chart may show besides the sixteen (Lilith, Chiron, Ceres, Pallas, Juno, Vesta), as
// the listings name them (UTF-8).
inline constexpr std::array<std::string_view, 6> extraPointNames = {
    "Lilith", "Quirón", "Ceres", "Palas", "Juno", "Vesta",
};

// Their keys where a chooser offers them beside the sixteen points' letters, which have none of
// these.
inline constexpr std::string_view extraPointKeys = "LQCPJV";
static_assert(extraPointKeys.size() == extraPointNames.size());

// The name of a point of a list that holds the sixteen and, after them, the extra points.
constexpr std::string_view listedPointName(int index) {
    if (index >= 0 && index < static_cast<int>(pointNames.size())) return pointNames[index];
    const int extra = index - static_cast<int>(pointNames.size());
    if (extra >= 0 && extra < static_cast<int>(extraPointNames.size())) return extraPointNames[extra];
    return "?";
}

}  // namespace chartdata
