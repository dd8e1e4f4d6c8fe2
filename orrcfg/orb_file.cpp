#include "orrcfg/orb_file.h"

#include "chartdata/number_texts.h"
#include "platform/dosfile.h"
#include "platform/runtime_error.h"

#include <cmath>
#include <optional>

namespace orrcfg {

namespace {

using chartdata::OrbTable;

constexpr std::size_t letterLineLength = 80;

constexpr bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Numbers in free format, blank-separated and running on across line ends; after the last number
// of a group the rest of its line is skipped.
class NumberReader {
public:
    explicit NumberReader(const std::vector<std::string>& lines) : lines_(lines) {}

    std::optional<double> real() {
        while (line_ < lines_.size()) {
            const std::string& line = lines_[line_];
            while (column_ < line.size() && isBlank(line[column_])) ++column_;
            if (column_ < line.size()) {
                const std::size_t start = column_;
                while (column_ < line.size() && !isBlank(line[column_])) ++column_;
                const std::optional<double> value =
                    chartdata::parseReal(std::string_view(line).substr(start, column_ - start));
                if (value && !std::isfinite(*value)) return std::nullopt;
                return value;
            }
            nextLine();
        }
        return std::nullopt;
    }
    void nextLine() {
        ++line_;
        column_ = 0;
    }
    std::size_t line() const { return line_; }

private:
    const std::vector<std::string>& lines_;
    std::size_t line_ = 0, column_ = 0;
};

std::optional<OrbTable> parsed(const std::vector<std::string>& lines) {
    OrbTable table;
    NumberReader numbers(lines);
    for (int k = 1; k <= chartdata::aspectFactorCount; ++k) {
        const std::optional<double> factor = numbers.real();
        if (!factor) return std::nullopt;
        table.aspectFactor[k] = *factor;
    }
    numbers.nextLine();
    for (double& orb : table.pointOrb) {
        const std::optional<double> value = numbers.real();
        if (!value) return std::nullopt;
        orb = *value;
    }
    numbers.nextLine();
    const std::size_t aspecting = numbers.line();
    const auto lettersOf = [&](std::size_t line) {
        return line < lines.size() ? chartdata::setOfLetters(lines[line].substr(0, letterLineLength)) : 0;
    };
    table.aspectingSet = table.partnerSet = lettersOf(aspecting);
    table.drawingSet = aspecting + 1 < lines.size() ? lettersOf(aspecting + 1) : table.aspectingSet;
    return table;
}

}  // namespace

platform::FileResult<OrbTable> readOrbFile(std::string_view dosName) {
    platform::DosFile file;
    if (!file.tryOpen(dosName, platform::DosFile::Mode::read)) {
        const int code = platform::fileExists(dosName) ? platform::runtime::accessDenied
                                                       : platform::runtime::fileNotFound;
        return platform::FileError{code, std::string(dosName)};
    }
    std::vector<std::string> lines;
    for (std::string line; file.readLine(line);) lines.push_back(line);
    file.close();
    std::optional<OrbTable> table = parsed(lines);
    if (!table) return platform::FileError{platform::runtime::invalidNumeric, std::string(dosName)};
    return *table;
}

std::vector<std::string> savedOrbLines(const OrbTable& table) {
    const auto numbers = [](auto first, auto last) {
        std::string line;
        for (auto value = first; value != last; ++value) line += chartdata::realText(*value, 0, 3) + ' ';
        return line;
    };
    return {numbers(table.aspectFactor.begin() + 1, table.aspectFactor.end()),
            numbers(table.pointOrb.begin(), table.pointOrb.end()),
            chartdata::lettersOfSet(table.aspectingSet), chartdata::lettersOfSet(table.drawingSet)};
}

void saveOrbFile(std::string_view dosName, const OrbTable& table) {
    platform::DosFile file;
    file.openReplacing(dosName);
    for (const std::string& line : savedOrbLines(table)) file.writeLine(line);
    file.close();
}

}  // namespace orrcfg
