// The chart export: its file names, the ten lines of a chart with the completed points, and the
// reader that recognises the files this program writes.
#include "shell/chart_export.h"

#include "astro/angles.h"
#include "chart/chart_computation.h"
#include "chart/house_systems.h"
#include "testsupport/headless_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace shell {
namespace {

// Checks the export from its smallest part to the whole: the file name, then the ten lines built
// in memory, then files written to disk and read back. The number in a name is padded with zeros
// to four digits, so 137 gives f0137.cht.
TEST(ChartExport, FileNamesCountFromZero) {
    EXPECT_EQ(exportFileName(0), "f0000.cht");
    EXPECT_EQ(exportFileName(2), "f0002.cht");
    EXPECT_EQ(exportFileName(137), "f0137.cht");
}

// Gives each test a freshly computed chart; birth and record are members, so a test may alter them
// without affecting another.
class ChartExportFile : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        // The base set-up has to be called by hand, since this override replaces it.
        HeadlessTest::SetUp();
        // Santiago de Chile: south and west, so both coordinates carry their signs.
        birth.name = "Prueba Sur";
        birth.place = "Santiago";
        birth.year = 1975, birth.month = 11, birth.day = 4, birth.hour = 23, birth.minute = 30;
        birth.greenwichDifference = 1.0;
        birth.latitude = -33.45;
        birth.longitude = -70.667;
        chart::computeChart(birth, {}, record);
    }
    chartdata::BirthRecord birth;
    chart::ChartRecord record;
};

// The nine-character fields of a point line.
std::vector<std::string> fieldsOf(const std::string& line) {
    // Fields have no separator, only a fixed width, so the line is cut every nine characters: 144
    // characters give 16 fields. A remainder would become a shorter last field, and an empty line
    // gives none.
    std::vector<std::string> fields;
    for (std::size_t at = 0; at < line.size(); at += 9) fields.push_back(line.substr(at, 9));
    return fields;
}

TEST_F(ChartExportFile, LinesOfTheChart) {
    const chart::ChartRecord before = record;
    const ExportLines lines = exportLines(birth, record);
    EXPECT_EQ(record, before);  // the export works on copies
    // Year, month and day stand side by side, the day padded with a blank: 1975, 11 and " 4".
    EXPECT_EQ(lines[0], "197511 4 24.500  1.000  Prueba Sur");  // 23:30 + 1.0, not brought into 0..24
    EXPECT_EQ(lines[1], "  -33.450  -70.667   Santiago");
    EXPECT_EQ(lines[2], std::to_string(exportCheckValue("Prueba Sur", "Santiago")));
    EXPECT_EQ(lines[3], "PLACIDUS");

    const auto longitudes = fieldsOf(lines[4]);
    const auto speeds = fieldsOf(lines[5]), latitudes = fieldsOf(lines[6]),
               latitudeSpeeds = fieldsOf(lines[7]), mundane = fieldsOf(lines[9]);
    for (const auto* line : {&longitudes, &speeds, &latitudes, &latitudeSpeeds, &mundane})
        EXPECT_EQ(line->size(), 16u);
    // This line holds twelve fields, where the other number lines hold sixteen.
    EXPECT_EQ(fieldsOf(lines[8]).size(), 12u);
    char expected[16];
    // The record's speed is multiplied by 60 before it is written, so the expected text is built
    // the same way, nine wide with two decimals.
    std::snprintf(expected, sizeof expected, "%9.2f", record.speed[chart::moon] * 60);
    EXPECT_EQ(speeds[chart::moon], expected);
    // The loop relies on the enumerators from ascendant to antivertexPoint being consecutive; all
    // of them get the same fixed texts, whatever the chart.
    for (int body = chart::ascendant; body <= chart::antivertexPoint; ++body) {
        SCOPED_TRACE(body);
        EXPECT_EQ(speeds[body], " 21660.00");
        EXPECT_EQ(latitudes[body], "     0.00");
        EXPECT_EQ(latitudeSpeeds[body], "     0.00");
    }
    // Ascendant plus Moon minus Sun, brought back into the circle: 350 + 40 - 10 = 380 becomes 20.
    // Cusps are indexed by house number, so cusp[1] is the Ascendant and cusp[10] the Midheaven.
    const double fortune = astro::normalize360(record.cusp[1] + record.longitude[chart::moon] -
                                               record.longitude[chart::sun]);
    std::snprintf(expected, sizeof expected, "%9.2f", fortune);
    EXPECT_EQ(longitudes[chart::fortune], expected);
    std::snprintf(expected, sizeof expected, "%9.2f", record.cusp[10]);
    EXPECT_EQ(longitudes[chart::midheaven], expected);
    EXPECT_EQ(mundane[chart::ascendant], "     1.00");
    EXPECT_EQ(mundane[chart::midheaven], "    10.00");
    // Fortune lies above the horizon or below it as its distance from the Ascendant says.
    const double position = std::stod(mundane[chart::fortune]);
    // Mundane positions count houses from 1, so the twelfth house ends just below 13.
    EXPECT_GE(position, 1);
    EXPECT_LT(position, 13);

    // The chart is not computed again: only the year and the house system change, which shows that
    // the first line follows birth and the fourth follows record. The five characters of -1234
    // push everything after them one place to the right.
    birth.year = -1234;
    record.houseSystem = astro::HouseSystem::koch;
    const ExportLines far = exportLines(birth, record);
    EXPECT_EQ(far[0].substr(0, 9), "-123411 4");  // the year widens its field
    EXPECT_EQ(far[3], "KOCH");
}

