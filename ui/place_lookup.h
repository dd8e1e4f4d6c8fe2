// The place lookup of the birth-data form: geo.dat searched with its directory shown on the
// screen, a database that cannot be read taken as a place not found, with a message, and the
// places of one name offered in a chooser.
#pragma once

#include "chartdata/geo_database.h"

#include <string>
#include <string_view>
#include <vector>

namespace ui {

// The lookup of chartdata::lookupPlace; when geo.dat cannot be opened the status line says so
// and the place is not found.
chartdata::PlaceLookup lookupPlace(std::string_view name);

// How the choice of a place ended.
enum class PlaceChoiceEnd { chosen, notFound, cancelled };
struct PlaceChoice {
    PlaceChoiceEnd end = PlaceChoiceEnd::notFound;
    chartdata::PlaceLookup place;
};

// The chooser's line of a place: name, country and coordinates (code page 437).
std::string placeChoiceLine(const chartdata::PlaceLookup& place);

// Every place of the atlas that matches the name: one is taken at once, several are offered in a
// chooser, best first; Esc there leaves the choice cancelled.
PlaceChoice choosePlace(std::string_view name);

}  // namespace ui
