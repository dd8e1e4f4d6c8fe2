#include "orrcfg/orb_file.h"

#include "chartdata/number_texts.h"
#include "platform/dosfile.h"

namespace orrcfg {

using chartdata::OrbTable;

platform::FileResult<OrbTable> openOrbFile(std::string_view dosName) {
    platform::FileResult<std::vector<std::string>> lines = chartdata::readFileLines(dosName);
    if (!lines) return lines.error();
    return chartdata::parseOrbLines(lines.value(), dosName);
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
