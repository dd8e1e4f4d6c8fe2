// The command loop of orrery: one key, the command bound to it, and the next key, for the whole
// run. The loop carries out its own commands; every other key goes to the dispatcher of the
// extended commands, which may leave a next command to carry out at once.
#pragma once

#include "shell/client_pdf.h"

#include <array>
#include <string>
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
    // The year a step of the birth moment stopped at, at an end of the calendar a birth record
    // holds; 0 when it did not stop.
    int yearLimitReached = 0;
    ClientDocument clientDocument;  // the PDF that "p" and "i" write while "#" sends them there
};

LoopState& loopState();

// The help pages of the command table, one line each (code page 437), for the help display of
// the extended commands: page 1 the graphic presentation, 2 the calculations and texts, 3 the
// auxiliary commands.
constexpr int helpPageCount = 3;
std::vector<std::string> helpPage(int page);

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
