// DOS file services on Linux: names resolved case-insensitively, "\" as separator, a drive letter
// or a leading "\" meaning the DOS root (ORRERY_DOSROOT, default the working directory), find
// first / find next with DOS wildcards, and text files written with CR LF and read accepting LF
// or CR alone.
#pragma once

#include "platform/replacement.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace doserror {
constexpr int fileNotFound = 2, pathNotFound = 3, noMoreFiles = 18;
}

// The host path a DOS name stands for (the name is CP437). Each existing component is found
// case-insensitively, or by the 12-character name find first showed for a longer host name; a
// component that does not exist keeps the spelling the program gave it (so new files are created
// with that name). "\" and "/" both separate; a drive letter or a leading "\" starts at the DOS
// root, a leading "/" is a host path, anything else is relative to the working directory.
std::string resolvePath(std::string_view dosName);

// DOS wildcard match of one file name: name and extension (after the last dot) matched
// separately; "*" matches the rest of its part, "?" one character or none at the part's end;
// letters compared without case. "*" alone matches only names without an extension, "*.*" all.
bool wildcardMatch(std::string_view pattern, std::string_view fileName);

struct SearchRec {
    std::string name;  // in capitals, cut to 12 characters
    std::uint32_t size = 0;
    std::string hostPath;  // the file the name stands for (a longer host name still opens)
    // Iteration state.
    std::vector<std::string> pending;
    std::string directory;
};

// Normal files only (no directories, no hidden dot files), in name order. Return 0 or a DOS error
// number: 3 when the directory does not exist, 2 when nothing matches, 18 after the last one.
int findFirst(std::string_view pattern, SearchRec& rec);
int findNext(SearchRec& rec);

bool fileExists(std::string_view dosName);

// The run-time error number of an open that failed with errno `error` (2, 3, 5; 101 for a full
// disk).
int openErrorCode(int error, std::string_view dosName);

// A text or byte file in the manner of the run-time library: every failure raises the run-time
// error of its kind with the file's name.
class DosFile {
public:
    enum class Mode { read, write, append };
    DosFile() = default;
    ~DosFile();
    DosFile(const DosFile&) = delete;
    DosFile& operator=(const DosFile&) = delete;

    // Run-time errors 2, 3 or 5 when the file cannot be opened. Write creates or empties the file;
    // append creates it when missing.
    void open(std::string_view dosName, Mode mode);
    // As open, but answers false instead of stopping.
    bool tryOpen(std::string_view dosName, Mode mode);
    // As open, but answers the run-time error number instead of stopping (0: the file is open).
    int openStatus(std::string_view dosName, Mode mode);
    // Writing that replaces a file holding the user's data (platform/replacement.h): a temporary
    // file beside it renamed over it on close, through a symbolic link to the file it names.
    void openReplacing(std::string_view dosName);
    // Closing a file that is not open does nothing; a write that cannot be completed is the
    // run-time error 101, and a replaced file then stays as it was.
    void close();
    bool isOpen() const { return stream_ != nullptr; }
    const std::string& name() const { return dosName_; }

    // Reading and writing a file that is not open is the run-time error 103; read failures
    // are 100, write failures 101.
    bool eof();
    // A line without its end (CR LF, LF or CR alone), cut to 255 characters as a string of the run-time
    // library holds; false at the end of the file.
    static constexpr std::size_t maxLineLength = 255;
    bool readLine(std::string& line);
    std::size_t read(void* buffer, std::size_t size);  // short only at the end of the file
    void seek(long offset);
    long position();
    long size();

    void write(std::string_view bytes);
    void writeLine(std::string_view cp437 = {});  // with CR LF

private:
    void requireOpen();
    [[noreturn]] void fail(int code);
    std::FILE* stream_ = nullptr;
    std::string dosName_;
    std::string hostPath_;
    std::unique_ptr<Replacement> replacement_;  // when openReplacing
};

}  // namespace platform
