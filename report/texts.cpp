/*
 * Splits a text into blocks of lines, each under a key in square brackets, and tells whether a
 * name is a plain file name without a path. The text is read in one pass, with a pointer to the
 * block that receives the lines. Keys are stored in lower case, so a lookup must pass its key in
 * lower case too.
 */
#include "report/texts.h"

#include <algorithm>

namespace report {

// Changes only A to Z, whatever the locale; accented letters keep their bytes.
std::string lowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

namespace {

std::string_view trimmed(std::string_view line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
        line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    return line;
}

void dropTrailingEmptyLines(std::vector<std::string>& block) {
    while (!block.empty() && trimmed(block.back()).empty()) block.pop_back();
}

}  // namespace

TextBlocks parseTextBlocks(std::string_view text) {
    TextBlocks blocks;
    // Null until the first key, so lines before it are dropped.
    std::vector<std::string>* current = nullptr;
    std::vector<std::string> ignored;
    // Anything beyond the limit is ignored, even in mid-line.
    text = text.substr(0, maxTextFileBytes);
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string_view key = trimmed(line);
        if (key.size() >= 2 && key.front() == '[' && key.back() == ']') {
            if (current) dropTrailingEmptyLines(*current);
            const auto [entry, added] = blocks.try_emplace(lowerCase(trimmed(key.substr(1, key.size() - 2))));
            // Under a repeated key the lines go to a throwaway block, so the first one stands.
            current = added ? &entry->second : &ignored;
            ignored.clear();
            continue;
        }
        // Skips blank lines until the block has text; later ones are kept, as is indentation.
        if (current && (!current->empty() || !trimmed(line).empty())) current->emplace_back(line);
    }
    if (current) dropTrailingEmptyLines(*current);
    return blocks;
}

bool plainFileName(std::string_view name) {
    if (name.empty() || name.size() > 12 || name.front() == '.') return false;
    if (std::count(name.begin(), name.end(), '.') > 1) return false;
    // Slashes, backslashes and colons are not in the set, so no directory or drive can be named.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.';
    });
}

}  // namespace report
