// The files of the chart database editor: the chart file and the older binary PCA file it reads,
// whole files read and replaced without ever stopping the program, and file dates.
#pragma once

#include "chartdb/record_table.h"
#include "platform/file_result.h"
#include "platform/platform.h"

#include <string>
#include <string_view>
#include <vector>

namespace chartdb {

enum class FileFormat { chartFile, pca };

// A chart file begins with a tag ("\", any character, ">") and either ends after its first line or
// has a tagged second line as well; anything else is read as a PCA file.
FileFormat detectFormat(std::string_view bytes);

// One entry as a reader gives it.
struct LoadedEntry {
    Entry entry;
    std::string comment;
};

// The lines of a text file without their ends (CR LF, LF or CR alone).
std::vector<std::string> splitLines(std::string_view bytes);
// Whether a line is a chart entry: the reader passes over lines without any tag backslash.
bool isChartLine(std::string_view line);
// One chart-file line as an entry: its birth data, its entry moment and its comment.
LoadedEntry chartEntryOf(std::string_view line);

// The PCA file: each entry a length byte L and L bytes, the name then fourteen bytes of date,
// time, time difference, latitude, longitude and sign flags. The name is taken in capitals, the
// place is empty, the comment is `comment` (the file's name in capitals) and the entry moment
// `fileDate`. A last entry cut short by the end of the file is left out.
std::vector<LoadedEntry> readPcaEntries(std::string_view bytes, std::string_view comment,
                                        const chartdata::BirthRecord& fileDate);

// The chart line that saves an entry.
std::string chartLineOf(const Entry& entry, std::string_view comment);

// A whole file as bytes, or why it could not be read.
platform::FileResult<std::string> readWholeFile(std::string_view dosName);
// The file's last modification as local date and time, or now when it cannot be told.
chartdata::BirthRecord fileDate(std::string_view dosName);
// Replaces the file with `bytes` through a temporary file in the same folder, so that a failure
// leaves the old file whole.
platform::FileStatus replaceFile(std::string_view dosName, std::string_view bytes);

// An entry whose entry moment is `date`, at the record's own place and time difference.
Entry newEntry(const chartdata::BirthRecord& record, const chartdata::BirthRecord& date);

// Date and time as an entry moment (no seconds).
chartdata::BirthRecord entryMomentOf(const platform::DateTime& moment);

}  // namespace chartdb
