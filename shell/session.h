// One run of orrery: what start-up builds and every command works on. The session owns the loop's
// state, the chart slots, what start-up allocated, the screen kept for the extended commands and
// the word on the status line; it refers to the settings store, the orb table and the printer
// state, which the other libraries keep, and to the loaded extended-commands module.
#pragma once

#include "chart/chart_record.h"
#include "chartdata/orb_table.h"
#include "chartdata/settings.h"
#include "extended/resident_interface.h"
#include "platform/console.h"
#include "print/printer_state.h"
#include "shell/chart_slots.h"
#include "shell/client_pdf.h"
#include "shell/shell_state.h"

#include <cstdint>
#include <vector>

namespace shell {

struct LoopState {
    char pending = 'm';        // the key to carry out next; 0 for an extended key
    char extendedCode = ' ';   // the scan code of an extended key, or a blank
    char previous = ' ';       // the command carried out before the pending one
    char answer = ' ';         // the answers of prompts
    char handedOver = ' ';     // the last command handed to the extended dispatcher
    bool textScreen = true;    // the text screen, not the graphics screen, is showing
    bool firstDataEntry = true;
    bool screenOutput = true;  // listings go to the screen (false: to the printer)
    bool aspectGridShown = false;
    ClientDocument clientDocument;  // the PDF that "p" and "i" write while "#" sends them there
};

// The screen that showed when the loop handed a command to the extended commands, kept so that it
// can be brought back as it was.
struct KeptScreen {
    bool textScreen = true;
    platform::TextScreen cells{};
    int column = 1, row = 1;
    std::vector<std::uint8_t> pixels;  // the framebuffer, when graphics was showing
    int width = 0, height = 0;
};

// The screen before and after a word was said on the status line, so that the word can be taken
// back as the next command comes, while nothing else has drawn over it.
struct StatusWord {
    bool shown = false;
    bool graphics = false;
    platform::TextScreen cellsBefore{}, cellsAfter{};
    std::vector<std::uint8_t> pixelsBefore, pixelsAfter;
};

struct Session {
    Session(chartdata::Settings& settingsStore, chartdata::OrbTable& orbTable,
            print::PrinterState& printerState)
        : settings(settingsStore), orbs(orbTable), printer(printerState) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    LoopState loop;
    ChartSlots charts;
    ShellState shell;
    KeptScreen keptScreen;
    StatusWord statusWord;

    chartdata::Settings& settings;
    chartdata::OrbTable& orbs;
    print::PrinterState& printer;

    // The module's operations, once start-up has loaded it.
    extended::ExtendedOperations* module = nullptr;
    extended::ExtendedOperations& extendedCommands() { return *module; }
};

}  // namespace shell
