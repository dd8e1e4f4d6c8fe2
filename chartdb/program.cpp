/*
 * Runs an editing session from the file names to the final save. The whole input file is read
 * before a session exists, so one that cannot be read ends the program with code 1. The format
 * detected in its bytes chooses between the two loaders; both fill the session's table and put the
 * entries that do not fit in its list of unloaded lines. The list then works on that same session,
 * and the save follows when it returns.
 */
#include "chartdb/program.h"

#include "chartdata/geo_database.h"
#include "chartdata/number_texts.h"
#include "chartdata/settings.h"
#include "chartdata/text_functions.h"
#include "chartdb/importers.h"
#include "chartdb/list_screen.h"
#include "chartdb/save_dialog.h"
#include "chartdb/screen.h"
#include "platform/codepage.h"
#include "platform/command_habits.h"
#include "platform/dosfile.h"
#include "platform/platform.h"
#include "platform/replacement.h"

#include <cstdio>

namespace chartdb {

namespace {

constexpr const char* defaultInput = "cartas.dat";

const char* const usage =
    "Uso: chartdb [fichero de entrada [fichero de salida]]\n"
    "\n"
    "       chartdb --import ARCHIVO.aaf|ARCHIVO.csv [fichero de cartas]\n"
    "       chartdb --export ARCHIVO.aaf|ARCHIVO.csv [fichero de cartas]\n"
    "\n"
    "  Edita un fichero de cartas (por defecto cartas.dat) o convierte un fichero PCA.\n"
    "  Sin fichero de salida se graba sobre el de entrada.\n"
    "  --import añade al fichero de cartas los registros de una colección AAF o CSV (las\n"
    "  líneas que no se leen se dicen con su número; código 1), --export la escribe.\n";

std::string capitals(std::string text) {
    for (char& c : text) c = chartdata::upperCase(c);
    return text;
}

// The message goes to the screen and, since the screen is gone once the program ends, to
// standard error as well.
void sayAndKeep(std::string_view cp437) {
    platform::host().console().writeLine(cp437);
    std::fprintf(stderr, "%s\n", platform::utf8(cp437).c_str());
}

}  // namespace

std::optional<int> answerOptions(const std::vector<std::string>& arguments) {
    return platform::answerCommandLine("chartdb", arguments, usage);
}

void loadChartFile(RecordTable& table, std::string_view bytes) {
    for (const std::string& line : splitLines(bytes)) {
        if (!isChartLine(line)) continue;
        if (table.full()) {
            // Once the table is full it stays so during the loading, which keeps these lines in
            // the order of the file. They are not parsed.
            table.unloadedLines().push_back(line);
            continue;
        }
        const LoadedEntry loaded = chartEntryOf(line);
        table.append(loaded.entry, loaded.comment);
        writeAt(1, 1, chartdata::integerText(table.count(), 5));
    }
    table.tooMany = !table.unloadedLines().empty();
    table.readingOrder();
}

void loadPcaFile(RecordTable& table, std::string_view bytes, std::string_view comment,
                 const chartdata::BirthRecord& fileDate) {
    // Counts the entries offered, also those that did not fit: with 25 entries the screen shows 10
    // and then 20.
    int read = 0;
    for (const LoadedEntry& loaded : readPcaEntries(bytes, comment, fileDate)) {
        // An entry refused by the full table is turned into a chart line, the form in which the
        // unloaded lines are kept.
        if (!table.append(loaded.entry, loaded.comment))
            table.unloadedLines().push_back(chartLineOf(loaded.entry, loaded.comment));
        if (++read % 10 == 0) platform::host().console().write(chartdata::integerText(read, 5));
    }
    table.tooMany = !table.unloadedLines().empty();
    table.readingOrder();
}

int runChartdb(const std::vector<std::string>& arguments) {
    chartdata::loadSettingsDefaults();
    chartdata::openGeo(chartdata::settings().geoDir);
    clearScreen();
    // Held in code page 437, as the screen messages built from it need; sayAndKeep turns them into
    // UTF-8 for standard error.
    const std::string inputName = platform::cp437(arguments.empty() ? defaultInput : arguments[0]);
    const std::string outputName = arguments.size() > 1 ? platform::cp437(arguments[1]) : inputName;
    // What a save that was killed left behind.
    for (const std::string& written : {inputName, outputName, std::string(traceFile)})
        platform::removeStaleTemporaries(written);
    const platform::FileResult<std::string> bytes = readWholeFile(inputName);
    if (!bytes) {
        clearScreen();
        // A missing file or directory gets a message of its own, followed by a hint when the
        // default name was used. Other failures show the run-time error line.
        if (bytes.error().code == platform::runtime::fileNotFound ||
            bytes.error().code == platform::runtime::pathNotFound) {
            sayAndKeep("No existe el fichero : " + inputName);
            if (arguments.empty()) sayAndKeep(platform::cp437("Debe especificar el fichero que se vá a usar"));
        } else {
            sayAndKeep(platform::runtimeErrorLine(bytes.error().code, inputName));
        }
        return 1;
    }
    Session session;
    session.inputName = inputName;
    session.outputName = outputName;
    const FileFormat format = detectFormat(bytes.value());
    auto& console = platform::host().console();
    console.writeLine();
    console.write("El archivo <" + session.inputName + (format == FileFormat::chartFile ? "> es CARTAS" : "> es PCA"));
    console.writeLine();
    if (format == FileFormat::chartFile)
        loadChartFile(session.table, bytes.value());
    else
        loadPcaFile(session.table, bytes.value(), capitals(session.inputName), fileDate(session.inputName));

    // Positions count from 1, so an empty table starts at 0, on no record.
    session.position = {std::min(1, session.table.count()), 1};
    runList(session);
    saveSession(session);
    // Closed after the save, because comments not held in memory can be read only while the
    // scratch file is open.
    session.table.closeComments();
    clearScreen();
    writeAt(80, 25, " ");
    return 0;
}

}  // namespace chartdb
