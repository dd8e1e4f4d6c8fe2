// Calendar, day numbers, sidereal time, the angle routines and the angle texts.
#include "astro/time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "astro/angles.h"

namespace astro {
namespace {

// Checks that the calendar and the day numbers map onto each other both ways, then sidereal time,
// the angle routines and the angle texts. Known dates fix the count, and round trips from a date
// to a day number and back cover the rest, including the change of calendar in 1582, the missing
// year 0 and the ends of the 16-bit years. The helpers momentOf and dayNumberOf wrap the two
// directions, so that whole moments can be compared at once. Degenerate input has its own cases,
// because the routines must still return something defined for it.
TEST(DayNumber, CountsFromTheLastMidnightOf1900) {
    EXPECT_EQ(dayNumber(1901, 1, 1, 0, 0, 0), 1.0);
    EXPECT_EQ(dayNumber(1900, 12, 31, 12, 0, 0), 0.5);
    // Traced through civilDayCount: January counts as month 13 of 1999, so -13 + 36109 + 428 + 1 -
    // 0.5 = 36524.5. Less 364.5 and plus half a day, that is 36160.5.
    EXPECT_EQ(dayNumber(2000, 1, 1, 12, 0, 0) + julianDayOfDayNumberZero, 2451545.0);
    EXPECT_EQ(dayNumber(1800, 1, 1, 0, 0, 0) + julianDayOfDayNumberZero, 2378496.5);
}

TEST(DayNumber, JulianCalendarEndsOnTheEveOfTheGregorian) {
    // civilDayCount takes the day first, unlike dayNumber. The dates are 11 apart by name, and the
    // Gregorian correction of -10 leaves one day.
    EXPECT_EQ(civilDayCount(15, 10, 1582) - civilDayCount(4, 10, 1582), 1.0);
    // 1 BC is the astronomical year 0, a Julian leap year.
    EXPECT_EQ(civilDayCount(1, 3, -1), civilDayCount(1, 3, 0));
    // The 29th of February lies between them. February belongs to the year before, whose days come
    // to -366 because of the extra 0.75 taken off below zero: 0 + 122 + 1 against -366 + 459 + 28
    // gives 123 - 121 = 2.
    EXPECT_EQ(civilDayCount(1, 3, -1) - civilDayCount(28, 2, -1), 2.0);
    EXPECT_EQ(civilDayCount(1, 1, 1) - civilDayCount(31, 12, -1), 1.0);
}

struct Date {
    int year, month, day;
    bool operator==(const Date&) const = default;
};

// GoogleTest finds PrintTo through the namespace of its argument, so it must stay in the same
// namespace as Date to be used in failure messages.
void PrintTo(const Date& d, std::ostream* os) { *os << d.year << '-' << d.month << '-' << d.day; }

TEST(StepDate, MovesAcrossMonthsYearsAndLeapDays) {
    struct Case {
        Date from;
        int n;
        Date to;
    };
    // 1500 has a leap day under the Julian rule and 1900 has none under the Gregorian. From
    // January 31, 28 steps reach February 28 and the other three reach March 3. Year -1 is
    // followed directly by year 1.
    const Case cases[] = {
        {{2000, 2, 28}, 1, {2000, 2, 29}},  {{1900, 2, 28}, 1, {1900, 3, 1}},
        {{1500, 2, 28}, 1, {1500, 2, 29}},  {{1999, 12, 31}, 1, {2000, 1, 1}},
        {{2000, 3, 1}, -1, {2000, 2, 29}},  {{2001, 3, 1}, -1, {2001, 2, 28}},
        {{2000, 1, 1}, -1, {1999, 12, 31}}, {{1987, 6, 15}, 0, {1987, 6, 15}},
        {{1987, 1, 31}, 31, {1987, 3, 3}},  {{1, 1, 1}, -1, {-1, 12, 31}},
        {{-1, 12, 31}, 1, {1, 1, 1}},       {{1987, 3, 3}, -31, {1987, 1, 31}},
    };
    for (const Case& c : cases) {
        Date d = c.from;
        stepDate(d.year, d.month, d.day, c.n);
        EXPECT_EQ(d, c.to) << c.from.year << '-' << c.from.month << '-' << c.from.day << " by "
                           << c.n;
    }
}

TEST(DateExists, FollowsTheLeapRulesOfEachCalendarAndSkipsTheTenDays) {
    struct Case {
        Date date;
        bool exists;
    };
    // Year -1 counts as 0 and is a leap year, -2 counts as -1 and is not. Month 13 has to be
    // refused before the table of month lengths is read.
    const Case cases[] = {
        {{2000, 2, 29}, true},   {{1900, 2, 29}, false}, {{1500, 2, 29}, true},
        {{2023, 2, 29}, false},  {{1582, 10, 4}, true},  {{1582, 10, 5}, false},
        {{1582, 10, 14}, false}, {{1582, 10, 15}, true}, {{-1, 2, 29}, true},
        {{-2, 2, 29}, false},    {{2024, 4, 31}, false}, {{2024, 13, 1}, false},
        {{2024, 1, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dateExists(c.date.year, c.date.month, c.date.day), c.exists)
            << c.date.year << '-' << c.date.month << '-' << c.date.day;
}

struct Moment {
    int year, month, day, hour, minute, second;
    bool operator==(const Moment&) const = default;
};

void PrintTo(const Moment& m, std::ostream* os) {
    *os << m.year << '-' << m.month << '-' << m.day << ' ' << m.hour << ':' << m.minute << ':'
        << m.second;
}

Moment momentOf(double D) {
    Moment m{};
    dateFromDayNumber(D, m.year, m.month, m.day, m.hour, m.minute, m.second);
    return m;
}

double dayNumberOf(const Moment& m) {
    return dayNumber(m.year, m.month, m.day, m.hour, m.minute, m.second);
}

TEST(DateFromDayNumber, GivesBackTheMomentOfTheDayNumber) {
    // Moments before the zero day test the rounding down: 1900 December 30, 18h is -0.25, which
    // must split into day -1 and 0.75 of a day, not day 0 and a negative time.
    const Moment moments[] = {
        {2000, 2, 29, 0, 0, 0},     {2000, 2, 29, 23, 59, 59}, {1900, 12, 31, 0, 0, 0},
        {1900, 12, 30, 18, 0, 0},   {1850, 7, 14, 6, 30, 0},   {1800, 1, 1, 0, 0, 1},
        {2099, 12, 31, 23, 59, 59}, {1582, 10, 15, 12, 0, 0},  {1582, 10, 4, 12, 0, 0},
        {1901, 1, 1, 0, 0, 0},
    };
    for (const Moment& m : moments) EXPECT_EQ(momentOf(dayNumberOf(m)), m);
}

// The ends of the calendar: every 16-bit year gives its moments back; beyond them the calendar
// says it cannot hold the day number instead of clamping or wrapping the year.
TEST(DateFromDayNumber, TheCalendarHoldsEverySixteenBitYearAndNoMore) {
    const Moment moments[] = {
        {-32768, 1, 1, 0, 0, 0}, {-32768, 6, 15, 13, 45, 0}, {-30867, 1, 1, 0, 0, 0},
        {-1, 12, 31, 23, 59, 59}, {32767, 12, 31, 23, 59, 59}, {32767, 1, 1, 0, 0, 0},
    };
    for (const Moment& m : moments) {
        EXPECT_EQ(momentOf(dayNumberOf(m)), m);
        EXPECT_TRUE(calendarHolds(dayNumberOf(m))) << m.year;
    }
    const double first = dayNumber(-32768, 1, 1, 0, 0, 0), last = dayNumber(32767, 12, 31, 23, 59, 59);
    // The infinity and the NaN are refused before any conversion. One day past either end falls in
    // a year outside the 16 bits.
    for (const double beyond : {first - 1, last + 1, first - 1e6, last + 1e8, -HUGE_VAL, std::nan("")})
        EXPECT_FALSE(calendarHolds(beyond)) << beyond;
}

// Cutting the binary fraction lost a second on about half of all whole-second times; every
// whole second of three centuries must come back as itself.
TEST(DateFromDayNumber, EveryWholeSecondComesBackAsThatSecond) {
    const double first = dayNumber(1800, 1, 1, 0, 0, 0);
    for (long step = 0; step < 200000; ++step) {
        // 47351 shares no factor with 86400, so the first 86400 steps meet each second of the day
        // once, and 200000 steps go round more than twice.
        const long secondsAfter = step * 47351;  // about 3 centuries in steps of 13 h 9 min 11 s
        const double D = first + static_cast<double>(secondsAfter) / 86400.0;
        const Moment m = momentOf(D);
        ASSERT_EQ(momentOf(dayNumberOf(m)), m);
        // The sweep starts at a midnight, so the second shown must be the remainder of the elapsed
        // seconds by 60.
        ASSERT_EQ(m.second, secondsAfter % 60) << "D = " << D;
    }
}

TEST(DateFromDayNumber, WholeDayNumbersAreMidnightOfTheirOwnDay) {
    EXPECT_EQ(momentOf(0), (Moment{1900, 12, 31, 0, 0, 0}));
    // A negative whole number must not be rounded down again, or this would give December 29.
    EXPECT_EQ(momentOf(-1), (Moment{1900, 12, 30, 0, 0, 0}));
    EXPECT_EQ(momentOf(-36888), (Moment{1800, 1, 1, 0, 0, 0}));
}

TEST(DateFromDayNumber, AFractionOfASecondBeforeMidnightStaysOnItsDay) {
    for (const double D : {36219.0, -5000.0}) {
        // Even 0.01 s is far more than the rounding noise allowed for, which is below 0.0001 s. So
        // 86399.99 seconds is cut to 86399 and not taken as midnight.
        for (const double before : {0.5, 0.01}) {
            const Moment m = momentOf(D - before / 86400);
            const Moment midnight = momentOf(D);
            Moment eve = midnight;
            stepDate(eve.year, eve.month, eve.day, -1);
            EXPECT_EQ(m, (Moment{eve.year, eve.month, eve.day, 23, 59, 59}))
                << D << " - " << before;
        }
    }
}

TEST(DateFromDayNumber, DegenerateDayNumbersGiveADate) {
    // Only the month is checked, as the date itself means nothing here. NaN ends in month 1
    // because truncate makes it 0, and the huge values are clamped first.
    for (const double D : {std::numeric_limits<double>::quiet_NaN(), 1e17, -1e300}) {
        const Moment m = momentOf(D);
        EXPECT_GE(m.month, 1);
        EXPECT_LE(m.month, 12);
    }
}

TEST(SiderealTime, StaysWithinTheDayAndKeepsTheEpochValue) {
    // 2000 January 1, 12h UT: 18h 41m 50.55s.
    EXPECT_NEAR(siderealTime(dayNumber(2000, 1, 1, 12, 0, 0)), 18.697375, 2e-4);
    // Negative day numbers leave a negative remainder, which siderealTime lifts by a day; the odd
    // step also varies the time of day.
    for (double D = -40000; D < 80000; D += 123.456) {
        const double s = siderealTime(D);
        ASSERT_GE(s, 0);
        ASSERT_LT(s, 24);
    }
}

TEST(AngleRoutines, GuardTheirDegenerateArguments) {
    EXPECT_EQ(arcCos(1.5), 0);
    EXPECT_EQ(arcCos(-1.5), pi);
    // The first argument is the sine side and the second the cosine side. The origin, which has no
    // direction, gives a quarter turn.
    EXPECT_EQ(atan2Full(0, 0), pi / 2);
    EXPECT_EQ(atan2Full(-1, 0), 3 * pi / 2);
    EXPECT_DOUBLE_EQ(atan2Full(-1, -1), 5 * pi / 4);
    EXPECT_DOUBLE_EQ(atan2Full(-1, 1), 7 * pi / 4);
    // Adding a full turn to so small a negative angle rounds to exactly 2 pi, which is outside the
    // half-open circle.
    EXPECT_LT(atan2Full(-1e-300, 1), 2 * pi);
    EXPECT_NEAR(arcCosPlain(0.5), pi / 3, 1e-15);
    EXPECT_NEAR(arcSinSafe(0.5), std::asin(0.5), 1e-6);
    EXPECT_DOUBLE_EQ(tanSafe(pi / 4), 1);
}

TEST(AngleRoutines, ReduceToTheirFullCircle) {
    struct Case {
        double x, degrees, hours;
    };
    // -30 needs one turn of 360 but two of 24, giving 330 and 18. Adding a turn to -1e-20 rounds
    // to the full circle, which must come back as 0.
    const Case cases[] = {{-30, 330, 18},           {-360, 0, 0}, {725, 5, 5}, {-1e-20, 0, 0},
                          {-720000.5, 359.5, 23.5}, {360, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(normalize360(c.x), c.degrees) << c.x;
        EXPECT_DOUBLE_EQ(normalize24(c.x), c.hours) << c.x;
    }
    EXPECT_NEAR(normalize2Pi(-pi / 2), 3 * pi / 2, 1e-15);
    EXPECT_TRUE(std::isnan(normalize360(-std::numeric_limits<double>::infinity())));
}

TEST(IntegerParts, CutTowardZeroAndRoundHalvesToEven) {
    EXPECT_EQ(intPart(-2.7), -2);
    EXPECT_EQ(fracPart(-2.75), -0.75);
    EXPECT_EQ(truncate(-2.7), -2);
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(3.5), 4);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
    // dateFromDayNumber relies on this zero to get a valid month from a NaN.
    EXPECT_EQ(truncate(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(AngleTexts, ShowSignDegreesAndMinutes) {
    struct Case {
        double angle;
        const char* text;
    };
    // 123.5 is 3.5 degrees into the fifth sign, hence 3 Leo 30.0. At 359.99 the fraction 0.99 * 60
    // gives 59.4 minutes.
    const Case zodiacal[] = {{123.5, "  3 Leo 30.0 "},
                             {359.99, " 29 Pis 59.4 "},
                             {0, "  0 Ari  0.0 "},
                             {245.25, "  5 Sag 15.0 "},
                             {75.1, " 15 Gem  6.0 "}};
    for (const Case& c : zodiacal) {
        EXPECT_EQ(zodiacalText(c.angle), c.text) << c.angle;
        EXPECT_EQ(zodiacalText(c.angle).size(), 13u);
    }
    EXPECT_EQ(zodiacalText(-30), zodiacalText(330));
    EXPECT_EQ(zodiacalText(330), "  0 Pis  0.0 ");
    // The five characters are the space after the degrees, the three that replace the sign's name
    // and the first column of the minutes.
    EXPECT_EQ(zodiacalText(std::numeric_limits<double>::quiet_NaN()).substr(3, 5), "  ?  ");

    // Degrees are cut and minutes rounded separately, with no carry: 10.9933 leaves 59.6 minutes,
    // shown as 60 beside the 10.
    const Case latitude[] = {
        {-23.5, "  23 S 30 "}, {10.9933, "  10 N 60 "}, {0, "   0 N  0 "}, {5.25, "   5 N 15 "}};
    for (const Case& c : latitude) EXPECT_EQ(latitudeText(c.angle), c.text) << c.angle;
}

}  // namespace
}  // namespace astro
