// The run-time error stop: restores the text screen, writes
// "Runtime error N: <what> <file name>" to the console and to standard error, and ends the program
// with exit code N.
#pragma once

#include <string>
#include <string_view>

namespace platform {

namespace runtime {
constexpr int fileNotFound = 2, pathNotFound = 3, accessDenied = 5, diskRead = 100,
              diskWrite = 101, fileNotOpen = 103, invalidNumeric = 106, deviceWriteFault = 160,
              outOfMemory = 203;
}

// The text of each error number ("file not found", "invalid numeric format", ...).
std::string_view runtimeErrorText(int code);

// "Runtime error N: <what> <file name>" (without the file name when it is empty).
std::string runtimeErrorLine(int code, std::string_view fileName);

// The file name is CP437, as every text of the programs; standard error gets it in UTF-8. A hint
// (CP437), when given, follows on a line of its own: what the user can do about it.
[[noreturn]] void runtimeError(int code, std::string_view fileName = {}, std::string_view hint = {});

}  // namespace platform
