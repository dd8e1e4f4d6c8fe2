// The chart file: one chart per text line of tagged fields,
//   \A>1990- 1- 5 12:30 -1.00  40.40   -3.70\S>... 0.00\N>name\L>place\D>comment
// read forward under a text filter and appended to line by line; and the text output files (the
// record file and the pager's text file) that the output-file dialog opens.
#pragma once

#include "chartdata/birth_record.h"
#include "platform/dosfile.h"
#include "platform/file_result.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace chartdata {

constexpr std::size_t maxLineLength = 255;     // characters read of a line
constexpr std::size_t maxCommentLength = 80;
constexpr std::size_t maxFilterLength = 80;

// False when the name holds "*" or "?"; else whether the normal file directory + name exists.
bool fileExists(std::string_view directory, std::string_view name);

// One chart line taken apart.
struct ChartEntry {
    BirthRecord groupA;  // the entry moment (date, time, Greenwich difference, place coordinates)
    BirthRecord groupS;  // the person's moment and place, with name, place, sex and time error
    std::string comment;
};

// The filter: criteria joined by "^"; a criterion must occur in the line, or, when it begins with
// "!", the rest must not. An empty criterion never occurs, so an empty filter matches nothing.
bool matchesFilter(std::string_view line, std::string_view filter);

// The sex a line's markers give: 'H' for ":H:", else 'V' for ":V:", else ' '.
char sexFromMarkers(std::string_view line);

// Parses one line; never fails (missing tags give empty or misplaced fields, numbers that do not
// convert give 0). "ligue" in the comment reads as ".....".
ChartEntry parseChartLine(std::string_view line);

// The text of one data group in the written layout; the time error only for group S.
std::string dataGroupText(const BirthRecord& record, bool withTimeError);

// The comment as written: cut to 80 characters, and a ":P:" marker completed with the sex letter
// when the comment has neither ":V:" nor ":H:" (sex ' ' leaves it as it is).
std::string completedComment(std::string_view comment, char sex);

// The whole line as appendChart writes it, without its line end; the comment is written as given.
std::string formatChartLine(const BirthRecord& groupA, const BirthRecord& groupS,
                            std::string_view comment);

// A text output file the user may append to.
struct OutputFile {
    platform::DosFile file;
    std::string name;
    bool isOpen = false;
};

// The chart file being read (one at a time), the start-a-new-file flag of appendChart, and the
// record file (recordFileName) that listings can be copied into: open until the end of the
// program, an "e"/"o" answer of its dialog, or closeRecordFile.
struct ChartFileState {
    platform::DosFile file;
    std::int32_t nextLineOffset = 0;
    bool startNewFile = false;
    OutputFile recordFile;
};
ChartFileState& chartFileState();

// chartDir + chartFileName names an existing file: open it for reading from its start. False when
// there is no such file; the failure when it exists but cannot be opened.
platform::FileResult<bool> openChartFile();
// Reads forward to the next line that matches the filter (an empty filter matches every line).
// offset is the byte offset of the line returned; at the end of the file the file is closed, the
// next-line offset goes back to 0 and the answer is false.
bool readNextChart(BirthRecord& groupA, BirthRecord& groupS, std::string_view filter,
                   std::string& line, std::string& comment, std::int32_t& offset);
void closeChartFile();
// Appends one line to chartDir + chartFileName (created anew when missing or when the
// start-a-new-file flag is set, which it clears). A ":P:" comment without a sex marker is completed
// with groupS.sex, asking askSex for it first when it is blank.
void appendChart(const BirthRecord& groupA, const BirthRecord& groupS, std::string_view comment,
                 const std::function<char(std::string_view name)>& askSex);

void closeRecordFile();

}  // namespace chartdata
