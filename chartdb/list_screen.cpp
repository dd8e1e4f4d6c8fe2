/*
 * Shows the records as a scrolling list and carries out the keys pressed on it. runList repeats
 * one cycle: drawList paints the whole screen from the session, readKey waits, and handleKey
 * changes the session or starts an editor, search, menu or import. The session is the only state
 * shared between them. Its position holds the selected place `s` and the first visible place
 * `top`, both counted from 1 in display order; table.displayed turns such a place into a record
 * number, which is what entry, comment and editRecord take.
 */
#include "chartdb/list_screen.h"

#include "chartdata/number_texts.h"
#include "chartdata/text_functions.h"
#include "chartdb/database_files.h"
#include "chartdb/importers.h"
#include "chartdb/operations.h"
#include "chartdb/record_editor.h"
#include "chartdb/screen.h"
#include "chartdb/searches.h"
#include "platform/codepage.h"
#include "platform/keyboard.h"
#include "platform/platform.h"

#include <algorithm>

namespace chartdb {

namespace {

namespace key = platform::key;
using chartdata::integerText;

// Control keys arrive as the letter's place in the alphabet: W is the 23rd and X the 24th.
constexpr int ctrlW = 23, ctrlX = 24;
constexpr int firstListRow = 5;
constexpr int searchFieldWidth = 50;

// "( -1.00) 12:30: 0/ 5- 1-1990": the time difference, then a moment as the list shows it.
std::string momentText(const chartdata::BirthRecord& r) {
    return integerText(r.hour, 3) + ":" + integerText(r.minute, 2) + ":" + integerText(r.second, 2) +
           "/" + integerText(r.day, 2) + "-" + integerText(r.month, 2) + "-" + integerText(r.year, 4);
}

void drawHeading(const Session& session) {
    // Static, so the conversion to code page 437 is done once and not at each redraw.
    static const std::string heading =
        platform::cp437(" OPCIONES :  m - Modificar los datos   Esc - Terminar   F1 - Otras");
    writeAt(1, 1, fitted(heading, platform::screenColumns), true);
    writeAt(69, 1, integerText(session.position.s, 4) + "/" + integerText(session.table.count(), 4), true);
}

void drawCurrentRecord(Session& session) {
    RecordTable& table = session.table;
    // The three rows are blanked first, so nothing of the previous record remains when the list is
    // empty.
    for (int row = 2; row <= 4; ++row) writeAt(1, row, std::string(platform::screenColumns, ' '));
    if (table.count() > 0) {
        const int record = table.displayed(session.position.s);
        const Entry& entry = table.entry(record);
        const chartdata::BirthRecord& r = entry.record;
        writeAt(1, 2, fitted("(" + chartdata::realText(r.greenwichDifference, 6, 2) + ")" +
                                 momentText(r) + " " + r.name,
                             platform::screenColumns));
        const std::string file = " " + session.inputName;
        // Placed so that the name ends in column 77 whatever its length: 7 characters start at
        // column 71.
        writeAt(78 - static_cast<int>(file.size()), 2, file);
        // Over the file name, which a long name would otherwise let hide the mark.
        if (entry.marked) writeAt(71, 2, " BORRADO ");
        // Eight blanks match the width of "( -1.00)" above, so the two moments stand in line.
        writeAt(1, 3, fitted(std::string(8, ' ') + momentText(entry.entryMoment) + " " +
                                 table.comment(record),
                             platform::screenColumns));
        writeAt(1, 4, fitted(std::string(11, ' ') + chartdata::coordinateText(r.latitude, "NS") + " " +
                                 chartdata::coordinateText(r.longitude, "EW") + " " + r.place,
                             platform::screenColumns));
    }
    if (table.tooMany) writeAt(65, 3, " HAY DEMASIADOS");
}

void drawRecordLines(Session& session) {
    RecordTable& table = session.table;
    for (int line = 0; line < listRows; ++line) {
        const int position = session.position.top + line;
        const int row = firstListRow + line;
        // Rows past the last record are blanked, otherwise lines from an earlier, longer view
        // would stay.
        if (position > table.count()) {
            writeAt(1, row, std::string(platform::screenColumns, ' '));
            continue;
        }
        const int record = table.displayed(position);
        const Entry& entry = table.entry(record);
        const chartdata::BirthRecord& r = entry.record;
        // The line is made full width first, so the two replacements below fall inside it and
        // leave its length unchanged.
        std::string text = fitted(std::string(entry.marked ? "*" : " ") +
                                      (r.name + ", " + r.place).substr(0, 60),
                                  platform::screenColumns);
        const std::string date = " (" + integerText(r.year, 4) + "-" + integerText(r.month, 2) + "-" +
                                 integerText(r.day, 2) + ") ";
        // The date covers offsets 33 to 46, as " (1990- 1- 5) " is 14 characters long, hiding any
        // longer name and place; the comment follows at 47 and takes at most 31, up to offset 77.
        text.replace(33, date.size(), date);
        const std::string comment = table.comment(record).substr(0, 31);
        text.replace(47, comment.size(), comment);
        writeAt(1, row, text, position == session.position.s);
    }
}

void drawFooter(const Session& session) {
    static const std::string footer =
        platform::cp437(" F2,F3,F4 - Buscar   F8 - Borrar/Recuperar   F10 - Añadir");
    // One column short of the full width, so this text leaves the bottom right cell alone, where
    // writing can make a console scroll.
    writeAt(1, platform::screenRows, fitted(footer, platform::screenColumns - 1), true);
    writeAt(68, platform::screenRows,
            "ML " + chartdata::realText(freeKilobytes(session.table.capacity()), 7, 3), true);
}

// The search text, asked until Enter, kept without surrounding blanks.
void askSearchText(Session& session) {
    static const std::string prompt = platform::cp437(" Texto para buscar : ");
    writeAt(1, 3, fitted(prompt, platform::screenColumns));
    std::string text = session.searchText;
    // Any other key that ends the field opens it again; the session's text changes only after
    // Enter.
    while (editField(1 + static_cast<int>(prompt.size()), 3, searchFieldWidth, text).key != key::enter) {
    }
    session.searchText = chartdata::trimText(text);
}

void searchText(Session& session) {
    // With no records the position is 0, which is no place to search from.
    if (session.table.count() == 0) return;
    session.position.s = textSearch(session.table, session.position.s, session.searchText);
    session.position = followed(session.position);
}

void addRecord(Session& session) {
    RecordTable& table = session.table;
    // Checked before anything is added, so a full table is left unchanged and no editor opens.
    if (table.full()) {
        beep();
        return;
    }
    chartdata::BirthRecord empty;
    table.append(newEntry(empty, entryMomentOf(platform::host().now())), "");
    // The selection moves to the end before the editor opens, so the list shows the new record
    // afterwards. That record was appended last, so its number is table.count().
    session.position = moved(session.position, ListMove::end, table.count());
    editRecord(session, table.count(), platform::cp437("DE LA CARTA"));
}

void toggleMark(Session& session) {
    if (session.table.count() == 0) return;
    // A reference into the table, so flipping it changes the record itself. The mark is only a
    // flag here; nothing is removed.
    bool& marked = session.table.entry(session.table.displayed(session.position.s)).marked;
    marked = !marked;
    // Stepping down lets repeated presses mark one record after another; on the last record the
    // selection stays, and the next press undoes the mark.
    session.position = moved(session.position, ListMove::down, session.table.count());
}

// Carries out one key; false for Esc.
bool handleKey(Session& session, int k) {
    RecordTable& table = session.table;
    // The count is read at each call, so it is right even after a key has changed the table.
    const auto move = [&](ListMove m) { session.position = moved(session.position, m, table.count()); };
    switch (k) {
    case key::escape: return false;
    case key::enter: case 'm':
        if (table.count() > 0)
            editRecord(session, table.displayed(session.position.s), platform::cp437("DE LA CARTA"));
        break;
    case extended(key::f1): operationsMenu(session); break;
    case extended(key::f2):
        session.position.s = duplicateSearch(table, session.position.s);
        session.position = followed(session.position);
        break;
    case extended(key::f3):
        // F3 repeats the last search and asks only when there is no text yet, while F4 below asks
        // each time, offering the old text for editing.
        if (session.searchText.empty()) askSearchText(session);
        searchText(session);
        break;
    case extended(key::f4):
        askSearchText(session);
        clearScreen();
        searchText(session);
        break;
    case extended(key::f5): clearScreen(); break;
    case extended(key::f8): toggleMark(session); break;
    case extended(key::f9): textImport(session); break;
    case extended(key::ctrlF9): numberedImport(session); break;
    case extended(key::f10): addRecord(session); break;
    case extended(key::home): move(ListMove::home); break;
    case extended(key::end): move(ListMove::end); break;
    case extended(key::up): move(ListMove::up); break;
    case extended(key::down): move(ListMove::down); break;
    case extended(key::pageUp): move(ListMove::pageUp); break;
    case extended(key::pageDown): move(ListMove::pageDown); break;
    case ctrlW: move(ListMove::scrollUp); break;
    case ctrlX: move(ListMove::scrollDown); break;
    // An unknown key changes nothing; the list is simply drawn again.
    default: break;
    }
    return true;
}

}  // namespace

ListPosition moved(ListPosition p, ListMove move, int count) {
    // At least 1, so the clamping below also works on an empty list; the result is then replaced
    // by {0, 1} at the end.
    const int last = std::max(count, 1);
    // Moves the window down by whole pages until it holds the selection. If listRows were 10, s =
    // 40 from top = 1 would give top = 31.
    const auto follow = [&] {
        while (p.s >= p.top + listRows) p.top += listRows;
    };
    switch (move) {
    case ListMove::home: p = {1, 1}; break;
    case ListMove::end: p.s = last; follow(); break;
    case ListMove::up:
        p.s = std::max(p.s - 1, 1);
        if (p.s < p.top) p.top = p.s;
        break;
    case ListMove::down:
        p.s = std::min(p.s + 1, last);
        // One step down can leave the window by only one row, so a single line of scrolling is
        // enough.
        if (p.s >= p.top + listRows) ++p.top;
        break;
    case ListMove::pageUp:
        // Near the start the window stops at 1 and the selection keeps its screen row: with
        // listRows 10, {8, 5} becomes {4, 1}. Otherwise both go back a page, so {25, 21} becomes
        // {15, 11}.
        if (p.top - listRows < 1) p = {p.s - p.top + 1, 1};
        else p = {p.s - listRows, p.top - listRows};
        break;
    case ListMove::pageDown: p.s = std::min(p.s + listRows, last); follow(); break;
    case ListMove::scrollUp:
        if (p.top > 1) --p.top;
        // Scrolling moves the window, and the selection is pulled along only when it would fall
        // off the bottom row.
        if (p.s >= p.top + listRows) p.s = p.top + listRows - 1;
        break;
    case ListMove::scrollDown:
        // The window may go on until the last record stands alone on the top row.
        if (p.top < count) ++p.top;
        if (p.s < p.top) p.s = p.top;
        break;
    }
    if (count == 0) p = {0, 1};
    return p;
}

ListPosition followed(ListPosition p) {
    // A result more than 18 places below the top is brought to the second row, with the record
    // before it still in view: s = 30 with top = 1 gives top = 29. A nearer one leaves the window
    // still.
    if (p.s > p.top + 18) p.top = p.s - 1;
    return p;
}

void drawList(Session& session) {
    drawHeading(session);
    drawCurrentRecord(session);
    drawRecordLines(session);
    drawFooter(session);
    // Done last, because the writing above may leave the cursor elsewhere.
    platform::host().console().gotoXY(1, platform::screenRows);
}

// The screen is cleared once on entry; after that each key leads to a full redraw, until Esc makes
// handleKey return false.
void runList(Session& session) {
    clearScreen();
    for (;;) {
        drawList(session);
        if (!handleKey(session, readKey())) return;
    }
}

}  // namespace chartdb
