// The chart tools of the extended commands as a user reaches them, on the default chart (1990
// January 5, 12:30 in Madrid): a cusp adjusted by the birth time, accepted and refused; the
// biorhythms, the harmonic conjunction counts and the tree of life against recorded pictures;
// the genii and the precessional cusps in the pager.
#include "astro/time.h"
#include "chart/cusp_adjustment.h"
#include "chart/transits.h"
#include "testsupport/program_run.h"
#include "testsupport/recorded_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

namespace {

using namespace testsupport;

// The longitude of a line of the chart data listing, "   Asc          14 Ari 60.0".
double listedLongitude(const std::string& listing, const std::string& point) {
    static const std::string signs[] = {"Ari", "Tau", "Gem", "Can", "Leo", "Vir",
                                        "Lib", "Esc", "Sag", "Cap", "Acu", "Pis"};
    std::smatch m;
    const std::regex line(point + R"( +(\d+) (\w\w\w) +(\d+\.\d))");
    if (!std::regex_search(listing, m, line)) {
        ADD_FAILURE() << point << " not in\n" << listing;
        return NAN;
    }
    for (int s = 0; s < 12; ++s)
        if (m[2] == signs[s]) return 30 * s + std::stod(m[1]) + std::stod(m[3]) / 60;
    return NAN;
}

TEST(ChartTools, ACuspAdjustedByTheBirthTimeAcceptedOrRefused) {
    const WorkingDirectory directory("cusp");
    // The Ascendant to 15 Aries, accepted; then the Midheaven to 20 Capricorn, refused.
    const ProgramRun run = directory.run(
        orreryProgram, "{PgDn}<a1.15{Enter}s{snap adjusted}d{snap accepted}<c10.20{Enter}n{snap refused}d{snap kept}");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 3) << run.errors;
    // The moment of the house formula: Madrid (40:24 N, 3:42 W), an hour ahead of Greenwich.
    const double given = astro::dayNumber(1990, 1, 5, 11, 30, 0);
    const auto moment = chart::momentOfCusp(astro::HouseSystem::placidus,
                                            {chart::AdjustedPoint::ascendant, 1, 15}, given, 40.4, -3.7);
    ASSERT_TRUE(moment);
    int year, month, day, hour, minute, second;
    astro::dateFromDayNumber(*moment + 1.0 / 24, year, month, day, hour, minute, second);
    const std::string accepted = directory.text("accepted.txt");
    EXPECT_NE(accepted.find(std::to_string(hour) + "h " + std::to_string(minute) + "m"), std::string::npos) << accepted;
    // Within the half second of time that the birth record's whole seconds leave: Aries rises
    // fast at Madrid, some 24" of arc a second, and the listing shows tenths of a minute.
    EXPECT_NEAR(listedLongitude(accepted, "Asc"), 15, 0.25 / 60);
    const std::string kept = directory.text("kept.txt");
    EXPECT_NEAR(listedLongitude(kept, "Asc"), 15, 0.25 / 60);
    EXPECT_NEAR(listedLongitude(kept, "M C"), listedLongitude(accepted, "M C"), 1e-9);
}

TEST(ChartTools, ScreensOfTheBiorhythmsTheHarmonicCountsTheTreeTheGeniiAndThePrecession) {
    const WorkingDirectory directory("tools");
    const ProgramRun run = directory.run(
        orreryProgram,
        "{PgDn}b{snap biorhythms}H{Enter}{Enter}{snap harmonic_list}{Esc}{snap harmonic_bars}"
        "q{snap tree_of_life}Q{snap genii}{Esc}k{Left}k{Enter}{Enter}{snap precession}{Esc}");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 3) << run.errors;
    for (const std::string name : {"biorhythms", "harmonic_bars", "tree_of_life"})
        expectRecordedPicture(directory.path() / (name + ".png"), name);

    // Harmonics 1 to 32, each its line; the Sun at 14 Cap 52 and Saturn at 16 Cap 08 meet in
    // harmonic 1.
    const std::string list = directory.text("harmonic_list.txt");
    EXPECT_NE(list.find("1 de   34"), std::string::npos) << list;
    EXPECT_TRUE(std::regex_search(list, std::regex(R"(\n +1 \* +4 +Sol-Sat )"))) << list;
    // The Sun's degree has the 57th genius, 10 to 15 Capricorn.
    const std::string genii = directory.text("genii.txt");
    EXPECT_NE(genii.find("Sol          14 Cap 52.2  genio 57 Nemamiah (10°-15° Capricornio)"), std::string::npos)
        << genii;
    // On 5 January 2040, 11 1/2 hours short of 50 years, the sky has turned by 41'54"; the
    // Midheaven near the
    // solstice moves cos(obliquity) of that along the ecliptic, 38'29".
    const std::string precession = directory.text("precession.txt");
    EXPECT_NE(precession.find("Para el 05/01/2040. Edad 50.00 años: el tiempo sidéreo avanza +0°41'54\""),
              std::string::npos)
        << precession;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(precession, m, std::regex(R"(Medio Cielo +3 Cap 18\.\d +\d+ Cap +[\d.]+ +\+0°(\d\d)')")))
        << precession;
    EXPECT_EQ(m[1], "38");
}

