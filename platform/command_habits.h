// The habits of a Linux command that every program of the family keeps besides its own arguments:
// --help and -h print the usage text and end with 0, --version prints the program's name and
// version and ends with 0, and another argument beginning with "-" (other than "-" alone) is
// reported as unknown with the usage text and ends with 2: such an argument is never taken as a
// file name. DOS switches ("/?", "/b:...") are the programs' own and pass untouched.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The family's version, which --version reports for each program.
constexpr std::string_view familyVersion = "1.0";

struct CommandAnswer {
    int exitCode = 0;
    std::string output;  // for standard output (UTF-8)
    std::string errors;  // for standard error (UTF-8)
};

// The answer the arguments (without the program's name) ask for, or nothing when the program
// goes on with them. usage: the usage text, UTF-8, each line ended by a line feed.
std::optional<CommandAnswer> commandAnswer(std::string_view programName, const std::vector<std::string>& arguments,
                                           std::string_view usage);

// Writes the answer, if the arguments ask for one, and gives its exit code for main to return;
// nothing when the program goes on. Call it before anything is shown.
std::optional<int> answerCommandLine(std::string_view programName, const std::vector<std::string>& arguments,
                                     std::string_view usage);

}  // namespace platform
