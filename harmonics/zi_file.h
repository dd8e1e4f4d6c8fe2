// The .ZI files of the harmonic grouping search: their names, which carry the search's start year,
// mode, harmonic and grouping rule, and their lines, one a record: the moment, the value and the
// cycle phase as texts.
#pragma once

#include "harmonics/dial.h"
#include "harmonics/search.h"
#include "platform/file_result.h"

#include <functional>
#include <string>
#include <string_view>

namespace harmonics {

// " d-m-yyyy " and " h:mm d-m-yyyy " (18 characters) of a moment, day, month and hour in two
// columns each.
std::string dateText(double moment);
std::string momentText(double moment);

// What a file name says about the search that wrote it.
struct SearchName {
    double startYear = 1900;
    char mode = 'H';  // "H" a search; "M" and "A" files come from elsewhere
    int harmonic = 0;
    GroupingRule rule = GroupingRule::counting;
};
// "G1900H06.ZIM": the coordinates, the start year, the mode, the harmonic, ".ZI" and the rule.
std::string proposedFileName(bool heliocentric, const SearchName& search);
SearchName parseFileName(std::string_view name);

// Columns 1-18 the moment, 19-24 the value, 25-37 the zodiacal text of the phase.
std::string recordLine(const ResultRecord& record);
// Fields that are no number read as 0; the seconds of the moment are lost.
ResultRecord parseRecordLine(std::string_view line);

// Written in table order through a temporary file, so that a failure leaves an older file whole.
platform::FileStatus saveTable(std::string_view dosName, const ResultTable& table);
// The table as the file holds it; onLine sees each line as it is read.
platform::FileStatus loadTable(std::string_view dosName, ResultTable& table,
                               const std::function<void(std::string_view line)>& onLine = {});

}  // namespace harmonics
