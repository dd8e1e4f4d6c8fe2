// The printer state: the family of the configured printer, its colour abilities, the dump
// options, the page-printer numbers, the DeskJet colour-set names and the control strings of the
// family. Set at start-up from "orr.cfg"; some values change with the commands.
//
// The accessor is inline, so that the start-up and the commands that only read the state (the
// display mode follows the family; the drawing style takes the colour mode and the double
// density) reach the same one record without linking the printing library.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace print {

// Printer families.
namespace family {
constexpr std::uint8_t chito = 0;        // model names containing "C-HITO"
constexpr std::uint8_t ibmGraphics = 1;  // RITEMAN and emulations, 9 pins
constexpr std::uint8_t ibmNlq = 2;       // IBM Proprinter, 9 pins: no keyword matches
constexpr std::uint8_t epson = 3;        // Epson, 9 pins
constexpr std::uint8_t pagePrinter = 4;  // HP LaserJet and DeskJet 500C
constexpr std::uint8_t ibm24 = 5;        // IBM Proprinter, 24 pins
constexpr std::uint8_t epson24 = 6;      // Epson, 24 pins
}  // namespace family

// Colour modes.
namespace colour {
constexpr std::uint8_t monochrome = 0, greyDither = 1, colourPrinting = 2;
}

// The printer control strings of the configured family; empty until the configuration is loaded.
struct ControlStrings {
    std::string ctlCondensedOn;      // at most 36 bytes
    std::string ctlCondensedOff;     // at most 36 bytes
    std::string ctlTextInit;
    std::string ctlDumpInitUpright;  // before a dump while rotatePrint is off
    std::string ctlDumpInitRotated;  // before a dump while rotatePrint is on
    std::string ctlDumpEnd;          // after a turned 9-pin dump
    std::string ctlNarrowSpacing;
    std::string ctlReset;            // at most 80 bytes
    std::string ctlForwardMode;
    std::string ctlReverseMode;
    std::string ctlReverseLine;
    std::string ctlLinePrefix;       // before every graphics line; always empty
    std::string ctlGraphics;         // the graphics command of the current line
    bool operator==(const ControlStrings&) const = default;
};

struct PrinterState {
    std::uint8_t printerFamily = family::ibmNlq;
    std::uint8_t colourMode = colour::monochrome;
    bool canPrintColour = false;  // the configured printer is a DeskJet 500C
    bool doubleDensity = false;   // set by the extended commands; the wheel then draws vector glyphs
    bool dumpToFile = false;      // screen dumps go to a PCX file
    bool dumpToPdf = false;       // "p" writes the chart wheel to a client PDF, "i" its listing
    std::int16_t dumpCounter = 0; // number of the last dump file
    bool dumpBusy = false;        // a screen dump is running
    bool ejectPage = false;       // the last page-printer dump used the lower half: a form feed is due
    // The six page-printer numbers; index 0 is unused, so that hpParams[1..6] read as in the
    // configuration file.
    std::array<std::int16_t, 7> hpParams{};
    std::int16_t printerOption = 0;  // the one number of a configuration that is no page printer
    int depletion = 1, shingling = 2;  // DeskJet raster options

    // The colour sets of the DeskJet colour file: their names (at most 10 of at most 12
    // characters), and for a menu "1:name,2:name," with its keys "12".
    std::vector<std::string> colourSetNames;
    std::string colourSetMenu;
    std::string colourSetKeys;

    ControlStrings control;
    bool operator==(const PrinterState&) const = default;
};

// The program's one printer state.
inline PrinterState& printerState() {
    static PrinterState state;
    return state;
}

}  // namespace print
