/*
 * Answers the options common to the programs: help, version and unknown ones. One function decides
 * on the answer without printing, the other prints it and hands back the exit code; an empty
 * result from either means the program should carry on.
 */
#include "platform/command_habits.h"

#include <cstdio>

namespace platform {

std::optional<CommandAnswer> commandAnswer(std::string_view programName, const std::vector<std::string>& arguments,
                                           std::string_view usage) {
    const std::string usageText(usage);
    // The first option met decides, even after plain names: "--version --help" prints the version.
    // A bare "--" counts as unknown.
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h") return CommandAnswer{0, usageText, {}};
        if (argument == "--version")
            return CommandAnswer{0, std::string(programName) + " " + std::string(familyVersion) + "\n", {}};
        if (argument.size() > 1 && argument[0] == '-')  // "-" alone is a name, as for most commands
            return CommandAnswer{2, {},
                                 std::string(programName) + ": opción desconocida: " + argument + "\n" + usageText};
    }
    return std::nullopt;
}

std::optional<int> answerCommandLine(std::string_view programName, const std::vector<std::string>& arguments,
                                     std::string_view usage) {
    const std::optional<CommandAnswer> answer = commandAnswer(programName, arguments, usage);
    if (!answer) return std::nullopt;
    std::fputs(answer->output.c_str(), stdout);
    std::fputs(answer->errors.c_str(), stderr);
    // A null argument flushes every open output stream, stdout and stderr included.
    std::fflush(nullptr);
    return answer->exitCode;
}

}  // namespace platform
