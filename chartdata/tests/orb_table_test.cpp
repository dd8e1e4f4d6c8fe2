/*
 * Checks the text form of an orb table: twelve aspect factors, sixteen point orbs, a line of
 * letters for the aspecting points, then optional lines for the drawn points and the extra orbs.
 * The parsing tests hand lines straight to parseOrbLines and compare the table, or what
 * orbFileLines makes of it, with the expected one. The tests on OrbFileTest go through real files
 * in the fixture's directory, covering the shipped file, a missing one, a written one and those
 * that must fail.
 */
#include "chartdata/orb_table.h"

#include "platform/platform.h"
#include "testsupport/headless_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace chartdata {
namespace {

namespace fs = std::filesystem;

// A fresh working directory with a headless platform installed, for the file tests.
using OrbFileTest = testsupport::HeadlessTest;

// Each factor equals its own index, so a value stored one place off shows up at once; aspectFactor
// is checked from 1 to 12, not from 0.
const std::string factorLine = "1 2 3 4 5 6 7 8 9 10 11 12";
// Sixteen orbs for pointOrb[0] to pointOrb[15]. The fractions at both ends, 0.5 and 15.25, are
// exact in binary and fit in three decimals, so they compare equal even after being written and
// read back.
const std::string orbLine = "0.5 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15.25";

TEST(OrbTable, LettersAndSets) {
    EXPECT_EQ(setOfLetters("Nelhvmjsunp"), defaultAspectingSet);
    EXPECT_EQ(setOfLetters("Nelhvmjsunpfix"), defaultDrawingSet);
    // A letter's place in the body order is its bit: e is bit 1 and x is bit 15, giving 32768 + 2
    // = 32770.
    EXPECT_EQ(setOfLetters("x-e?E"), (1u << 15) | (1u << 1));  // unknown letters are ignored
    EXPECT_EQ(lettersOfSet(setOfLetters("xeN")), "Nex");      // written in body order
}

TEST(OrbTable, ReadsTheFourLines) {
    OrbTable table = parseOrbLines({factorLine, orbLine, "elc", "Nfx"}, "ORR.ORB").value();
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(table.aspectFactor[k], k);
    EXPECT_EQ(table.pointOrb[0], 0.5);
    EXPECT_EQ(table.pointOrb[15], 15.25);
    EXPECT_EQ(table.aspectingSet, setOfLetters("elc"));
    // No line of the file holds the partner set; parsing fills it from the aspecting letters.
    EXPECT_EQ(table.partnerSet, table.aspectingSet);
    EXPECT_EQ(table.drawingSet, setOfLetters("Nfx"));
}

TEST(OrbTable, WithoutTheFourthLineDrawsTheAspectingPoints) {
    OrbTable table = parseOrbLines({factorLine, orbLine, "Nelh"}, "ORR.ORB").value();
    EXPECT_EQ(table.drawingSet, setOfLetters("Nelh"));
    // An empty fourth line is a line: it draws nothing.
    EXPECT_EQ(parseOrbLines({factorLine, orbLine, "Nelh", ""}, "ORR.ORB").value().drawingSet, 0);
}

TEST(OrbTable, NumbersRunAcrossLinesAndTheRestOfTheLastOneIsSkipped) {
    // The factors spread over two lines, junk after the twelfth and after the sixteenth.
    OrbTable table = parseOrbLines(
        {"1 2 3 4 5", "\t6 7 8 9 10 11", "12 junk 99", "", orbLine + " more text", "e", "l"},
        "ORR.ORB").value();
    // Five, six and one numbers make up the twelve factors, and "junk 99" is dropped with the rest
    // of that line. The orbs then start on a fresh line, past the blank one, and the letter lines
    // follow the line that held the sixteenth orb.
    EXPECT_EQ(table.aspectFactor[12], 12);
    EXPECT_EQ(table.pointOrb[15], 15.25);
    EXPECT_EQ(table.aspectingSet, setOfLetters("e"));
    EXPECT_EQ(table.drawingSet, setOfLetters("l"));
}

TEST(OrbTable, LetterLinesAreCutAtEightyCharacters) {
    // The e is the 81st character, so the cut leaves eighty blanks, which name no point.
    std::string letters = std::string(80, ' ') + "e";
    OrbTable table = parseOrbLines({factorLine, orbLine, letters, letters}, "ORR.ORB").value();
    EXPECT_EQ(table.aspectingSet, 0);
    EXPECT_EQ(table.drawingSet, 0);
}

TEST(OrbTable, WrittenFormHasThreeDecimalsAndABlankAfterEachNumber) {
    OrbTable table = parseOrbLines({factorLine, orbLine, "xNe", "a"}, "ORR.ORB").value();
    std::vector<std::string> lines = orbFileLines(table);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(lines[0].starts_with("1.000 2.000 3.000 "));
    EXPECT_TRUE(lines[0].ends_with("11.000 12.000 "));
    EXPECT_TRUE(lines[1].starts_with("0.500 1.000 "));
    EXPECT_TRUE(lines[1].ends_with("15.250 "));
    EXPECT_EQ(lines[2], "Nex");
    EXPECT_EQ(lines[3], "a");
    // The round trip gives an equal table although "xNe" came back as "Nex": the set keeps no
    // order.
    EXPECT_EQ(parseOrbLines(lines, "ORR.ORB").value(), table);
}

// The extra points' orbs follow on a fifth line, which a file of the sixteen points lacks: such a
// file gives their defaults and is written back as it was; a blank fifth line is no line of orbs.
TEST(OrbTable, TheExtraPointsOrbsHaveALineOfTheirOwnOnlyWhenTheyAreNotTheDefaults) {
    const std::vector<std::string> old = {factorLine, orbLine, "Nelh", "Nfx"};
    OrbTable table = parseOrbLines(old, "ORR.ORB").value();
    EXPECT_EQ(table.extraOrb, defaultExtraOrbs());
    EXPECT_EQ(orbFileLines(table).size(), 4u);
    std::vector<std::string> withBlank = old;
    withBlank.push_back("  ");
    EXPECT_EQ(parseOrbLines(withBlank, "ORR.ORB").value(), table);

    std::vector<std::string> withOrbs = old;
    withOrbs.push_back("1 2 3 4 5 6.5");
    table = parseOrbLines(withOrbs, "ORR.ORB").value();
    EXPECT_EQ(table.extraOrb, (std::array<double, extraPointCount>{1, 2, 3, 4, 5, 6.5}));
    const std::vector<std::string> lines = orbFileLines(table);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[4], "1.000 2.000 3.000 4.000 5.000 6.500 ");
    EXPECT_EQ(parseOrbLines(lines, "ORR.ORB").value(), table);

