// F1: the help pages of the command table in the pager, the commands of this build that do not
// work yet marked.
#include "extended/module.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace extended {

namespace {

// The keys of the help pages, as the pages spell them, whose commands this build does not hold
// yet: they answer "Opción no disponible".
constexpr std::array<std::string_view, 18> keysNotAvailable = {
    "K", "D", "L", "M", "C", "@", "b", "q", "G",
    "Q", "Ctrl-L", "Ctrl-J", "Ctrl-E", "x", "<", "k", "H", "j",
};

constexpr char notAvailableMark = '*';

// The key of a command line: the text between the marker character and " - ".
std::string_view keyOfLine(std::string_view line) {
    const auto dash = line.find(" - ");
    if (line.empty() || dash == std::string_view::npos) return {};
    std::string_view key = line.substr(1, dash - 1);
    key.remove_prefix(std::min(key.find_first_not_of(' '), key.size()));
    return key;
}

bool available(std::string_view line) {
    const std::string_view key = keyOfLine(line);
    return key.empty() || std::find(keysNotAvailable.begin(), keysNotAvailable.end(), key) ==
                              keysNotAvailable.end();
}

}  // namespace

bool Operations::reportInterpreter(std::string_view program) {
    if (program != "ayuda.rpn") return false;
    ResidentInterface& r = resident();
    r.clearText();
    for (int page = 1; page <= 3; ++page) {
        for (std::string line : r.helpPage(page)) {
            if (!available(line)) line[0] = notAvailableMark;
            r.appendLine(line);
        }
    }
    r.appendLine(r.cp437("* : opción todavía no disponible"));
    r.showText("AYUDA");
    return true;
}

}  // namespace extended
