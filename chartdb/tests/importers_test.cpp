// The two importers: the words of a line, the records they give, the trace of the lines that
// fail, and the table they replace.
#include "chartdb/importers.h"

#include "chartdb_fixture.h"

#include <gtest/gtest.h>

namespace chartdb {
namespace {

using testing::ChartdbTest;
using testing::chartLine;
using testing::cp;

// Blanks, hyphens, commas and full stops separate words, and a run of them separates once, as in
// "P. 3". A bracket is a word by itself, and a word is cut after 16 characters. A separator at the
// very end leaves an empty last word.
TEST(ImportWords, SeparatorsBracketsAndAnEmptyLastWord) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"Dupont Jean 3 4 1925 14 h", {"Dupont", "Jean", "3", "4", "1925", "14", "h"}},
        {"Le Roy-Martin,P. 3", {"Le", "Roy", "Martin", "P", "3"}},
        {"A (B) c.", {"A", "(", "B", ")", "c", ""}},
        {"a  b", {"a", "b"}},
        {"Abcdefghijklmnopqrst x", {"Abcdefghijklmnop", "x"}},
    };
    for (const Case& c : cases) EXPECT_EQ(importWords(c.line), c.words) << c.line;
}

class Importers : public ChartdbTest {
protected:
    // No line imported below has the year 1990, so finding it in a record proves that the entry
    // moment came from this date.
    chartdata::BirthRecord fileDate_ = [] {
        chartdata::BirthRecord d;
        d.year = 1990, d.month = 5, d.day = 6, d.hour = 7, d.minute = 8;
        return d;
    }();
};

TEST_F(Importers, TextLinesBecomeRecordsOrTraceLines) {
    const std::string text =
        "\\Paris\r\n"
        "  Dupont Jean 3 4 1925 14 h  \r\n"
        "Dupont 5 4 1925 14 h\r\n"                // the day word is looked for from the third on
        "Martin Paul Louis 12 11 1899 0 h\r\n"
        "\\Lyon\r\n"
        "Durand Eve 3 4 1925 14 H\r\n"            // "H" is not "h"
        "Petit Ana i5 4 1925 14 h\r\n"            // "i" and a digit: the day word, which fails
        "Grand Luc 3 4 1700 14 h\r\n"             // the year out of range
        "Roux Leo 0003 4 1925 14 h\r\n"            // the date text does not read
        "   \r\n";
    const Imported imported = importTextLines(text, textImportFile, fileDate_);
    // Of the seven lines that are neither headings nor blank, only Dupont Jean and Martin Paul
    // Louis are read; the other five go to the trace.
    ASSERT_EQ(imported.entries.size(), 2u);
    const chartdata::BirthRecord& jean = imported.entries[0].entry.record;
    // The name is made of the words before the day, two here and three for Martin Paul Louis
    // below.
    EXPECT_EQ(jean.name, "Dupont Jean");
    EXPECT_EQ((std::vector<int>{jean.year, jean.month, jean.day, jean.hour, jean.minute}),
              (std::vector<int>{1925, 4, 3, 14, 0}));
    // The heading \Paris does not become the place of the record; it turns up only in the trace.
    EXPECT_EQ(jean.place, "");
    EXPECT_DOUBLE_EQ(jean.latitude, 48.516667);
    EXPECT_DOUBLE_EQ(jean.longitude, 2.333333);
    EXPECT_DOUBLE_EQ(jean.timeError, 0.25);
    EXPECT_EQ(imported.entries[0].comment, cp(":P:N:médico francés"));
    EXPECT_EQ(imported.entries[0].entry.entryMoment.year, 1990);
    EXPECT_EQ(imported.entries[1].entry.record.name, "Martin Paul Louis");

    // Trace lines keep the order of the file and end with the heading in force: \Paris for the
    // first failure, \Lyon for the other four. The blank line leaves no trace.
    EXPECT_EQ(imported.trace,
              "\\t7\\orr\\txt\\ Dupont 5 4 1925 14 h \\Paris\r\n"
              "\\t7\\orr\\txt\\ Durand Eve 3 4 1925 14 H \\Lyon\r\n"
              "\\t7\\orr\\txt\\ Petit Ana i5 4 1925 14 h \\Lyon\r\n"
              "\\t7\\orr\\txt\\ Grand Luc 3 4 1700 14 h \\Lyon\r\n"
              "\\t7\\orr\\txt\\ Roux Leo 0003 4 1925 14 h \\Lyon\r\n");
}

TEST_F(Importers, EightsAtTheCheckedPlacesAreShownAsAssumedZeros) {
    const Imported imported = importTextLines("A8B8 Cd8E8F 3 4 1925 14 h\r\n", textImportFile, fileDate_);
    ASSERT_EQ(imported.entries.size(), 1u);
    // The name is stored with its eights as they were typed.
    EXPECT_EQ(imported.entries[0].entry.record.name, "A8B8 Cd8E8F");
}

