/*
 * Compares the returned texts byte for byte, so padding blanks and zeros count as much as the
 * digits. Functions with many edge cases have tables of small structs walked by a loop, which adds
 * the row's input number to a failure so that the row can be found.
 */
#include "chartdata/text_functions.h"

#include <gtest/gtest.h>

namespace chartdata {
namespace {

TEST(TextFunctions, Trimming) {
    EXPECT_EQ(trimText("  Madrid  "), "Madrid");
    EXPECT_EQ(trimText("   "), "");
    EXPECT_EQ(trimText(std::string(300, 'x')).size(), 255u);
    // Characters inside the text stay, even when they equal the trimmed one.
    EXPECT_EQ(trimChar("**abc*d**", '*'), "abc*d");
    EXPECT_EQ(trimChar("0000", '0'), "");
}

struct DateCase {
    int year, month, day;
    const char* text;
};

// Only years 0 to 99 get leading zeros; a longer year such as -1234 widens the text instead of
// being cut.
TEST(TextFunctions, DateText) {
    const DateCase cases[] = {
        {1990, 1, 5, " 5- 1-1990"},
        {85, 12, 31, "31-12-0085"},
        {5, 3, 1, " 1- 3-0005"},
        {0, 1, 1, " 1- 1-0000"},
        {-500, 6, 15, "15- 6--500"},
        {-1234, 6, 15, "15- 6--1234"},
        {2024, 10, 10, "10-10-2024"},
    };
    for (const DateCase& c : cases) EXPECT_EQ(dateText(c.year, c.month, c.day), c.text) << c.year;
}

TEST(TextFunctions, TimeText) {
    EXPECT_EQ(timeText(9, 5, 7), " 9:05: 7");
    EXPECT_EQ(timeText(12, 0, 0), "12:00: 0");
    EXPECT_EQ(timeText(23, 59, 59), "23:59:59");
}

struct DegMinCase {
    double x;
    const char* text;
};

TEST(TextFunctions, SignedDegreesAndMinutes) {
    const DegMinCase cases[] = {
        {-3.7, "-3:42"}, {40.4, "40:24"}, {0.0, "0:00"},
        {10.9925, "10:60"},  // 59.55 minutes are written as 60
        {2.0 + 59.4 / 60, "2:59"}, {-0.5, "-0:30"},
    };
    for (const DegMinCase& c : cases) EXPECT_EQ(signedDegMinText(c.x), c.text) << c.x;
}

struct CoordinateCase {
    double x;
    const char* letters;
    const char* text;
};

// Unlike signedDegMinText, rounding here carries into the degrees, and the letter follows the sign
// of the input even when the figures round to 0:00.
TEST(TextFunctions, CoordinateText) {
    const CoordinateCase cases[] = {
        {40.4, "NS", " 40:24 N"},
        {-3.7, "EW", "  3:42 W"},
        {0.0, "NS", "  0:00 N"},
        {-0.001, "NS", "  0:00 S"},
        {200, "EW", "180:00 E"},
        {-250, "EW", "180:00 W"},
        {10.9999, "NS", " 11:00 N"},  // rounded to the nearest minute
        {10.0 + 29.0 / 3600, "NS", " 10:00 N"},
    };
    for (const CoordinateCase& c : cases) EXPECT_EQ(coordinateText(c.x, c.letters), c.text) << c.x;
}

TEST(TextFunctions, SplitWords) {
    using Words = std::vector<std::string>;
    EXPECT_EQ(splitWords("hola  mundo", " ", ""), (Words{"hola", "mundo"}));
    EXPECT_EQ(splitWords("a+b=c", " ", "+="), (Words{"a", "+", "b", "=", "c"}));
    // The sixth word is dropped, not joined to the fifth.
    EXPECT_EQ(splitWords("uno dos tres cuatro cinco seis", " ", ""),
              (Words{"uno", "dos", "tres", "cuatro", "cinco"}));
    // Letters after the sixteenth are lost and do not begin a second word.
    EXPECT_EQ(splitWords("abcdefghijklmnopqrstuvwxyz", " ", ""), (Words{"abcdefghijklmnop"}));
    EXPECT_TRUE(splitWords("   ", " ", "").empty());
}

}  // namespace
}  // namespace chartdata
