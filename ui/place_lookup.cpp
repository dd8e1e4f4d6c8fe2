/*
 * Looks places up in the database on behalf of the screen: both lookups first show the database
 * directory, then call chartdata, and turn a read error into a status message and a place not
 * found. choosePlace goes on to settle several matches with chooseLine, whose answer is an index
 * into the list of places.
 */
#include "ui/place_lookup.h"

#include "chartdata/number_texts.h"
#include "platform/codepage.h"
#include "platform/platform.h"
#include "ui/console_io.h"
#include "ui/prompts.h"

#include <algorithm>

namespace ui {

namespace {

std::string unreadableDatabaseMessage(const platform::FileError& error) {
    return "No se puede leer " + error.fileName + " (error " + chartdata::integerText(error.code) +
           "): lugar no encontrado";
}

// The database directory on row 2 while the file is searched, the cursor kept where it was.
void showDatabaseDirectory() {
    auto& console = platform::host().console();
    const int column = console.whereX(), row = console.whereY();
    // The blanks after the bar wipe the end of a slightly longer directory shown before.
    writeCells(1, 2, chartdata::geoState().directory + "|      ");
    console.gotoXY(column, row);
}

constexpr int chooserColumn = 4, chooserRow = 3, chooserWidth = 74, chooserRows = 16;
constexpr std::size_t nameAndRegionWidth = 52;

}  // namespace

chartdata::PlaceLookup lookupPlace(std::string_view name) {
    showDatabaseDirectory();
    auto result = chartdata::lookupPlace(name);
    if (result) return std::move(result).value();
    showStatus(unreadableDatabaseMessage(result.error()));
    return {};
}

std::string placeChoiceLine(const chartdata::PlaceLookup& place) {
    std::string line = " " + place.name + (place.region.empty() ? "" : ", " + place.region);
    // At least one blank follows the name: " Lima, Peru" has 11 characters and is padded to 52,
    // while a text of 60 grows to 61 and pushes its coordinates to the right.
    line.resize(std::max(line.size() + 1, nameAndRegionWidth), ' ');
    return line + chartdata::trimBlanks(place.latitudeText) + "  " +
           chartdata::trimBlanks(place.longitudeText);
}

PlaceChoice choosePlace(std::string_view name) {
    showDatabaseDirectory();
    auto found = chartdata::findPlaces(name);
    if (!found) {
        showStatus(unreadableDatabaseMessage(found.error()));
        return {};
    }
    std::vector<chartdata::PlaceLookup>& places = found.value();
    if (places.empty()) return {};
    if (places.size() == 1) return {PlaceChoiceEnd::chosen, std::move(places.front())};
    std::vector<std::string> lines;
    // The lines keep the order of `places`, so that the chosen index fits both.
    for (const chartdata::PlaceLookup& place : places) lines.push_back(placeChoiceLine(place));
    const std::string title = " " + chartdata::integerText(static_cast<long long>(places.size())) +
                              platform::cp437(" lugares: elija uno (Enter) o Esc ");
    const auto chosen =
        chooseLine(chooserColumn, chooserRow, chooserWidth, title, lines, chooserRows);
    // The list is not empty here, so no choice means Esc.
    if (!chosen) return {PlaceChoiceEnd::cancelled, {}};
    return {PlaceChoiceEnd::chosen, std::move(places[*chosen])};
}

}  // namespace ui
