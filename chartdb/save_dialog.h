// Saving: the dialog that asks for the output name (replace, append or cancel when it exists,
// or abandon the changes) and the chart file it writes.
#pragma once

#include "chartdb/session.h"

#include <string>

namespace chartdb {

// The chart lines of every record not marked for deletion, in reading order, then the entries
// of the input file that did not fit in the table. Row 1 shows the progress.
std::string savedLines(RecordTable& table);

// The save dialog: true when the table was written, false when the user abandoned the changes.
bool saveSession(Session& session);

}  // namespace chartdb
