// Research over a chart file: Ctrl-E runs a report program over every chart of the file, Ctrl-L
// lists the charts that have a factor and compares their count with control groups.
#include "extended/module.h"
#include "extended/report_runs.h"
#include "platform/keyboard.h"
#include "report/factor_search.h"
#include "report/interpreter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace extended {

namespace {

// Serves both as the chooser's upper limit and as the bound of the clamp that follows it in
// searchByFactors.
constexpr int mostControlGroups = 100;

// Called first by both commands, so each early return leaves no command behind; only opening a
// found chart writes the pair again.
void nothingMore(char& pending, char& extendedCode) {
    pending = noCommand;
    extendedCode = noCommandCode;
}

// The chart file to work on: the current one ("") or one of the working directory.
std::optional<std::string> chooseChartFile() {
    ResidentInterface& r = resident();
    const char answer = r.optionMenu(1, 2, 26, r.cp437(" Fichero de cartas"),
                                     r.cp437("a:El fichero actual,o:Otro fichero,"));
    if (r.cancelled()) return std::nullopt;
    // The empty string stands for the current file, and no optional at all for a cancelled
    // question. Callers must therefore test the optional and not the string.
    if (answer != 'o') return std::string();
    const std::vector<std::string> names = r.workingFiles("*.DAT");
    const auto chosen = chooseFromList(30, 2, 20, " Ficheros *.dat", names);
    if (!chosen) return std::nullopt;
    return names[*chosen];
}

std::string fileLabel(const std::string& name) {
    return name.empty() ? resident().cp437("el fichero actual") : name;
}

// The user pressed Esc since the last look.
bool escapePressed() {
    ResidentInterface& r = resident();
    // readKey runs only when a key is waiting. One key is taken per call and dropped if it is not
    // Esc, so an Esc typed behind other keys is seen at a later call.
    return r.keyPressed() && r.readKey() == platform::key::escape;
}

void showProgress(std::string_view what, std::size_t done, std::size_t total) {
    ResidentInterface& r = resident();
    r.showStatus(r.cp437(what) + " " + std::to_string(done) + " de " + std::to_string(total) +
                 r.cp437(" (Esc para)"));
}

// Copies the birth data alone and none of the computed positions, so that a chart can be computed
// afresh from the facts countFactor hands over.
BirthFields fieldsOf(const report::PersonFacts& birth) {
    BirthFields f;
    f.name = birth.name, f.place = birth.place, f.sex = birth.sex;
    f.year = birth.year, f.month = birth.month, f.day = birth.day;
    f.hour = birth.hour, f.minute = birth.minute, f.second = birth.second;
    f.greenwichDifference = birth.greenwichDifference, f.timeError = birth.timeError;
    f.latitude = birth.latitude, f.longitude = birth.longitude;
    return f;
}

// The interpreter takes a pair of charts. A single chart fills both places, and its own aspects
// stand for those between the two.
report::Charts chartsOfOne(const report::PersonFacts& chart) {
    report::Charts charts;
    charts.first = chart;
    charts.second = chart;
    charts.between = chart.aspects;
    return charts;
}

std::string dateText(const BirthFields& f) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d", f.day, f.month, f.year, f.hour, f.minute);
    return text;
}

// The charts of the file computed; false when the user stopped with Esc.
bool computeCharts(const std::vector<BirthFields>& records, std::vector<report::PersonFacts>& charts) {
    ResidentInterface& r = resident();
    for (std::size_t i = 0; i < records.size(); ++i) {
        // The check comes before charts 1, 101, 201 and so on. After Esc the vector holds only
        // part of the file, and the caller must not go on with it.
        if (i % 100 == 0) {
            showProgress("Calculando carta", i + 1, records.size());
            if (escapePressed()) return false;
        }
        // Appended in file order, so charts[i] belongs to records[i]; searchByFactors uses the
        // indices found in one to read the other.
        charts.push_back(r.reportChartOf(records[i]));
    }
    return true;
}

}  // namespace

