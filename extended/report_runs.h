// What the commands that run report programs share: the program files of the working
// directory, what a run may reach, and where its lines go.
#pragma once

#include "report/interpreter.h"
#include "report/program.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace extended {

// A list menu of labels keyed "1" to "9" and "a" to "z" (the first 35 only); the place of the
// one chosen, none on Esc.
std::optional<std::size_t> chooseFromList(int column, int row, int width, std::string_view title,
                                          const std::vector<std::string>& labels);
// A program's text from the working directory; none when it is missing or too long.
std::optional<std::string> programText(std::string_view name);
// The list of the programs (*.rpn) with their title lines; the name chosen, in small letters.
std::optional<std::string> chooseProgramFile(std::string_view title);
// The text files beside the programs, the help pages and Esc.
report::Environment programEnvironment();
// "natal.rpn: Error en la línea 3, columna 7: ..."
std::string readingErrorText(std::string_view program, const report::ParseError& error);
// The lines in the pager under a title, or on the printer; beyond what the pager holds, a line
// says how many more there were.
void showLines(std::string_view title, const std::vector<std::string>& lines, bool toPrinter);

}  // namespace extended
