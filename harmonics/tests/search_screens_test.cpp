/*
 * Checks the search screens in two ways: the text and position functions by direct calls, the
 * browser by playing keys into a headless screen and reading back its rows, attributes and files.
 * In the played tests the keys are given first and harmonicGroupingSearch is called after, so each
 * string must hold all the answers up to the last Esc. The dial figure is judged by single pixels
 * on a disc drawn over a filled screen.
 */
#include "harmonics/search_screens.h"

#include "astro/time.h"
#include "chartdata/settings.h"
#include "harmonics/dial_screen.h"
#include "harmonics/zi_file.h"
#include "testsupport/headless_fixture.h"

#include "graphics/graphics_layer.h"
#include "graphics/tests/graphics_fixture.h"
#include "platform/graph.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace harmonics {
namespace {

namespace key = platform::key;

TEST(SearchLine, BarOfHalfIsTwentyCharacters) {
    const SearchStep step{0, {0.5, 15, 0.25}};
    const std::string line = searchLine(step);
    EXPECT_EQ(line,
              dateText(0) + astro::zodiacalText(15) + "  0.25  0.50 " + std::string(20, '\xB1'));
    // With value 1 the bar is 40 long. It starts at the same column as in the first line, 20
    // characters before that line's end, as the fields in front keep their widths.
    EXPECT_EQ(searchLine({0, {1, 0, 1}}).substr(line.size() - 20), std::string(40, '\xB1'));
}

TEST(Browser, TitleAndFirstHarmonicFollowTheModeLetter) {
    EXPECT_EQ(browserTitle('M', 12), " Agudeza 12 multiplicativa, en tiempo universal (TU)");
    EXPECT_EQ(browserTitle('H', 6),
              platform::cp437(" Agrupaciones en el armónico 6, en tiempo universal (TU)"));
    EXPECT_EQ(initialDisplayHarmonic('A', 12), 12);
    EXPECT_EQ(initialDisplayHarmonic('H', 12), 1);
    EXPECT_EQ(initialDisplayHarmonic('M', 12), 1);
}

TEST(Browser, NavigationKeepsSelectionAndTopInRange) {
    struct Case {
        BrowserPosition from;
        int scanCode, count;
        BrowserPosition to;
    };
    // Each case gives s and top before, the key, the count, and s and top after. End in 50 records
    // shows how top follows: s goes to 50 and top rises from 1 to 31, as 31 + 19 = 50.
    const Case cases[] = {
        {{45, 30}, key::pageDown, 50, {50, 50}},  // last page
        {{5, 1}, key::pageUp, 50, {1, 1}},        // first page
        {{12, 3}, key::pageDown, 100, {32, 23}},
        {{30, 11}, key::pageUp, 100, {10, 1}},
        {{1, 1}, key::end, 50, {50, 31}},
        {{50, 31}, key::home, 50, {1, 1}},
        {{20, 1}, key::down, 50, {21, 2}},
        {{1, 1}, key::up, 50, {1, 1}},
        {{1, 1}, key::pageDown, 0, {1, 1}},  // an empty table
    };
    for (const Case& c : cases) {
        BrowserPosition position = c.from;
        moveSelection(position, c.scanCode, c.count);
        EXPECT_EQ(position.s, c.to.s) << c.from.s << " " << c.scanCode;
        EXPECT_EQ(position.top, c.to.top) << c.from.s << " " << c.scanCode;
    }
}

TEST(HarmonicLineStyle, AnglesFoldToTheirAspectLine) {
    std::array<std::uint8_t, 12> colours{};
    // Colours 20 to 31 tell which place of the array was taken: 25 for an angle of 30 means
    // colours[5]. The 7 handed over separately comes back for 100, an angle with no aspect line
    // here.
    for (int i = 0; i < 12; ++i) colours[i] = static_cast<std::uint8_t>(20 + i);
    struct Case {
        double angle;
        int style, colour;
    };
    // 330 must fold to 360 - 330 = 30, and 257.14 to 102.86, which is twice 51.43, so each pair
    // shares its line.
    const Case cases[] = {
        {30, platform::linestyle::solid, 25},    {330, platform::linestyle::solid, 25},
        {51.43, platform::linestyle::dotted, 20}, {257.14, platform::linestyle::dotted, 20},
        {90, platform::linestyle::dashed, 27},   {180, platform::linestyle::dashed, 26},
        {150, platform::linestyle::dotted, 30},  {100, platform::linestyle::solid, 7},
    };
    for (const Case& c : cases) {
        const HarmonicLine line = harmonicLineStyle(c.angle, colours, 7);
        EXPECT_EQ(line.style, c.style) << c.angle;
        EXPECT_EQ(line.colour, c.colour) << c.angle;
    }
}

class DialFigureTest : public graphics::testing::GraphicsTest {};

TEST_F(DialFigureTest, SquareOfTwoMembersOnAFilledDisc) {
    start(platform::Adapter::vga, 4);
    platform::Graph& graph = host->graph();
    graph.setFillStyle(platform::fillstyle::solid, 9);
    // The whole screen gets colour 9 first, so that paper found near the centre must come from the
    // disc.
    graph.bar(0, 0, 639, 479);
    chart::PointTable longitude{};
    longitude[chart::sun] = 10;
    longitude[chart::mercury] = 100;
    // The Ascendant shares the Sun's longitude, which puts the Sun exactly left of the centre, 75
    // pixels out at x = 320 - 75 = 245.
    longitude[chart::ascendant] = 10;
    std::array<std::uint8_t, 12> colours{};
    colours[7] = 12;  // square
    DialFigure figure;
    figure.centreX = 320;
    figure.centreY = 240;
    drawDialFigure(figure, longitude, "eh", "Eab", colours);
    const int paper = graphics::layer().slots.paper;
    EXPECT_EQ(pixel(320 + 40, 240 - 40), paper) << "inside the disc";
    EXPECT_EQ(pixel(320 + 82, 240), 9) << "outside the disc";
    // The Sun at the Ascendant lies left of the centre, Mercury a quarter turn on, below it.
    EXPECT_EQ(pixel(245, 240), 12);
    EXPECT_EQ(pixel(320, 315), 12);
    int dashed = 0;
    // Walks the 76 points of the diagonal from the Sun to Mercury. A solid line would light about
    // all of them and a missing one hardly any, so a count between 20 and 70 speaks for dashes.
    for (int t = 0; t <= 75; ++t) dashed += pixel(245 + t, 240 + t) == 12;
    EXPECT_GT(dashed, 20);
    EXPECT_LT(dashed, 70);
    // The line style is solid again: a line drawn next is whole.
    graph.setColor(14);
    graph.line(0, 470, 99, 470);
    int whole = 0;
    for (int x = 0; x < 100; ++x) whole += pixel(x, 470) == 14;
    EXPECT_EQ(whole, 100);
}

class BrowserTest : public testsupport::HeadlessTest {};

TEST_F(BrowserTest, LoadedFileShowsItsTitleRecordsAndKeepsTheSettings) {
    ResultTable table;
    // The weaker record goes in first, so the order seen later must come from the sort and not
    // from the file.
    table.store({astro::dayNumber(1950, 3, 1, 10, 30, 0), 0.25f, 45});
    table.store({astro::dayNumber(1960, 7, 9, 4, 5, 0), 0.75f, 300});
    ASSERT_TRUE(saveTable("G1950M12.ZIM", table));
    chartdata::settings().heliocentric = true;
    // Use a file, take the one the picker offers, move to the second record, leave.
    play("u{Enter}{Down}{Esc}");
    chartdata::BirthRecord birth;
    chart::ChartRecord chart;
    harmonicGroupingSearch({birth, chart, {}, true, [] {}, [] {}, [] {}});
    EXPECT_EQ(screenRow(1).substr(0, 27), " Agudeza 12 multiplicativa,");
    EXPECT_EQ(screenRow(1).substr(69), "  2/2");
    // Sorted by value on opening.
    EXPECT_EQ(screenRow(4), "  4:05  9- 7-1960   0.7500  0 Acu  0.0");
    EXPECT_EQ(screenRow(5).substr(0, 26), " 10:30  1- 3-1950   0.2500");
    EXPECT_EQ(attributeAt(1, 5), attributeAt(1, 1)) << "the selected row in inverse video";
    EXPECT_NE(attributeAt(1, 4), attributeAt(1, 1));
    EXPECT_TRUE(chartdata::settings().heliocentric);
}

struct VectorSettings {
    std::string harmonics;
    int style;
    bool on;
    bool operator==(const VectorSettings&) const = default;
    // Lets a failed comparison print the three values in readable form.
    friend std::ostream& operator<<(std::ostream& out, const VectorSettings& v) {
        return out << '"' << v.harmonics << "\" style " << v.style << (v.on ? " on" : " off");
    }
};

VectorSettings vectorSettings() {
    const chartdata::Settings& s = chartdata::settings();
    return {s.vectorHarmonics, s.vectorStyle, s.harmonicVectors};
}

// A file of mode "M" shows its charts with the joined vectors of harmonics 1 to 6; the vectors
// chosen before come back when the browser is left, whatever the mode.
TEST_F(BrowserTest, ChartViewOfAMultiplicativeFileShowsSixHarmonicVectorsUntilTheBrowserIsLeft) {
    // Each field differs from what mode M sets, so a setting not changed or not put back shows up
    // in the comparison.
    const VectorSettings before{"13", 5, false};
    const struct {
        const char* file;
        VectorSettings inView;
    } cases[] = {
        {"G1950M12.ZIM", {"123456", 2, true}},
        {"G1950H12.ZIM", before},
        {"G1950A12.ZIM", before},
    };
    for (const auto& c : cases) {
        ResultTable table;
        table.store({astro::dayNumber(1950, 3, 1, 10, 30, 0), 0.25f, 45});
        ASSERT_TRUE(saveTable(c.file, table));
        chartdata::Settings& s = chartdata::settings();
        std::tie(s.vectorHarmonics, s.vectorStyle, s.harmonicVectors) =
            std::tuple(before.harmonics, before.style, before.on);
        s.heliocentric = true;
        // Into the chart view, a print there, back to the browser and out.
        play("u{Enter}{Enter}P{Esc}{Esc}");
        platform_->graph().setAdapter(platform::Adapter::vga);
        graphics::initGraphics("", 4);
        std::vector<VectorSettings> printed;
        // Starts as true so that the check below passes only if the print callback ran in the
        // chart view and found the setting off.
        bool heliocentricInView = true;
        chartdata::BirthRecord birth;
        chart::ChartRecord chart;
        const auto print = [&] {
            printed.push_back(vectorSettings());
            heliocentricInView = s.heliocentric;
        };
        const SearchSession session{birth, chart, graphics::DrawingStyle{}, true,
                                    graphics::enterText, graphics::enterGraphics, print};
        harmonicGroupingSearch(session);
        ASSERT_EQ(printed.size(), 1u) << c.file;
        EXPECT_EQ(printed[0], c.inView) << c.file;
        EXPECT_FALSE(heliocentricInView) << c.file;
        EXPECT_EQ(vectorSettings(), before) << c.file;
        EXPECT_TRUE(s.heliocentric) << c.file;
        // Removed so that the Enter of the next case cannot pick this file again.
        std::filesystem::remove(directory_ / c.file);
    }
}

TEST_F(BrowserTest, FileThatCannotBeCreatedIsSaidAndTheTableStays) {
    ResultTable table;
    table.store({astro::dayNumber(1950, 3, 1, 10, 30, 0), 0.25f, 45});
    ASSERT_TRUE(saveTable("G1950H06.ZIM", table));
    const std::string saved = readFile("G1950H06.ZIM");
    // The proposed name with "\X" typed after it: a folder that is a file.
    play("u{Enter}{F1}\\X{Enter}{Esc}");
    chartdata::BirthRecord birth;
    chart::ChartRecord chart;
    harmonicGroupingSearch({birth, chart, {}, true, [] {}, [] {}, [] {}});
    // Row 3 holds the failure because the browser is drawn once more after the save and before the
    // Esc is read.
    EXPECT_EQ(screenRow(3), "No se pudo grabar el archivo G1950H06.ZIM\\X");
    EXPECT_EQ(screenRow(4).substr(0, 26), " 10:30  1- 3-1950   0.2500");
    EXPECT_EQ(readFile("G1950H06.ZIM"), saved);
}

// The start year stays within the years the date choosers offer, however far the chooser is
// moved past either end; the search then runs from there.
TEST_F(BrowserTest, TheStartYearStaysWithinTheYearsOfTheDateChoosers) {
    struct Case {
        int thousands;  // added to the proposed start year, 1900
        int startYear;
    };
    // 36 thousand down from 1900 is -34100 and 31 thousand up is 32900, both beyond a 16-bit year
    // as well as past the chooser's ends.
    for (const Case& c : {Case{-36, astro::earliestYear}, Case{31, astro::latestYear}}) {
        std::string steps;
        for (int k = 0; k < std::abs(c.thousands); ++k) steps += c.thousands < 0 ? "{PgUp}" : "{PgDn}";
        // Steps of 100 years, ten at a time; a search of one year, the other values as proposed.
        play("c{Left}{Left}" + steps + "{Enter}1{Enter}{Enter}{Enter}s{wait}{Esc}");
        chartdata::BirthRecord birth;
        chart::ChartRecord chart;
        // The year starts at index 13, after seven characters of time and six of day and month.
        // Looking for it from position 0 tests the beginning alone, and the blank after the year
        // keeps a longer number from matching.
        harmonicGroupingSearch({birth, chart, {}, true, [] {}, [] {}, [] {}});
        // The first peak found, "  0:00 22-11--4000   0.2328 ...", in the start year.
        EXPECT_EQ(screenRow(4).substr(13).rfind(std::to_string(c.startYear) + " ", 0), 0u) << screenRow(4);
    }
}

TEST_F(BrowserTest, UnreadableFileIsSaidAndLeavingThePickerEndsTheSearch) {
    writeFile("BAD.ZI", "");
    std::filesystem::permissions(directory_ / "BAD.ZI", std::filesystem::perms::none);
    // The unreadable file still opens the browser, hence the Esc after the pick.
    play("u{Enter}{Esc}");
    chartdata::BirthRecord birth;
    chart::ChartRecord chart;
    harmonicGroupingSearch({birth, chart, {}, true, [] {}, [] {}, [] {}});
    if (::geteuid() != 0) {  // root reads the file all the same
        EXPECT_EQ(screenRow(3).substr(0, 26), "No se pudo leer el archivo");
    }
    play("u{Esc}");
    harmonicGroupingSearch({birth, chart, {}, true, [] {}, [] {}, [] {}});
    // Opening a chart would write a name into the birth record; the empty one shows that neither
    // run got that far.
    EXPECT_EQ(birth.name, "");
}

}  // namespace
}  // namespace harmonics
