// The points of the display options ("o") of a running orrery: the true node, which the
// listing's node moves to, and the extra points, which the listing adds after the derived points
// (on a page of their own when the screen is full); choosing again brings the old listing back.
#include "astro/time.h"
#include "chart/chart_computation.h"
#include "testsupport/program_run.h"
#include "testsupport/recorded_picture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

std::string rowOf(const std::string& listing, std::string_view label) {
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);)
        if (line.find(label) != std::string::npos) return line;
    return {};
}

std::string nodeRow(const std::string& listing) { return rowOf(listing, "Nodo Norte"); }

TEST(TrueNodeOption, TheListingsNodeFollowsTheChoice) {
    const testsupport::WorkingDirectory directory("true_node");
    const testsupport::ProgramRun run = directory.run(
        testsupport::orreryProgram,
        "{PgDn}d{snap mean}or{Esc}d{snap true}or{Esc}d{snap mean_again}fS");
    ASSERT_TRUE(run.finished);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string mean = nodeRow(directory.text("mean.txt"));
    const std::string trueNode = nodeRow(directory.text("true.txt"));
    ASSERT_FALSE(mean.empty());
    ASSERT_FALSE(trueNode.empty());
    EXPECT_NE(trueNode, mean);
    EXPECT_EQ(nodeRow(directory.text("mean_again.txt")), mean);
}

// The birth the form offers on the fixed clock of the runs: Madrid, at the clock's time.
chartdata::BirthRecord offeredBirth() {
    chartdata::BirthRecord birth;
    birth.year = 1990, birth.month = 1, birth.day = 5, birth.hour = 12, birth.minute = 30;
    birth.greenwichDifference = -1;
    return birth;
}

TEST(ExtraPointsOption, TheListingAddsTheChosenPointsWithTheEnginesPositions) {
    const testsupport::WorkingDirectory directory("extra_points");
    const testsupport::ProgramRun run = directory.run(
        testsupport::orreryProgram,
        "{PgDn}d{snap before}oiqcpjs{Esc}d{snap first}{Space}{snap second}"
        "oiqcpjs{Esc}d{snap after}fS");
    ASSERT_TRUE(testsupport::endedCleanly(run));
    const std::string before = directory.text("before.txt");
    EXPECT_EQ(directory.text("after.txt"), before);
    EXPECT_EQ(rowOf(before, "Lilith"), "");
    // Six rows more than the screen holds: the first page ends with the bodies and asks for a
    // key, the second has the heading, the derived points and the chosen points.
    const std::string first = directory.text("first.txt");
    EXPECT_EQ(rowOf(first, "Pluton"), rowOf(before, "Pluton"));
    EXPECT_NE(rowOf(first, "Pulse una tecla"), "");
    EXPECT_EQ(rowOf(first, "Fortuna"), "");
    const std::string second = directory.text("second.txt");
    EXPECT_EQ(rowOf(second, "Fortuna"), rowOf(before, "Fortuna"));
    EXPECT_NE(rowOf(second, "Planetas"), "");
    const double D = chart::universalDayNumber(offeredBirth());
    struct Case {
        int point;
        std::string_view label;
    };
    for (const Case& c : {Case{chart::lilith, "Lilith"}, Case{chart::chiron, "Quirón"},
                          Case{chart::ceres, "Ceres"},
                          Case{chart::pallas, "Palas"}, Case{chart::juno, "Juno"},
                          Case{chart::vesta, "Vesta"}}) {
        SCOPED_TRACE(c.label);
        const auto place = chart::extraPointPlace(c.point, D, false, false);
        ASSERT_TRUE(place.has_value());
        const std::string row = rowOf(second, c.label);
        EXPECT_NE(row.find(astro::zodiacalText(place->longitude)), std::string::npos) << row;
    }
}

// The wheel draws the chosen points with their glyphs, clear of the planets' glyphs, and their
// aspect lines; without them it is the wheel it was.
TEST(ExtraPointsOption, TheWheelDrawsTheChosenPointsGlyphsAndAspects) {
    const testsupport::WorkingDirectory directory("extra_points_wheel");
    const testsupport::ProgramRun run = directory.run(
        testsupport::orreryProgram, "{PgDn}{snap plain}oiqcpjs{Esc}{snap chosen}oiqcpjs{Esc}{snap again}fS");
    ASSERT_TRUE(testsupport::endedCleanly(run));
    testsupport::expectRecordedPicture(directory.path() / "chosen.png", "wheel_extra_points");
    EXPECT_EQ(testsupport::readPixels(directory.path() / "again.png"),
              testsupport::readPixels(directory.path() / "plain.png"));
    EXPECT_NE(testsupport::readPixels(directory.path() / "chosen.png"),
              testsupport::readPixels(directory.path() / "plain.png"));
}

// "a" offers the chosen points after the sixteen: Chiron's aspects alone are its lines to the
// aspecting points and the other extra points; "t" brings every line back.
TEST(ExtraPointsOption, TheAspectsOfOneExtraPointAlone) {
    const testsupport::WorkingDirectory directory("extra_points_focus");
    const testsupport::ProgramRun run = directory.run(
        testsupport::orreryProgram,
        "{PgDn}oiqcpjs{Esc}{snap chosen}aQ{snap focused}at{snap all}fS");
    ASSERT_TRUE(testsupport::endedCleanly(run));
    testsupport::expectRecordedPicture(directory.path() / "focused.png", "wheel_extra_point_focus");
    EXPECT_EQ(testsupport::readPixels(directory.path() / "all.png"),
              testsupport::readPixels(directory.path() / "chosen.png"));
}

// In synastry both charts' chosen points stand on their rings, with the aspects between them.
TEST(ExtraPointsOption, TheBiWheelDrawsBothChartsPoints) {
    const testsupport::WorkingDirectory directory("extra_points_biwheel");
    const testsupport::ProgramRun run = directory.run(
        testsupport::orreryProgram,
        "{PgDn}SSegunda Persona{Enter}1/4/1950{Enter}10:00:00{Enter}0:05{Enter}Madrid{Enter}"
        "{Enter}{Enter}{Enter}-1:00{Enter}oiqcpjs{Esc}{snap chosen}fS");
    ASSERT_TRUE(testsupport::endedCleanly(run));
    testsupport::expectRecordedPicture(directory.path() / "chosen.png", "biwheel_extra_points");
}

}  // namespace
