/*
 * Both searches walk the display index, not the reading order, and return a position that becomes
 * the new s. As a failed search returns the last position, the result alone does not tell it from
 * a hit there.
 */
#include "chartdb/searches.h"

#include "chartdata/chart_file.h"
#include "chartdata/number_texts.h"
#include "chartdb/screen.h"

#include <cstdlib>

namespace chartdb {

int duplicateSearch(const RecordTable& table, int s) {
    const int count = table.count();
    // An s of 0 is raised to 1, since displayed(0) would index before the start; stopping below
    // count keeps i + 1 in range. With no record or just one, the loop does not run.
    for (int i = std::max(s, 1); i < count; ++i) {
        const std::int64_t difference = dateKey(table.entry(table.displayed(i)).record) -
                                        dateKey(table.entry(table.displayed(i + 1)).record);
        if (std::llabs(difference) <= 1440) return i + 1;
    }
    return count;
}

std::string searchableText(RecordTable& table, int record) {
    const chartdata::BirthRecord& r = table.entry(record).record;
    using chartdata::integerText;
    return "\\N>" + r.name + "\\S>" + integerText(r.year, 4) + "-" + integerText(r.month, 2) + "-" +
           integerText(r.day, 2) + "\\L>" + r.place + "\\D>" + table.comment(record);
}

int textSearch(RecordTable& table, int s, std::string_view searchText) {
    const int count = table.count();
    for (int i = s + 1; i <= count; ++i) {
        writeAt(2, 2, chartdata::integerText(i, 5) + "  ");
        if (chartdata::matchesFilter(searchableText(table, table.displayed(i)), searchText)) return i;
    }
    return count;
}

}  // namespace chartdb
