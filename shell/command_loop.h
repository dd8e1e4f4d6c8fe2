// The command loop of orrery: one key, the command bound to it, and the next key, for the whole
// run. The loop carries out its own commands; every other key goes to the dispatcher of the
// extended commands, which may leave a next command to carry out at once.
#pragma once

#include "shell/session.h"

#include <array>
#include <string>
#include <vector>

namespace shell {

// The help pages of the command table, one line each (code page 437), for the help display of
// the extended commands: page 1 the graphic presentation, 2 the calculations and texts, 3 the
// auxiliary commands.
constexpr int helpPageCount = 3;
std::vector<std::string> helpPage(int page);

// Carries out the pending command, and the commands it leaves for re-dispatch.
void carryOutPending(Session& session);
// Reads the next key into the pending command (0 and the scan code for an extended key).
void readCommandKey(Session& session);
// The loop itself, from the pending command that start-up left; it ends only with the program.
[[noreturn]] void runCommandLoop(Session& session);
// End of the program: text screen, record file closed, screen cleared, exit code 0.
[[noreturn]] void endProgram(Session& session);

// Text mode: the text screen shows; graphics mode: the graphics screen shows.
void textMode(Session& session);
void graphicsMode(Session& session);

// The cusps 1..12 of the equal-house chart whose cusp `letter` (a key of the cusp menu) is at
// longitude `position` (degrees).
std::array<double, 12> equalHouseCusps(char letter, double position);

}  // namespace shell
