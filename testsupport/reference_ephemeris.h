// The reference ephemeris of the accuracy tests (astro/tests/data/ephemeris.tsv): one row per
// birth, its columns by the names of the file's header line.
#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

struct ReferenceRow {
    std::map<std::string, double> value;
    std::map<std::string, std::string> text;  // the columns that hold no number
    double operator[](const std::string& column) const { return value.at(column); }
};

// A reference table of astro/tests/data: '#' lines are comments, the first other line names the
// tab-separated columns.
inline std::vector<ReferenceRow> readReferenceTable(const std::string& fileName) {
    std::ifstream in(ORRERY_SOURCE_DIR "/astro/tests/data/" + fileName);
    std::vector<std::string> columns;
    std::vector<ReferenceRow> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string field;
        if (columns.empty()) {
            while (std::getline(fields, field, '\t')) columns.push_back(field);
            continue;
        }
        ReferenceRow row;
        for (const std::string& column : columns) {
            std::getline(fields, field, '\t');
            std::size_t used = 0;
            try {
                row.value[column] = std::stod(field, &used);
            } catch (const std::invalid_argument&) {
            }
            if (used != field.size()) row.text[column] = field;
        }
        rows.push_back(row);
    }
    return rows;
}

inline std::vector<ReferenceRow> readReferenceEphemeris() {
    return readReferenceTable("ephemeris.tsv");
}

}  // namespace testsupport
