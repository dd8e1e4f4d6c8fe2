// Hostile input for the built programs: damaged data files and numbers no user should type, each
// met where a user would meet it. A program may say what is wrong, or end with the run-time
// error line, but never crash, hang or lose the data it had.
#include "testsupport/program_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace testsupport;

TEST(DamagedFiles, ADirectoryInPlaceOfTheStarsOrTheMapIsSaidOverTheChart) {
    struct Case {
        const char* file;
        const char* keys;
        const char* word;
    };
    const Case cases[] = {
        {"mundi.rlb", "t0", "Sin datos del mapa"},
        {"starsd.num", "E", "Sin datos de estrellas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const WorkingDirectory directory("directory_file");
        fs::remove(directory.path() / c.file);
        fs::create_directory(directory.path() / c.file);
        // Past the start-up's missing-file screen and the form; the data listing, so that the
        // word comes on the text screen.
        const ProgramRun run = directory.run(
            orreryProgram, std::string("{Space}{PgDn}d") + c.keys + "{snap after}{Esc}S");
        EXPECT_TRUE(endedCleanly(run));
        EXPECT_NE(directory.text("after.txt").find(c.word), std::string::npos)
            << directory.text("after.txt");
    }
}

// A chart of the chart file with a Greenwich difference no place has: the form refuses it and
// says why, Esc leaves the form with the chart it had, and the commands go on with that one.
TEST(ImpossibleChart, TheFormRefusesAChartOfNoRealMomentAndTheCommandsGoOn) {
    const std::string found = "{F2}Imposible{Enter}1{PgDn}{snap refused}{Esc}";
    struct Case {
        std::string keys;
        bool listing;  // the screen after is a text listing of the chart kept
    };
    const Case cases[] = {
        {"{PgDn}m" + found + "d", true},
        {"{PgDn}m" + found + "Ps{Enter}{Enter}{Enter}", true},  // the secondary progression
        {"{PgDn}m" + found + "T{Enter}{Enter}{Enter}m{Enter}{Enter}{Alt-A}", false},
        {"{PgDn}S" + found + "d", true},  // the bi-wheel's second chart
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const WorkingDirectory directory("impossible_chart");
        std::ofstream(directory.path() / "CARTAS.DAT", std::ios::binary)
            << "\\A>1990- 1- 5 12:30 -1.00  40.40   -3.70"
               "\\S>1990- 1- 5 12:30 1e308 40.40 -3.70 0\\N>Imposible\\L>Madrid\\D>:P:V:\r\n";
        const ProgramRun run =
            directory.run(orreryProgram, c.keys + "{snap after}", std::chrono::seconds(30));
        EXPECT_TRUE(endedCleanly(run));
        EXPECT_NE(directory.text("refused.txt").find("Diferencia con GMT imposible"),
                  std::string::npos)
            << directory.text("refused.txt");
        if (!c.listing) continue;
        const std::string after = directory.text("after.txt");
        EXPECT_EQ(after.find("Imposible"), std::string::npos) << after;
        EXPECT_EQ(after.find("DATOS DE LA CARTA"), std::string::npos) << after;
    }
}

}  // namespace