// "j" draws the model wherever the wheel would be, the harmonic keys included, until "j" again.
TEST(ChartTools, ThePlanetaryModelInPlaceOfTheWheelUntilToggledOff) {
    const WorkingDirectory directory("model");
    const ProgramRun run = directory.run(orreryProgram, "{PgDn}{snap wheel}j{snap model}5{snap still_model}j{snap wheel_again}");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 3) << run.errors;
    expectRecordedPicture(directory.path() / "model.png", "planetary_model");
    EXPECT_TRUE(sameFile(directory.path() / "model.png", directory.path() / "still_model.png"));
    EXPECT_FALSE(sameFile(directory.path() / "wheel.png", directory.path() / "model.png"));
    // Off again, the harmonic chosen meanwhile is drawn.
    EXPECT_FALSE(sameFile(directory.path() / "wheel.png", directory.path() / "wheel_again.png"));
}

// Ctrl-J on a life built from known transits: the dates on which Jupiter to Pluto stood exactly on
// the angles of 13:10, forty minutes after the chart's time, found in a window of an hour either
// side; the time chosen becomes the chart's.
TEST(ChartTools, TheAscendantAdjustedByTheTransitsOfTheEventsOfALife) {
    const double truth = astro::dayNumber(1990, 1, 5, 12, 10, 0);  // 13:10 in Madrid
    const chart::CuspTarget asc{chart::AdjustedPoint::ascendant, 1, 0}, mc{chart::AdjustedPoint::midheaven, 10, 0};
    chart::TransitQuery query;
    query.bodies = {6, 7, 8, 9, 10};
    query.natalPoints = {{11, chart::adjustedPointLongitude(astro::HouseSystem::placidus, asc, truth, 40.4, -3.7)},
                         {12, chart::adjustedPointLongitude(astro::HouseSystem::placidus, mc, truth, 40.4, -3.7)}};
    query.aspects = {{1, 0, 1}, {7, 180, 1}, {8, 90, 1}};
    query.firstDay = truth + 15 * 365.25;
    query.lastDay = truth + 45 * 365.25;
    std::string keys = "{PgDn}{Ctrl-J}";
    double last = 0;
    int events = 0;
    for (const chart::TransitEvent& t : chart::findTransits(query)) {
        if (events == 6 || t.exact < last + 2 * 365.25) continue;
        last = t.exact;
        ++events;
        int year, month, day, hour, minute, second;
        astro::dateFromDayNumber(t.exact, year, month, day, hour, minute, second);
        keys += std::to_string(day) + "/" + std::to_string(month) + "/" + std::to_string(year) + "{Enter}";
    }
    ASSERT_EQ(events, 6);
    // An empty field ends the dates; "d" is an hour either side (2 offered, steps of 0.5).
    keys += "{Enter}d{wait}{snap times}{Esc}1d{snap chosen}";
    const WorkingDirectory directory("rectification");
    const ProgramRun run = directory.run(orreryProgram, keys);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 3) << run.errors;
    const std::string times = directory.text("times.txt");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(times, m, std::regex(R"(\n +1\. (\d\d):(\d\d):00 +[\d.]+ puntos)"))) << times;
    EXPECT_NEAR(std::stoi(m[1]) * 60 + std::stoi(m[2]), 13 * 60 + 10, 3) << times;
    const std::string chosen = directory.text("chosen.txt");
    EXPECT_NE(chosen.find(std::string(m[1]) + "h " + std::string(m[2]) + "m (-1.00h)"), std::string::npos) << chosen;
}

// "D" for the chart and for the progression of a year: the bars of the chart against the recorded
// picture, and the progression's figures its own.
TEST(ChartTools, TheAstrodynesOfTheChartAndOfItsProgression) {
    const WorkingDirectory directory("astrodynes");
    const ProgramRun run = directory.run(orreryProgram, "{PgDn}Dn{snap natal_list}{Esc}{snap astrodynes}Dpk{snap progressed_list}{Esc}");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 3) << run.errors;
    expectRecordedPicture(directory.path() / "astrodynes.png", "astrodynes");
    const std::string natal = directory.text("natal_list.txt"), progressed = directory.text("progressed_list.txt");
    EXPECT_NE(progressed.find("Astrodinas de la progresión del C60 (1995)"), std::string::npos) << progressed;
    std::smatch n, p;
    ASSERT_TRUE(std::regex_search(natal, n, std::regex(R"(\n Sol +([\d.]+) +(-?[\d.]+))"))) << natal;
    ASSERT_TRUE(std::regex_search(progressed, p, std::regex(R"(\n Sol +([\d.]+) +(-?[\d.]+))"))) << progressed;
    EXPECT_NE(n.str(0), p.str(0));
}

}  // namespace
