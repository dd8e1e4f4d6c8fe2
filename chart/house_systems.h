// The names of the house systems as the listings, the export and the option labels write them.
#pragma once

#include "astro/houses.h"

#include <array>
#include <string_view>

namespace chart {

struct HouseSystemNames {
    astro::HouseSystem system;
    std::string_view name;   // the chart data listing and line 4 of the export
    std::string_view label;  // the chart option label, 6 characters
};

inline constexpr std::array<HouseSystemNames, astro::houseSystemCount> houseSystemNames = {{
    {astro::HouseSystem::placidus, "PLACIDUS", "PLACID"},
    {astro::HouseSystem::koch, "KOCH", " KOCH "},
    {astro::HouseSystem::equal, "IGUALES", "IGUAL "},
    {astro::HouseSystem::wholeSign, "SIGNOS", "SIGNOS"},
    {astro::HouseSystem::porphyry, "PORFIRIO", "PORFIR"},
    {astro::HouseSystem::regiomontanus, "REGIOMONTANO", "REGIOM"},
    {astro::HouseSystem::campanus, "CAMPANO", "CAMPAN"},
    {astro::HouseSystem::alcabitius, "ALCABITIUS", "ALCABI"},
    {astro::HouseSystem::topocentric, "TOPOCENTRICO", "TOPOC "},
    {astro::HouseSystem::morinus, "MORINUS", "MORIN "},
    {astro::HouseSystem::meridian, "MERIDIANO", "MERID "},
}};

constexpr const HouseSystemNames& namesOf(astro::HouseSystem system) {
    for (const HouseSystemNames& names : houseSystemNames)
        if (names.system == system) return names;
    return houseSystemNames[0];
}

// The system's name in the chart data listing.
constexpr std::string_view houseSystemName(astro::HouseSystem system) {
    return namesOf(system).name;
}
// The system's name on line 4 of the chart export, in capitals ("PLACIDUS", "KOCH", ...).
constexpr std::string_view houseSystemExportName(astro::HouseSystem system) {
    return namesOf(system).name;
}
// The system's label among the chart options.
constexpr std::string_view houseSystemLabel(astro::HouseSystem system) {
    return namesOf(system).label;
}

}  // namespace chart
