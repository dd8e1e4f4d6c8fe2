// The printer configuration: the model name of "orr.cfg" gives the printer family and its
// colour abilities, the family gives the control strings; the DeskJet colour file names the
// colour sets.
#pragma once

#include "platform/file_result.h"
#include "print/printer_state.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace print {

// What a model name makes of the printer.
struct ModelState {
    std::uint8_t printerFamily = family::ibmNlq;
    std::uint8_t colourMode = colour::monochrome;
    bool canPrintColour = false;
    bool pagePrinter = false;  // the second line holds the six page-printer numbers
    bool operator==(const ModelState&) const = default;
};

// Keyword searches in the model name, a later match overriding an earlier one.
ModelState modelState(std::string_view modelName);

// The control strings of a family (0..6).
ControlStrings controlStringsOf(std::uint8_t printerFamily);

// The names of the colour sets in the lines of a DeskJet colour file: each line beginning with
// "---" names the next set (trimmed, at most 12 characters); at most 10 sets.
std::vector<std::string> colourSetNamesOf(const std::vector<std::string>& lines);

// Module start: family 2, no page to eject, no dump yet, dumps to the printer, the DeskJet
// depletion 1 and shingling 2.
void initPrinterState();

// The DeskJet colour file.
inline constexpr std::string_view colourFileName = "orr500c.usc";

// Reads a configuration file (the model name and its numbers) into the printer state and builds
// the control strings; clears the double density and a dump in progress. A file that cannot be
// opened, or a number missing or malformed (error 106), is the failure, and the state stays as
// it was.
platform::FileStatus readPrinterConfig(std::string_view configName, PrinterState& state);
// Reads the colour-set names of a DeskJet colour file into the printer state and builds their
// menu text; a file that cannot be opened is the failure, and the state stays as it was.
platform::FileStatus readColourSets(std::string_view fileName, PrinterState& state);

}  // namespace print
