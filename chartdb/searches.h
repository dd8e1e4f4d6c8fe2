// The searches of the list: for two records born within a day of each other, and for a text.
#pragma once

#include "chartdb/record_table.h"

#include <string>
#include <string_view>

namespace chartdb {

// From position s on, the first position i whose record and the next one in display order have
// birth moments at most a day (1440 date-key units) apart: the new s is i + 1, or the last
// position when no pair is found.
int duplicateSearch(const RecordTable& table, int s);

// What the text search looks at for a record: its name, birth date, place and comment.
std::string searchableText(RecordTable& table, int record);
// From position s + 1 on, the first position whose text matches the search text (terms joined by
// "^", "!" before a term that must not occur); the last position when none does. Every position
// tested is shown at row 2.
int textSearch(RecordTable& table, int s, std::string_view searchText);

}  // namespace chartdb
