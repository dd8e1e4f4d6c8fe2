/*
 * Carries out the operations menu on the session's table: marking and recovering records, ordering
 * the list, filling in places or coordinates from the atlas file, and passing imports and exports
 * on. Sorting rearranges only the display index, so record numbers and reading order survive it.
 * The functions outside the unnamed namespace, apart from the menu itself, work on the table alone
 * and report progress through callbacks; the session wrappers supply the drawing and reset the
 * list position.
 */
#include "chartdb/operations.h"

#include "chartdata/field_parsing.h"
#include "chartdata/geo_database.h"
#include "chartdata/number_texts.h"
#include "chartdata/text_functions.h"
#include "chartdb/database_files.h"
#include "chartdb/exchange_operations.h"
#include "chartdb/screen.h"
#include "platform/codepage.h"
#include "platform/platform.h"
#include "ui/prompts.h"

#include <cmath>
#include <unordered_map>

namespace chartdb {

namespace {

using chartdata::integerText;

// Heapsort of the display index on keys[record - 1]. Every exchange of a sift-down and every pass
// of the extraction counts one step.
template <class Key>
void heapSort(std::vector<int>& index, const std::vector<Key>& keys,
              const std::function<void(std::int32_t)>& progress) {
    std::int32_t steps = 0;
    // Positions and record numbers both count from 1, hence the two subtractions. If the index
    // begins with record 5, key(1) is keys[4].
    const auto key = [&](int position) -> const Key& { return keys[index[position - 1] - 1]; };
    const auto exchange = [&](int a, int b) { std::swap(index[a - 1], index[b - 1]); };
    // Lets the entry at p sink below its larger child until neither child exceeds it, looking no
    // further than position n. Equal keys are not exchanged here, yet the sort as a whole does not
    // keep their earlier order.
    const auto siftDown = [&](int p, int n) {
        while (2 * p <= n) {
            int c = 2 * p;
            if (c + 1 <= n && key(c + 1) > key(c)) ++c;
            if (key(p) >= key(c)) return;
            exchange(p, c);
            if (++steps % 1000 == 0) progress(steps);
            p = c;
        }
    };
    const int n = static_cast<int>(index.size());
    // Positions above n / 2 have no children, so the heap is built from there back to the root:
    // for seven entries, from 3, 2 and 1.
    for (int p = n / 2; p >= 1; --p) siftDown(p, n);
    // The root holds the largest key left; it moves to position m and the heap shrinks by one,
    // which leaves the index ascending. With fewer than two entries neither loop runs.
    for (int m = n; m >= 2; --m) {
        if (++steps % 1000 == 1) progress(steps);
        exchange(1, m);
        siftDown(1, m - 1);
    }
}

void sortList(Session& session, char orderMode) {
    session.orderMode = orderMode;
    session.searchText.clear();
    auto& console = platform::host().console();
    // The step counts are confined to this small window; the full window must be back before the
    // screen is cleared.
    console.window(1, 2, 40, 4);
    sortIndex(session.table, orderMode, [&](std::int32_t steps) { console.write(integerText(steps, 8)); });
    console.window(1, 1, platform::screenColumns, platform::screenRows);
    clearScreen();
    // An empty table gives 0 as the first value, otherwise 1.
    session.position = {std::min(1, session.table.count()), 1};
}

void geography(Session& session) {
    const char direction = ui::optionMenu(50, 7, 27, platform::cp437("     Tipo de Geografía     "),
                                                 "c:coordenadas->nombres,n:nombres->coordenadas,");
    if (direction != 'c' && direction != 'n') return;
    const std::string name = chartdata::geoPath();
    const platform::FileResult<std::string> bytes = readWholeFile(name);
    // The file is read before the table is touched, so a failure leaves the records as they were.
    if (!bytes) {
        showMessage(platform::cp437(" No se puede leer el fichero ") + name + " (" +
                    std::string(platform::runtimeErrorText(bytes.error().code)) + ")");
        return;
    }
    fillGeography(session.table, splitLines(bytes.value()),
                  direction == 'c' ? Geography::coordinatesToNames : Geography::namesToCoordinates,
                  [](const std::string& line) { writeAt(1, 2, fitted(line, 79)); });
}

}  // namespace

void operationsMenu(Session& session) {
    const char choice = ui::optionMenu(
        53, 2, 21, platform::cp437("  Tipo de Operación  "),
        platform::cp437("n:borrar nulos,r:recuperar todos,g:geografía,a:ord. alfabético,"
                        "f:ord. por fechas,l:ord. de lectura,i:importar AAF/CSV,x:exportar AAF/CSV,"));
    switch (choice) {
    case 'n': markEmptyNames(session.table); break;
    case 'r': recoverAll(session.table); break;
    case 'g': geography(session); break;
    case 'a': sortList(session, 'S'); break;
    case 'f': sortList(session, 'F'); break;
    case 'i': importCollection(session); break;
    case 'x': exportCollection(session); break;
    // This order needs no keys or progress window: the table restores its index itself.
    case 'l':
        session.orderMode = 'L';
        session.table.readingOrder();
        session.position = {std::min(1, session.table.count()), 1};
        break;
    default: break;
    }
}

// Only sets the mark; the record stays in the table until a save leaves it out, so recoverAll can
// still bring it back. A name of nothing but spaces counts as empty.
void markEmptyNames(RecordTable& table) {
    for (int record = 1; record <= table.count(); ++record)
        if (chartdata::trimText(table.entry(record).record.name).empty()) table.entry(record).marked = true;
}

// Clears marks set by hand as well as those from markEmptyNames.
void recoverAll(RecordTable& table) {
    for (int record = 1; record <= table.count(); ++record) table.entry(record).marked = false;
}

// The birth date and time follow the name, so people of the same name come out in order of birth.
// Keys are compared byte by byte, which puts capitals before small letters.
std::string alphabeticalKey(const chartdata::BirthRecord& r) {
    return r.name + integerText(r.year, 4) + integerText(r.month, 2) + integerText(r.day, 2) +
           integerText(r.hour, 2) + integerText(r.minute, 2);
}

void sortIndex(RecordTable& table, char orderMode, const std::function<void(std::int32_t)>& progress) {
    if (orderMode == 'S') {
        // Keys are added in record order, not index order, because heapSort finds them by record
        // number. A mode other than 'S' sorts by date.
        std::vector<std::string> keys;
        for (int record = 1; record <= table.count(); ++record)
            keys.push_back(alphabeticalKey(table.entry(record).record));
        heapSort(table.index(), keys, progress);
    } else {
        std::vector<std::int64_t> keys;
        for (int record = 1; record <= table.count(); ++record) keys.push_back(dateKey(table.entry(record).record));
        heapSort(table.index(), keys, progress);
    }
}

std::string comparablePlace(std::string_view place) {
    const auto first = place.find_first_not_of(' ');
    std::string text(first == std::string_view::npos ? std::string_view() : place.substr(first));
    // Only unaccented letters are raised; other bytes stay as they are, so "málaga" and "MÁLAGA"
    // give different keys.
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return fitted(text, chartdata::maxNameLength);
}

void fillGeography(RecordTable& table, const std::vector<std::string>& geoLines, Geography direction,
                   const std::function<void(const std::string&)>& shown) {
    // The records still to fill; a record leaves once it has taken a line.
    std::vector<int> remaining;
    for (int record = 1; record <= table.count(); ++record) remaining.push_back(record);
    // Grouping the records by place lets each atlas line find its matches with one lookup instead
    // of a pass over the table.
    std::unordered_map<std::string, std::vector<int>> byPlace;
    if (direction == Geography::namesToCoordinates)
        for (const int record : remaining) byPlace[comparablePlace(table.entry(record).record.place)].push_back(record);
    // Counted apart because the names direction never shrinks `remaining`; at zero the other atlas
    // lines are skipped.
    std::size_t left = remaining.size();

    for (const std::string& full : geoLines) {
        if (left == 0) break;
        const std::string line = full.substr(0, chartdata::geoLineLength);
        const double longitude = chartdata::parseLongitudeField(line.substr(0, 8));
        // Longitude takes the first 8 characters, latitude the next 8, and the name the rest. The
        // min keeps substr from throwing on a short line: with 5 characters it starts at 5 and
        // yields an empty field.
        const double latitude = chartdata::parseLatitudeField(line.substr(std::min<std::size_t>(8, line.size()), 8));
        shown(line + " " + chartdata::coordinateText(latitude, "NS") + " " + chartdata::coordinateText(longitude, "EW"));
        const std::string placeName = line.size() > 16 ? line.substr(16) : "";
        if (direction == Geography::coordinatesToNames) {
            std::erase_if(remaining, [&](int record) {
                chartdata::BirthRecord& r = table.entry(record).record;
                // The two differences are added: 0.02 and 0.02 match, 0.03 and 0.03 do not. The
                // first line close enough wins, even if a later one is nearer, since returning
                // true removes the record.
                if (std::fabs(r.longitude - longitude) + std::fabs(r.latitude - latitude) >= 0.05) return false;
                r.place = placeName.substr(0, chartdata::maxNameLength);
                return true;
            });
            left = remaining.size();
        } else {
            const auto found = byPlace.find(comparablePlace(placeName));
            if (found == byPlace.end()) continue;
            for (const int record : found->second) {
                table.entry(record).record.latitude = latitude;
                table.entry(record).record.longitude = longitude;
            }
            left -= found->second.size();
            // Dropping the group keeps a later line with the same name from overwriting these
            // coordinates or lowering `left` twice.
            byPlace.erase(found);
        }
    }
}

}  // namespace chartdb
