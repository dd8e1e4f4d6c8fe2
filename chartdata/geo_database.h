// The geographic database geo.dat: one place a line, columns 1-8 the longitude text, 9-16 the
// latitude text, from 17 the name. Places are found by a forgiving name key that ignores case,
// Spanish accents and punctuation.
#pragma once

#include "platform/file_result.h"

#include <string>
#include <string_view>
#include <vector>

namespace chartdata {

constexpr std::size_t geoLineLength = 80;     // characters read of a line
constexpr std::size_t coordinateTextLength = 8;

struct GeoState {
    std::string directory;  // empty or ending in "\" or ":"
};
GeoState& geoState();

// Remembers the directory of geo.dat.
void openGeo(std::string_view directory);
// The text (cut to 80 characters) without leading and trailing blanks.
std::string trimBlanks(std::string_view text);
// The name key: capitals without accents (code page 437 bytes), punctuation as blanks, single
// blanks, trimmed, at most 80 characters.
std::string placeKey(std::string_view name);

// What a lookup found: the place's name and its coordinate texts as the file holds them; on a
// miss, those of the last line read.
struct PlaceLookup {
    bool found = false;
    std::string name, latitudeText, longitudeText;
    std::size_t line = 0;  // of the file, 0 the first (the line of geo.zon with the place's zone)
    std::string region;    // the country, from geo.pai; empty when that file has no line for it
};

// The path of geo.dat in its directory, and of the files beside it that hold, line for line, the
// time zone (geo.zon) and the country (geo.pai) of each place.
std::string geoPath();
std::string geoZonesPath();
std::string geoRegionsPath();

// Finds the first line whose name has the key of `name` ("M", "B", "A" stand for Madrid,
// Barcelona, Alicante); the failure when geo.dat cannot be opened.
platform::FileResult<PlaceLookup> lookupPlace(std::string_view name);
// The most places one search lists.
constexpr std::size_t maxPlaceMatches = 200;

// Every place whose name has the key of `name`, in the order of the file (Spanish places first,
// then the rest of the world, each by population), each with its country; when no name has that
// key, the places whose names begin with its words. The failure when geo.dat cannot be opened
// (geo.pai that cannot be read leaves the countries empty).
platform::FileResult<std::vector<PlaceLookup>> findPlaces(std::string_view name);

// The key a searched name is compared by: "M", "B" and "A" stand for Madrid, Barcelona and
// Alicante.
std::string searchKey(std::string_view name);

// Every place of the atlas, line by line: its name and coordinates (degrees, north and east
// positive).
struct AtlasEntry {
    std::string name;
    double latitude = 0, longitude = 0;
};
platform::FileResult<std::vector<AtlasEntry>> readAtlas();

// Appends a place; both coordinate texts must be exactly 8 characters.
void addPlace(std::string_view name, std::string_view latitudeText, std::string_view longitudeText);

}  // namespace chartdata
