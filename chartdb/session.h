// One run of the chart database editor: the record table, the list's position and the file names.
#pragma once

#include "chartdb/record_table.h"

#include <string>

namespace chartdb {

constexpr int listRows = 20;  // records shown, rows 5 to 24

// s, the current position (display order, 1-based), and top, the first position shown.
struct ListPosition {
    int s = 1;
    int top = 1;
    bool operator==(const ListPosition&) const = default;
};

struct Session {
    explicit Session(int capacity = reservedCapacity(emulatedHeapBytes)) : table(capacity) {}

    RecordTable table;
    ListPosition position;
    std::string searchText;      // the last text search, for F3
    char orderMode = 'L';        // "L" reading order, "S" alphabetical, "F" by date
    std::string inputName;       // as given (CP437)
    std::string outputName;      // the name proposed for saving
};

}  // namespace chartdb
