/*
 * Checks how an orb file becomes a table and how a table becomes a file again. The text holds
 * twelve factors, sixteen orbs, a line of letters for the aspecting bodies and one for the drawn
 * bodies; in memory each line of letters is a set with one bit per body. Reading gives either a
 * table or an error with a code and a file name, so the tests check ok() before they use either.
 */
#include "orrcfg/orb_file.h"

#include "screen_fixture.h"

#include <gtest/gtest.h>

namespace orrcfg {
namespace {

using chartdata::OrbTable;

class OrrcfgOrbFile : public testing::ScreenTest {};

const std::string factors = "1 1.25 2 4 4 5 1 1.25 4 4 4 0.5\r\n";
const std::string orbs = "3 10 10 7 7 7 6 6 5 5 5 8 8 3 3 3\r\n";

TEST_F(OrrcfgOrbFile, FileEndingAfterTheAspectingLettersDrawsTheSameBodiesAndGainsAFourthLine) {
    writeFile("orr.orb", factors + orbs + "Nelc\r\n");
    const platform::FileResult<OrbTable> read = openOrbFile("ORR.orb");
    ASSERT_TRUE(read.ok());
    // The letters N, e and l are bits 0 to 2 and c is bit 12.
    EXPECT_EQ(read.value().aspectingSet, 0b1'0000'0000'0111);
    EXPECT_EQ(read.value().drawingSet, read.value().aspectingSet);
    EXPECT_EQ(read.value().partnerSet, read.value().aspectingSet);

    chartdata::writeOrbFile("ORR.orb", read.value());
    EXPECT_EQ(readFile("orr.orb"),
              "1.000 1.250 2.000 4.000 4.000 5.000 1.000 1.250 4.000 4.000 4.000 0.500 \r\n"
              "3.000 10.000 10.000 7.000 7.000 7.000 6.000 6.000 5.000 5.000 5.000 8.000 8.000 "
              "3.000 3.000 3.000 \r\nNelc\r\nNelc\r\n");
    // The file keeps its name, and nothing is left beside it.
    EXPECT_EQ(filesHere(), std::vector<std::string>{"orr.orb"});
}

TEST_F(OrrcfgOrbFile, NumbersRunAcrossLinesAndTheRestOfTheLastNumbersLineIsSkipped) {
    // Line feeds alone, a tab and a break within the factors are all accepted between numbers. The
    // words after the twelfth factor must be dropped, or they would be read as the first orb and
    // fail.
    writeFile("a.orb",
              "1 1.25 2 4 4 5\n 1 1.25 4 4 4 2.5 notes after the factors\n"
              "3 10 10 7 7 7 6 6\t5 5 5 8 8 3 3 3 x\n"
              "eN?lE\nnN\n");
    const platform::FileResult<OrbTable> read = openOrbFile("A.ORB");
    ASSERT_TRUE(read.ok());
    const OrbTable& table = read.value();
    // Factors are indexed from 1 and orbs from 0, so these are the last factor and, below, the
    // last orb.
    EXPECT_EQ(table.aspectFactor[12], 2.5);
    EXPECT_EQ(table.pointOrb[15], 3.0);
    EXPECT_EQ(table.pointOrb[8], 5.0);
    // Letters are matched case-sensitively: "N" is the node, "n" Neptune, "E" nothing.
    EXPECT_EQ(table.aspectingSet, 0b111);
    EXPECT_EQ(table.drawingSet, (1 << 0) | (1 << 9));
}

TEST_F(OrrcfgOrbFile, AnEmptyFourthLineDrawsNothing) {
    writeFile("orr.orb", factors + orbs + "Nelc\r\n\r\n");
    const platform::FileResult<OrbTable> read = openOrbFile("orr.orb");
    ASSERT_TRUE(read.ok());
    // A fourth line that is present but empty means no bodies, whereas a missing one takes over
    // the aspecting letters.
    EXPECT_EQ(read.value().drawingSet, 0);
}

TEST_F(OrrcfgOrbFile, FailuresNameTheirKindAndTheFile) {
    struct Case {
        const char* content;  // null: no file
        int code;
    };
    const Case cases[] = {
        {nullptr, platform::runtime::fileNotFound},
        {"1 1.25 2 4 4 5 1 1.25 4 4 4\n", platform::runtime::invalidNumeric},  // a factor short
        {"1 1.25 2 4 4 5 1 1.25 4 4 4 1\n3 10 10 7 7 7 6 6 5 5 5 8 8 3 3 tres\nN\n",
         platform::runtime::invalidNumeric},
        {"1 1,25 2 4 4 5 1 1.25 4 4 4 1\n", platform::runtime::invalidNumeric},
        {"", platform::runtime::invalidNumeric},
    };
    for (const Case& c : cases) {
        // Removes what the case before wrote; removing a file that does not exist is no error.
        std::filesystem::remove(directory_ / "x.orb");
        if (c.content) writeFile("x.orb", c.content);
        const platform::FileResult<OrbTable> read = openOrbFile("X.ORB");
        ASSERT_FALSE(read.ok()) << (c.content ? c.content : "no file");
        EXPECT_EQ(read.error().code, c.code) << (c.content ? c.content : "no file");
        // The error carries the name as it was asked for, not the lower-case name on disk.
        EXPECT_EQ(read.error().fileName, "X.ORB");
    }
}

TEST_F(OrrcfgOrbFile, WrittenNumbersAreRoundedToThreeDecimals) {
    OrbTable table = chartdata::defaultOrbTable();
    table.aspectFactor[1] = 1.23456;
    table.aspectFactor[12] = 3;
    table.pointOrb[0] = 2.0006;
    table.aspectingSet = 0;
    table.drawingSet = 0b1000'0000'0000'0001;
    const std::vector<std::string> lines = chartdata::orbFileLines(table);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(lines[0].starts_with("1.235 1.250 ")) << lines[0];
    EXPECT_TRUE(lines[0].ends_with(" 3.000 ")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("2.001 10.000 ")) << lines[1];
    // The empty set still takes up its line, so the drawn letters remain the fourth.
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "Nx");
}

}  // namespace
}  // namespace orrcfg