// Asks for program, file and destination first, then parses, loads the records and runs the
// program: "setup" once, the program itself per chart, "summary" once. The lines it gathered go to
// the pager or to a text file.
void evaluateOverChartFile(char& pending, char& extendedCode) {
    ResidentInterface& r = resident();
    nothingMore(pending, extendedCode);
    r.restoreScreen();
    const auto program = chooseProgramFile(" Programa a evaluar");
    if (!program) return r.restoreScreen();
    const auto file = chooseChartFile();
    if (!file) return r.restoreScreen();
    const char destination = r.optionMenu(1, 2, 26, r.cp437(" Salida"),
                                          r.cp437("p:Pantalla,f:Fichero de texto,"));
    if (r.cancelled()) return r.restoreScreen();
    std::string outputName;
    if (destination == 'f') {
        outputName = report::lowerCase(r.askText(1, 25, r.cp437(" Fichero de salida : "), "evalua.txt"));
        if (r.cancelled()) return r.restoreScreen();
        // Checked before the long run, so a bad name costs no computing. The name is already in
        // lower case here.
        if (!report::plainFileName(outputName)) {
            r.restoreScreen();
            return r.showStatus(r.cp437("Nombre de fichero no válido"));
        }
    }
    const auto text = programText(*program);
    if (!text) return r.showStatus(r.cp437("No se puede leer ") + *program);
    auto parsed = report::parseProgram(*text);
    if (const auto* error = std::get_if<report::ParseError>(&parsed)) {
        showLines(*program, {readingErrorText(*program, *error)}, false);
        return r.restoreScreen();
    }
    // A reference into parsed, which must stay in scope for as long as the interpreter and the
    // title are used.
    const report::Program& code = std::get<report::Program>(parsed);

    const std::vector<BirthFields> records = r.chartsOfFile(*file);
    if (records.empty()) {
        r.restoreScreen();
        return r.showStatus(r.cp437("No hay cartas en ") + fileLabel(*file));
    }
    // One interpreter serves the whole file, so what the program counts in one chart is still
    // there for the next and for "summary". The empty charts are for the definitions that run
    // outside any chart.
    report::Interpreter interpreter(code, programEnvironment());
    const report::Charts none;
    const bool setUp = interpreter.runDefinition("setup", none);
    std::size_t done = 0;
    bool escaped = false;
    for (; setUp && done < records.size(); ++done) {
        // Looked at before the chart is run: Esc at done = 50 leaves 50 charts evaluated and the
        // 51st untouched.
        if (done % 25 == 0) {
            showProgress("Carta", done + 1, records.size());
            if ((escaped = escapePressed())) break;
        }
        // A false result means a stop or an error, and stopped() tells which. The break skips the
        // increment, so done counts finished charts only and is also the index of the one that
        // failed: index 7 is reported as chart 8.
        if (!interpreter.run(chartsOfOne(r.reportChartOf(records[done])))) {
            escaped = interpreter.stopped();
            break;
        }
    }
    // Where the program failed, when it did; else the table of what was counted, also after Esc,
    // over the charts done.
    std::string failedIn;
    if (!setUp) {
        failedIn = "setup";
    } else if (interpreter.error()) {
        failedIn = r.cp437("Carta ") + std::to_string(done + 1) + " (" + records[done].name + ")";
    } else {
        interpreter.resume();
        // Runs whether the loop reached the last record or was left with Esc. A false result
        // counts as a failure only if there is an error to show.
        if (!interpreter.runDefinition("summary", none) && interpreter.error()) failedIn = "summary";
    }
    std::vector<std::string> lines = interpreter.lines();
    lines.emplace_back();
    lines.push_back(r.cp437(escaped ? "Interrumpido (Esc): cartas evaluadas " : "Cartas evaluadas: ") +
                    std::to_string(done) + r.cp437(" de ") + std::to_string(records.size()) +
                    r.cp437(" (") + fileLabel(*file) + ")");
    if (!failedIn.empty()) lines.push_back(failedIn + ": " + interpreter.error()->text());
    if (destination == 'f') {
        r.writeWorkingFile(outputName, lines);
        r.restoreScreen();
        return r.showStatus(r.cp437("Escrito en ") + outputName);
    }
    // Left with Esc, the list gives back the screen it was asked over.
    showLines(code.title.empty() ? *program : code.title, lines, false);
    r.restoreScreen();
}

