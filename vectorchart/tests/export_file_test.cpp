// The export's reader against its writer: what is written reads back, and a damaged file is
// refused with the line that is wrong.
#include "vectorchart/export_file.h"

#include "chartdata/orb_table.h"
#include "vectorchart/chart_picture.h"
#include "vectorchart/svg_canvas.h"
#include "vectorchart/wheel_page.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>

namespace vectorchart {
namespace {

// A birth south of the equator and west of Greenwich, at 23:30 with a difference of one hour.
ChartExport southernBirth() {
    ChartExport c;
    c.year = 1975, c.month = 11, c.day = 4;
    // Local 23:30 plus the one hour of difference is 24.5, kept beyond 24 while the day stays the
    // 4th, so the reader must accept hours past midnight.
    c.universalHours = 24.5, c.greenwichDifference = 1;
    c.name = "Prueba Sur. (con punto)";
    c.place = "Santiago";
    c.latitude = -33.45, c.longitude = -70.667;
    c.houseSystem = "KOCH";
    // Longitudes run from 0.25 in steps of 22.5 to 337.75, within the circle and exact at two
    // decimals. From k = 11 on the speed is motionlessMark and the latitudes are 0; below that
    // each third point is retrograde.
    for (int k = 0; k < exportPointCount; ++k) {
        const auto b = std::size_t(k);
        c.longitudeOf[b] = 22.5 * k + 0.25;
        c.speed[b] = k >= 11 ? motionlessMark : (k % 3 == 0 ? -0.5 : 1.25);
        c.latitudeOf[b] = k >= 11 ? 0 : -1.5 + 0.25 * k;
        c.latitudeSpeed[b] = k >= 11 ? 0 : 0.05;
        c.mundanePosition[b] = 1 + k * 0.75;
    }
    for (int house = 1; house <= 12; ++house) c.cusp[std::size_t(house)] = 30.0 * house - 20;
    return c;
}

std::vector<std::string> linesOf(const ChartExport& c) {
    const ExportLines lines = exportFileLines(c);
    return {lines.begin(), lines.end()};
}

TEST(ExportFile, WhatIsWrittenReadsBack) {
    const ChartExport written = southernBirth();
    const std::vector<std::string> lines = linesOf(written);
    EXPECT_EQ(lines[0], "197511 4 24.500  1.000  Prueba Sur. (con punto)");
    EXPECT_EQ(lines[1], "  -33.450  -70.667   Santiago");
    // Field 11 of nine characters each is the first motionless point; speeds are written times 60,
    // so 21660.00 stands for 361.
    EXPECT_EQ(lines[5].substr(9 * 11, 9), " 21660.00");

    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    const ExportReading reading = parseExportText(text);
    // The message after << is built only when the check fails, so std::get on the fault does not
    // throw for a good reading.
    ASSERT_TRUE(std::holds_alternative<ChartExport>(reading)) << std::get<ExportFault>(reading).reason;
    const ChartExport& read = std::get<ChartExport>(reading);
    EXPECT_EQ(read.year, 1975);
    EXPECT_EQ(read.month, 11);
    EXPECT_EQ(read.day, 4);
    EXPECT_DOUBLE_EQ(read.universalHours, 24.5);
    EXPECT_EQ(read.name, written.name);
    EXPECT_EQ(read.place, written.place);
    EXPECT_DOUBLE_EQ(read.latitude, -33.45);
    EXPECT_DOUBLE_EQ(read.longitude, -70.667);
    EXPECT_EQ(read.houseSystem, "KOCH");
    for (std::size_t b = 0; b < exportPointCount; ++b) {
        EXPECT_NEAR(read.longitudeOf[b], written.longitudeOf[b], 0.005);
        // Two decimals leave half a hundredth of rounding; as speeds are written in sixtieths,
        // that error shrinks by 60 on reading.
        EXPECT_NEAR(read.speed[b], written.speed[b], 0.005 / 60);
        EXPECT_NEAR(read.latitudeOf[b], written.latitudeOf[b], 0.005);
        EXPECT_NEAR(read.mundanePosition[b], written.mundanePosition[b], 0.005);
    }
    for (std::size_t house = 1; house <= 12; ++house) EXPECT_NEAR(read.cusp[house], written.cusp[house], 0.005);
}

// A longitude rounded up to 360.00 on writing is 0 when read; a year that widens its field and
// numbers that fill their nine characters still read.
TEST(ExportFile, WidenedFieldsAndTheFullCircle) {
    ChartExport c = southernBirth();
    c.year = -12345;
    c.longitudeOf[3] = 359.999;
    c.speed[2] = -166.5;  // -9990.00 fills its field
    const ExportReading reading = parseExport(linesOf(c));
    ASSERT_TRUE(std::holds_alternative<ChartExport>(reading)) << std::get<ExportFault>(reading).reason;
    EXPECT_EQ(std::get<ChartExport>(reading).year, -12345);
    EXPECT_EQ(std::get<ChartExport>(reading).longitudeOf[3], 0);
    EXPECT_DOUBLE_EQ(std::get<ChartExport>(reading).speed[2], -166.5);
}

// The extra points of a chart follow on an eleventh line, five numbers each; a chart without
// them has ten lines.
TEST(ExportFile, TheExtraPointsHaveAnEleventhLine) {
    ChartExport written = southernBirth();
    EXPECT_EQ(linesOf(written).size(), 10u);
    written.extras = {{0, 123.25, 0.11, -4.5, 3.5}, {5, 359.999, -0.25, 7.25, 12.75}};
    const std::vector<std::string> lines = linesOf(written);
    ASSERT_EQ(lines.size(), 11u);
    // The third number is the speed times 60: 0.11 gives 6.60 and -0.25 gives -15.00. Each point
    // fills 5 x 9 = 45 characters, with no separator between the two.
    EXPECT_EQ(lines[10], "        0   123.25     6.60    -4.50     3.50"
                         "        5   360.00   -15.00     7.25    12.75");
    const ExportReading reading = parseExport(lines);
    ASSERT_TRUE(std::holds_alternative<ChartExport>(reading)) << std::get<ExportFault>(reading).reason;
    const std::vector<ExportedExtra>& read = std::get<ChartExport>(reading).extras;
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0], (ExportedExtra{0, 123.25, 0.11, -4.5, 3.5}));
    EXPECT_EQ(read[1].point, 5);
    EXPECT_EQ(read[1].longitude, 0);
    EXPECT_DOUBLE_EQ(read[1].speed, -0.25);

