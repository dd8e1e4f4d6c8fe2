// What a parser or file reader hands back: the value, or the failure that stopped it, named by the
// run-time error code and the file. Readers never stop the program themselves; a program's shell
// decides whether a failure ends the run (`valueOrStop`) or is shown and survived (chartdb and
// orrcfg keep the user's unsaved work when a file is bad).
#pragma once

#include <string>
#include <utility>
#include <variant>

#include "platform/runtime_error.h"

namespace platform {

struct FileError {
    int code = 0;          // a run-time error number (platform::runtime)
    std::string fileName;  // CP437, as the program spelled it
};

template <class T>
class FileResult {
public:
    FileResult(T value) : content_(std::move(value)) {}
    FileResult(FileError error) : content_(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(content_); }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return std::get<T>(content_); }
    T& value() & { return std::get<T>(content_); }
    T&& value() && { return std::get<T>(std::move(content_)); }
    const FileError& error() const { return std::get<FileError>(content_); }

    // The run-time error stop of the failure, for the callers where a bad file ends the run.
    T valueOrStop(std::string_view hint = {}) && {
        if (!ok()) runtimeError(error().code, error().fileName, hint);
        return std::get<T>(std::move(content_));
    }

private:
    std::variant<T, FileError> content_;
};

// For readers that fill state of their own and have no value to hand back.
struct Done {};
using FileStatus = FileResult<Done>;

}  // namespace platform
