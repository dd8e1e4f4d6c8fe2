/*
 * Runs the chart data's place search with the geo directory shown on screen, and turns a read
 * failure into a status message and an empty result.
 */
#include "ui/place_lookup.h"

#include "chartdata/number_texts.h"
#include "platform/platform.h"
#include "ui/console_io.h"
#include "ui/prompts.h"

namespace ui {

namespace {

std::string unreadableDatabaseMessage(const platform::FileError& error) {
    return "No se puede leer " + error.fileName + " (error " + chartdata::integerText(error.code) +
           "): lugar no encontrado";
}

}  // namespace

chartdata::PlaceLookup lookupPlace(std::string_view name) {
    auto& console = platform::host().console();
    // Taken before the directory is written, so that the caller's cursor is back where it was when
    // the search starts.
    const int column = console.whereX(), row = console.whereY();
    writeCells(1, 2, chartdata::geoState().directory + "|      ");
    console.gotoXY(column, row);

    auto result = chartdata::lookupPlace(name);
    if (result) return std::move(result).value();
    showStatus(unreadableDatabaseMessage(result.error()));
    return {};
}

}  // namespace ui
