/*
 * Searches, lists and extends a text file of places. A search scans the file from its top, cuts
 * each line into columns with placeOfLine and compares the placeKey of its name with the searchKey
 * of the wanted one, so both sides pass through the same key map. findPlaces then adds countries
 * from a second file matched by line number. The shared state is the directory in geoState(), from
 * which the paths are built anew at each call, so openGeo belongs before the others.
 */
#include "chartdata/geo_database.h"

#include "chartdata/field_parsing.h"
#include "chartdata/text_functions.h"
#include "platform/codepage.h"
#include "platform/dosfile.h"

#include <algorithm>
#include <array>

namespace chartdata {

namespace {

// Accented letters and the plain capital they stand for in a name key.
struct AccentRow {
    const char* accented;  // UTF-8, one letter or more
    const char* plain;
};
// The letter ñ becomes Ñ, not N, so a name typed with a plain n gets a different key.
constexpr AccentRow accentTable[] = {
    {"üûùúÜ", "U"},
    {"éêëèÉ", "E"},
    {"âäàáÄ", "A"},
    {"ïîìí", "I"},
    {"ôöòóÖ", "O"},
    {"ñ", "Ñ"},
};

// What each code page 437 byte becomes in a key: capitals, accents dropped, punctuation blank.
std::array<char, 256> makeKeyMap() {
    std::array<char, 256> map{};
    for (int c = 0; c < 256; ++c) map[c] = upperCase(static_cast<char>(c));
    // Runs after the capitals so that its entries win; the accented bytes lie above 127, hence the
    // unsigned index.
    for (const AccentRow& row : accentTable) {
        const std::string plain = platform::cp437(row.plain);
        for (const char c : platform::cp437(row.accented)) map[static_cast<unsigned char>(c)] = plain[0];
    }
    for (const char c : std::string_view(",.:;()-_'")) map[static_cast<unsigned char>(c)] = ' ';
    return map;
}

struct Abbreviation {
    const char* abbreviation;
    const char* name;
};
constexpr Abbreviation abbreviations[] = {
    {"M", "Madrid"},
    {"B", "Barcelona"},
    {"A", "Alicante"},
};

// A line of geo.dat as a place: columns 1-8 the longitude, 9-16 the latitude, the name after.
PlaceLookup placeOfLine(std::string line, std::size_t number) {
    PlaceLookup place;
    place.line = number;
    line.resize(std::min(line.size(), geoLineLength));
    place.longitudeText = line.substr(0, std::min<std::size_t>(line.size(), 8));
    // The length tests keep substr from throwing on a short line, which gives empty fields
    // instead.
    place.latitudeText = line.size() > 8 ? line.substr(8, 8) : "";
    place.name = line.size() > 16 ? trimBlanks(line.substr(16)) : "";
    return place;
}

// Fills in the countries of places listed in the order of their lines.
void readRegions(std::vector<PlaceLookup>& places) {
    platform::DosFile file;
    if (places.empty() || file.openStatus(geoRegionsPath(), platform::DosFile::Mode::read) != 0)
        return;
    std::string line;
    std::size_t read = 0;
    for (PlaceLookup& place : places) {
        while (read <= place.line && file.readLine(line)) ++read;
        if (read <= place.line) break;  // a place added to the atlas later has no line there
        place.region = trimBlanks(line);
    }
    file.close();
}

}  // namespace

std::string geoPath() { return geoState().directory + "geo.dat"; }
std::string geoZonesPath() { return geoState().directory + "geo.zon"; }
std::string geoRegionsPath() { return geoState().directory + "geo.pai"; }

GeoState& geoState() {
    static GeoState state;
    return state;
}

void openGeo(std::string_view directory) { geoState().directory = std::string(directory.substr(0, 80)); }

std::string trimBlanks(std::string_view text) { return trimChar(text.substr(0, geoLineLength), ' '); }

std::string placeKey(std::string_view name) {
    static const std::array<char, 256> keyMap = makeKeyMap();
    std::string key;
    for (const char c : name) {
        const char k = keyMap[static_cast<unsigned char>(c)];
        // Blanks at the start or after another blank are dropped: "St. John's" becomes "ST JOHN
        // S". At most one can remain at the end.
        if (k == ' ' && (key.empty() || key.back() == ' ')) continue;
        key += k;
    }
    if (!key.empty() && key.back() == ' ') key.pop_back();
    return key.substr(0, geoLineLength);
}

std::string searchKey(std::string_view name) {
    std::string searched = trimBlanks(name);
    // Compared before the key is made, so case matters here: "m" is not taken for Madrid.
    for (const Abbreviation& a : abbreviations)
        if (searched == a.abbreviation) searched = a.name;
    return placeKey(searched);
}

platform::FileResult<PlaceLookup> lookupPlace(std::string_view name) {
    const std::string key = searchKey(name);

    platform::DosFile file;
    if (const int error = file.openStatus(geoPath(), platform::DosFile::Mode::read); error != 0)
        return platform::FileError{error, geoPath()};
    PlaceLookup place;
    std::string line;
    // The match is tested before the next read, so a found place is not overwritten.
    for (std::size_t read = 0; !place.found && file.readLine(line); ++read) {
        place = placeOfLine(std::move(line), read);
        place.found = placeKey(place.name) == key;
    }
    file.close();
    return place;
}

platform::FileResult<std::vector<PlaceLookup>> findPlaces(std::string_view name) {
    const std::string key = searchKey(name);
    // The blank makes the prefix end with a whole word: "SAN" finds "SAN JOSE" but not
    // "SANTANDER".
    const std::string prefix = key + " ";
    platform::DosFile file;
    if (const int error = file.openStatus(geoPath(), platform::DosFile::Mode::read); error != 0)
        return platform::FileError{error, geoPath()};
    // Both lists fill in the same pass, since an exact name may come after many that just begin
    // alike. Scanning goes on when `beginning` is full and ends early when `exact` is.
    std::vector<PlaceLookup> exact, beginning;
    std::string line;
    for (std::size_t read = 0; exact.size() < maxPlaceMatches && file.readLine(line); ++read) {
        PlaceLookup place = placeOfLine(std::move(line), read);
        const std::string placeKeyText = placeKey(place.name);
        place.found = true;
        if (placeKeyText == key)
            exact.push_back(std::move(place));
        else if (!key.empty() && beginning.size() < maxPlaceMatches &&
                 placeKeyText.starts_with(prefix))
            beginning.push_back(std::move(place));
    }
    file.close();
    std::vector<PlaceLookup>& places = exact.empty() ? beginning : exact;
    readRegions(places);
    // `places` is a reference, so without the move the list would be copied.
    return std::move(places);
}

platform::FileResult<std::vector<AtlasEntry>> readAtlas() {
    platform::DosFile file;
    if (const int error = file.openStatus(geoPath(), platform::DosFile::Mode::read); error != 0)
        return platform::FileError{error, geoPath()};
    std::vector<AtlasEntry> atlas;
    std::string line;
    while (file.readLine(line)) {
        // Each line adds one entry, even a blank one, so the position in `atlas` is the line
        // number.
        PlaceLookup place = placeOfLine(std::move(line), atlas.size());
        atlas.push_back({std::move(place.name), parseLatitudeField(place.latitudeText),
                         parseLongitudeField(place.longitudeText)});
    }
    file.close();
    return atlas;
}

void addPlace(std::string_view name, std::string_view latitudeText, std::string_view longitudeText) {
    // Cuts or pads to the column width, so that the name starts at column 17.
    const auto column = [](std::string_view text) {
        std::string field(text.substr(0, coordinateTextLength));
        field.resize(coordinateTextLength, ' ');
        return field;
    };
    platform::DosFile file;
    // Appending leaves the line numbers of earlier places unchanged; the match with geo.zon and
    // geo.pai rests on them.
    file.open(geoPath(), platform::DosFile::Mode::append);
    file.writeLine(column(longitudeText) + column(latitudeText) + trimBlanks(name));
    file.close();
}

}  // namespace chartdata
