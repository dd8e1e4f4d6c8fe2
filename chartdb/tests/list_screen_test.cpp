// The list screen: its moves, its rows, its searches and its keys.
#include "chartdb/list_screen.h"
#include "chartdb/searches.h"

#include "chartdb_fixture.h"

#include <gtest/gtest.h>

namespace chartdb {
namespace {

using testing::ChartdbTest;
using testing::chartLine;

// Each case pairs a start position and a list length with the result expected of moved. A page is
// twenty lines, but at {15, 11} only ten can come off top before it reaches 1, so both numbers
// drop by ten, to {5, 1}.
TEST(ListMoves, KeepTheCurrentPositionInTheWindow) {
    struct Case {
        ListPosition from;
        ListMove move;
        int count;
        ListPosition to;
    };
    // Positions are written {s, top}. An empty list gives {0, 1}: top stays at 1 even when there
    // is no line to show.
    const Case cases[] = {
        {{15, 11}, ListMove::pageUp, 100, {5, 1}},    // the window cannot go above the first line
        {{45, 41}, ListMove::pageUp, 100, {25, 21}},
        {{5, 1}, ListMove::pageDown, 100, {25, 21}},
        {{95, 81}, ListMove::pageDown, 100, {100, 81}},
        {{3, 1}, ListMove::end, 45, {45, 41}},
        {{45, 41}, ListMove::home, 45, {1, 1}},
        {{20, 1}, ListMove::down, 45, {21, 2}},
        {{45, 41}, ListMove::down, 45, {45, 41}},
        {{21, 21}, ListMove::up, 45, {20, 20}},
        {{1, 1}, ListMove::up, 45, {1, 1}},
        {{40, 21}, ListMove::scrollUp, 45, {39, 20}},  // s moves up with the window
        {{5, 1}, ListMove::scrollUp, 45, {5, 1}},
        {{21, 21}, ListMove::scrollDown, 45, {22, 22}},
        {{45, 45}, ListMove::scrollDown, 45, {45, 45}},
        {{1, 1}, ListMove::end, 0, {0, 1}},
    };
    for (const Case& c : cases) {
        const ListPosition to = moved(c.from, c.move, c.count);
        EXPECT_EQ(to, c.to) << "from s " << c.from.s << " top " << c.from.top << " move "
                            << static_cast<int>(c.move) << ": s " << to.s << " top " << to.top;
    }
    // top changes only when the position lies outside the twenty lines that begin there. With top
    // 5 the window ends at 24, so 30 pulls top to 29, while 23 leaves it alone.
    EXPECT_EQ(followed({30, 5}), (ListPosition{30, 29}));
    EXPECT_EQ(followed({23, 5}), (ListPosition{23, 5}));
}

class List : public ChartdbTest {};

TEST_F(List, ShowsTheCurrentRecordInFullAndTwentyLines) {
    Session& session = sessionOf({chartLine("Ana", 1950, 3, 4, 8, 15, "Barcelona", ":P:H:pintora"),
                                  chartLine("Luis", 1960, 11, 9, 23, 5)}, 2);
    // Both flags are set by hand, so one drawing can show the BORRADO and HAY DEMASIADOS notices
    // together.
    session.table.entry(1).marked = true;
    session.table.tooMany = true;
    drawList(session);
    EXPECT_EQ(screenRow(1), " OPCIONES :  m - Modificar los datos   Esc - Terminar   F1 - Otras     1/   2");
    EXPECT_TRUE(inverseAt(1, 1));
    EXPECT_EQ(screenRow(2), "( -1.00)  8:15: 0/ 4- 3-1950 Ana                                   CAR BORRADO");
    EXPECT_EQ(screenRow(3), "          8:15: 0/ 4- 3-2000 :P:H:pintora                        HAY DEMASIADOS");
    EXPECT_EQ(screenRow(4), "            40:24 N   3:42 W Barcelona");
    EXPECT_EQ(screenRow(5), "*Ana, Barcelona                   (1950- 3- 4) :P:H:pintora");
    EXPECT_TRUE(inverseAt(1, 5));
    EXPECT_EQ(screenRow(6), " Luis, Madrid                     (1960-11- 9)");
    EXPECT_FALSE(inverseAt(1, 6));
    EXPECT_EQ(screenRow(7), "");
    EXPECT_EQ(screenRow(25), " F2,F3,F4 - Buscar   F8 - Borrar/Recuperar   F10 - Añadir          ML 488.051");  // two slots reserved
}

TEST_F(List, SearchesReachTheLastEntry) {
    Session& session = sessionOf({chartLine("Ana", 1950, 3, 4), chartLine("Luis", 1960, 1, 1),
                                  chartLine("Eva", 1970, 1, 1), chartLine("Eva bis", 1970, 1, 1, 23, 59),
                                  chartLine("Pedro", 1980, 1, 1, 12, 0, "Toledo", ":P:V:")});
    // Born within a day: Eva and Eva bis (1439 units apart); not found from 4 on.
    EXPECT_EQ(duplicateSearch(session.table, 1), 4);
    // The call from 1 gives the later record of the pair, so a repeated search goes on from there.
    // Here only entry 5 remains, and a failed search gives that number too.
    EXPECT_EQ(duplicateSearch(session.table, 4), 5);

    struct Case {
        int from;
        const char* text;
        int found;
    };
    // A result of 5 has two meanings here: Toledo matches the last entry, while Nadie matches
    // none. In a text, ^ joins conditions that must all hold and ! reverses one, so Eva^!bis wants
    // Eva without bis.
    const Case cases[] = {
        {1, "Toledo", 5},           // the last entry is examined
        {1, "Eva^!bis", 3},
        {3, "Eva", 4},              // the search starts after s
        {1, "\\S>1960", 2},
        {1, ":P:V:^Pedro", 5},
        {1, "Nadie", 5},            // not found: the end of the list
        {1, "", 5},                 // an empty text matches nothing
    };
    for (const Case& c : cases) EXPECT_EQ(textSearch(session.table, c.from, c.text), c.found) << c.text;
}

TEST_F(List, DateKeysDoNotOverflowLateYears) {
    chartdata::BirthRecord early, late;
    early.year = 3000;
    late.year = 5000;
    EXPECT_LT(dateKey(early), dateKey(late));
    // The key passes 2147483648, so it needs more than a signed 32-bit integer; cut to that width,
    // a late year could sort before an early one.
    EXPECT_GT(dateKey(late), std::int64_t{1} << 31);
}

TEST_F(List, MarkingTheLastRecordLeavesItCurrent) {
    Session& session = sessionOf({chartLine("Ana", 1950, 3, 4), chartLine("Luis", 1960, 1, 1)});
    // End goes to record 2, where F8 marks it and has no next record to step to. Up goes to 1, and
    // F8 marks that and steps on, which is why the list closes at 2.
    play("{End}{F8}{Up}{F8}{Esc}");
    runList(session);
    EXPECT_TRUE(session.table.entry(2).marked);
    EXPECT_TRUE(session.table.entry(1).marked);
    EXPECT_EQ(session.position.s, 2);
}

TEST_F(List, AddingOpensTheFormAndAFullTableBeeps) {
    Session& session = sessionOf({chartLine("Ana", 1950, 3, 4)}, 2);
    // The first F10 fills the one free place, and its Esc closes the form. The second finds the
    // table full and opens nothing, so the last Esc reaches the list itself.
    play("{F10}Nuevo{Esc}{F10}{Esc}");
    runList(session);
    // The checks below read entry 2, so the test stops here if it was not added.
    ASSERT_EQ(session.table.count(), 2);
    EXPECT_EQ(session.table.entry(2).record.name, "Nuevo");
    EXPECT_EQ(session.table.displayed(2), 2);
    EXPECT_EQ(session.position.s, 2);
}

TEST_F(List, TheTextSearchAsksItsTextAndF3FindsTheNext) {
    Session& session = sessionOf({chartLine("Ana", 1950, 3, 4), chartLine("Eva", 1960, 1, 1),
                                  chartLine("Luis", 1960, 1, 1), chartLine("Eva", 1970, 1, 1)});
    // The blanks around Eva are dropped before the search. F4 goes from 1 to 2, the snapshot
    // records that stop, and F3 repeats the same text from there and reaches 4.
    play("{F4}  Eva {Enter}{snap first}{F3}{Esc}");
    runList(session);
    EXPECT_EQ(session.searchText, "Eva");
    EXPECT_EQ(session.position.s, 4);
    EXPECT_NE(readFile("first.txt").find("     2/   4"), std::string::npos);
}

}  // namespace
}  // namespace chartdb
