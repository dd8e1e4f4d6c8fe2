/*
 * Reads an orb file's lines and parses them into a table; a failed read is returned before any
 * parsing.
 */
#include "orrcfg/orb_file.h"

namespace orrcfg {

using chartdata::OrbTable;

platform::FileResult<OrbTable> openOrbFile(std::string_view dosName) {
    platform::FileResult<std::vector<std::string>> lines = chartdata::readFileLines(dosName);
    if (!lines) return lines.error();
    return chartdata::parseOrbLines(lines.value(), dosName);
}

}  // namespace orrcfg