// Parses the factor, asks for file, control groups and seed, computes the file's charts once, and
// has countFactor count the factor in them and in the control groups. The statistics and the
// charts found are listed, and one of these may become chart #1.
void searchByFactors(char& pending, char& extendedCode) {
    ResidentInterface& r = resident();
    ModuleState& state = module();
    nothingMore(pending, extendedCode);
    r.restoreScreen();
    const std::string factor = r.askText(1, 25, r.cp437(" Factor : "), state.lastFactor);
    if (r.cancelled() || factor.empty()) return r.restoreScreen();
    // Kept before parsing, so a factor with a mistake is offered again to be corrected.
    state.lastFactor = factor;
    auto parsed = report::parseProgram(factor);
    if (const auto* error = std::get_if<report::ParseError>(&parsed)) {
        r.restoreScreen();
        return r.showStatus(r.cp437("Columna ") + std::to_string(error->at.column) + ": " + error->message);
    }
    const report::Program& code = std::get<report::Program>(parsed);
    const auto file = chooseChartFile();
    if (!file) return r.restoreScreen();
    const double groups = r.numericChooser(1, 2, 24, r.cp437(" Grupos de control "), 10, 1, 10, 1,
                                             {0, double(mostControlGroups)});
    if (r.cancelled()) return r.restoreScreen();
    const double seed = r.numericChooser(1, 2, 24, r.cp437(" Semilla "), 1, 1, 1000, 1, {0, 1e9});
    if (r.cancelled()) return r.restoreScreen();
    // The chooser gives a double: 10.4 becomes 10 groups. Zero is allowed and leaves the control
    // lines out of the report.
    const int trials = static_cast<int>(std::clamp(std::round(groups), 0.0, double(mostControlGroups)));
    const auto seedValue = static_cast<std::uint64_t>(std::clamp(std::round(seed), 0.0, 1e9));

    const std::vector<BirthFields> records = r.chartsOfFile(*file);
    if (records.empty()) {
        r.restoreScreen();
        return r.showStatus(r.cp437("No hay cartas en ") + fileLabel(*file));
    }
    std::vector<report::PersonFacts> charts;
    if (!computeCharts(records, charts)) return r.restoreScreen();
    // The first callback computes a chart from birth facts. The second shows progress at multiples
    // of 512 but looks for Esc at each call; its false asks for the stop that count.stopped
    // reports.
    const report::FactorCount count = report::countFactor(
        code, charts, trials, seedValue,
        [&r](const report::PersonFacts& birth) { return r.reportChartOf(fieldsOf(birth)); },
        [](std::size_t done, std::size_t total) {
            if (done % 512 == 0) showProgress("Evaluando carta", done, total);
            return !escapePressed();
        });
    if (count.stopped) return r.restoreScreen();
    if (count.error) {
        r.restoreScreen();
        return r.showStatus(*count.error);
    }
    const report::FactorStatistics s =
        report::factorStatistics(records.size(), count.found.size(), count.controlCounts);
    char numbers[160];
    std::vector<std::string> lines = {
        r.cp437("Factor: ") + factor,
        r.cp437("Fichero: ") + fileLabel(*file) + ", " + std::to_string(records.size()) + " cartas",
    };
    // An empty file was turned away above, so there are records to divide by: 30 found among 120
    // give 25.0 %.
    std::snprintf(numbers, sizeof numbers, "Cartas con el factor: %zu (%.1f %%)", s.found,
                  100.0 * static_cast<double>(s.found) / static_cast<double>(s.records));
    lines.push_back(numbers);
    if (trials > 0) {
        std::snprintf(numbers, sizeof numbers,
                      "Grupos de control: %d (semilla %llu), fechas, horas y lugares barajados", trials,
                      static_cast<unsigned long long>(seedValue));
        lines.push_back(r.cp437(numbers));
        char ratio[32] = "--";
        // A ratio that is not a number keeps the "--" set above.
        if (!std::isnan(s.ratio)) std::snprintf(ratio, sizeof ratio, "%.2f", s.ratio);
        std::snprintf(numbers, sizeof numbers, "Esperadas: %.1f   Razón: %s   p = %.3g", s.expected,
                      ratio, s.pValue);
        lines.push_back(r.cp437(numbers));
    }
    lines.emplace_back();
    for (const std::size_t i : count.found) {
        std::string name = records[i].name;
        // Cuts or fills the name to 24 bytes, so the dates line up.
        name.resize(24, ' ');
        char index[16];
        std::snprintf(index, sizeof index, "%5zu ", i + 1);
        lines.push_back(index + name + " " + dateText(records[i]) + "  " + records[i].place);
    }
    showLines(r.cp437(" Búsqueda por factores "), lines, false);
    if (count.found.empty()) return r.restoreScreen();
    // One of them to open as chart #1; Esc gives back the screen the search was asked over.
    std::vector<std::string> names;
    for (const std::size_t i : count.found) names.push_back(records[i].name);
    const auto chosen = chooseFromList(40, 2, 38, " Abrir una carta", names);
    if (!chosen) return r.restoreScreen();
    // Two steps of indexing: with found = {4, 17, 30}, the second name gives chosen = 1, then
    // found[1] = 17 and records[17].
    r.setBirthFields(1, records[count.found[*chosen]]);
    r.computeChart(1);
    // Replaces the "no command" set at the start, in the same form commandMenu uses for a chosen
    // key.
    pending = '1';
    extendedCode = ' ';
}

}  // namespace extended
