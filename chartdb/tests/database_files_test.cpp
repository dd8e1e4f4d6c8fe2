// The files chartdb reads and writes: which format a file is, the PCA entries, loading beyond the
// capacity, and the chart lines a PCA file becomes.
#include "chartdb/database_files.h"
#include "chartdb/save_dialog.h"

#include "chartdb_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <sys/resource.h>

namespace chartdb {
namespace {

using testing::ChartdbTest;
using testing::chartLine;

TEST(DetectFormat, ChartFilesAreTaggedOnTheirFirstTwoLines) {
    struct Case {
        const char* bytes;
        FileFormat format;
    };
    const Case cases[] = {
        {"\\A>1990\\N>a\r\n\\A>1991\\N>b\r\n", FileFormat::chartFile},
        {"\\A>1990\\N>a\r\n", FileFormat::chartFile},      // ends after its first line
        {"\\A>1990\\N>a", FileFormat::chartFile},          // a first line without its end
        {"\\A>1990\\N>a\r\\A>1991\\N>b\r", FileFormat::chartFile},  // CR alone
        {"\\A>1990\\N>a\n\\A>1991\\N>b\n", FileFormat::chartFile},  // LF alone
        {"\\N>Ana\rAna sigue\r", FileFormat::pca},
        {"\\N>Ana\r\nAna sigue\r\n", FileFormat::pca},     // second line not tagged
        {"\\N>Ana\r\n\\x\r\n", FileFormat::pca},           // a backslash is not yet a tag
        {"\x10" "ANA\x03\x04\x13\x19\x0e\x00\x00\x01\x00\x28\x18\x03\x2a\x05", FileFormat::pca},
        {"", FileFormat::pca},
    };
    for (const Case& c : cases) EXPECT_EQ(detectFormat(c.bytes), c.format) << c.bytes;
}

// One PCA entry: the name, then day, month, century, year, hour, minute, second, the time
// difference, latitude and longitude in degrees and minutes, and the sign flags.
std::string pcaEntry(const std::string& name, std::initializer_list<int> fourteen) {
    // The length byte counts the fourteen data bytes as well as the name: "Ana Ruiz" has 8
    // characters, so its entry starts with 22. A name of more than 241 characters would not fit in
    // the byte.
    std::string entry(1, static_cast<char>(name.size() + 14));
    entry += name;
    for (const int byte : fourteen) entry += static_cast<char>(byte);
    return entry;
}

// The two complete entries carry flags 5 and 2, binary 101 and 010, so each of the three signs is
// tested both ways.
TEST(PcaEntries, FieldsSignsAndNames) {
    chartdata::BirthRecord fileDate;
    fileDate.year = 2001;
    const std::string bytes =
        pcaEntry("Ana Ruiz", {3, 4, 19, 25, 14, 30, 15, 1, 0, 40, 24, 3, 42, 5}) +
        pcaEntry("", {31, 12, 20, 0, 0, 0, 0, 0, 30, 33, 52, 151, 13, 2}) +
        pcaEntry("Corta", {1, 1});  // cut short by the end of the file
    const std::vector<LoadedEntry> entries = readPcaEntries(bytes, "VIEJO.PCA", fileDate);
    // The third entry announces 5 + 14 = 19 bytes but only 7 follow, so it is dropped and the two
    // before it stay.
    ASSERT_EQ(entries.size(), 2u);

    const chartdata::BirthRecord& ana = entries[0].entry.record;
    EXPECT_EQ(ana.name, "ANA RUIZ");
    EXPECT_EQ(ana.place, "");
    // The century byte counts hundreds: 19 and 25 give 1925, and in the second entry 20 and 0 give
    // 2000.
    EXPECT_EQ((std::vector<int>{ana.year, ana.month, ana.day, ana.hour, ana.minute, ana.second}),
              (std::vector<int>{1925, 4, 3, 14, 30, 15}));
    // Flags 5: west longitude, north latitude, positive time difference.
    EXPECT_DOUBLE_EQ(ana.longitude, -(3 + 42 / 60.0));
    EXPECT_DOUBLE_EQ(ana.latitude, 40.4);
    EXPECT_DOUBLE_EQ(ana.greenwichDifference, 1);
    EXPECT_EQ(ana.timeError, 0);
    EXPECT_EQ(entries[0].comment, "VIEJO.PCA");
    EXPECT_EQ(entries[0].entry.entryMoment.year, 2001);

    // Length 14: no name. Flags 2: south latitude, east longitude, negative time difference.
    const chartdata::BirthRecord& second = entries[1].entry.record;
    EXPECT_EQ(second.name, "");
    EXPECT_EQ(second.year, 2000);
    EXPECT_DOUBLE_EQ(second.latitude, -(33 + 52 / 60.0));
    EXPECT_DOUBLE_EQ(second.longitude, 151 + 13 / 60.0);
    // The hours are 0 here, so the sign cannot come from them; it has to be applied to the sum, 0
    // + 30/60.
    EXPECT_DOUBLE_EQ(second.greenwichDifference, -0.5);
}

class Loading : public ChartdbTest {};

TEST_F(Loading, EntriesBeyondTheCapacityAreSavedAfterTheRecordsAsTheyWere) {
    // The added comment of 300 characters is longer than the 80 a comment slot holds, so this line
    // comes back unchanged only if its raw text was kept.
    const std::string beyond = chartLine("Cuarta", 1970, 1, 1) + "\\D>" + std::string(300, 'x');
    // The untagged line takes no place in the table and is not saved: with capacity 2, Uno and Dos
    // are loaded, and Tres and the long line are left over.
    Session& session = sessionOf({chartLine("Uno", 1950, 1, 1), "sin etiqueta", chartLine("Dos", 1960, 1, 1),
                                  chartLine("Tres", 1965, 1, 1), beyond},
                                 2);
    EXPECT_EQ(session.table.count(), 2);
    EXPECT_TRUE(session.table.tooMany);
    // Marking a loaded record drops only that one; the lines left over have no mark and are still
    // written after Dos.
    session.table.entry(1).marked = true;
    EXPECT_EQ(savedLines(session.table),
              chartLine("Dos", 1960, 1, 1) + "\r\n" + chartLine("Tres", 1965, 1, 1) + "\r\n" + beyond + "\r\n");
}

// A chart file that came through a system ending its lines with CR alone, or LF alone.
TEST_F(Loading, EveryKindOfLineEndGivesOneRecordPerLine) {
    for (const char* end : {"\r", "\n", "\r\n"}) {
        std::string bytes, saved;
        for (int n = 0; n < 20; ++n) {
            const std::string line = chartLine("Carta " + std::to_string(n), 1950 + n, 1, 1);
            bytes += line + end;
            saved += line + "\r\n";
        }
        Session session(100);
        ASSERT_EQ(detectFormat(bytes), FileFormat::chartFile);
        loadChartFile(session.table, bytes);
        EXPECT_EQ(session.table.count(), 20) << ::testing::PrintToString(end);
        EXPECT_EQ(savedLines(session.table), saved);
    }
}

// Compares two routes from the same bytes: the PCA reader directly, and the table, savedLines and
// the chartdata reader in turn.
TEST_F(Loading, APcaFileConvertsToChartLinesThatReadBackToTheSameRecords) {
    // The dates sit at edges: the last minute of a day for Luis, and 29 February of the leap year
    // 1896 for Eva.
    const std::string bytes = pcaEntry("Luis", {9, 11, 19, 89, 23, 59, 0, 2, 0, 41, 23, 2, 10, 4}) +
                              pcaEntry("Eva", {29, 2, 18, 96, 6, 5, 0, 0, 0, 37, 23, 5, 58, 1});
    chartdata::BirthRecord fileDate;
    fileDate.year = 1995, fileDate.month = 6, fileDate.day = 7, fileDate.hour = 8, fileDate.minute = 9;
    Session session(10);
    loadPcaFile(session.table, bytes, "OLD.PCA", fileDate);
    // openChartFile is given no name, so the lines have to be in the file it looks for.
    writeFile("CARTAS.DAT", savedLines(session.table));

    const std::vector<LoadedEntry> expected = readPcaEntries(bytes, "OLD.PCA", fileDate);
    ASSERT_TRUE(chartdata::openChartFile());
    chartdata::BirthRecord groupA, groupS;
    std::string line, comment;
    std::int32_t offset = 0;
    for (const LoadedEntry& e : expected) {
        ASSERT_TRUE(chartdata::readNextChart(groupA, groupS, "", line, comment, offset));
        const chartdata::BirthRecord& r = e.entry.record;
        EXPECT_EQ(groupS.name, r.name);
        EXPECT_EQ((std::vector<int>{groupS.year, groupS.month, groupS.day, groupS.hour, groupS.minute}),
                  (std::vector<int>{r.year, r.month, r.day, r.hour, r.minute}));
        // The tolerance allows for coordinates rounded to two decimals: 41 degrees 23 minutes is
        // 41.3833, and 41.38 is off by only 0.0033.
        EXPECT_NEAR(groupS.latitude, r.latitude, 0.005);
        EXPECT_NEAR(groupS.longitude, r.longitude, 0.005);
        EXPECT_NEAR(groupS.greenwichDifference, r.greenwichDifference, 0.005);
        // Group A is the entry date, which for a PCA file is the file's own date and so the same
        // for both entries.
        EXPECT_EQ((std::vector<int>{groupA.year, groupA.month, groupA.day, groupA.hour, groupA.minute}),
                  (std::vector<int>{1995, 6, 7, 8, 9}));
        EXPECT_EQ(comment, "OLD.PCA");
    }
    // A third read has to fail, which shows that the conversion wrote no line beyond the two
    // entries.
    EXPECT_FALSE(chartdata::readNextChart(groupA, groupS, "", line, comment, offset));
}

TEST_F(Loading, CommentsOfTwentySixCharactersKeepTheirTextBehindABlank) {
    Session session(3);
    Entry entry;
    session.table.append(entry, std::string(26, 'c'));
    session.table.append(entry, std::string(90, 'd'));
    // A comment of exactly 26 characters gains one blank and reads back as 27.
    EXPECT_EQ(session.table.comment(1), std::string(26, 'c') + " ");
    // The 90 characters are cut to the 80 of a slot instead of running into the next record.
    EXPECT_EQ(session.table.comment(2), std::string(80, 'd'));
    // Slots have a fixed size whatever the text length, which is what lets record n be found at n
    // - 1; two records make 162 bytes.
    EXPECT_EQ(readFile("zilch.men").size(), 2 * 81u);
}

// The scratch file stops growing in the middle of a session (a full disk, here a limit on the
// size of files): every comment, those written before and those after, is still there, and the
// editor says so once.
TEST_F(Loading, AScratchFileThatStopsGrowingKeepsEveryComment) {
    play("{Enter}");
    const auto keepsEveryComment = [this] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{3 * CommentFile::slotBytes, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        Session session(10);
        for (int n = 1; n <= 6; ++n) session.table.append(Entry{}, "nota " + std::to_string(n));
        session.table.setComment(2, "cambiada");
        bool kept = session.table.comment(2) == "cambiada" && session.table.comment(6) == "nota 6";
        for (const int n : {1, 3, 4, 5}) kept = kept && session.table.comment(n) == "nota " + std::to_string(n);
        return kept && screenRow(25).find("siguen en memoria") != std::string::npos;
    };
    EXPECT_EXIT(std::exit(keepsEveryComment() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

TEST_F(Loading, ReplacingAFileLeavesNoTemporaryBehind) {
    writeFile("OUT.DAT", "viejo");
    // The name in small letters has to reach the existing OUT.DAT, not create a second file beside
    // it.
    ASSERT_TRUE(replaceFile("out.dat", "nuevo"));
    EXPECT_EQ(readFile("OUT.DAT"), "nuevo");
    // The directory does not exist, so the call must report a failure through its result.
    EXPECT_FALSE(replaceFile("no\\existe\\out.dat", "x"));
    int files = 0;
    for ([[maybe_unused]] const auto& f : std::filesystem::directory_iterator(directory_)) ++files;
    // One file left covers both calls: neither the successful nor the failed one may leave
    // anything extra behind.
    EXPECT_EQ(files, 1);
}

}  // namespace
}  // namespace chartdb
