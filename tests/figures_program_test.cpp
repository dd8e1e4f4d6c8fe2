// The charts and figures made from the chart slots as a user reaches them, on the default chart
// (1990 January 5, 12:30 in Madrid) and a second person typed when the composite asks for one:
// each screen is compared with its recorded picture in tests/pictures, Esc brings the chart back,
// and the lots agree with the listing's Fortune and "Infortunio".
//
// After a deliberate change to a drawing, record the pictures again with
//     ORRERY_RECORD_PICTURES=1 ctest --test-dir build -R Figures
// and look at them before committing.
#include "testsupport/program_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

namespace {

using namespace testsupport;

const fs::path recordedPictures = ORRERY_SOURCE_DIR "/tests/pictures";

// The place is left as the home place Madrid, with its coordinates: no lookup.
const std::string secondBirth =
    "Segunda Persona{Enter}1/4/1950{Enter}10:00:00{Enter}0:05{Enter}{Enter}{Enter}{Enter}"
    "-1:00{Enter}";

// Every figure of one chart, then of two in synastry; "p" inside one of them, on the first half of
// the paper; one reached from the menu (F3).
const std::string keys =
    "{PgDn}{snap wheel}d{snap natal_list}"
    "Cc{snap second_form}" + secondBirth + "{snap composite}d{snap composite_list}{Esc}{Esc}"
    "{snap after_composite}"
    "Cd{snap davison}{Esc}"
    "x{snap lots}{Esc}"
    "K{snap domal}K{snap after_domal}"
    "Me{Enter}9{snap dial_sun}{Esc}"
    "Mt{Enter}3{snap dial_all_360}d{snap dial_list}{Esc}{Esc}"
    "@{Enter}{Enter}{snap midpoint_table}{Esc}"
    "Gs{snap sign}{Esc}"
    "L{Enter}{snap declinations}p1{Esc}"
    "d{F3}{snap menu_first}+{snap menu_second}L{Enter}{snap declinations_from_menu}{Esc}"
    "S{snap biwheel}"
    "Mt{Enter}9{snap dial_synastry}{Esc}"
    "@{Enter}{Enter}{snap midpoint_table_synastry}{Esc}"
    "Gs{snap sign_synastry}{Esc}"
    "L{Enter}{snap declinations_synastry}{Esc}"
    "{Esc}S";

class Figures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        directory_ = new WorkingDirectory("figures");
        run_ = new ProgramRun(directory_->run(orreryProgram, keys));
    }
    static void TearDownTestSuite() {
        delete run_;
        delete directory_;
    }
    static std::string text(const std::string& name) { return directory_->text(name + ".txt"); }
    static fs::path png(const std::string& name) { return directory_->path() / (name + ".png"); }

    static WorkingDirectory* directory_;
    static ProgramRun* run_;
};
WorkingDirectory* Figures::directory_ = nullptr;
ProgramRun* Figures::run_ = nullptr;

TEST_F(Figures, TheScriptRunsToItsEnd) {
    ASSERT_TRUE(run_->finished);
    EXPECT_EQ(run_->exitCode, 0) << run_->errors;
}

TEST_F(Figures, EachScreenIsTheRecordedPicture) {
    const bool recording = std::getenv("ORRERY_RECORD_PICTURES") != nullptr;
    for (const char* name :
         {"composite", "davison", "domal", "dial_sun", "dial_all_360", "midpoint_table", "sign",
          "declinations", "dial_synastry", "midpoint_table_synastry", "sign_synastry",
          "declinations_synastry"}) {
        SCOPED_TRACE(name);
        const fs::path recorded = recordedPictures / (std::string("figures_") + name + ".png");
        ASSERT_TRUE(fs::exists(png(name)));
        if (recording) fs::copy_file(png(name), recorded, fs::copy_options::overwrite_existing);
        EXPECT_TRUE(sameFile(png(name), recorded)) << "differs from " << recorded;
    }
}

