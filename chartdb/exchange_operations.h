// The AAF and CSV collections in the editor: imported into the table or exported from it through
// the operations menu, and from the command line (chartdb --import FILE CHARTFILE, --export).
// An import adds to the table and never replaces it; records beyond its capacity are kept and
// saved with the others.
#pragma once

#include "chartdb/exchange_files.h"
#include "chartdb/session.h"

#include <optional>
#include <string>
#include <vector>

namespace chartdb {

// F1 "i" and "x": the file asked for, then read or written.
void importCollection(Session& session);
void exportCollection(Session& session);

// Adds the records after the table's last; those that do not fit are kept as lines for saving.
void appendEntries(RecordTable& table, const std::vector<LoadedEntry>& entries);
// What saving would write: the records not marked for deletion in reading order, then the lines
// that did not fit.
std::vector<LoadedEntry> entriesToSave(RecordTable& table);

// "--import FILE [CHARTFILE]" adds a collection's records to the chart file (cartas.dat unless
// named), "--export FILE [CHARTFILE]" writes the chart file's records to a collection; the bad
// lines go to standard error with their numbers. The exit code: 0, 1 when some lines were left
// out, 2 for a wrong command line, or the run-time error of a file that cannot be read or
// written. Nothing when the arguments ask for neither.
std::optional<int> exchangeCommand(const std::vector<std::string>& arguments);

}  // namespace chartdb
