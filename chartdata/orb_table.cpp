/*
 * Keeps the orbs and aspect factors in one shared table and converts such tables to and from a
 * text file. readOrbFile loads the file whole through readFileLines, and parseOrbLines walks it
 * with a FreeFormatReader, whose cursor crosses line ends in search of a number but takes letter
 * lines as they stand. orbFileLines produces the same order of lines for writeOrbFile. Reading
 * returns a new table and leaves orbTable() as it was, so a caller who wants it in force must
 * assign it.
 */
#include "chartdata/orb_table.h"

#include "chartdata/number_texts.h"

#include "platform/dosfile.h"

#include <cmath>
#include <span>

namespace chartdata {

namespace {

// The orbs a new installation works with (data/README.md, "Orbs", says why these).
struct AspectFactorRow {
    int k;
    const char* code;  // the aspect's short code; entry 12 belongs to none
    double factor;
};
constexpr AspectFactorRow defaultAspectFactors[] = {
    {1, "co", 1.0},
    {2, "tr", 1.25},
    {3, "sx", 2.0},
    {4, "qt", 4.0},
    {5, "bq", 4.0},
    {6, "ss", 5.0},
    {7, "op", 1.0},
    {8, "cu", 1.25},
    {9, "sq", 4.0},
    {10, "sc", 4.0},
    {11, "qn", 4.0},
    {12, "--", 1.0},
};

struct PointOrbRow {
    char letter;
    double orb;
};
// Each letter must occur in bodyLetters, because defaultOrbTable uses the position found as an
// index without a test. The order of the rows is free.
constexpr PointOrbRow defaultPointOrbs[] = {
    {'N', 3.0},
    {'e', 10.0},
    {'l', 10.0},
    {'h', 7.0},
    {'v', 7.0},
    {'m', 7.0},
    {'j', 6.0},
    {'s', 6.0},
    {'u', 5.0},
    {'n', 5.0},
    {'p', 5.0},
    {'a', 8.0},
    {'c', 8.0},
    {'f', 3.0},
    {'i', 3.0},
    {'x', 3.0},
};

constexpr bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// Filled with the defaults on the first call; changes made through the reference last as long as
// the program runs.
OrbTable& orbTable() {
    static OrbTable table = defaultOrbTable();
    return table;
}

OrbTable defaultOrbTable() {
    OrbTable table;
    for (const auto& row : defaultAspectFactors) table.aspectFactor[row.k] = row.factor;
    for (const auto& row : defaultPointOrbs)
        table.pointOrb[bodyLetters.find(row.letter)] = row.orb;
    return table;
}

// Bit n stands for the letter at position n of bodyLetters: the letters at positions 0 and 3 give
// 1 + 8 = 9. Repeated letters change nothing, and unknown characters are passed over.
std::uint16_t setOfLetters(std::string_view text) {
    std::uint16_t set = 0;
    for (char c : text) {
        std::size_t body = bodyLetters.find(c);
        if (body != std::string_view::npos) set |= std::uint16_t(1u << body);
    }
    return set;
}

// Letters come out in the order of bodyLetters, whatever order they were typed in.
std::string lettersOfSet(std::uint16_t set) {
    std::string letters;
    for (int body = 0; body < pointCount; ++body)
        if (set & (1u << body)) letters += bodyLetters[body];
    return letters;
}

platform::FileResult<std::vector<std::string>> readFileLines(std::string_view dosName) {
    platform::DosFile file;
    if (const int error = file.openStatus(dosName, platform::DosFile::Mode::read); error != 0)
        return platform::FileError{error, std::string(dosName)};
    std::vector<std::string> lines;
    for (std::string line; file.readLine(line);) lines.push_back(line);
    file.close();
    return lines;
}

FreeFormatReader::FreeFormatReader(const std::vector<std::string>& lines,
                                   std::string_view fileName)
    : lines_(lines), fileName_(fileName) {}

platform::FileError FreeFormatReader::malformed() const {
    return {platform::runtime::invalidNumeric, fileName_};
}

std::string_view FreeFormatReader::nextToken() {
    while (!atEnd()) {
        std::string_view line = lines_[line_];
        while (column_ < line.size() && isBlank(line[column_])) ++column_;
        if (column_ < line.size()) {
            std::size_t start = column_;
            while (column_ < line.size() && !isBlank(line[column_])) ++column_;
            // The cursor stays right behind the token, on the same line even at its end; a caller
            // that wants the next line must call skipRestOfLine().
            return line.substr(start, column_ - start);
        }
        ++line_;
        column_ = 0;
    }
    return {};  // the file ended where a number was due: no number
}

platform::FileResult<double> FreeFormatReader::readReal() {
    // At the end of the file the token is empty, which parseReal refuses, so a missing number
    // counts as malformed too.
    std::optional<double> value = parseReal(nextToken());
    if (!value || !std::isfinite(*value)) return malformed();
    return *value;
}

platform::FileResult<int> FreeFormatReader::readInteger() {
    std::optional<long long> value = parseInteger(nextToken());
    // Unlike in integerOrZero, a number out of range is an error here, not 0.
    if (!value || *value < -32768 || *value > 32767) return malformed();
    return int(*value);
}

void FreeFormatReader::skipRestOfLine() {
    if (atEnd()) return;
    ++line_;
    column_ = 0;
}

std::string FreeFormatReader::readLine() {
    if (atEnd()) return {};
    std::string rest = lines_[line_].substr(column_);
    skipRestOfLine();
    return rest;
}

platform::FileResult<OrbTable> parseOrbLines(const std::vector<std::string>& lines,
                                             std::string_view fileName) {
    constexpr std::size_t letterLineLength = 80;
    OrbTable table;
    FreeFormatReader reader(lines, fileName);
    // Fills `numbers` in free format, then skips the rest of the line the last one ended on.
    const auto readNumbers = [&reader](auto&& numbers) -> platform::FileStatus {
        for (double& number : numbers) {
            auto value = reader.readReal();
            if (!value) return value.error();
            number = value.value();
        }
        reader.skipRestOfLine();
        return platform::Done{};
    };
    // Entry 0 is left out because the factors are numbered from 1.
    if (auto status = readNumbers(std::span(table.aspectFactor).subspan(1)); !status)
        return status.error();
    if (auto status = readNumbers(table.pointOrb); !status) return status.error();
    table.aspectingSet = setOfLetters(reader.readLine().substr(0, letterLineLength));
    // The file has no partner settings, so they are derived: the aspecting points and all the
    // extra ones.
    table.partnerSet = table.aspectingSet;
    table.partnerExtras = allExtraPoints;
    // A file that ends here draws the aspecting points; a line that is there but empty draws none
    // of them.
    table.drawingSet = reader.atEnd() ? table.aspectingSet
                                      : setOfLetters(reader.readLine().substr(0, letterLineLength));
    if (reader.atEnd()) return table;
    const std::vector<std::string> extraLine = {reader.readLine()};
    if (extraLine.front().find_first_not_of(" \t") == std::string::npos) return table;
    // This line gets a reader of its own, so that too few numbers fail instead of being made up
    // from later lines.
    FreeFormatReader extraReader(extraLine, fileName);
    for (double& orb : table.extraOrb) {
        auto value = extraReader.readReal();
        if (!value) return value.error();
        orb = value.value();
    }
    return table;
}

std::vector<std::string> orbFileLines(const OrbTable& table) {
    std::string factors, orbs;
    // Width 0 means no padding, and three decimals are kept: 1.25 is written "1.250".
    for (int k = 1; k <= aspectFactorCount; ++k) factors += realText(table.aspectFactor[k], 0, 3) + ' ';
    for (double orb : table.pointOrb) orbs += realText(orb, 0, 3) + ' ';
    // The order must match parseOrbLines. An empty drawing set still gets its line; without it the
    // aspecting set could be read in its place.
    std::vector<std::string> lines = {factors, orbs, lettersOfSet(table.aspectingSet),
                                      lettersOfSet(table.drawingSet)};
    if (table.extraOrb != defaultExtraOrbs()) {
        std::string extraOrbs;
        for (double orb : table.extraOrb) extraOrbs += realText(orb, 0, 3) + ' ';
        lines.push_back(extraOrbs);
    }
    return lines;
}

platform::FileResult<OrbTable> readOrbFile(std::string_view dosName) {
    // A missing file gives the defaults; one that exists but cannot be opened or parsed is
    // reported as an error.
    if (!platform::fileExists(dosName)) return defaultOrbTable();
    auto lines = readFileLines(dosName);
    if (!lines) return lines.error();
    return parseOrbLines(lines.value(), dosName);
}

void writeOrbFile(std::string_view dosName, const OrbTable& table) {
    platform::DosFile file;
    file.openReplacing(dosName);
    for (const std::string& line : orbFileLines(table)) file.writeLine(line);
    file.close();
}

}  // namespace chartdata