// The extra points the chart shows go on the eleventh line, with their positions and motions.
TEST_F(ChartExportFile, TheExtraPointsShownGoOnAnEleventhLine) {
    chart::ChartOptions options;
    options.extraPoints = 1 << chart::lilith | 1 << chart::vesta;
    chart::computeChart(birth, options, record);
    const ExportLines lines = exportLines(birth, record);
    ASSERT_EQ(lines.size(), 11u);
    const std::vector<std::string> fields = fieldsOf(lines[10]);
    ASSERT_EQ(fields.size(), 10u);
    EXPECT_EQ(fields[0], "        0");
    EXPECT_EQ(fields[5], "        5");
    char expected[16];
    std::snprintf(expected, sizeof expected, "%9.2f", record.extra[chart::vesta].longitude);
    EXPECT_EQ(fields[6], expected);
    std::snprintf(expected, sizeof expected, "%9.2f", record.extra[chart::lilith].speed * 60);
    EXPECT_EQ(fields[2], expected);
    exportChart(birth, record, 3);
    const auto check = verifyExportFile(exportFileName(3));
    ASSERT_TRUE(check.ok());
    EXPECT_TRUE(check.value().valid);
}

// At the pole Placidus and Koch have no cusps: the export carries Porphyry's, named so, each
// house after the one before.
TEST_F(ChartExportFile, WhereTheSystemHasNoCuspsPorphyrysAreExported) {
    for (const double latitude : {90.0, -89.5, 75.0}) {
        SCOPED_TRACE(latitude);
        birth.latitude = latitude;
        chart::computeChart(birth, {}, record);
        ASSERT_TRUE(record.cuspsUndefined);
        const vectorchart::ChartExport e = exportedChart(birth, record);
        EXPECT_EQ(e.houseSystem, chart::houseSystemExportName(astro::HouseSystem::porphyry));
        double turned = 0;
        for (int house = 1; house <= 12; ++house)
            turned += astro::normalize360(e.cusp[house % 12 + 1] - e.cusp[house]);
        EXPECT_NEAR(turned, 360, 1e-6) << "the cusps go once round the circle, in order";
    }
}

TEST_F(ChartExportFile, TheReaderKnowsTheFilesWritten) {
    // The same chart goes out under two numbers, so the comparison below proves that the number
    // affects the file name and not the content.
    exportChart(birth, record, 0);
    exportChart(birth, record, 2);
    const std::string written = readFile("f0002.cht");
    EXPECT_EQ(written, readFile("f0000.cht"));
    // The first line has 34 characters; with carriage return and line feed that makes 36.
    EXPECT_EQ(written.substr(0, 36), "197511 4 24.500  1.000  Prueba Sur\r\n");

    auto check = verifyExportFile("f0002.cht");
    ASSERT_TRUE(check.ok());
    EXPECT_TRUE(check.value().valid);
    EXPECT_EQ(check.value().name, "Prueba Sur");
    EXPECT_EQ(check.value().place, "Santiago");

    // Another name, a file cut short, a line of numbers spoiled: not this program's file.
    struct Case {
        const char* what;
        std::string content;
    };
    std::string renamed = written;
    // The replacement has the same length, so the layout stays intact and only the stored check
    // value no longer fits the name.
    renamed.replace(renamed.find("Prueba"), 6, "Prueva");
    std::string spoiled = written;
    // The last line holds the Ascendant's 1.00, so the last match lies in that line; "x.00" keeps
    // the width but is no number.
    spoiled.replace(spoiled.rfind("1.00"), 4, "x.00");
    const Case cases[] = {{"renamed", renamed},
                          {"cut", written.substr(0, written.rfind("\r\n", written.size() - 3) + 2)},
                          {"spoiled", spoiled},
                          {"empty", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("otro.cht", c.content);
        check = verifyExportFile("otro.cht");
        // Unsuitable content is not an error: the read succeeds, even for an empty file, and only
        // valid turns false.
        ASSERT_TRUE(check.ok());
        EXPECT_FALSE(check.value().valid);
    }
    const auto missing = verifyExportFile("f0009.cht");
    ASSERT_FALSE(missing.ok());
    // A file that does not exist is reported as an error instead, with code 2, file not found.
    EXPECT_EQ(missing.error().code, 2);
}

}  // namespace
}  // namespace shell
