// The place lookup of the birth-data form: geo.dat searched with its directory shown on the
// screen, and a database that cannot be read taken as a place not found, with a message.
#pragma once

#include "chartdata/geo_database.h"

#include <string_view>

namespace ui {

// The lookup of chartdata::lookupPlace; when geo.dat cannot be opened the status line says so
// and the place is not found.
chartdata::PlaceLookup lookupPlace(std::string_view name);

}  // namespace ui
