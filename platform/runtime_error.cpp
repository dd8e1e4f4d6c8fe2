/*
 * Turns an error number into a message and ends the program with that number. runtimeError()
 * builds the line once, shows it on the console when a platform is installed, repeats it on
 * standard error and calls terminate(). Without a platform, standard error alone carries the
 * message.
 */
#include "platform/runtime_error.h"

#include "platform/codepage.h"
#include "platform/platform.h"

#include <iostream>
#include <string>

namespace platform {

std::string_view runtimeErrorText(int code) {
    struct Named {
        int code;
        std::string_view text;
    };
    constexpr Named texts[] = {
        {runtime::fileNotFound, "file not found"},
        {runtime::pathNotFound, "path not found"},
        {runtime::accessDenied, "access denied"},
        {runtime::diskRead, "disk read error"},
        {runtime::diskWrite, "disk write error"},
        {runtime::fileNotOpen, "file not open"},
        {runtime::invalidNumeric, "invalid numeric format"},
        {runtime::deviceWriteFault, "device write fault"},
        {runtime::outOfMemory, "out of memory"},
    };
    for (const Named& n : texts)
        if (n.code == code) return n.text;
    // A number outside the table still gets a general text, so the line always says something
    // after the colon.
    return "input/output error";
}

std::string runtimeErrorLine(int code, std::string_view fileName) {
    std::string line = "Runtime error " + std::to_string(code) + ": " + std::string(runtimeErrorText(code));
    if (!fileName.empty()) line += " " + std::string(fileName);
    return line;
}

void runtimeError(int code, std::string_view fileName, std::string_view hint) {
    const std::string line = runtimeErrorLine(code, fileName);  // CP437, as the file name is
    if (Platform* platform = installedPlatform()) {
        Graph& graph = platform->graph();
        // Graphics mode is left before the console is touched, since the message is written as
        // text.
        if (graph.isOpen()) graph.closeGraph();
        Console& console = platform->console();
        // The line goes below what the program wrote last, on the whole screen.
        const int column = console.cursorColumn(), row = console.cursorRow();
        console.window(1, 1, screenColumns, screenRows);
        console.gotoXY(column, row);
        console.normalVideo();
        console.showCursor(true);
        // A column other than 1 means the program left a line unfinished; it is ended first so
        // that the message starts a line of its own.
        if (column != 1) console.writeLine();
        console.writeLine(line);
        if (!hint.empty()) console.writeLine(hint);
        platform->present();
    }
    std::cerr << utf8(line) << std::endl;
    if (!hint.empty()) std::cerr << utf8(hint) << std::endl;
    terminate(code);
}

}  // namespace platform
