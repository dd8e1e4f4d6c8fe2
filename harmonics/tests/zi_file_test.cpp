/*
 * Checks that search names and record lines are written in their exact columns and can be read
 * back, and that tables survive a save and a load. The text keeps less than the record does, so
 * the expected values after reading are the rounded ones. The file tests work in a temporary
 * directory of their own, made the current one for the length of a test.
 */
#include "harmonics/zi_file.h"

#include "astro/time.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace harmonics {
namespace {

namespace fs = std::filesystem;

TEST(ZiName, ProposedAndReadBack) {
    const SearchName search{1900, 'H', 6, GroupingRule::weightedGap};
    EXPECT_EQ(proposedFileName(false, search), "G1900H06.ZIM");
    // The year is rounded to a whole one, 1987.6 to 1988, and the counting rule gives the L at the
    // end.
    EXPECT_EQ(proposedFileName(true, {1987.6, 'H', 13, GroupingRule::counting}),
              "H1988H13.ZIL");
    const SearchName read = parseFileName("g1950m12.zim");
    EXPECT_EQ(read.startYear, 1950);
    EXPECT_EQ(read.mode, 'M');
    EXPECT_EQ(read.harmonic, 12);
    EXPECT_EQ(read.rule, GroupingRule::weightedGap);
    // Years of five characters, as the names of searches before -999 or after 9999 carry them.
    for (const double year : {-4000.0, -1000.0, -999.0, -45.0, 10000.0, 32767.0}) {
        const SearchName wide{year, 'H', 7, GroupingRule::counting};
        const SearchName back = parseFileName(proposedFileName(false, wide));
        EXPECT_EQ(back.startYear, year) << proposedFileName(false, wide);
        EXPECT_EQ(back.mode, 'H');
        EXPECT_EQ(back.harmonic, 7);
    }
    // Short or odd names read as far as they go.
    const SearchName odd = parseFileName("X.Z");
    // The name ends before the columns of the harmonic and has no third letter after its dot, so
    // the harmonic falls to 0 and the rule to counting.
    EXPECT_EQ(odd.harmonic, 0);
    EXPECT_EQ(odd.rule, GroupingRule::counting);
}

TEST(ZiLine, ColumnsOfARecord) {
    const double moment = astro::dayNumber(1987, 3, 4, 7, 5, 0);
    EXPECT_EQ(momentText(moment), "  7:05  4- 3-1987 ");
    EXPECT_EQ(dateText(moment), "  4- 3-1987 ");
    EXPECT_EQ(dateText(astro::dayNumber(45, 1, 2, 0, 0, 0)), "  2- 1-0045 ");
    EXPECT_EQ(recordLine({moment, 0.53f, 123.5f}), "  7:05  4- 3-1987   0.53" +
                                                      astro::zodiacalText(123.5));
}

TEST(ZiLine, ReadBackKeepsTheMinutesAndTwoDecimals) {
    const double moment = astro::dayNumber(2001, 12, 31, 23, 59, 41);
    const ResultRecord read = parseRecordLine(recordLine({moment, 0.5312f, 301.25f}));
    // Exact equality holds because the text 0.53 converts to the same float as the literal. The
    // phase goes through minutes of arc and needs a tolerance.
    EXPECT_EQ(read.value, 0.53f);
    EXPECT_NEAR(read.phase, 301.25, 0.05);
    EXPECT_EQ(momentText(read.moment), " 23:59 31-12-2001 ");
    // The 41 seconds are cut off, not rounded up into the next year.
    EXPECT_EQ(read.moment, astro::dayNumber(2001, 12, 31, 23, 59, 0));
}

// Years of every width the calendar holds read back with their value and phase: a year wider
// than four characters moves the columns after it, and the reader follows.
TEST(ZiLine, YearsOfEveryWidthReadBack) {
    // -32768 takes six characters and moves the later columns by two, 10000 takes five and moves
    // them by one.
    for (const int year : {-32768, -10000, -1234, -999, -50, 0, 45, 1987, 9999, 10000, 32767}) {
        SCOPED_TRACE(year);
        const double moment = astro::dayNumber(year, 6, 15, 13, 45, 0);
        const ResultRecord read = parseRecordLine(recordLine({moment, 0.87f, 200.5f}));
        EXPECT_EQ(momentText(read.moment), momentText(moment));
        EXPECT_EQ(read.moment, moment);
        EXPECT_EQ(read.value, 0.87f);
        EXPECT_NEAR(read.phase, 200.5, 0.05);
    }
}

TEST(ZiLine, FieldsThatAreNoNumbersReadAsZero) {
    const ResultRecord read = parseRecordLine(" xx:05  4- 3-1987  abcde");
    // A field that cannot be read becomes zero by itself: the hour is lost, while the minute and
    // date beside it are kept.
    EXPECT_EQ(read.moment, astro::dayNumber(1987, 3, 4, 0, 5, 0));
    EXPECT_EQ(read.value, 0);
    EXPECT_EQ(read.phase, 0);
    EXPECT_EQ(parseRecordLine("").value, 0);
}

class ZiFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = fs::current_path();
        // mkdtemp writes the final name into this array, so it must be writable and not a string
        // literal.
        char pattern[] = "/tmp/zi-file-test-XXXXXX";
        directory_ = mkdtemp(pattern);
        fs::current_path(directory_);
    }
    void TearDown() override {
        // The old directory is restored before the temporary one is removed, so that the process
        // is not left in a directory that no longer exists.
        fs::current_path(previous_);
        fs::remove_all(directory_);
    }
    fs::path directory_, previous_;
};

TEST_F(ZiFileTest, SaveAndLoadInTableOrder) {
    ResultTable table;
    table.store({astro::dayNumber(1900, 12, 31, 6, 45, 0), 0.25f, 10});
    table.store({astro::dayNumber(1950, 6, 1, 0, 0, 0), 0.75f, 200});
    ASSERT_TRUE(saveTable("G1900H06.ZIM", table));
    std::ifstream in(directory_ / "G1900H06.ZIM", std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    // The weaker record comes first, as it was stored: saving does not sort. Each line ends in CR
    // LF, the last one too.
    EXPECT_EQ(content.str(), recordLine(table[1]) + "\r\n" + recordLine(table[2]) + "\r\n");

    ResultTable loaded;
    std::vector<std::string> lines;
    // The name is given in lower case although the file was saved in capitals, so loading must
    // find it regardless of case.
    ASSERT_TRUE(loadTable("g1900h06.zim", loaded,
                          [&lines](std::string_view line) { lines.emplace_back(line); }));
    ASSERT_EQ(loaded.count, 2);
    EXPECT_EQ(loaded[1].moment, table[1].moment);
    EXPECT_EQ(loaded[2].value, 0.75f);
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(ZiFileTest, FailuresAreReportedAndLeaveTableAndFile) {
    ResultTable table;
    table.store({1, 0.5f, 0});
    // The backslash separates a directory that does not exist, which gives code 3 for the path,
    // while a missing file to load gives 2.
    EXPECT_EQ(saveTable("NODIR\\X.ZIM", table).error().code, 3);
    EXPECT_EQ(loadTable("MISSING.ZIM", table).error().code, 2);
    EXPECT_EQ(table.count, 1);
    // A failed save leaves no temporary file behind.
    EXPECT_TRUE(fs::is_empty(directory_));
}

}  // namespace
}  // namespace harmonics
