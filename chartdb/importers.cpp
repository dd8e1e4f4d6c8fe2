/*
 * Builds table entries from two kinds of text collection and puts them in place of the session's
 * table. Each import reads the whole file, turns its lines into an Imported value, and only then
 * calls replaceTable, so a file that cannot be read leaves the table as it was. The text importer
 * splits a line into words and checks their layout, dropping and tracing lines that fail; the
 * numbered importer cuts a line at fixed columns and keeps every line that is not blank. Progress
 * and errors are written to the console while the lines are read.
 */
#include "chartdb/importers.h"

#include "chartdata/chart_file.h"
#include "chartdata/number_texts.h"
#include "chartdata/text_functions.h"
#include "chartdb/screen.h"
#include "platform/codepage.h"
#include "platform/platform.h"

#include <optional>

namespace chartdb {

namespace {

using chartdata::integerText;

constexpr std::size_t maxWordLength = 16;
constexpr std::size_t maxImportNameLength = 60;
const std::string lineEnd = "\r\n";

platform::Console& console() { return platform::host().console(); }

// Pascal's Copy with 1-based positions.
std::string copyText(std::string_view text, std::size_t start, std::size_t count) {
    // A start past the end gives an empty text, where substr alone would throw.
    if (start < 1 || start > text.size()) return {};
    return std::string(text.substr(start - 1, count));
}

// The range is checked on the wide value, before it is narrowed to int.
std::optional<int> integerIn(std::string_view word, long low, long high) {
    const std::optional<long long> value = chartdata::parseInteger(word);
    if (!value || *value < low || *value > high) return std::nullopt;
    return static_cast<int>(*value);
}

// An empty line is blank too, but one holding a tab is not.
bool blank(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

// Shows the count of lines read every ten lines.
void countLine(int lines) {
    if (lines % 10 == 0) console().write(integerText(lines, 5));
}

void numberError(std::string_view name, std::string_view line) {
    console().writeLine();
    console().write("Error en \"VAL\" en " + std::string(name) + " <" + std::string(line) + ">     ");
    console().writeLine();
}

chartdata::BirthRecord importedRecord(double latitude, double longitude, double timeError) {
    chartdata::BirthRecord r;
    r.latitude = latitude;
    r.longitude = longitude;
    r.timeError = timeError;
    return r;
}

// One line of the text importer: the record, or nothing when the line failed (the failure is
// shown and `shownLine` is the line as the trace writes it).
std::optional<chartdata::BirthRecord> textRecord(const std::string& line, std::string& shownLine) {
    const std::vector<std::string> words = importWords(line);
    clearScreen();
    for (std::size_t n = 0; n < words.size(); ++n)
        console().writeLine(integerText(static_cast<long long>(n + 1), 2) + " <" + words[n] + ">");
    // Numbered from 1, and empty past the last word, so the checks below can ask for word(d + 4)
    // on a short line.
    const auto word = [&](std::size_t n) { return n >= 1 && n <= words.size() ? words[n - 1] : std::string(); };

    // The day word: the first from the third on that begins with a digit, or "i" and a digit.
    std::size_t d = 0;
    // Starting at the third word leaves at least two words for the name. "Dupont Jean 3 4 1925 14
    // h" gives d = 3.
    for (std::size_t n = 3; n <= words.size() && d == 0; ++n) {
        const std::string& w = words[n - 1];
        const bool digit = !w.empty() && w[0] >= '0' && w[0] <= '9';
        // Such a word ends the search, but it must still read as a number from 1 to 31 below.
        const bool iDigit = w.size() == 2 && w[0] == 'i' && w[1] >= '0' && w[1] <= '9';
        if (digit || iDigit) d = n;
    }
    // Four numbers and then "h" must follow in order: day, month, year and hour. In the example
    // above they are words 3 to 6, and "h" is word 7.
    const bool structured = d != 0 && word(d + 4) == "h" && integerIn(word(d), 1, 31) &&
                            integerIn(word(d + 1), 1, 12) && integerIn(word(d + 2), 1800, 1950) &&
                            integerIn(word(d + 3), 0, 24);
    if (!structured) {
        console().writeLine(std::string(40, ' '));
        console().writeLine("STRUCT ERR IN " + line.substr(0, 65));
        return std::nullopt;
    }

    std::string name;
    // The separators were lost in the split, so a name written "Dupont, Jean" comes back as
    // "Dupont Jean".
    for (std::size_t n = 1; n < d; ++n) name += (n > 1 ? " " : "") + words[n - 1];
    name = name.substr(0, maxImportNameLength);
    // Padding gives day and month fixed places in the date text: "3", "4" and "1925" make
    // "03-04-1925", which is cut below at positions 1, 4 and 7.
    const auto twoCharacters = [](std::string w) { return w.size() == 1 ? "0" + w : w; };
    const std::string dateText = twoCharacters(word(d)) + "-" + twoCharacters(word(d + 1)) + "-" + word(d + 2);
    const std::string hourText = word(d + 3);

    bool assumed = false;
    // Positions count from 1 and are checked against the length, as a short line may not reach
    // them. The words were taken from `line` beforehand, so only the text shown or traced changes.
    for (const std::size_t at : {2u, 4u, 8u, 10u}) {
        if (at <= shownLine.size() && shownLine[at - 1] == '8') {
            shownLine[at - 1] = ' ';
            assumed = true;
        }
    }
    if (assumed) {
        console().writeLine();
        console().write("Ceros asumidos en " + name + " <" + shownLine + ">      ");
        console().writeLine();
        pause(350);
    }

    const std::optional<long long> day = chartdata::parseInteger(copyText(dateText, 1, 2)),
                                   month = chartdata::parseInteger(copyText(dateText, 4, 2)),
                                   year = chartdata::parseInteger(copyText(dateText, 7, 4)),
                                   hour = chartdata::parseInteger(copyText(hourText, 1, 2));
    if (!day || !month || !year || !hour) {
        numberError(name, shownLine);
        return std::nullopt;
    }
    // A line carries no place, so every text record gets the same latitude, longitude and time
    // error; minutes and seconds keep their defaults.
    chartdata::BirthRecord r = importedRecord(48.516667, 2.333333, 0.25);
    r.name = name.substr(0, chartdata::maxNameLength);
    r.day = static_cast<std::int16_t>(*day);
    r.month = static_cast<std::int16_t>(*month);
    r.year = static_cast<std::int16_t>(*year);
    r.hour = static_cast<std::int16_t>(*hour);
    return r;
}

// Replaces the table with the records imported, in reading order.
void replaceTable(Session& session, const std::vector<LoadedEntry>& entries) {
    RecordTable& table = session.table;
    table.clear();
    // A refused entry sets the flag that the list screen shows as a warning, and the entries
    // already accepted stay.
    for (const LoadedEntry& loaded : entries)
        if (!table.append(loaded.entry, loaded.comment)) table.tooMany = true;
    table.readingOrder();
    session.orderMode = 'L';
    // An empty import gives position 0, the value that the list uses for "no record".
    session.position = {std::min(1, table.count()), 1};
}

// Reads the import file; false, with the reason shown, when it cannot be read.
std::optional<std::string> importFileBytes(const char* path) {
    platform::FileResult<std::string> bytes = readWholeFile(path);
    if (bytes) return std::move(bytes).value();
    showMessage(platform::cp437(" No se puede leer el fichero ") + path + " (" +
                std::string(platform::runtimeErrorText(bytes.error().code)) + ")");
    return std::nullopt;
}

}  // namespace

std::vector<std::string> importWords(std::string_view line) {
    // The list starts with one empty word, so words.back() is valid from the first character on.
    std::vector<std::string> words(1);
    const auto startWord = [&] {
        // A new word is opened only when the last one has text, so the comma and space of "Dupont,
        // Jean" separate only once.
        if (!words.back().empty()) words.emplace_back();
    };
    for (const char c : line) {
        if (c == ' ' || c == '-' || c == ',' || c == '.') {
            startWord();
        } else if (c == '(' || c == ')') {
            startWord();
            // startWord has left an empty last word, which takes the bracket; the new empty word
            // after it keeps following letters apart.
            words.back() = std::string(1, c);
            words.emplace_back();
        } else if (words.back().size() < maxWordLength) {
            words.back() += c;
        }
    }
    return words;
}

Imported importTextLines(std::string_view bytes, std::string_view path,
                         const chartdata::BirthRecord& fileDate) {
    Imported imported;
    std::string heading;
    const std::string label = platform::cp437("médico francés");
    const std::string pathColumn = fitted(path, 12);
    int lines = 0;
    for (const std::string& read : splitLines(bytes)) {
        // Counted before any line is skipped, so blank lines and headings are included.
        countLine(++lines);
        const std::string line = chartdata::trimText(read.substr(0, chartdata::maxLineLength));
        if (line.empty()) continue;
        // A heading makes no record; it is remembered and added to the trace of each failed line
        // after it, until the next heading.
        if (line[0] == '\\') {
            heading = line.substr(1, chartdata::maxNameLength);
            continue;
        }
        // textRecord may alter this copy, and the trace shows it as altered.
        std::string shownLine = line;
        const std::optional<chartdata::BirthRecord> record = textRecord(line, shownLine);
        if (!record) {
            imported.trace += pathColumn + " " + shownLine + " \\" + heading + lineEnd;
            continue;
        }
        imported.entries.push_back({newEntry(*record, fileDate), ":P:N:" + label});
    }
    return imported;
}

Imported importNumberedLines(std::string_view bytes, const chartdata::BirthRecord& fileDate) {
    Imported imported;
    const std::string comment = platform::cp437(":P:N:español");
    int lines = 0;
    for (const std::string& read : splitLines(bytes)) {
        countLine(++lines);
        const std::string line = read.substr(0, chartdata::maxLineLength);
        if (blank(line)) continue;
        chartdata::BirthRecord r = importedRecord(40.4, -3.7, 12);
        // Numbered by the entries made so far, so the first is MEDICO#000 and blank lines leave no
        // gaps.
        r.name = "MEDICO#" + chartdata::zeroPadded(static_cast<long long>(imported.entries.size()), 3);
        r.place = "()";
        r.hour = 12;
        // The leading "1" completes the year: "9230115" becomes "19230115", cut into 1923, 01 and
        // 15. The width of at least 8 keeps the substr calls below within the text on a short
        // line.
        const std::string t = fitted("1" + line, std::max<std::size_t>(8, line.size() + 1));
        const std::optional<long long> year = chartdata::parseInteger(t.substr(0, 4)),
                                       month = chartdata::parseInteger(t.substr(4, 2)),
                                       day = chartdata::parseInteger(t.substr(6, 2));
        // A part that cannot be read is 0; the record is kept all the same.
        if (!year || !month || !day || *year > 32767 || *year < -32768) numberError(r.name, line);
        r.year = static_cast<std::int16_t>(year && *year <= 32767 && *year >= -32768 ? *year : 0);
        r.month = static_cast<std::int16_t>(month.value_or(0));
        r.day = static_cast<std::int16_t>(day.value_or(0));
        imported.entries.push_back({newEntry(r, fileDate), comment});
    }
    return imported;
}

void textImport(Session& session) {
    const std::optional<std::string> bytes = importFileBytes(textImportFile);
    if (!bytes) return;
    const Imported imported = importTextLines(*bytes, textImportFile, fileDate(textImportFile));
    // The trace is written before the table is touched, so a failure here leaves the old records
    // in place. It is written even when empty, which clears the trace of an earlier import.
    const platform::FileStatus traced = replaceFile(traceFile, imported.trace);
    if (!traced) {
        showMessage(platform::cp437(" No se puede escribir el fichero ") + traceFile + " (" +
                    std::string(platform::runtimeErrorText(traced.error().code)) + ")");
        return;
    }
    replaceTable(session, imported.entries);
    clearScreen();
}

void numberedImport(Session& session) {
    const std::optional<std::string> bytes = importFileBytes(numberedImportFile);
    if (!bytes) return;
    replaceTable(session, importNumberedLines(*bytes, fileDate(numberedImportFile)).entries);
    // Wipes the counts and error lines left by the import before the list is drawn again.
    clearScreen();
}

}  // namespace chartdb
