// The two importers, which replace the table with the records of a text collection: the text
// importer of lines such as "Dupont Jean 3 4 1925 14 h" (F9), whose failures go to traza.med,
// and the numbered importer of dates such as "9230115" (Ctrl-F9).
#pragma once

#include "chartdb/database_files.h"
#include "chartdb/session.h"

#include <string>
#include <string_view>
#include <vector>

namespace chartdb {

// Resolved through the DOS root.
inline constexpr const char* textImportFile = "\\t7\\orr\\txt\\medico.txt";
inline constexpr const char* numberedImportFile = "\\t7\\t50\\medicos.dat";
inline constexpr const char* traceFile = "traza.med";

void textImport(Session& session);
void numberedImport(Session& session);

// The words of a text-import line: " ", "-", "," and "." separate words, "(" and ")" are words of
// their own, a word keeps at most 16 characters; an empty last word follows a final separator or
// bracket.
std::vector<std::string> importWords(std::string_view line);

struct Imported {
    std::vector<LoadedEntry> entries;
    std::string trace;  // the lines of traza.med, CR LF ended
};

// The lines of the text-import file `path` read as records dated `fileDate`; the lines that fail
// are traced. The words and the messages of each line are shown as it is read.
Imported importTextLines(std::string_view bytes, std::string_view path,
                         const chartdata::BirthRecord& fileDate);
// The lines of the numbered file: every line that is not blank is a record.
Imported importNumberedLines(std::string_view bytes, const chartdata::BirthRecord& fileDate);

}  // namespace chartdb
