// The form fields as typed: dates, clock times, hour amounts and coordinates, and the texts the
// fields show again.
#include "chartdata/field_parsing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace chartdata {
namespace {

// The expected dates are written year, month, day, while the typed forms run day, month, year,
// except in the ISO form. The length of the year's text decides the century: "25" has two
// characters and becomes 1925, while "-25" and "025" have three and stay as they are. In "
// -500-3-15 " the first minus belongs to the year and the others separate the parts.
TEST(FieldParsing, Dates) {
    struct Case {
        const char* typed;
        FieldDate expected;
    };
    const Case cases[] = {
        {"3/4/25", {1925, 4, 3}},
        {"3/4/-25", {-25, 4, 3}},
        {"3/4/025", {25, 4, 3}},  // three characters: not of the 1900s
        {"15, 1 1923", {1923, 1, 15}},
        {"3/4", {0, 4, 3}},  // a missing year is 0, and stays 0
        {"x/4/1990", {1990, 4, 0}},
        {"1/1/99999", {0, 1, 1}},  // beyond a 16-bit field
        {"", {0, 0, 0}},
        {"1881-10-25", {1881, 10, 25}},  // ISO
        {" -500-3-15 ", {-500, 3, 15}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseDateField(c.typed), c.expected) << c.typed;
}

// The year is padded to four digits so that it survives being read again: year 25 is shown as
// "0025", since "25" would come back as 1925. A negative year needs no padding, because "-25"
// already has three characters.
TEST(FieldParsing, DateTextsReadBackToTheSameDate) {
    struct Case {
        FieldDate date;
        const char* shown;
    };
    const Case cases[] = {
        {{1925, 4, 3}, "03/04/1925"},
        {{2024, 12, 31}, "31/12/2024"},
        {{1900, 1, 1}, "01/01/1900"},
        {{25, 4, 3}, "03/04/0025"},
        {{0, 4, 3}, "03/04/0000"},
        {{-25, 4, 3}, "03/04/-25"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dateFieldText(c.date.year, c.date.month, c.date.day), c.shown);
        EXPECT_EQ(parseDateField(c.shown), c.date) << c.shown;
    }
}

// A part that is missing or is no number counts as 0 and leaves the others alone, so "h:30" is
// half past zero.
TEST(FieldParsing, TimesAndHours) {
    EXPECT_EQ(parseTimeField("10:59:45"), (FieldTime{10, 59, 45}));
    EXPECT_EQ(parseTimeField("7 5"), (FieldTime{7, 5, 0}));
    EXPECT_EQ(parseTimeField("h:30"), (FieldTime{0, 30, 0}));
    EXPECT_EQ(timeFieldText(9, 5, 7), "9:05:07");

    struct Case {
        const char* typed;
        double hours;
        const char* shown;
    };
    const Case cases[] = {
        {"-1", -1, "-1:00"},
        {"5:30", 5.5, "5:30"},
        {"-0:30", -0.5, "-0:30"},  // the sign of a text, also on zero hours
        {"0:20:15", 0.3375, "0:20:15"},
        {"abc", 0, "0:00"},
    };
    // The shown text is made from the parsed value and not from the typed one, so each row checks
    // both directions. For "0:20:15" that is 20/60 + 15/3600 = 0.3375 hours, which must come back
    // as whole minutes and seconds. Seconds appear in the text only when they are not zero.
    for (const Case& c : cases) {
        const double hours = parseHoursField(c.typed);
        EXPECT_NEAR(hours, c.hours, 1e-12) << c.typed;
        EXPECT_EQ(hoursFieldText(hours), c.shown) << c.typed;
    }
    // Hours of this size fit no 64-bit integer, so the digits cannot come from a plain integer
    // conversion.
    EXPECT_EQ(hoursFieldText(-1e20), "-100000000000000000000:00");
    EXPECT_EQ(hoursFieldText(-HUGE_VAL), "-INF");
}

// North and east are positive, and a coordinate without a letter keeps its own sign. For
// longitudes O means west just as W does, so "3:41 O" gives -(3 + 41/60), about -3.683. Letters
// count in either case, and a blank separates degrees and minutes as well as a colon.
TEST(FieldParsing, Coordinates) {
    struct Case {
        const char* typed;
        bool longitude;
        double degrees;
    };
    const Case cases[] = {
        {"3:41 O", true, -(3 + 41 / 60.0)},
        {"3:41", true, 3 + 41 / 60.0},
        {"3:41w", true, -(3 + 41 / 60.0)},
        {"3:41 E", true, 3 + 41 / 60.0},
        {"-3:41", true, -(3 + 41 / 60.0)},
        {"  40 24 N ", false, 40.4},
        {"33:52 s", false, -(33 + 52 / 60.0)},
        {"40", false, 40},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        const double value = c.longitude ? parseLongitudeField(c.typed) : parseLatitudeField(c.typed);
        EXPECT_NEAR(value, c.degrees, 1e-12) << c.typed;
    }
}

}  // namespace
}  // namespace chartdata
