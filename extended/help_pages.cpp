// The help pages of the command table as F1 shows them (through "ayuda.rpn"), the commands of this
// build that do not work yet marked.
#include "extended/module.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

namespace extended {

namespace {

constexpr char notAvailableMark = '*';

// The key of a command line: the text between the marker character and " - ".
std::string_view keyOfLine(std::string_view line) {
    const auto dash = line.find(" - ");
    if (line.empty() || dash == std::string_view::npos) return {};
    std::string_view key = line.substr(1, dash - 1);
    key.remove_prefix(std::min(key.find_first_not_of(' '), key.size()));
    return key;
}

// The character of a key as the pages spell it ("x", "Ctrl-L"); 0 for a range ("-,+").
char keyCode(std::string_view key) {
    if (key.size() == 1) return key[0];
    if (key.size() == 6 && key.starts_with("Ctrl-")) return static_cast<char>(key[5] - '@');
    return 0;
}

template <std::size_t n>
bool among(std::string_view key, const std::string_view (&keys)[n]) {
    return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

// A line marked ' ' is a key the program hands to the dispatcher, available where the dispatcher
// holds it; one marked '<' is the program's own, whose operations the module all holds.
bool available(std::string_view line) {
    const std::string_view key = keyOfLine(line);
    if (key.empty() || line[0] != ' ' || among(key, ownKeysMarkedAsDispatched)) return true;
    return dispatcherHolds(keyCode(key));
}

}  // namespace

std::vector<std::vector<std::string>> markedHelpPages() {
    std::vector<std::vector<std::string>> pages;
    for (int page = 1; page <= 3; ++page) {
        pages.emplace_back();
        for (std::string line : resident().helpPage(page)) {
            if (!available(line)) line[0] = notAvailableMark;
            pages.back().push_back(std::move(line));
        }
    }
    return pages;
}

}  // namespace extended
