// The extended commands against a stand-in of the resident, by what they leave: the fields of the
// chart slots, the lines of the pager, the charts stored and the words on the status line.
#include "extended/module.h"
#include "extended/sky.h"
#include "extended/tests/fake_resident.h"
#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace extended {
namespace {

class ExtendedCommands : public ::testing::Test {
protected:
    void SetUp() override {
        operations = orrExtendedEntry(&resident, residentInterfaceVersion);
        ASSERT_NE(operations, nullptr);
        operations->initialise();
    }
    // Carries out a key as the loop hands it over; the command it leaves.
    char dispatch(char key) {
        char pending = key, code = ' ';
        operations->dispatch(pending, code);
        return pending;
    }

    testing::FakeResident resident;
    ExtendedOperations* operations = nullptr;
};

BirthFields birthAt(int year, int month, int day, int hour, int minute) {
    BirthFields fields;
    fields.name = "Uno";
    fields.year = year, fields.month = month, fields.day = day;
    fields.hour = hour, fields.minute = minute;
    return fields;
}

// "+" and "-" move birth #1 by the step chosen the first time, across days, months and years; a
// step the calendar of a birth record cannot hold leaves the fields and names the year.
TEST_F(ExtendedCommands, StepOfTheBirthMoment) {
    struct Case {
        BirthFields from;
        char key;
        int year, month, day, hour, minute;
        int yearLimit;
    };
    const Case cases[] = {
        {birthAt(1999, 12, 31, 23, 55), '+', 2000, 1, 1, 0, 5, 0},
        {birthAt(2000, 3, 1, 0, 4), '-', 2000, 2, 29, 23, 54, 0},
        {birthAt(1582, 10, 15, 0, 5), '-', 1582, 10, 4, 23, 55, 0},
        {birthAt(32767, 12, 31, 23, 55), '+', 32767, 12, 31, 23, 55, 32767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.year);
        operations->initialise();
        resident.numbers = {10};
        resident.births[0] = c.from;
        resident.computed.clear();
        int yearLimit = -1;
        ASSERT_TRUE(operations->stepBirthTime(c.key, yearLimit));
        const BirthFields& to = resident.births[0];
        EXPECT_EQ((std::array{to.year, to.month, to.day, to.hour, to.minute}),
                  (std::array{c.year, c.month, c.day, c.hour, c.minute}));
        EXPECT_EQ(yearLimit, c.yearLimit);
        EXPECT_EQ(resident.computed, std::vector<int>{1});
        EXPECT_FALSE(resident.cancelled());
    }
}

TEST_F(ExtendedCommands, TheStepIsAskedOnceForTheRun) {
    resident.births[0] = birthAt(2000, 1, 1, 12, 0);
    resident.numbers = {30, 5};
    int yearLimit = 0;
    operations->stepBirthTime('+', yearLimit);
    operations->stepBirthTime('+', yearLimit);
    EXPECT_EQ(resident.births[0].hour, 13);
    EXPECT_EQ(resident.births[0].minute, 0);
    EXPECT_EQ(resident.numbers.size(), 1u);
}

// "/": the 78 midpoints of points 0..12, in the order of the 90-degree dial, each named by its
// pair and placed on the dial.
TEST_F(ExtendedCommands, SortedMidpointsFollowTheDial) {
    for (int body = 0; body < 13; ++body) resident.charts[0].longitude[body] = 27.5 * body + 3;
    EXPECT_EQ(dispatch('/'), noCommand);
    ASSERT_EQ(resident.pagerLines.size(), 78u);
    double previous = -1;
    for (const std::string& line : resident.pagerLines) {
        const double dial = std::stod(line.substr(line.size() - 6));
        EXPECT_LE(previous, dial) << line;
        previous = dial;
    }
    // The Sun (3 + 27.5) and the Moon (3 + 55) meet at 44.25, Aries 0 + 44.25 is Tauro 14.
    bool found = false;
    for (const std::string& line : resident.pagerLines)
        found |= line.starts_with("  Sol/Luna") && line.ends_with(" 44.25");
    EXPECT_TRUE(found);
}

// "g": birth #1 goes to the chart file as a person or an event; Esc stores nothing.
TEST_F(ExtendedCommands, StoringTheBirthChart) {
    struct Case {
        std::deque<char> answers;
        std::vector<std::pair<int, std::string>> stored;
        bool said;
    };
    const Case cases[] = {
        {{'p'}, {{1, ":P:"}}, true},
        {{'e'}, {{1, ":E:"}}, true},
        {{}, {}, false},
    };
    for (const Case& c : cases) {
        resident.stored.clear();
        resident.statusWords.clear();
        resident.menuAnswers = c.answers;
        EXPECT_EQ(dispatch('g'), noCommand);
        EXPECT_EQ(resident.stored, c.stored);
        EXPECT_EQ(!resident.statusWords.empty() && resident.statusWords.back() == "Carta grabada",
                  c.said);
    }
}

// "r": the solar return of the year chosen becomes chart #2 at the local time of the birth's
// Greenwich difference (a place without a zone), named and shown with its moment and that
// difference; the loop's redraw is held once.
TEST_F(ExtendedCommands, SolarReturnBecomesChartTwo) {
    BirthFields birth = birthAt(1950, 6, 21, 8, 30);
    birth.greenwichDifference = -2;  // local time is two hours ahead of Universal Time
    birth.latitude = 40.4;
    resident.births[0] = birth;
    resident.menuAnswers = {'s', 'n'};  // solar, at the birth place
    resident.numbers = {1995};
    BirthFields moment = birthAt(1995, 6, 21, 12, 0);
    resident.searchAnswer = {universalDayNumber(moment), true};
    ASSERT_TRUE(operations->revolutions('r'));
    EXPECT_EQ(resident.solarReturnsAsked, std::vector<int>{45});
    const BirthFields& chart2 = resident.births[1];
    EXPECT_EQ(chart2.name, "Rev. solar");
    EXPECT_EQ((std::array{chart2.year, chart2.month, chart2.day, chart2.hour, chart2.minute}),
              (std::array{1995, 6, 21, 14, 0}));
    EXPECT_EQ(chart2.latitude, 40.4);
    EXPECT_EQ(resident.computed, std::vector<int>{2});
    EXPECT_EQ(resident.returnChartMoment, "Rev. solar 21/6/1995 14:00:00 UTC+2:00");
    EXPECT_FALSE(resident.redrawAfterRevolution);
}

TEST_F(ExtendedCommands, AReturnThatWasNotFoundLeavesChartTwo) {
    resident.births[0] = birthAt(1950, 6, 21, 8, 30);
    resident.births[1] = birthAt(1900, 1, 1, 0, 0);
    resident.menuAnswers = {'s'};
    resident.numbers = {1995};
    resident.searchAnswer = {0, false};
    operations->revolutions('r');
    EXPECT_EQ(resident.births[1].year, 1900);
    EXPECT_TRUE(resident.computed.empty());
    EXPECT_EQ(resident.statusWords.back(), platform::cp437("La búsqueda no converge"));
}

}  // namespace
}  // namespace extended
