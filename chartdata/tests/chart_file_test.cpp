/*
 * Checks how a chart becomes one tagged text line and is parsed back, how a filter picks lines,
 * and how the chart file is appended to and read. The line and filter tests call pure text
 * functions, mostly as round trips: a record is formatted, parsed, and compared field by field.
 * The file tests run in the fixture's directory and work on two shared stores, the settings, which
 * give the file's name and directory, and the chart file state, which holds the open file, the
 * offset of the next line and the flag to start anew. For reading, the file has to be opened
 * first, and again after a read has reached its end.
 */
#include "chartdata/chart_file.h"

#include "testsupport/headless_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace chartdata {
namespace {

// Group A follows "\A>" and group S follows "\S>"; S has one number more, the time error. The line
// ends in "\D>" with nothing after it, so a test gets the same chart with a comment by appending
// the comment's text.
const std::string exampleLine =
    "\\A>1990- 1- 5 12:30 -1.00  40.40   -3.70\\S>1990- 1- 5 12:30 -1.00  40.40   -3.70  0.00"
    "\\N>Estudio Vandora\\L>Madrid\\D>";

// These values have to agree with exampleLine, as the tests compare the two in both directions.
// Each call returns a new record, so a test may change its own freely.
BirthRecord exampleRecord() {
    BirthRecord r;
    r.name = "Estudio Vandora";
    r.place = "Madrid";
    r.year = 1990, r.month = 1, r.day = 5, r.hour = 12, r.minute = 30, r.second = 0;
    r.greenwichDifference = -1.0, r.latitude = 40.4, r.longitude = -3.7, r.timeError = 0;
    return r;
}

// Compares only what both data groups hold. The time error is left out because group A has none,
// so callers check it on group S themselves.
void expectSameMoment(const BirthRecord& a, const BirthRecord& b) {
    EXPECT_EQ(a.year, b.year);
    EXPECT_EQ(a.month, b.month);
    EXPECT_EQ(a.day, b.day);
    EXPECT_EQ(a.hour, b.hour);
    EXPECT_EQ(a.minute, b.minute);
    EXPECT_EQ(a.second, b.second);
    EXPECT_DOUBLE_EQ(a.greenwichDifference, b.greenwichDifference);
    EXPECT_DOUBLE_EQ(a.latitude, b.latitude);
    EXPECT_DOUBLE_EQ(a.longitude, b.longitude);
}

TEST(ChartLine, ExampleLineWrittenAndReadBackExactly) {
    const BirthRecord record = exampleRecord();
    EXPECT_EQ(formatChartLine(record, record, ""), exampleLine);
    const ChartEntry entry = parseChartLine(exampleLine);
    expectSameMoment(entry.groupS, record);
    expectSameMoment(entry.groupA, record);
    EXPECT_EQ(entry.groupS.name, "Estudio Vandora");
    EXPECT_EQ(entry.groupS.place, "Madrid");
    EXPECT_EQ(entry.groupS.sex, ' ');
    EXPECT_EQ(entry.groupS.timeError, 0.0);
    EXPECT_EQ(entry.comment, "");
    // Writing the parsed entry again must give the same characters, so that reading and rewriting
    // a chart does not alter its line.
    EXPECT_EQ(formatChartLine(entry.groupA, entry.groupS, entry.comment), exampleLine);
}

// What is read back has its own columns because the seconds are merged into the minutes and return
// as 0.
struct MomentCase {
    int year, minute, second;
    const char* groupText;  // the written data group S
    int readYear, readMinute, readSecond;
};

// The year in 4 or 5 characters, and minutes written as minute + second / 60 rounded.
TEST(ChartLine, YearsAndMinutesRoundTrip) {
    // 59 min 45 s is 59.75, written as 60 with no carry into the hour, so 12:60 is read back as
    // minute 60. 10 min 30 s is 10.5 and goes up to 11, where rounding halves to even would give
    // 10; 10 min 29 s stays 10. Year 12 is padded with blanks to four characters, while -1234
    // takes five.
    const MomentCase cases[] = {
        {1990, 30, 0, "1990- 1- 5 12:30 -1.00  40.40   -3.70  0.00", 1990, 30, 0},
        {-1234, 30, 0, "-1234- 1- 5 12:30 -1.00  40.40   -3.70  0.00", -1234, 30, 0},
        {-500, 30, 0, "-500- 1- 5 12:30 -1.00  40.40   -3.70  0.00", -500, 30, 0},
        {12, 30, 0, "  12- 1- 5 12:30 -1.00  40.40   -3.70  0.00", 12, 30, 0},
        {1990, 59, 45, "1990- 1- 5 12:60 -1.00  40.40   -3.70  0.00", 1990, 60, 0},
        {1990, 10, 30, "1990- 1- 5 12:11 -1.00  40.40   -3.70  0.00", 1990, 11, 0},
        {1990, 10, 29, "1990- 1- 5 12:10 -1.00  40.40   -3.70  0.00", 1990, 10, 0},
        {1990, 5, 0, "1990- 1- 5 12: 5 -1.00  40.40   -3.70  0.00", 1990, 5, 0},
    };
    for (const MomentCase& c : cases) {
        BirthRecord r = exampleRecord();
        r.year = static_cast<std::int16_t>(c.year);
        r.minute = static_cast<std::int16_t>(c.minute);
        r.second = static_cast<std::int16_t>(c.second);
        // With true the text ends in the time error, the form of group S; hence the 0.00 that
        // closes each expected text.
        EXPECT_EQ(dataGroupText(r, true), c.groupText) << c.year;
        const ChartEntry entry = parseChartLine(formatChartLine(r, r, ""));
        EXPECT_EQ(entry.groupS.year, c.readYear) << c.groupText;
        EXPECT_EQ(entry.groupS.minute, c.readMinute) << c.groupText;
        EXPECT_EQ(entry.groupS.second, c.readSecond) << c.groupText;
        EXPECT_EQ(entry.groupA.year, c.readYear) << c.groupText;
    }
}

TEST(ChartLine, FieldsOfDifferentSignsAndWidths) {
    BirthRecord r = exampleRecord();
    // All three signs are the reverse of the example's. The values have at most two decimals, as
    // many as the line shows, so they can come back equal.
    r.greenwichDifference = 10.5, r.latitude = -33.87, r.longitude = 151.21, r.timeError = 12.0;
    r.hour = 0, r.month = 12, r.day = 31;
    const ChartEntry entry = parseChartLine(formatChartLine(r, r, "nota"));
    EXPECT_EQ(entry.groupS.month, 12);
    EXPECT_EQ(entry.groupS.day, 31);
    EXPECT_EQ(entry.groupS.hour, 0);
    EXPECT_DOUBLE_EQ(entry.groupS.greenwichDifference, 10.5);
    EXPECT_DOUBLE_EQ(entry.groupS.latitude, -33.87);
    EXPECT_DOUBLE_EQ(entry.groupS.longitude, 151.21);
    EXPECT_DOUBLE_EQ(entry.groupS.timeError, 12.0);
    EXPECT_EQ(entry.groupA.timeError, 0.0);  // group A has no time error
    EXPECT_EQ(entry.comment, "nota");
}

TEST(ChartLine, SexMarkersLigueAndCommentLength) {
    // The base ends in "\D>", so whatever is appended to it is the comment, which is where the sex
    // is looked for.
    const std::string base = "\\A>1990- 1- 5 12:30 -1.00  40.40   -3.70\\S>1990- 1- 5 12:30 -1.00  40.40   -3.70  0.00\\N>X\\L>Y\\D>";
    EXPECT_EQ(parseChartLine(base + ":P:V:").groupS.sex, 'V');
    EXPECT_EQ(parseChartLine(base + ":P:H:").groupS.sex, 'H');
    // The marker need not follow ":P:". With both letters present the result is H; this case does
    // not tell whether H takes precedence or the later marker does.
    EXPECT_EQ(parseChartLine(base + ":V: y :H:").groupS.sex, 'H');
    EXPECT_EQ(parseChartLine(base + ":P:").groupS.sex, ' ');
    // Each "ligue" becomes five dots, which keeps the length of the comment.
    EXPECT_EQ(parseChartLine(base + "un ligue y otro ligue").comment, "un ..... y otro .....");
    EXPECT_EQ(parseChartLine(base + std::string(100, 'c')).comment.size(), 80u);
    const std::string longName = std::string(50, 'n');
    // A name of 50 characters is cut to 36.
    EXPECT_EQ(parseChartLine("\\N>" + longName + "\\L>" + longName + "\\D>").groupS.name.size(), 36u);
}

TEST(ChartLine, PersonMarkerCompletedWithTheSex) {
    // The letter and a colon go in right after ":P:", so ":P:" with V gives ":P:V:" and the rest
    // of the comment moves two places.
    EXPECT_EQ(completedComment(":P:nacido en casa", 'V'), ":P:V:nacido en casa");
    EXPECT_EQ(completedComment("x :P: y", 'H'), "x :P:H: y");
    // A sex already present wins over the one passed, so completing a comment twice does not add a
    // second letter.
    EXPECT_EQ(completedComment(":P:H:ya lleva sexo", 'V'), ":P:H:ya lleva sexo");
    EXPECT_EQ(completedComment("sin marca", 'V'), "sin marca");
    EXPECT_EQ(completedComment(":P:", ' '), ":P:");
    // The limit of 80 characters holds even when there is no marker to complete.
    EXPECT_EQ(completedComment(std::string(100, 'c'), 'V').size(), 80u);
}

// Values no birth has but the forms let through: each field that fills or overflows its width
// still reads back as itself, and so does every field after it.
TEST(ChartLine, ValuesWiderThanTheirFieldsReadBackAsWritten) {
    // Lambdas without captures convert to this plain function pointer, so each row can carry its
    // own change to the example record.
    struct Case {
        const char* what;
        void (*change)(BirthRecord&);
    };
    const Case cases[] = {
        {"difference 100 h", [](BirthRecord& r) { r.greenwichDifference = 100; }},
        {"difference -100 h", [](BirthRecord& r) { r.greenwichDifference = -100; }},
        {"latitude 1000", [](BirthRecord& r) { r.latitude = 1000; }},
        {"longitude 10000", [](BirthRecord& r) { r.longitude = 10000; }},
        {"time error 100 h", [](BirthRecord& r) { r.timeError = 100; }},
        {"hour 1000", [](BirthRecord& r) { r.hour = 1000; }},
        {"year -30000", [](BirthRecord& r) { r.year = -30000; }},
        {"year -32768", [](BirthRecord& r) { r.year = -32768; }},
        {"year -10000", [](BirthRecord& r) { r.year = -10000; }},
        {"year 32767", [](BirthRecord& r) { r.year = 32767; }},
        {"everything at once", [](BirthRecord& r) {
             // With all these fields wide together, a shift caused by one would show in those
             // after it. The fractions .5, .25 and .75 are exact in binary and fit two decimals.
             r.year = -32768, r.hour = 999, r.greenwichDifference = 999.5, r.latitude = -9999.25,
             r.longitude = 99999.75, r.timeError = 999;
         }},
    };
    for (const Case& c : cases) {
        BirthRecord r = exampleRecord();
        c.change(r);
        const ChartEntry entry = parseChartLine(formatChartLine(r, r, ":P:V:nota"));
        // Adds the case and its written line to any failure reported in this pass of the loop.
        SCOPED_TRACE(std::string(c.what) + ": " + formatChartLine(r, r, ""));
        expectSameMoment(entry.groupS, r);
        expectSameMoment(entry.groupA, r);
        EXPECT_DOUBLE_EQ(entry.groupS.timeError, r.timeError);
        EXPECT_EQ(entry.groupS.name, r.name);
        // The comment is the last field of the line, so finding it intact shows that nothing
        // before it has pushed it out of place.
        EXPECT_EQ(entry.comment, ":P:V:nota");
    }
}

// A name or place typed with the tags or the sex markers of the line stays the name or place,
// and the sex stays the comment's.
TEST(ChartLine, TagsAndMarkersTypedInNamesDoNotMoveTheFields) {
    BirthRecord r = exampleRecord();
    r.name = "Ana\\L>Sevilla\\D>:P:H:x";
    r.place = "Madrid\\D>:H: \\N>";
    const ChartEntry entry = parseChartLine(formatChartLine(r, r, ":P:V:nota"));
    // A backslash that begins a tag becomes a slash, and the colons of a sex marker become
    // semicolons. In ":P:H:" the colon after P also opens ":H:", so the result is ":P;H;" and the
    // first colon stays.
    EXPECT_EQ(entry.groupS.name, "Ana/L>Sevilla/D>:P;H;x");
    EXPECT_EQ(entry.groupS.place, "Madrid/D>;H; /N>");
    // Name and place both contained ":H:", yet the V of the comment decides.
    EXPECT_EQ(entry.groupS.sex, 'V');
    EXPECT_EQ(entry.comment, ":P:V:nota");
    r.name = "C:\\datos\\";  // backslashes that begin no tag are kept
    EXPECT_EQ(parseChartLine(formatChartLine(r, r, "")).groupS.name, "C:\\datos\\");
}

// A line that lacks its tags never fails: its fields are empty or misplaced, its numbers 0.
TEST(ChartLine, MalformedLinesParseWithoutFailing) {
    const char* lines[] = {"", "\\", "\\A>", "\\S>-", "sin etiquetas", "\\D>\\L>\\N>",
                           "\\S>1990-xx-yy aa:bb cc dd ee ff gg\\N>n", "\\S>99999-1-1 1:1e308 1 1 1 1"};
    // The main point is that every call returns; the length of the name is the one property that
    // holds for all these lines.
    for (const char* line : lines) {
        const ChartEntry entry = parseChartLine(line);
        EXPECT_LE(entry.groupS.name.size(), 36u) << line;
    }
    const ChartEntry noGroups = parseChartLine("\\N>Ana\\L>Lugo\\D>c");
    EXPECT_EQ(noGroups.groupS.name, "Ana");
    EXPECT_EQ(noGroups.groupS.place, "Lugo");
    EXPECT_EQ(noGroups.groupS.minute, 0);
    // 1e308 is a valid double but far beyond any integer field, and the minute becomes 0 instead
    // of an overflowed conversion.
    const ChartEntry huge = parseChartLine("\\S>1990- 1- 5 12:1e308 1 1 1 1");
    EXPECT_EQ(huge.groupS.minute, 0);
}

struct FilterCase {
    const char* line;
    const char* filter;
    bool matches;
};

TEST(ChartFilter, CriteriaJoinedByCaret) {
    // All criteria must hold; a leading "!" demands that the text be absent. "Garcia^!:H:" accepts
    // the first line, rejects the second for its ":H:" and the third for lacking "Garcia".
    const FilterCase cases[] = {
        {"\\N>Garcia Lopez\\D>:P:V:", "Garcia^!:H:", true},
        {"\\N>Garcia Lopez\\D>:P:H:", "Garcia^!:H:", false},
        {"\\N>Perez\\D>:P:V:", "Garcia^!:H:", false},
        {"\\N>Garcia", "^", false},       // an empty first criterion never occurs
        {"\\N>Garcia", "", false},        // so an empty filter matches nothing
        {"\\N>Garcia", "garcia", false},  // case-sensitive
        {"\\N>Garcia", "!Perez", true},
        {"\\N>Garcia", "Garcia^", false},  // a trailing "^" adds an empty criterion
        {"\\N>Garcia", "Garcia^^x", false},
    };
    for (const FilterCase& c : cases)
        EXPECT_EQ(matchesFilter(c.line, c.filter), c.matches) << c.line << " / " << c.filter;
    EXPECT_FALSE(matchesFilter("x", std::string(80, 'y') + "^!x"));  // cut to 80: "!x" never checked
    // The filter has 83 characters and only its 80 y's remain, which the line contains. Had "!x"
    // been checked, the x at the start of the line would have made this false.
    EXPECT_TRUE(matchesFilter("x" + std::string(80, 'y'), std::string(80, 'y') + "^!x"));
}

class ChartFileTest : public testsupport::HeadlessTest {
protected:
    // The state is shared with the code under test, so each test sets it afresh: a flag left set
    // would make the next append discard the file's contents.
    void SetUp() override {
        HeadlessTest::SetUp();
        chartFileState().startNewFile = false;
        chartFileState().nextLineOffset = 0;
    }
    // Some tests stop before the end of the file and leave it open, so both files are closed here,
    // before the base class finishes.
    void TearDown() override {
        closeChartFile();
        closeRecordFile();
        HeadlessTest::TearDown();
    }
};

// A sex question that must not be asked.
char noQuestion(std::string_view) {
    // ADD_FAILURE records the failure without leaving the function, so a value must still be
    // returned; a blank means no sex.
    ADD_FAILURE() << "asked for the sex";
    return ' ';
}

TEST_F(ChartFileTest, FileExistsIgnoresWildcardsAndDirectories) {
    // Written in lower case and looked up in upper case: names are found regardless of case, as
    // under DOS.
    writeFile("cartas.dat", "x");
    std::filesystem::create_directory(directory_ / "sub.dat");
    EXPECT_TRUE(fileExists("", "CARTAS.DAT"));
    // The pattern would fit the file just written, so false shows that the name is taken literally
    // and not searched for.
    EXPECT_FALSE(fileExists("", "*.DAT"));
    EXPECT_FALSE(fileExists("", "CART?S.DAT"));
    EXPECT_FALSE(fileExists("", "SUB.DAT"));
    EXPECT_FALSE(fileExists("", "OTRO.DAT"));
}

TEST_F(ChartFileTest, AppendCreatesThenAppendsAndTheFlagStartsAnew) {
    // A missing file is no failure: the result holds a value, and that value is false.
    EXPECT_FALSE(openChartFile().value());
    const BirthRecord record = exampleRecord();
    appendChart(record, record, "", noQuestion);
    EXPECT_EQ(readFile("CARTAS.DAT"), exampleLine + "\r\n");
    appendChart(record, record, "dos", noQuestion);
    EXPECT_EQ(readFile("CARTAS.DAT"), exampleLine + "\r\n" + exampleLine + "dos\r\n");
    // The flag works once. The third append replaces both earlier lines and then clears it; if it
    // stayed set, every later append would wipe the one before.
    chartFileState().startNewFile = true;
    appendChart(record, record, "tres", noQuestion);
    EXPECT_EQ(readFile("CARTAS.DAT"), exampleLine + "tres\r\n");
    EXPECT_FALSE(chartFileState().startNewFile);
}

TEST_F(ChartFileTest, ReadsUnderAFilterWithOffsetsThatFollowTheFile) {
    const std::string a = exampleLine + ":P:V: Garcia";
    const std::string b = exampleLine + ":P:H: Garcia";
    const std::string longLine = exampleLine + std::string(300, 'z');
    const std::string c = exampleLine + ":P:V: Perez";
    // An LF-only line end and a line far beyond 255 characters before the last one.
    writeFile("cartas.dat", a + "\r\n" + b + "\n" + longLine + "\r\n" + c + "\r\n");
    settings().chartFileName = "CARTAS.DAT";
    ASSERT_TRUE(openChartFile().value());

    BirthRecord groupA, groupS;
    std::string line, comment;
    std::int32_t offset = 0;
    // An empty filter here takes every line, although matchesFilter matches nothing with one; the
    // two must not be made to agree by passing the empty filter on.
    ASSERT_TRUE(readNextChart(groupA, groupS, "", line, comment, offset));
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(line, a);
    EXPECT_EQ(groupS.sex, 'V');
    ASSERT_TRUE(readNextChart(groupA, groupS, "", line, comment, offset));
    // The offset is that of the line returned, counted in bytes from the start of the file; the 2
    // is the CR LF after the first line.
    EXPECT_EQ(offset, static_cast<std::int32_t>(a.size() + 2));
    EXPECT_EQ(groupS.sex, 'H');
    ASSERT_TRUE(readNextChart(groupA, groupS, "", line, comment, offset));
    // The text returned is cut to 255 characters, but the offset of the next line must count the
    // whole line.
    EXPECT_EQ(line.size(), 255u);
    // The second line ends in LF alone and so adds 1 where the others add 2. An offset that
    // assumed CR LF, or used the cut length, would miss the last chart.
    const auto cOffset = static_cast<std::int32_t>(a.size() + 2 + b.size() + 1 + longLine.size() + 2);
    ASSERT_TRUE(readNextChart(groupA, groupS, "", line, comment, offset));
    EXPECT_EQ(offset, cOffset);
    EXPECT_EQ(line, c);
    // Reaching the end closes the file and sets the offset back to 0, which is why it is opened
    // again before the filtered pass.
    EXPECT_FALSE(readNextChart(groupA, groupS, "", line, comment, offset));
    EXPECT_EQ(chartFileState().nextLineOffset, 0);
    EXPECT_FALSE(chartFileState().file.isOpen());

    ASSERT_TRUE(openChartFile().value());
    ASSERT_TRUE(readNextChart(groupA, groupS, "Garcia^!:H:", line, comment, offset));
    EXPECT_EQ(line, a);
    // Of the remaining lines one has ":H:" and two lack "Garcia", so this call passes over all
    // three and reports the end.
    EXPECT_FALSE(readNextChart(groupA, groupS, "Garcia^!:H:", line, comment, offset));
}

TEST_F(ChartFileTest, ReadingKeepsTheNameOfGroupA) {
    writeFile("CARTAS.DAT", exampleLine + "\r\n");
    ASSERT_TRUE(openChartFile().value());
    BirthRecord groupA, groupS;
    // A name set beforehand shows that reading fills in group A's date, time and coordinates but
    // leaves its name to the caller.
    groupA.name = "entrada";
    std::string line, comment;
    std::int32_t offset = 0;
    ASSERT_TRUE(readNextChart(groupA, groupS, "", line, comment, offset));
    EXPECT_EQ(groupA.name, "entrada");
    expectSameMoment(groupA, exampleRecord());
}

TEST_F(ChartFileTest, WildcardNameIsNoChartFile) {
    writeFile("CARTAS.DAT", exampleLine + "\r\n");
    // A file that fits the pattern exists, and still the answer is the plain false of a missing
    // file, not an error.
    settings().chartFileName = "*.DAT";
    EXPECT_FALSE(openChartFile().value());
}

TEST_F(ChartFileTest, AChartFileThatCannotBeOpenedIsAFailureNamingIt) {
    std::filesystem::create_directory(directory_ / "sub");
    writeFile("sub/CARTAS.DAT", exampleLine + "\r\n");
    std::filesystem::permissions(directory_ / "sub/CARTAS.DAT", std::filesystem::perms::none);
    // Some accounts, such as root, can read a file whatever its permissions. The open would then
    // succeed and there would be no failure to test, so the test is skipped.
    if (std::FILE* probe = std::fopen((directory_ / "sub/CARTAS.DAT").c_str(), "rb")) {
        std::fclose(probe);
        GTEST_SKIP() << "running with the rights to read any file";
    }
    settings().chartDir = "sub\\";
    const auto opened = openChartFile();
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error().code, platform::runtime::accessDenied);
    // The error gives the name in its DOS form, directory setting and file name joined, not the
    // path on the host system.
    EXPECT_EQ(opened.error().fileName, "sub\\CARTAS.DAT");
}