TEST_F(Figures, EscapeAndASecondKBringTheChartBack) {
    EXPECT_TRUE(sameFile(png("after_composite"), png("wheel")));
    EXPECT_TRUE(sameFile(png("after_domal"), png("wheel")));
    EXPECT_FALSE(sameFile(png("composite"), png("wheel")));
}

TEST_F(Figures, TheCompositeAsksForChartTwoAndListsBothNames) {
    EXPECT_NE(text("second_form").find("DE LA CARTA #2"), std::string::npos) << text("second_form");
    EXPECT_NE(text("composite_list").find("Estudio Vandora/Segunda Persona"), std::string::npos)
        << text("composite_list");
    EXPECT_NE(text("composite_list").find("Puntos medios"), std::string::npos);
}

TEST_F(Figures, FortuneAndInfortunioOfTheLotsAreTheListingsOwn) {
    for (const char* name : {"Fortuna", "Infortunio"}) {
        SCOPED_TRACE(name);
        const std::regex listed(std::string(name) + R"( +(\d+ [A-Z][a-z][a-z] +\d+\.\d))");
        const std::regex lot(std::string(name) + R"( +Asc \+ \S+ - \S+ +(\d+ [A-Z][a-z][a-z] +\d+\.\d))");
        std::smatch inListing, inLots;
        const std::string listing = text("natal_list"), lots = text("lots");
        ASSERT_TRUE(std::regex_search(listing, inListing, listed)) << listing;
        ASSERT_TRUE(std::regex_search(lots, inLots, lot)) << lots;
        EXPECT_EQ(inListing[1], inLots[1]);
    }
}

// The menu is longer than the screen: its first page ends with the entry that turns to the next.
TEST_F(Figures, TheMenuTurnsToTheFiguresOnItsNextPage) {
    EXPECT_NE(text("menu_first").find("+ - Más opciones..."), std::string::npos) << text("menu_first");
    EXPECT_NE(text("menu_second").find("L - Gráfico de longitudes"), std::string::npos)
        << text("menu_second");
    EXPECT_TRUE(sameFile(png("declinations_from_menu"), png("declinations")));
}

TEST_F(Figures, TheDialListsItsTreesAndAFigurePrints) {
    EXPECT_NE(text("dial_list").find("ARBOLES DE PUNTOS MEDIOS"), std::string::npos);
    EXPECT_NE(text("dial_list").find(" = "), std::string::npos) << text("dial_list");
    EXPECT_FALSE(directory_->text("lpt1.prn").empty());
}

}  // namespace

namespace {

// Without a birth time (twelve hours of error) there are no angles: no lots, no domal chart, and
// the figures leave the Ascendant and the Midheaven out.
TEST(FiguresWithoutBirthTime, TheAnglesAndWhatIsMadeOfThemAreLeftOut) {
    const WorkingDirectory directory("figures_no_time");
    const std::string birth =
        "Sin Hora{Enter}1/4/1950{Enter}10:00:00{Enter}12:00{Enter}Madrid{Enter}{Enter}{Enter}{Enter}"
        "-1:00{Enter}";
    const ProgramRun run = directory.run(
        orreryProgram, birth + "dx{snap lots}dK{snap domal}Mt{Enter}9d{snap trees}{Esc}{Esc}{Esc}S");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(directory.text("lots.txt").find("Sin hora de nacimiento no hay partes"),
              std::string::npos)
        << directory.text("lots.txt");
    EXPECT_NE(directory.text("domal.txt").find("Sin hora de nacimiento no hay carta domal"),
              std::string::npos);
    const std::string trees = directory.text("trees.txt");
    EXPECT_NE(trees.find(" = "), std::string::npos) << trees;
    EXPECT_EQ(trees.find("Asc"), std::string::npos) << trees;
    EXPECT_EQ(trees.find("MC"), std::string::npos) << trees;
}

}  // namespace
