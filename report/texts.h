// The text files that report programs draw their paragraphs from: blocks of lines, each under a
// key line "[key]"; lines before the first key are the file's own notes. Keys are matched
// without regard to case.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace report {

// Bounds on a text file, so that a hostile file cannot exhaust the program.
inline constexpr std::size_t maxTextFileBytes = 4 * 1024 * 1024;

using TextBlocks = std::map<std::string, std::vector<std::string>>;

// The blocks of a file's text (lines end in CR LF or LF); trailing empty lines of a block are
// dropped, and of a key given twice the first block counts.
TextBlocks parseTextBlocks(std::string_view text);

// Whether a name may name a text file beside the program: a plain file name (letters, digits,
// "_", "-" and one ".") of at most 12 characters, with no directory, drive or "..".
bool plainFileName(std::string_view name);

std::string lowerCase(std::string_view text);

}  // namespace report
