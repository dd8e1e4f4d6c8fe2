// Report programs: F9's choice of a program and of the persons it needs, the run over the charts
// with its output in the pager or on the printer, and F1's help, which is the program "ayuda.rpn".
#include "extended/module.h"
#include "extended/report_runs.h"
#include "platform/keyboard.h"
#include "report/interpreter.h"

#include <algorithm>
#include <utility>
#include <string>
#include <vector>

namespace extended {

namespace {

constexpr std::string_view helpProgram = "ayuda.rpn";
constexpr std::string_view transitReading = "transito.rpn";
// The place of a key in this string is the index of its label: "b" is at 10 and stands for the
// eleventh.
constexpr std::string_view listKeys = "123456789abcdefghijklmnopqrstuvwxyz";

}  // namespace

std::optional<std::size_t> chooseFromList(int column, int row, int width, std::string_view title,
                                          const std::vector<std::string>& labels) {
    ResidentInterface& r = resident();
    std::vector<std::string> entries;
    for (std::size_t k = 0; k < labels.size() && k < listKeys.size(); ++k)
        entries.push_back(std::string(1, listKeys[k]) + ":" + labels[k]);
    const char chosen = r.listMenu(column, row, width, r.cp437(title), entries);
    const auto position = listKeys.find(chosen);
    // A key of listKeys past the last entry is refused like any other: with five entries "6" is at
    // 5 and gives nothing.
    if (r.cancelled() || position == std::string_view::npos || position >= entries.size())
        return std::nullopt;
    return position;
}

std::optional<std::string> programText(std::string_view name) {
    return resident().readWorkingFile(name, report::maxProgramBytes);
}

report::Environment programEnvironment() {
    ResidentInterface& r = resident();
    report::Environment environment;
    // The callbacks are used after this call has returned; r refers to the resident interface
    // itself, not to a local object.
    environment.readTextFile = [&r](std::string_view name) {
        return r.readWorkingFile(name, report::maxTextFileBytes);
    };
    environment.helpPages = markedHelpPages();
    // readKey is called only when a key is waiting, so the poll does not hold up the run; a key
    // other than Esc is taken and lost.
    environment.stopRequested = [&r] { return r.keyPressed() && r.readKey() == platform::key::escape; };
    return environment;
}

void showLines(std::string_view title, const std::vector<std::string>& lines, bool toPrinter) {
    ResidentInterface& r = resident();
    r.textMode();
    r.clearText();
    // One place is kept for the closing notice. With a pager of 125 lines, room is 124: 125 lines
    // are all shown, as the last fits in that place, while 126 lines give 124 and a notice of 2
    // more.
    const std::size_t room = static_cast<std::size_t>(std::max(1, r.maxPagerLines() - 1));
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (n == room && n + 1 < lines.size()) {
            r.appendLine(r.cp437("... (") + std::to_string(lines.size() - n) +
                         r.cp437(" líneas más: envíe la salida a un fichero)"));
            break;
        }
        r.appendLine(lines[n]);
    }
    // The printer gets the lines collected above, so the same limit cuts printed output, and the
    // title is not passed on.
    if (toPrinter)
        r.printText();
    else
        r.showText(title);
}

std::optional<std::string> chooseProgramFile(std::string_view title) {
    ResidentInterface& r = resident();
    const std::vector<std::string> names = r.workingFiles("*.RPN");
    if (names.empty()) {
        r.showStatus(r.cp437("No hay programas (*.rpn)"));
        return std::nullopt;
    }
    std::vector<std::string> labels;
    for (const std::string& name : names) {
        std::string label = name;
        // An 8.3 name takes at most 12 characters, so the titles line up. A longer name is cut in
        // its label only, as the answer comes from names.
        label.resize(12, ' ');
        const auto text = programText(name);
        labels.push_back(label + " " + (text ? report::programTitle(*text) : std::string()));
    }
    const auto chosen = chooseFromList(1, 2, 66, title, labels);
    if (!chosen) return std::nullopt;
    return report::lowerCase(names[*chosen]);
}

bool Operations::chooseProgram(std::string& program, bool& chosen) {
    ModuleState& state = module();
    // The request for the transit reading holds for one call. On this path reportToPrinter is left
    // as it was, for reportInterpreter to take; the menu path clears it.
    if (state.transitReadingNext) {
        state.transitReadingNext = false;
        program = transitReading;
        chosen = true;
        return true;
    }
    state.reportToPrinter = false;
    resident().restoreScreen();
    const auto name = chooseProgramFile(" Programas de interpretación");
    chosen = name.has_value();
    if (chosen) program = *name;
    return true;
}

// "t_" followed by the persons' numbers: "t_1natal.rpn" needs the first, "t_12sina.rpn" both.
void Operations::programNeeds(std::string_view program, bool& first, bool& second) {
    const std::string name = report::lowerCase(program);
    first = second = false;
    const auto mark = name.find("t_");
    if (mark == std::string::npos) return;
    // The digits must follow the mark directly, and the first other character ends them:
    // "t_natal1.rpn" needs nobody.
    for (std::size_t i = mark + 2; i < name.size() && (name[i] == '1' || name[i] == '2'); ++i)
        (name[i] == '1' ? first : second) = true;
}

bool Operations::reportInterpreter(std::string_view program) {
    ResidentInterface& r = resident();
    // Taken and cleared before any return, so that a run that fails does not leave the next one
    // going to the printer.
    const bool toPrinter = std::exchange(module().reportToPrinter, false);
    const auto text = programText(program);
    if (!text) {
        // The help is the one program every build has: without its file, the pages as they are.
        if (program == helpProgram) {
            std::vector<std::string> lines;
            for (const auto& page : markedHelpPages())
                lines.insert(lines.end(), page.begin(), page.end());
            lines.push_back(r.cp437("* : opción todavía no disponible"));
            showLines("AYUDA", lines, false);
            return true;
        }
        showLines(r.cp437(" Programa "),
                  {r.cp437("No se puede leer el programa ") + std::string(program) +
                   r.cp437(" (falta, o pasa de 256 KB)")},
                  toPrinter);
        return true;
    }
    auto parsed = report::parseProgram(*text);
    if (const auto* error = std::get_if<report::ParseError>(&parsed)) {
        showLines(std::string(program), {readingErrorText(program, *error)}, false);
        return true;
    }
    const report::Program& code = std::get<report::Program>(parsed);
    report::Charts charts = r.reportCharts();
    // The transits are chosen before the run reads the charts. When chooseTransits answers false
    // nothing is shown, and the answer is still true, because false would mean that the module
    // lacks the command.
    if (report::usesTransits(code) && !chooseTransits(charts)) return true;
    report::Interpreter interpreter(code, programEnvironment());
    interpreter.run(charts);
    // A copy, since notes are added to it; what the program wrote before Esc or an error is still
    // shown.
    std::vector<std::string> lines = interpreter.lines();
    if (interpreter.stopped()) lines.push_back(r.cp437("Programa interrumpido (Esc)"));
    if (interpreter.error()) {
        lines.emplace_back();
        lines.push_back(std::string(program) + ": " + interpreter.error()->text());
    }
    showLines(code.title.empty() ? std::string(program) : code.title, lines, toPrinter);
    return true;
}

std::string readingErrorText(std::string_view program, const report::ParseError& error) {
    return std::string(program) + ": " +
           resident().cp437("Error en la línea ") + std::to_string(error.at.line) +
           ", columna " + std::to_string(error.at.column) + ": " + error.message;
}

}  // namespace extended
