// The default data set of the programs (glyph fonts, atlas, configuration and orb files): every
// start copies into the working directory the files of it that are missing there, so that a
// fresh directory needs no installation and a file lost since is brought back.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace shell {

// Where the data set is: installed beside the program in ../share/orrery, else the source tree's.
std::filesystem::path defaultDataSet();

// Writes bytes to an open file as POSIX write does (the count written, or -1 and errno).
using WriteBytes = std::function<ssize_t(int descriptor, const void* bytes, std::size_t count)>;

// A file of the data set that could not be copied, and why (an errno value).
struct CopyFailure {
    std::string fileName;
    int error = 0;
};

// Copies each file of `from` that the working directory lacks, whatever the case of its name
// there, and never replaces one that is there. Each copy is written under a temporary name and
// renamed when complete, so that a failure or a kill leaves no half file. The first copy that
// fails has its temporary file removed and ends the copying: what it answers is the one failure
// to report, and the next start copies what is still missing.
std::optional<CopyFailure> restoreDataSet(const std::filesystem::path& from,
                                          const WriteBytes& write);
std::optional<CopyFailure> restoreDataSet(const std::filesystem::path& from);

}  // namespace shell
