// Synastry as a user works it: two births typed, the two charts on one wheel, its display options,
// the charts exchanged and the aspect grid between them. The pictures are kept in the build
// directory to look at.
#include "testsupport/program_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace testsupport;

const std::string firstBirth =
    "Pablo Picasso{Enter}25/10/1881{Enter}23:15:00{Enter}0:15{Enter}Málaga{Enter}{Enter}{Enter}{Enter}"
    "0:17:40{Enter}";
const std::string secondBirth =
    // Madrid typed over the home place Madrid: the chooser offers its places again, Enter takes
    // the first.
    "Segunda Persona{Enter}1/4/1950{Enter}10:00:00{Enter}0:05{Enter}Madrid{Enter}{Enter}{Enter}{Enter}"
    "-1:00{Enter}";

// The display options: a key of the menu, what it asks, and Esc to leave the menu.
std::string option(const std::string& keys) { return "o" + keys + "{Esc}"; }

class Synastry : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string keys = firstBirth + "{snap wheel}S{snap second_form}" +
                           secondBirth + "{snap biwheel}" + option("g") + "{snap groupings}" +
                           option("g") + option("v") + "{snap vectors_3}";
        for (const char* style : {"1", "2", "4", "5", "6"})
            keys += option(std::string("e") + style) + "{snap vectors_" + style + "}";
        keys += option("e3h{Bksp}{Bksp}{Bksp}{Bksp}13{Enter}") + "{snap vectors_13}" + option("v") +
                "{snap plain}F{snap swapped}F{snap swapped_back}{F3}{snap menu}o{Esc}{snap after_menu}"
                "s{snap grid_synastry}m{snap form_one}{PgDn}{snap form_two}{PgDn}{snap again}"
                "S{snap single}s{snap grid_single}S{snap on_again}{Esc}S";
        directory_ = new WorkingDirectory("synastry");
        run_ = new ProgramRun(directory_->run(orreryProgram, keys));
    }
    static void TearDownTestSuite() {
        delete run_;
        delete directory_;
    }
    static std::string text(const std::string& name) {
        return fileText(directory_->path() / (name + ".txt"));
    }
    static fs::path png(const std::string& name) { return directory_->path() / (name + ".png"); }

    static WorkingDirectory* directory_;
    static ProgramRun* run_;
};
WorkingDirectory* Synastry::directory_ = nullptr;
ProgramRun* Synastry::run_ = nullptr;

TEST_F(Synastry, TheScriptRunsToItsEnd) {
    ASSERT_TRUE(run_->finished);
    EXPECT_EQ(run_->exitCode, 0) << run_->errors;
}

TEST_F(Synastry, TheFirstSynastryAsksForChartTwoAndDrawsBothCharts) {
    EXPECT_NE(text("second_form").find("DE LA CARTA #2"), std::string::npos) << text("second_form");
    EXPECT_NE(text("biwheel").find("TODOS"), std::string::npos) << text("biwheel");
    ASSERT_TRUE(fs::exists(png("biwheel")));
    EXPECT_FALSE(sameFile(png("wheel"), png("biwheel")));
    // With synastry on, "m" asks for both charts, and the bi-wheel comes back as it was.
    EXPECT_NE(text("form_one").find("DE LA CARTA #1"), std::string::npos) << text("form_one");
    EXPECT_NE(text("form_two").find("DE LA CARTA #2"), std::string::npos) << text("form_two");
    EXPECT_TRUE(sameFile(png("plain"), png("again")));
    // Off: the wheel of chart 1 alone; on again, the bi-wheel without a second form.
    EXPECT_TRUE(sameFile(png("wheel"), png("single")));
    EXPECT_TRUE(sameFile(png("again"), png("on_again")));
}

TEST_F(Synastry, EachDisplayOptionChangesThePicture) {
    const std::vector<std::string> pictures = {"biwheel",   "groupings", "vectors_1", "vectors_2",
                                               "vectors_3", "vectors_4", "vectors_5", "vectors_6",
                                               "vectors_13"};
    for (std::size_t a = 0; a < pictures.size(); ++a) {
        ASSERT_TRUE(fs::exists(png(pictures[a]))) << pictures[a];
        keepSnapshot(png(pictures[a]), "synastry_" + pictures[a] + ".png");
        for (std::size_t b = 0; b < a; ++b)
            EXPECT_FALSE(sameFile(png(pictures[a]), png(pictures[b])))
                << pictures[a] << " " << pictures[b];
    }
    // Vectors off again: the bi-wheel as it was.
    EXPECT_TRUE(sameFile(png("biwheel"), png("plain")));
}

TEST_F(Synastry, SwappingTwiceBringsTheChartsBack) {
    EXPECT_FALSE(sameFile(png("plain"), png("swapped")));
    EXPECT_TRUE(sameFile(png("plain"), png("swapped_back")));
    keepSnapshot(png("swapped"), "synastry_swapped.png");
}

TEST_F(Synastry, TheKeyBarMenuLeadsToTheDisplayOptions) {
    EXPECT_FALSE(sameFile(png("swapped_back"), png("menu"))) << "the menu over the wheel";
    EXPECT_TRUE(sameFile(png("swapped_back"), png("after_menu")));
    keepSnapshot(png("menu"), "synastry_menu.png");
}

TEST_F(Synastry, TheAspectGridTakesChartTwoInSynastry) {
    ASSERT_TRUE(fs::exists(png("grid_synastry")));
    EXPECT_FALSE(sameFile(png("grid_synastry"), png("grid_single")));
    keepSnapshot(png("grid_synastry"), "synastry_aspect_grid.png");
}

}  // namespace
