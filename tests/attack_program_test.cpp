// Hostile input for the built programs: damaged data files and numbers no user should type, each
// met where a user would meet it. A program may say what is wrong, or end with the run-time
// error line, but never crash, hang or lose the data it had.
#include "testsupport/program_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace testsupport;

void expectCleanEnd(const ProgramRun& run) {
    ASSERT_TRUE(run.finished) << "still running after the time allowed";
    EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 3) << run.exitCode << "\n" << run.errors;
    EXPECT_EQ(run.errors.find("terminate called"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("runtime error"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("ERROR: AddressSanitizer"), std::string::npos) << run.errors;
}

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
        expectCleanEnd(run);
        EXPECT_NE(directory.text("after.txt").find(c.word), std::string::npos)
            << directory.text("after.txt");
    }
}

}  // namespace
