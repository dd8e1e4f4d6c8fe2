// Saving, and the operations of the "Otras" menu: purge, recover, the orders and geography.
#include "chartdb/operations.h"
#include "chartdb/save_dialog.h"

#include "chartdb_fixture.h"

#include <gtest/gtest.h>

namespace chartdb {
namespace {

using testing::ChartdbTest;
using testing::chartLine;
using testing::cp;

class Saving : public ChartdbTest {
protected:
    const std::vector<std::string> lines_ = {chartLine("Luis", 1960, 1, 1), chartLine("Ana", 1950, 3, 4),
                                             chartLine("Eva", 1970, 1, 1)};
    // Builds the bytes expected in a saved file. Record numbers start at 1, as in the table, hence
    // r - 1, and each line ends in CR LF: file({1, 2}) is Luis and then Ana.
    std::string file(std::initializer_list<int> records) const {
        std::string bytes;
        for (const int r : records) bytes += lines_[r - 1] + "\r\n";
        return bytes;
    }
};

TEST_F(Saving, AfterASortTheFileKeepsTheReadingOrderWithoutTheMarkedEntries) {
    // The file exists beforehand so that saving has to ask what to do with it; the e in the keys
    // below chooses to replace it.
    writeFile("CARTAS.DAT", "viejo\r\n");
    Session& session = sessionOf(lines_);
    sortIndex(session.table, 'S', [](std::int32_t) {});
    // The index holds record numbers in display order: Ana, Eva, Luis. Saving ignores it and goes
    // through the records as read, so with Eva marked the file has Luis before Ana.
    ASSERT_EQ(session.table.index(), (std::vector<int>{2, 3, 1}));
    session.table.entry(3).marked = true;
    play("{Enter}e");
    EXPECT_TRUE(saveSession(session));
    EXPECT_EQ(readFile("CARTAS.DAT"), file({1, 2}));
}

TEST_F(Saving, TheExistingFileIsReplacedAppendedToOrKept) {
    struct Case {
        const char* keys;
        bool saved;
        std::string written;
    };
    // The old text has no line end. Appending must therefore write CR LF first, or the first new
    // record would run on from the old line.
    const std::string old = "\\A>viejo";
    // Esc at the name asks whether to leave without saving: s leaves and gives false, n returns to
    // the name. Cancelling at the existing file also returns there, and Ctrl-E clears the offered
    // name before the new one is typed.
    const Case cases[] = {
        {"{Esc}s", false, old},
        {"{Enter}a", true, old + "\r\n" + file({1, 2, 3})},
        {"{Enter}c{Ctrl-E}NUEVO.DAT{Enter}", true, old},           // cancelled: another name
        {"{Enter}{Esc}{Esc}{Del}x{F1}n{Ctrl-E}NUEVO.DAT{Enter}", true, old},  // only S or N answer
    };
    for (const Case& c : cases) {
        writeFile("CARTAS.DAT", old);
        // The third case leaves NUEVO.DAT behind. Without this the fourth would meet an existing
        // file and need an answer that its keys do not hold.
        std::filesystem::remove(directory_ / "NUEVO.DAT");
        Session& session = sessionOf(lines_);
        play(c.keys);
        EXPECT_EQ(saveSession(session), c.saved) << c.keys;
        EXPECT_EQ(readFile("CARTAS.DAT"), c.written) << c.keys;
    }
    EXPECT_EQ(readFile("NUEVO.DAT"), file({1, 2, 3}));
}

TEST_F(Saving, AFailedWriteIsSaidAndTheNameAskedAgain) {
    Session& session = sessionOf(lines_);
    // The first name points into a directory that does not exist, so the write fails. Enter
    // dismisses the message, and the second name succeeds, which is why the whole save still gives
    // true.
    play("{Ctrl-E}NO\\HAY\\X.DAT{Enter}{snap failed}{Enter}{Ctrl-E}BIEN.DAT{Enter}");
    EXPECT_TRUE(saveSession(session));
    EXPECT_NE(readFile("failed.txt").find("No se ha podido grabar el fichero NO\\HAY\\X.DAT"), std::string::npos);
    EXPECT_EQ(readFile("BIEN.DAT"), file({1, 2, 3}));
}

class Operations : public ChartdbTest {};

TEST_F(Operations, PurgeMarksBlankNamesAndRecoverClearsEveryMark) {
    // A name of blanks and an empty one both count as missing. Purging only sets marks, so all
    // three entries are still there for recoverAll to restore.
    Session& session = sessionOf({chartLine("   ", 1950, 1, 1), chartLine("A", 1950, 1, 1), chartLine("", 1950, 1, 1)});
    markEmptyNames(session.table);
    EXPECT_TRUE(session.table.entry(1).marked);
    EXPECT_FALSE(session.table.entry(2).marked);
    EXPECT_TRUE(session.table.entry(3).marked);
    recoverAll(session.table);
    for (int r = 1; r <= 3; ++r) EXPECT_FALSE(session.table.entry(r).marked);
}

TEST_F(Operations, OrdersOfTheList) {
    // Reading order: 1 "Ana" 1950, 2 "Anabel" 1900, 3 "ana" 1800, 4 "Ana" 1940, 5 "Bea" 1940 later.
    Session& session = sessionOf({chartLine("Ana", 1950, 1, 1), chartLine("Anabel", 1900, 1, 1),
                                  chartLine("ana", 1800, 1, 1), chartLine("Ana", 1940, 1, 1),
                                  chartLine("Bea", 1940, 1, 1, 12, 1)});
    // A prefix before the longer name (year digits below letters), capitals before small letters.
    sortIndex(session.table, 'S', [](std::int32_t) {});
    // Equal names are ordered by year, so Ana of 1940 (record 4) comes before Ana of 1950 (record
    // 1).
    EXPECT_EQ(session.table.index(), (std::vector<int>{4, 1, 2, 5, 3}));
    sortIndex(session.table, 'F', [](std::int32_t) {});
    // Records 4 and 5 share a day, and the later time of Bea puts her second.
    EXPECT_EQ(session.table.index(), (std::vector<int>{3, 2, 4, 5, 1}));
    // Through the menu: reading order again, the list at its start.
    session.position = {4, 2};
    play("l");
    operationsMenu(session);
    EXPECT_EQ(session.table.index(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(session.position, (ListPosition{1, 1}));
    EXPECT_EQ(session.orderMode, 'L');
}

TEST_F(Operations, SortingShowsItsStepCounterAndEmptiesTheSearchText) {
    std::vector<std::string> lines;
    // 7919 and 400 share no factor, so the names run through N0 to N399 once each in scrambled
    // order: i = 1 gives N319 and i = 2 gives N238.
    for (int i = 0; i < 400; ++i) lines.push_back(chartLine("N" + std::to_string((i * 7919) % 400), 1900 + i % 50, 1, 1));
    Session& session = sessionOf(lines);
    session.searchText = "N1";
    std::vector<std::int32_t> shown;
    // sortIndex receives only the table, so it cannot touch the search text or the order mode.
    // Those change when the sort is started from the menu, as below.
    sortIndex(session.table, 'S', [&](std::int32_t steps) { shown.push_back(steps); });
    ASSERT_FALSE(shown.empty());
    for (const std::int32_t steps : shown) EXPECT_TRUE(steps % 1000 == 0 || steps % 1000 == 1) << steps;
    // Comparing each displayed record with its neighbour is enough to prove the whole order; the
    // loop stops at 399 because it reads p + 1.
    for (int p = 1; p < 400; ++p)
        EXPECT_LE(alphabeticalKey(session.table.entry(session.table.displayed(p)).record),
                  alphabeticalKey(session.table.entry(session.table.displayed(p + 1)).record));
    play("f");
    operationsMenu(session);
    EXPECT_EQ(session.searchText, "");
    EXPECT_EQ(session.orderMode, 'F');
}

TEST_F(Operations, GeographyFillsNamesFromCoordinatesAndCoordinatesFromNames) {
    const std::vector<std::string> geo = {"  3:00 E 40:00 NPrimera", "  3:00 E 40:00 NSegunda",
                                          "  5:58 W 37:23 NSevilla", "  2:10 E 41:23 NMÁLAGA",
                                          "  1:00 W 42:00 NSEVILLA"};
    const auto record = [](double latitude, double longitude, const std::string& place) {
        chartdata::BirthRecord r;
        r.latitude = latitude, r.longitude = longitude, r.place = place;
        return r;
    };
    Session session(10);
    for (const chartdata::BirthRecord& r :
         {record(40.02, 3.02, "x"), record(40.03, 3.03, "y"), record(1, 1, "  sevilla"), record(1, 1, cp("Málaga"))}) {
        Entry entry;
        entry.record = r;
        entry.marked = r.place == "y";  // deleted records are filled like the others
        session.table.append(entry, "");
    }
    int shown = 0;
    // The callback runs five times for five atlas lines and four records, so progress follows the
    // atlas. Entry 1 lies equally near Primera and Segunda, and the earlier line wins.
    fillGeography(session.table, geo, Geography::coordinatesToNames, [&](const std::string&) { ++shown; });
    EXPECT_EQ(session.table.entry(1).record.place, "Primera");  // 0.02 + 0.02 = 0.04 off: the first line
    EXPECT_EQ(session.table.entry(2).record.place, "y");        // 0.03 + 0.03 = 0.06 off
    EXPECT_EQ(shown, 5);

    // Entries 3 and 4 kept their names in the first pass because no atlas line is near 1, 1.
    // Leading blanks and plain letter case do not prevent a match, so "  sevilla" takes 37:23 from
    // the first Sevilla.
    fillGeography(session.table, geo, Geography::namesToCoordinates, [](const std::string&) {});
    EXPECT_NEAR(session.table.entry(3).record.latitude, 37 + 23 / 60.0, 1e-9);  // the first of two lines
    EXPECT_NEAR(session.table.entry(3).record.longitude, -(5 + 58 / 60.0), 1e-9);
    EXPECT_EQ(session.table.entry(4).record.latitude, 1);  // accented letters must agree exactly
}

TEST_F(Operations, GeographyWithoutAnAtlasSaysSoAndChangesNothing) {
    Session& session = sessionOf({chartLine("Ana", 1950, 1, 1, 12, 0, "Nadie")});
    // This fixture writes no atlas, so the choice made with g and n ends in the message. The
    // snapshot is taken before Enter dismisses it.
    play("gn{snap said}{Enter}");
    operationsMenu(session);
    EXPECT_NE(readFile("said.txt").find("No se puede leer el fichero geo.dat"), std::string::npos);
    EXPECT_EQ(session.table.entry(1).record.place, "Nadie");
}

}  // namespace
}  // namespace chartdb
