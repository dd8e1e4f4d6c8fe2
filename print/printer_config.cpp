/*
 * Turns the printer configuration file into settings and control strings, and the colour-set file
 * into a menu. The model name on the first line of the configuration selects a family through
 * modelState, and the family selects a column of the control table through controlStringsOf. Both
 * readers fill the PrinterState they are given and return a file error instead when reading fails.
 * initPrinterState sets starting values in the shared state.
 */
#include "print/printer_config.h"

#include "chartdata/orb_table.h"
#include "chartdata/text_functions.h"
#include "platform/dosfile.h"

#include <string_view>

namespace print {

namespace {

using namespace std::string_view_literals;

// One row per control string, one column per group of families that share its value.
struct ControlRow {
    // A pointer to member, so that one loop can fill the different fields of ControlStrings.
    std::string ControlStrings::*name;
    std::string_view family0, families1And6, family3, families2And5, family4;
};

// A separate literal, because a hex escape takes in every hex digit after it: "\x1b" "3" is two
// characters, "\x1b3" a single escape.
#define ESC "\x1b"
// The sv suffix keeps the full length, including zero bytes. The reset string with "\0" has six
// bytes; read as a plain C string it would stop after two.
constexpr ControlRow controlTable[] = {
    {&ControlStrings::ctlCondensedOn, "\x0f"sv, "\x0f"sv, "\x0f"sv, "\x0f"sv, ESC "&l6D" ESC "&k2S" ESC "&a2L"sv},
    {&ControlStrings::ctlCondensedOff, "\x12"sv, "\x12"sv, "\x12"sv, "\x12"sv, ""sv},
    {&ControlStrings::ctlTextInit, ESC "N" ESC ">" ESC "T20"sv, ESC "P" ESC "U" "\x01" ESC "3" "\x18"sv, ""sv, ESC ":" ESC "U" "\x01" ESC "3" "\x18"sv, ""sv},
    {&ControlStrings::ctlDumpInitUpright, ESC "E" ESC ">" ESC "T16"sv, ESC "P" ESC "U" "\x01" ESC "3" "\x18"sv, ESC "P" ESC "U" "\x01" ESC "3" "\x18"sv, ESC ":" ESC "U" "\x01" ESC "3" "\x18"sv, ""sv},
    {&ControlStrings::ctlDumpInitRotated, ESC "E" ESC ">" ESC "T16" "\x0e"sv, ESC "P" ESC "U" "\x01" ESC "3" "\x18"sv, ESC "P" ESC "U" "\x01" ESC "3" "\x18"sv, ESC ":" ESC "U" "\x01" ESC "3" "\x18"sv, ""sv},
    {&ControlStrings::ctlDumpEnd, "\x0f"sv, ""sv, ""sv, ""sv, ""sv},
    {&ControlStrings::ctlNarrowSpacing, ESC "T12"sv, ESC "3" "\x12"sv, ""sv, ESC "3" "\x12"sv, ESC "&l12D"sv},
    {&ControlStrings::ctlReset, ESC "E" ESC "<" ESC "T24"sv, ESC "U" "\0" ESC "3" "\x24"sv, ESC "U" "\0" ESC "3" "\x24"sv, ESC "U" "\0" ESC "3" "\x24"sv, ESC "&l6D" ESC "&k2S" ESC "(10U" ESC "(s3T" ESC "(s10H" ESC "&a2L"sv},
    {&ControlStrings::ctlForwardMode, ESC "f"sv, ""sv, ""sv, ""sv, ""sv},
    {&ControlStrings::ctlReverseMode, ESC "r"sv, ""sv, ""sv, ""sv, ""sv},
    {&ControlStrings::ctlReverseLine, ""sv, ESC "j" "\x2a"sv, ""sv, ESC "]"sv, ""sv},
};
#undef ESC

// A family without a case of its own gets the families2And5 column.
std::string_view valueFor(const ControlRow& row, std::uint8_t printerFamily) {
    switch (printerFamily) {
    case family::chito: return row.family0;
    case family::ibmGraphics:
    case family::epson24: return row.families1And6;
    case family::epson: return row.family3;
    case family::pagePrinter: return row.family4;
    default: return row.families2And5;
    }
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The keys of the colour-set menu, in the order of the sets.
constexpr std::string_view colourSetKeyList = "1234567890abcdefghijklmn";
// Must not exceed the length of colourSetKeyList, which readColourSets indexes by set number.
constexpr std::size_t maxColourSets = 10;
constexpr std::size_t colourSetNameLength = 12;
constexpr std::size_t modelNameLength = 80;
constexpr int hpParamCount = 6;


}  // namespace

// The tests run in order and a later match replaces an earlier family, so "24EPSON" has to come
// after "EPSON", which it also contains. The search is case-sensitive. "C24" changes only the
// colour mode and combines with whichever family is found.
ModelState modelState(std::string_view modelName) {
    ModelState state;
    if (contains(modelName, "C-HITO")) state.printerFamily = family::chito;
    if (contains(modelName, "EPSON")) state.printerFamily = family::epson;
    if (contains(modelName, "RITEMAN")) state.printerFamily = family::ibmGraphics;
    if (contains(modelName, "24EPSON")) state.printerFamily = family::epson24;
    if (contains(modelName, "24IBM")) state.printerFamily = family::ibm24;
    if (contains(modelName, "C24")) state.colourMode = colour::colourPrinting;
    if (contains(modelName, "HPLJET2") || contains(modelName, "HPDJ500C")) {
        state.printerFamily = family::pagePrinter;
        state.pagePrinter = true;
        state.canPrintColour = contains(modelName, "HPDJ500C");
    }
    return state;
}

ControlStrings controlStringsOf(std::uint8_t printerFamily) {
    ControlStrings strings;
    for (const ControlRow& row : controlTable)
        strings.*row.name = std::string(valueFor(row, printerFamily));
    return strings;
}

std::vector<std::string> colourSetNamesOf(const std::vector<std::string>& lines) {
    std::vector<std::string> names;
    for (const std::string& line : lines) {
        // Sets after the tenth are ignored.
        if (names.size() == maxColourSets) break;
        // Only lines starting with three dashes name a set; "---Azul" gives "Azul". Other lines
        // are skipped.
        if (line.starts_with("---"))
            names.push_back(chartdata::trimText(line.substr(3)).substr(0, colourSetNameLength));
    }
    return names;
}

// Fields not listed here, such as the control strings, keep their values.
void initPrinterState() {
    PrinterState& state = printerState();
    state.printerFamily = family::ibmNlq;
    state.ejectPage = false;
    state.dumpCounter = 0;
    state.dumpToFile = false;
    state.dumpToPdf = false;
    state.depletion = 1;
    state.shingling = 2;
}

platform::FileStatus readPrinterConfig(std::string_view configName, PrinterState& state) {
    platform::FileResult<std::vector<std::string>> lines = chartdata::readFileLines(configName);
    if (!lines) return lines.error();
    // Everything is read into a copy, so a bad number further on leaves the caller's state as it
    // was.
    PrinterState read = state;
    read.doubleDensity = false;
    read.dumpBusy = false;
    // An empty file gives an empty model name, which matches none of the names in modelState.
    const std::string model = lines.value().empty()
                                  ? std::string()
                                  : chartdata::trimText(lines.value()[0].substr(0, modelNameLength));
    const ModelState found = modelState(model);
    read.printerFamily = found.printerFamily;
    read.colourMode = found.colourMode;
    read.canPrintColour = found.canPrintColour;

    chartdata::FreeFormatReader reader(lines.value(), configName);
    // The first line has already been used as the model name; the numbers start after it.
    reader.skipRestOfLine();
    // A page printer needs six integers, stored in hpParams[1] to hpParams[6]; any other printer
    // needs one, stored in printerOption.
    const int count = found.pagePrinter ? hpParamCount : 1;
    for (int i = 1; i <= count; ++i) {
        const platform::FileResult<int> value = reader.readInteger();
        if (!value) return value.error();
        std::int16_t& number = found.pagePrinter ? read.hpParams[i] : read.printerOption;
        number = std::int16_t(value.value());
    }
    read.control = controlStringsOf(read.printerFamily);
    // Reached only when every number was read, so the settings change together or not at all.
    state = std::move(read);
    return platform::Done{};
}

platform::FileStatus readColourSets(std::string_view fileName, PrinterState& state) {
    platform::FileResult<std::vector<std::string>> lines = chartdata::readFileLines(fileName);
    // Returns before touching the state, so the earlier sets remain when the file can't be read.
    if (!lines) return lines.error();
    state.colourSetNames = colourSetNamesOf(lines.value());
    state.colourSetMenu.clear();
    state.colourSetKeys.clear();
    for (std::size_t i = 0; i < state.colourSetNames.size(); ++i) {
        // Names "Rojo" and "Azul" give the menu "1:Rojo,2:Azul," and the keys "12". The position
        // of a key in colourSetKeys is the index of its name in colourSetNames.
        state.colourSetMenu +=
            std::string(1, colourSetKeyList[i]) + ":" + state.colourSetNames[i] + ",";
        state.colourSetKeys += colourSetKeyList[i];
    }
    return platform::Done{};
}

}  // namespace print
