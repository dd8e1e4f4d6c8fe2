// The command loop of orrery: one key, the command bound to it, and the next key, for the whole
// run. The loop carries out its own commands; every other key goes to the dispatcher of the
// extended commands, which may leave a next command to carry out at once.
#pragma once

#include <array>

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
};

LoopState& loopState();

// What a key asks for.
enum class Command {
    aspectGrid,         // s
    harmonicDigit,      // 1..9, 0
    otherHarmonic,      // h
    equalHouses,        // =
    worldMap,           // t
    treeOfLife,         // q
    prognosis,          // P
    genii,              // Q
    dataListing,        // d
    stepBirthTime,      // + -
    revolutions,        // r R
    chartExport,        // !
    birthData,          // m, F5
    printListing,       // i
    printScreen,        // p, F7
    changeChartFile,    // Ctrl-A
    colourChoice,       // #
    aspectChoice,       // A
    aspectFocus,        // a
    swapCharts,         // F
    synastryToggle,     // S
    heliocentricToggle, // Ctrl-H
    colourToggle,       // w
    rotatePrintToggle,  // %
    fastToggle,         // V
    exoticAspects,      // X
    help,               // F1
    extendedMenu,       // F3, space
    interpretation,     // F9
    searchMenu,         // *
    exitQuestion,       // Esc, f
    extended,           // any other key: the extended dispatcher
    nothing,            // any other extended key
    keepPrevious,       // the dispatcher's "nothing more to do"
    carriedOut,         // the dispatcher's "done, and it stands as the last command"
};

Command commandFor(char pending, char extendedCode);

// Carries out the pending command, and the commands it leaves for re-dispatch.
void carryOutPending();
// Reads the next key into the pending command (0 and the scan code for an extended key).
void readCommandKey();
// The loop itself, from the pending command that start-up left; it ends only with the program.
[[noreturn]] void runCommandLoop();
// End of the program: text screen, record file closed, screen cleared, exit code 0.
[[noreturn]] void endProgram();

// Text mode: the text screen shows; graphics mode: the graphics screen shows.
void textMode();
void graphicsMode();

// The cusps 1..12 of the equal-house chart whose cusp `letter` (a key of the cusp menu) is at
// longitude `position` (degrees).
std::array<double, 12> equalHouseCusps(char letter, double position);

}  // namespace shell
