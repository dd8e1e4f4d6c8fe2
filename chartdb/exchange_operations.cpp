/*
 * Moves birth records between AAF or CSV collections and two homes: the editor's table and a chart
 * file on disk. The editor functions ask for a name, take the format from its extension, read or
 * write the collection and report in screen messages. The command-line function does the same work
 * without a screen: it loads the settings and opens the atlas first, then turns failures into exit
 * codes. Files are handled whole, in memory, and text for the screen is in code page 437 while the
 * terminal gets UTF-8.
 */
#include "chartdb/exchange_operations.h"

#include "chartdata/geo_database.h"
#include "chartdata/number_texts.h"
#include "chartdata/settings.h"
#include "chartdata/text_functions.h"
#include "chartdb/screen.h"
#include "platform/codepage.h"
#include "platform/keyboard.h"
#include "platform/platform.h"

#include <cstdio>

namespace chartdb {

namespace {

namespace key = platform::key;

constexpr const char* defaultChartFile = "cartas.dat";
constexpr int fileFieldWidth = 50;

// Takes and returns code page 437, ready for the screen; the import command converts the result to
// UTF-8 for standard error.
std::string badLineText(const std::string& file, const BadLine& bad) {
    return file + platform::cp437(", línea ") + std::to_string(bad.line) + ": " + bad.reason;
}

// The file name, asked at row 3 until Enter or Esc; empty after Esc.
std::string askFileName(std::string_view prompt) {
    // Converted before it is measured: in code page 437 one byte is one column, so the size tells
    // where the field starts. The 29 characters of " Importar de (.aaf o .csv) : " put it at
    // column 30.
    const std::string text = platform::cp437(prompt);
    writeAt(1, 3, fitted(text, platform::screenColumns));
    std::string name;
    // Another key that ends the field reopens it with the text typed so far. A blank name after
    // Enter also comes back empty, so callers treat it like Esc.
    for (;;) {
        const FieldEnd end = editField(1 + static_cast<int>(text.size()), 3, fileFieldWidth, name);
        if (end.key == key::enter) return chartdata::trimText(name);
        if (end.key == key::escape) return {};
    }
}

std::optional<ExchangeFormat> formatOrSay(const std::string& name) {
    const std::optional<ExchangeFormat> format = exchangeFormatOf(name);
    if (!format) showMessage(platform::cp437(" El nombre debe terminar en .aaf o .csv: ") + name);
    return format;
}

// The bad lines on a screen of their own, as many as it holds.
void showBadLines(const std::string& file, const std::vector<BadLine>& bad) {
    clearScreen();
    writeAt(1, 1, platform::cp437(" Líneas que no se pudieron leer (no se importaron):"), true);
    // Rows 3 to 23 hold the lines and row 24 the count of the rest: 25 bad lines show 21 and "y 4
    // más".
    constexpr std::size_t shown = 21;
    for (std::size_t k = 0; k < bad.size() && k < shown; ++k) writeAt(1, int(k) + 3, fitted(badLineText(file, bad[k]), 79));
    if (bad.size() > shown) writeAt(1, 24, platform::cp437(" ... y ") + std::to_string(bad.size() - shown) + platform::cp437(" más"));
    showMessage(platform::cp437(" Pulse una tecla para seguir"));
}

std::vector<LoadedEntry> chartFileEntries(std::string_view bytes) {
    std::vector<LoadedEntry> entries;
    for (const std::string& line : splitLines(bytes))
        if (isChartLine(line)) entries.push_back(chartEntryOf(line));
    return entries;
}

// Hands the run-time code back so that the caller can return it directly as the exit code.
int failed(const platform::FileError& error) {
    std::fprintf(stderr, "%s\n", platform::utf8(platform::runtimeErrorLine(error.code, error.fileName)).c_str());
    return error.code;
}

// Wants its text in UTF-8, so callers convert names already turned into code page 437.
int mistake(const std::string& what) {
    std::fprintf(stderr, "chartdb: %s\nUso: chartdb --import ARCHIVO.aaf|ARCHIVO.csv [fichero de cartas]\n"
                         "       chartdb --export ARCHIVO.aaf|ARCHIVO.csv [fichero de cartas]\n",
                 what.c_str());
    return 2;
}

int importToChartFile(const std::string& collection, ExchangeFormat format, const std::string& chartFile) {
    const platform::FileResult<std::string> bytes = readWholeFile(collection);
    if (!bytes) return failed(bytes.error());
    platform::FileResult<std::string> existing = readWholeFile(chartFile);
    std::string chart;
    // A missing chart file is no error: the import starts a new one. Another read failure stops
    // here, since going on would replace a file whose records were not read.
    if (existing) chart = std::move(existing).value();
    else if (existing.error().code != platform::runtime::fileNotFound) return failed(existing.error());
    if (!chart.empty() && detectFormat(chart) != FileFormat::chartFile)
        return mistake(platform::utf8(chartFile) + " no es un fichero de cartas");
    const ExchangeReading reading = readExchange(format, bytes.value(), fileDate(collection), atlasLookups());
    for (const BadLine& bad : reading.bad) std::fprintf(stderr, "chartdb: %s\n", platform::utf8(badLineText(collection, bad)).c_str());
    // Without this, a last line lacking its line end would run together with the first new record.
    if (!chart.empty() && !chart.ends_with('\n')) chart += "\r\n";
    for (const LoadedEntry& e : reading.entries) chart += chartLineOf(e.entry, e.comment) + "\r\n";
    if (const platform::FileStatus written = replaceFile(chartFile, chart); !written) return failed(written.error());
    std::printf("chartdb: %zu registros de %s añadidos a %s\n", reading.entries.size(), platform::utf8(collection).c_str(),
                platform::utf8(chartFile).c_str());
    // Bad lines do not hold back the good ones: the chart file is already written when 1 is
    // returned.
    return reading.bad.empty() ? 0 : 1;
}

int exportFromChartFile(const std::string& collection, ExchangeFormat format, const std::string& chartFile) {
    const platform::FileResult<std::string> bytes = readWholeFile(chartFile);
    // Unlike the import, a missing chart file is an error here; an empty one gives a collection
    // without records.
    if (!bytes) return failed(bytes.error());
    if (!bytes.value().empty() && detectFormat(bytes.value()) != FileFormat::chartFile)
        return mistake(platform::utf8(chartFile) + " no es un fichero de cartas");
    const std::vector<LoadedEntry> entries = chartFileEntries(bytes.value());
    if (const platform::FileStatus written = replaceFile(collection, writeExchange(format, entries)); !written)
        return failed(written.error());
    std::printf("chartdb: %zu registros de %s escritos en %s\n", entries.size(), platform::utf8(chartFile).c_str(),
                platform::utf8(collection).c_str());
    return 0;
}

}  // namespace

void appendEntries(RecordTable& table, const std::vector<LoadedEntry>& entries) {
    for (const LoadedEntry& e : entries)
        if (!table.append(e.entry, e.comment)) table.unloadedLines().push_back(chartLineOf(e.entry, e.comment));
    // Taken from the whole list, so lines left over from before this call count too.
    table.tooMany = !table.unloadedLines().empty();
}

std::vector<LoadedEntry> entriesToSave(RecordTable& table) {
    std::vector<LoadedEntry> entries;
    // Walks record numbers, not the display index, so a sorted list is still written in reading
    // order. With three records, the second marked, and one unloaded line, the result is record 1,
    // record 3, then that line.
    for (int record = 1; record <= table.count(); ++record)
        if (!table.entry(record).marked) entries.push_back({table.entry(record), table.comment(record)});
    for (const std::string& line : table.unloadedLines()) entries.push_back(chartEntryOf(line));
    return entries;
}

void importCollection(Session& session) {
    const std::string name = askFileName(" Importar de (.aaf o .csv) : ");
    if (name.empty()) return;
    const std::optional<ExchangeFormat> format = formatOrSay(name);
    if (!format) return;
    const platform::FileResult<std::string> bytes = readWholeFile(name);
    if (!bytes) {
        showMessage(platform::cp437(" No se puede leer el fichero ") + name + " (" +
                    std::string(platform::runtimeErrorText(bytes.error().code)) + ")");
        return;
    }
    const ExchangeReading reading = readExchange(*format, bytes.value(), fileDate(name), atlasLookups());
    // Remembered because the table may take fewer records than were read, or none when it is full.
    const int before = session.table.count();
    appendEntries(session.table, reading.entries);
    if (!reading.bad.empty()) showBadLines(name, reading.bad);
    clearScreen();
    showMessage(" " + std::to_string(reading.entries.size()) + platform::cp437(" registros importados de ") + name +
                (reading.bad.empty() ? "" : ", " + std::to_string(reading.bad.size()) + platform::cp437(" líneas con errores")));
    // Goes to the first new record: with 40 before the import, both positions become 41. If
    // nothing fitted, the list stays where it was.
    if (session.table.count() > before) session.position = {before + 1, before + 1};
}

void exportCollection(Session& session) {
    const std::string name = askFileName(" Exportar a (.aaf o .csv) : ");
    if (name.empty()) return;
    const std::optional<ExchangeFormat> format = formatOrSay(name);
    if (!format) return;
    const std::vector<LoadedEntry> entries = entriesToSave(session.table);
    const platform::FileStatus written = replaceFile(name, writeExchange(*format, entries));
    if (!written) {
        showMessage(platform::cp437(" No se puede escribir el fichero ") + name + " (" +
                    std::string(platform::runtimeErrorText(written.error().code)) + ")");
        return;
    }
    showMessage(" " + std::to_string(entries.size()) + platform::cp437(" registros exportados a ") + name);
}

std::optional<int> exchangeCommand(const std::vector<std::string>& arguments) {
    if (arguments.empty() || (arguments[0] != "--import" && arguments[0] != "--export")) return std::nullopt;
    // The option itself counts, so two arguments leave the chart file to its default and three
    // name it.
    if (arguments.size() < 2 || arguments.size() > 3) return mistake("faltan o sobran argumentos de " + arguments[0]);
    const std::optional<ExchangeFormat> format = exchangeFormatOf(arguments[1]);
    if (!format) return mistake("el archivo debe terminar en .aaf o .csv: " + arguments[1]);
    // The order matters: the settings supply the directory from which the atlas is opened, and the
    // import's lookups need both.
    chartdata::loadSettingsDefaults();
    chartdata::openGeo(chartdata::settings().geoDir);
    const std::string collection = platform::cp437(arguments[1]);
    const std::string chartFile = platform::cp437(arguments.size() == 3 ? arguments[2] : defaultChartFile);
    return arguments[0] == "--import" ? importToChartFile(collection, *format, chartFile)
                                      : exportFromChartFile(collection, *format, chartFile);
}

}  // namespace chartdb
