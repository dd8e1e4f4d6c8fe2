// The chart database editor from start to end: the command line, the input file read into the
// table, the list, and saving.
#pragma once

#include "chartdb/database_files.h"
#include "chartdb/session.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace chartdb {

// The answer to --help, -h, --version or an unknown option (printed, with its exit code), or
// nothing when the arguments are file names.
std::optional<int> answerOptions(const std::vector<std::string>& arguments);

// Loads a chart file into the table: entries until the table is full, the rest kept as they were
// read. The count is shown at row 1 after each entry.
void loadChartFile(RecordTable& table, std::string_view bytes);
// Loads a PCA file: the comment of each entry is `comment`, its entry date `fileDate`. Every tenth
// entry shows the count at the cursor.
void loadPcaFile(RecordTable& table, std::string_view bytes, std::string_view comment,
                 const chartdata::BirthRecord& fileDate);

// The whole program on the installed platform; the exit code.
int runChartdb(const std::vector<std::string>& arguments);

}  // namespace chartdb
