// What the configuration program's screens share: text cells in its three looks (normal text
// light grey on black, inverse black on light grey, bright high-intensity white), and the choice
// of a program by one of its files.
#pragma once

#include <string>
#include <string_view>

namespace orrcfg {

enum class Look { normal, inverse, bright };

// Writes code page 437 text from (column, row) of the whole screen in the look; the cursor does
// not move.
void put(int column, int row, std::string_view cp437, Look look = Look::normal);
// `count` blanks from (column, row).
void blanks(int column, int row, int count, Look look = Look::normal);
// Sets the look of what the console writes next.
void use(Look look);

// The whole screen as the window, cleared in normal text.
void clearScreen();

// The name a file picked from the list stands for: the file's name without its last extension.
std::string programNameOf(std::string_view fileName);

// Asks the user to pick one of the files of the working directory that match the mask, with the
// title above the list. The program name of the chosen file, or empty when the user leaves the
// list (or nothing matches).
std::string chooseProgram(std::string_view title, std::string_view mask);

}  // namespace orrcfg