    // Once the fifth line has something on it, it must give all six numbers; five, or a word among
    // them, fails instead of falling back to the defaults.
    for (const char* bad : {"1 2 3 4 5", "1 2 x 4 5 6"}) {
        SCOPED_TRACE(bad);
        withOrbs.back() = bad;
        const auto malformed = parseOrbLines(withOrbs, "ORR.ORB");
        ASSERT_FALSE(malformed.ok());
        EXPECT_EQ(malformed.error().code, platform::runtime::invalidNumeric);
    }
}

TEST_F(OrbFileTest, ShippedFileIsTheDefaultTableInItsWrittenForm) {
    std::string bytes = readFile(ORRERY_SOURCE_DIR "/data/files/orr.orb");
    std::vector<std::string> shipped;
    // Cuts the file at each CR LF, stepping over both bytes. Text after the last CR LF is not
    // collected, so a shipped file whose final line lacked its ending would fail the comparison.
    for (std::size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos;
         start = end + 2)
        shipped.push_back(bytes.substr(start, end - start));
    EXPECT_EQ(shipped, orbFileLines(defaultOrbTable()));
    EXPECT_EQ(parseOrbLines(shipped, "orr.orb").value(), defaultOrbTable());
    EXPECT_EQ(defaultOrbTable().aspectingSet, defaultAspectingSet);
    EXPECT_EQ(defaultOrbTable().drawingSet, defaultDrawingSet);
}

// Only absence gives the defaults; an empty file or one that may not be opened is an error, as the
// tests below show.
TEST_F(OrbFileTest, MissingFileGivesTheDefaults) {
    EXPECT_EQ(readOrbFile("orr.orb").value(), defaultOrbTable());
}

TEST_F(OrbFileTest, WrittenFileReadsBackWithCrLfEnds) {
    OrbTable table = parseOrbLines({factorLine, orbLine, "Nelhvmjsunpac", "ex"}, "ORR.ORB").value();
    writeOrbFile("ORR.ORB", table);
    std::string bytes = readFile("ORR.ORB");
    // The extra orbs are still the defaults here, so no fifth line is written and the drawing
    // letters end the file.
    EXPECT_TRUE(bytes.ends_with("Nelhvmjsunpac\r\nex\r\n"));
    EXPECT_EQ(readOrbFile("orr.orb").value(), table);  // found whatever the case
    EXPECT_EQ(fs::directory_iterator(directory_)->path().filename(), "ORR.ORB");  // no temporary left
}

TEST_F(OrbFileTest, MalformedFilesAreTheRunTimeError) {
    struct Case {
        const char* what;
        std::string text;
    };
    // Unlike junk after the twelfth factor or sixteenth orb, these faults come before the count is
    // complete, so they cannot be skipped. 1e999 is beyond the largest double, about 1.8e308.
    const Case cases[] = {
        {"a word among the factors", "1 2 3 x 5 6 7 8 9 10 11 12\r\n" + orbLine + "\r\nNe\r\n"},
        {"a decimal comma", "1 2 3 4,5 6 7 8 9 10 11 12\r\n" + orbLine + "\r\nNe\r\n"},
        {"two points", factorLine + "\r\n1.5.2 " + orbLine + "\r\nNe\r\n"},
        {"too few orbs at the end", factorLine + "\r\n1 2 3\r\n"},
        {"an empty file", ""},
        {"a number too large", factorLine + "\r\n1e999 " + orbLine + "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("orr.orb", c.text);
        const auto table = readOrbFile("orr.orb");
        ASSERT_FALSE(table.ok());
        EXPECT_EQ(table.error().code, platform::runtime::invalidNumeric);
        EXPECT_EQ(table.error().fileName, "orr.orb");
    }
}

TEST_F(OrbFileTest, AnUnreadableFileIsTheRunTimeErrorOfOpeningIt) {
    writeFile("orr.orb", factorLine + "\r\n" + orbLine + "\r\nNe\r\n");
    fs::permissions(directory_ / "orr.orb", fs::perms::none);
    // Removing the permissions does not stop a privileged user such as root, for whom the file
    // would still read well; the probe finds that out and skips the test.
    if (std::FILE* probe = std::fopen((directory_ / "orr.orb").c_str(), "rb")) {
        std::fclose(probe);
        GTEST_SKIP() << "running with the rights to read any file";
    }
    const auto table = readOrbFile("orr.orb");
    ASSERT_FALSE(table.ok());
    EXPECT_EQ(table.error().code, platform::runtime::accessDenied);
}

}  // namespace
}  // namespace chartdata