TEST_F(ChartFileTest, PersonWithoutSexIsAskedForIt) {
    BirthRecord record = exampleRecord();
    record.sex = ' ';
    std::string asked;
    // The question is put only when the comment has ":P:" without a sex and the record's sex is
    // blank. It receives the name of the person, and the answer H turns ":P:" into ":P:H:".
    appendChart(record, record, ":P:comentario", [&](std::string_view name) {
        asked = name;
        return 'H';
    });
    EXPECT_EQ(asked, "Estudio Vandora");
    EXPECT_EQ(readFile("CARTAS.DAT"), exampleLine + ":P:H:comentario\r\n");

    // No answer (Esc): the marker stays as it is.
    appendChart(record, record, ":P:otra", [](std::string_view) { return '\x1B'; });
    // The file now holds two lines, so the second is searched for instead of comparing the whole
    // contents.
    EXPECT_NE(readFile("CARTAS.DAT").find(exampleLine + ":P:otra\r\n"), std::string::npos);
}

TEST_F(ChartFileTest, DefaultChartIsMadridAtTheCurrentTime) {
    BirthRecord record;
    // Set before the call to show that defaultChart leaves the sex as it finds it.
    record.sex = 'V';
    defaultChart(record);
    EXPECT_EQ(record.name, "Estudio Vandora");
    EXPECT_EQ(record.place, "Madrid");
    EXPECT_EQ(record.sex, 'V');
    EXPECT_DOUBLE_EQ(record.latitude, 40.4);
    EXPECT_DOUBLE_EQ(record.longitude, -3.7);
    EXPECT_DOUBLE_EQ(record.greenwichDifference, -1.0);
    // The clock is read after the chart was made and only the date is compared, so minutes passing
    // in between do not matter unless the day changes.
    const platform::DateTime now = platform_->now();
    EXPECT_EQ(record.year, now.year);
    EXPECT_EQ(record.month, now.month);
    EXPECT_EQ(record.day, now.day);
}

}  // namespace
}  // namespace chartdata