    struct Case {
        const char* what;
        std::string line;
    };
    // Each line stands in for the eleventh alone. The swapped one is cut at character 45, where
    // the first point ends, so both points are valid by themselves and only their order, 5 before
    // 0, is wrong.
    for (const Case& c : {Case{"four numbers", "        0   123.25     6.60    -4.50"},
                          Case{"a point number beyond Vesta", "        6    12.00     1.00     0.00     1.00"},
                          Case{"a point number with decimals", "      1.5    12.00     1.00     0.00     1.00"},
                          Case{"points out of order", lines[10].substr(45) + lines[10].substr(0, 45)},
                          Case{"a latitude beyond the pole", "        1    12.00     1.00    95.00     1.00"},
                          Case{"a word", "        1    12.00     abc.     0.00     1.00"}}) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> damaged = lines;
        damaged[10] = c.line;
        const ExportReading refused = parseExport(damaged);
        ASSERT_TRUE(std::holds_alternative<ExportFault>(refused));
        EXPECT_EQ(std::get<ExportFault>(refused).line, 11);
    }
}

// A sidereal chart's zodiac follows the house system on line 4 and reads back; the picture names
// it. A line 4 with anything else after the system is refused there.
TEST(ExportFile, TheZodiacOfASiderealChartFollowsTheHouseSystem) {
    // Byte F8 is the degree sign in code page 437; it closes a zodiac given as a number of degrees
    // with four decimals.
    for (const std::string zodiac : {"Sideral Lahiri", "Sideral Fagan-Bradley", "Sideral 23.8500\xF8"}) {
        SCOPED_TRACE(zodiac);
        ChartExport written = southernBirth();
        written.zodiac = zodiac;
        const std::vector<std::string> lines = linesOf(written);
        EXPECT_EQ(lines[3], "KOCH " + zodiac);
        const ExportReading reading = parseExport(lines);
        ASSERT_TRUE(std::holds_alternative<ChartExport>(reading)) << std::get<ExportFault>(reading).reason;
        EXPECT_EQ(std::get<ChartExport>(reading).houseSystem, "KOCH");
        EXPECT_EQ(std::get<ChartExport>(reading).zodiac, zodiac);
        EXPECT_NE(pictureOf(std::get<ChartExport>(reading), chartdata::OrbTable{}).houses.find("Zodiaco: Sideral"),
                  std::string::npos);
    }
    // A chart without a zodiac writes the bare system name with no trailing blank, since "KOCH "
    // is refused just below.
    EXPECT_TRUE(std::get<ChartExport>(parseExport(linesOf(southernBirth()))).zodiac.empty());
    // The system name is valid in all six, so the refusal comes from what follows it: nothing
    // after the blank, a word or number that is not accepted, or a second blank.
    for (const char* line : {"KOCH ", "KOCH Tropical", "KOCH Sideral Raman2", "KOCH Sideral 99.0000\xF8",
                             "KOCH Sideral 23.5", "KOCH  Sideral Lahiri"}) {
        SCOPED_TRACE(line);
        std::vector<std::string> lines = linesOf(southernBirth());
        lines[3] = line;
        const ExportReading reading = parseExport(lines);
        ASSERT_TRUE(std::holds_alternative<ExportFault>(reading));
        EXPECT_EQ(std::get<ExportFault>(reading).line, 4);
    }
}

