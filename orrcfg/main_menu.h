// The configuration program's main menu and command line.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace orrcfg {

// The menu of the two tasks, until the user ends the program.
void runMainMenu();

// The habits of a Linux command: --help and -h print the usage, --version the name and version,
// both ending with 0; an unknown option beginning with "-" prints the usage and ends with 2. The
// program takes no arguments, so anything else is ignored. Nothing when the program should run.
std::optional<int> commandLineExit(const std::vector<std::string>& arguments, std::ostream& out,
                                   std::ostream& errors);

}  // namespace orrcfg
