/*
 * Gathers the texts in two strings and writes them from one atexit handler, output before errors,
 * so they appear only when the program exits normally.
 */
#include "shell/exit_report.h"

#include <cstdio>
#include <cstdlib>

namespace shell {

namespace {

struct ExitReport {
    std::string output, errors;
    bool registered = false;
};

ExitReport& exitReport() {
    static ExitReport report;
    return report;
}

void writeExitReport() {
    std::fputs(exitReport().output.c_str(), stdout);
    std::fputs(exitReport().errors.c_str(), stderr);
    std::fflush(nullptr);
}

}  // namespace

void reportAtExit(ExitStream stream, std::string text) {
    // Building the static before atexit is called makes it outlive the handler that reads it.
    ExitReport& report = exitReport();
    (stream == ExitStream::output ? report.output : report.errors) += text;
    if (!report.registered) std::atexit(writeExitReport);
    report.registered = true;
}

}  // namespace shell