TEST(ExportFile, DamagedFilesAreRefusedAtTheirLine) {
    using Lines = std::vector<std::string>;
    // damage edits a good set of lines in place; line is the number the fault must carry, counted
    // from 1, or 0 when the count of lines itself is wrong.
    struct Case {
        const char* what;
        std::function<void(Lines&)> damage;
        int line;
    };
    const Case cases[] = {
        {"another name, same check value", [](Lines& l) { l[0].back() = 'x'; }, 3},
        {"another place", [](Lines& l) { l[1] += " "; }, 3},
        {"check value not a number", [](Lines& l) { l[2] = "12ab"; }, 3},
        {"a line missing", [](Lines& l) { l.pop_back(); }, 0},
        {"an empty file", [](Lines& l) { l.clear(); }, 0},
        {"a line too many", [](Lines& l) { l.push_back(""); }, 0},
        {"date cut off", [](Lines& l) { l[0] = " 1.5"; }, 1},
        {"month 13", [](Lines& l) { l[0].replace(4, 2, "13"); }, 1},
        {"name not after two blanks", [](Lines& l) { l[0].replace(l[0].find("  Prueba"), 2, "x "); }, 1},
        {"latitude beyond the pole", [](Lines& l) { l[1].replace(0, 9, "  -93.450"); }, 2},
        {"unknown house system", [](Lines& l) { l[3] = "EQUAL"; }, 4},
        {"house system in small letters", [](Lines& l) { l[3] = "koch"; }, 4},
        {"a longitude no number", [](Lines& l) { l[4].replace(9, 9, "   abc.de"); }, 5},
        {"a longitude not finite", [](Lines& l) { l[4].replace(9, 9, "      nan"); }, 5},
        {"a longitude beyond the circle", [](Lines& l) { l[4].replace(9, 9, "   400.00"); }, 5},
        {"fifteen speeds", [](Lines& l) { l[5].resize(9 * 15); }, 6},
        {"seventeen latitudes", [](Lines& l) { l[6] += "     1.00"; }, 7},
        {"eleven cusps", [](Lines& l) { l[8].resize(9 * 11); }, 9},
        {"a mundane position cut", [](Lines& l) { l[9].resize(9 * 16 - 4); }, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lines lines = linesOf(southernBirth());
        c.damage(lines);
        const ExportReading reading = parseExport(lines);
        ASSERT_TRUE(std::holds_alternative<ExportFault>(reading));
        EXPECT_EQ(std::get<ExportFault>(reading).line, c.line) << std::get<ExportFault>(reading).reason;
    }
}

TEST(ExportFile, WhatIsNoTextAtAllIsRefusedWhole) {
    std::string text;
    for (const std::string& line : linesOf(southernBirth())) text += line + "\n";
    for (const std::string& content : {std::string(maxExportBytes + 1, ' '), text.substr(0, 20) + '\0' + text.substr(20),
                                       std::string(200, '\n')}) {
        const ExportReading reading = parseExportText(content);
        ASSERT_TRUE(std::holds_alternative<ExportFault>(reading));
        EXPECT_EQ(std::get<ExportFault>(reading).line, 0);
    }
}

// Damage of every kind at random places: a file is refused or read with every value in its range,
// and what is read draws.
TEST(ExportFile, RandomDamageIsRefusedOrReadsWithinRange) {
    std::string good;
    for (const std::string& line : linesOf(southernBirth())) good += line + "\r\n";
    // A fixed seed and plain remainders of mt19937, whose sequence the standard lays down, repeat
    // the same damage in each run.
    std::mt19937 random(20270102);
    // Besides digits and signs, the noise can form exponents, nan and inf, break lines, and bring
    // in bytes above 7F.
    const std::string noise = "0123456789.-+ eE\r\nnaif\x80\xff";
    int read = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = good;
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int k = 0; k < changes; ++k) {
            const std::size_t at = random() % text.size();
            const char c = noise[random() % noise.size()];
            switch (random() % 3) {
            case 0: text[at] = c; break;
            case 1: text.insert(at, 1, c); break;
            default: text.erase(at, 1 + random() % 20); break;
            }
            // An empty text would make random() % text.size() a division by zero in the next
            // change.
            if (text.empty()) text = " ";
        }
        const ExportReading reading = parseExportText(text);
        const ChartExport* c = std::get_if<ChartExport>(&reading);
        if (!c) continue;
        ++read;
        for (std::size_t b = 0; b < exportPointCount; ++b) {
            // The upper end is open: a written 360.00 has to come back as 0.
            ASSERT_TRUE(c->longitudeOf[b] >= 0 && c->longitudeOf[b] < 360) << text;
            ASSERT_TRUE(std::fabs(c->latitudeOf[b]) <= 90) << text;
            ASSERT_TRUE(std::isfinite(c->speed[b]) && std::isfinite(c->mundanePosition[b])) << text;
        }
        SvgCanvas canvas(a4Page.width, a4Page.height);
        drawChartPage(canvas, pictureOf(*c, chartdata::defaultOrbTable()), paperColours({}, {}), a4Page);
    }
    // Damage to the fields' blanks or to the digits of the positions still reads.
    EXPECT_GT(read, 0);
}

}  // namespace
}  // namespace vectorchart
