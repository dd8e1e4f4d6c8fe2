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

}  // namespace chartdata