TEST_F(Importers, NumberedLines) {
    const Imported imported = importNumberedLines("9230115\r\n\r\n  \r\n851231 x\r\nzz\r\n", fileDate_);
    // The empty line and the one of blanks give no record and use up no number, so the three
    // others become #000 to #002.
    ASSERT_EQ(imported.entries.size(), 3u);
    const chartdata::BirthRecord& first = imported.entries[0].entry.record;
    EXPECT_EQ(first.name, "MEDICO#000");
    EXPECT_EQ(first.place, "()");
    // The first three digits count from the year 1000: 923 gives 1923, and 851 in the second
    // record gives 1851. Month 01 and day 15 follow. The line holds no time, so noon is stored,
    // with a time error of 12.
    EXPECT_EQ((std::vector<int>{first.year, first.month, first.day, first.hour, first.minute}),
              (std::vector<int>{1923, 1, 15, 12, 0}));
    EXPECT_DOUBLE_EQ(first.latitude, 40.4);
    EXPECT_DOUBLE_EQ(first.longitude, -3.7);
    EXPECT_DOUBLE_EQ(first.timeError, 12);
    EXPECT_EQ(imported.entries[0].comment, cp(":P:N:español"));
    EXPECT_EQ(imported.entries[1].entry.record.name, "MEDICO#001");
    EXPECT_EQ(imported.entries[1].entry.record.year, 1851);
    // A date that does not read is stored all the same.
    EXPECT_EQ(imported.entries[2].entry.record.name, "MEDICO#002");
    // The year stays 0, yet the record is kept and takes the next number.
    EXPECT_EQ(imported.entries[2].entry.record.year, 0);
}

TEST_F(Importers, AnImportReplacesTheTable) {
    struct Case {
        const char* file;
        const char* content;
        int capacity;
        int count;
        bool tooMany;
    };
    // Three lines against a capacity of 2 set tooMany. The unreadable line of the last row lowers
    // the count but is no excess, so the flag stays false there.
    const Case cases[] = {
        {numberedImportFile, "", 5, 0, false},                            // an empty file: an empty list
        {numberedImportFile, "9230115\r\n9240115\r\n9250115\r\n", 2, 2, true},
        {textImportFile, "Dupont Jean 3 4 1925 14 h\r\nx\r\n", 5, 1, false},
    };
    for (const Case& c : cases) {
        // The table starts with two records and position 2, so records or a position left from
        // before the import would show in the checks.
        Session& session = sessionOf({chartLine("Ana", 1950, 1, 1), chartLine("Eva", 1960, 1, 1)}, c.capacity);
        session.position = {2, 1};
        // The import names are DOS paths from the root. Leaving out the first backslash makes them
        // relative; the file is then moved through tmp into real directories, with the other
        // backslashes turned into slashes.
        writeFile(std::string(c.file + 1), c.content);
        std::filesystem::rename(directory_ / (c.file + 1), directory_ / "tmp");
        std::string host = c.file + 1;
        for (char& ch : host) if (ch == '\\') ch = '/';
        std::filesystem::create_directories((directory_ / host).parent_path());
        std::filesystem::rename(directory_ / "tmp", directory_ / host);
        // The key is queued before the import starts, since the import waits for it while it runs.
        play("{Enter}");
        // This compares pointers, not text, which works because the rows above hold the same
        // constant.
        if (c.file == textImportFile) textImport(session);
        else numberedImport(session);
        EXPECT_EQ(session.table.count(), c.count) << c.content;
        EXPECT_EQ(session.table.tooMany, c.tooMany) << c.content;
        // An empty table puts s at 0, any other at 1; top is 1 in both cases.
        EXPECT_EQ(session.position, (ListPosition{std::min(1, c.count), 1}));
        // The display index has to be rebuilt along with the records, or displayed would name
        // records that are gone.
        EXPECT_EQ(session.table.index().size(), static_cast<std::size_t>(c.count));
    }
    // The trace comes from the last row. No heading precedes its x, so the line ends in a bare
    // backslash.
    EXPECT_EQ(readFile("traza.med"), "\\t7\\orr\\txt\\ x \\\r\n");
}

TEST_F(Importers, AMissingFileIsSaidAndTheTableStays) {
    Session& session = sessionOf({chartLine("Ana", 1950, 1, 1)});
    // The snapshot must come before Enter, which dismisses the message.
    play("{snap said}{Enter}");
    numberedImport(session);
    EXPECT_NE(readFile("said.txt").find("No se puede leer el fichero \\t7\\t50\\medicos.dat"), std::string::npos);
    // The file has to be read before the table is emptied: a failed import leaves the record and
    // its comment in place.
    EXPECT_EQ(session.table.count(), 1);
    EXPECT_EQ(session.table.entry(1).record.name, "Ana");
    EXPECT_EQ(session.table.comment(1), "");
}

}  // namespace
}  // namespace chartdb
