// kill -9 at random moments of chartdb's and orrcfg's saves: the file is always the old one or
// the new one, whole, and the next start leaves no temporary file behind. Slow by nature (a few
// hundred runs of the programs), so it is no test of the suite: .ci/run runs it on the
// sanitizer build.
#include "chartdata/chart_file.h"
#include "testsupport/program_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace testsupport;
using Clock = std::chrono::steady_clock;

constexpr int kills = 120;

// Whatever a save of `file` could have left beside it: any name that begins with it and a dot.
std::vector<std::string> temporariesOf(const fs::path& file) {
    std::vector<std::string> found;
    const std::string prefix = file.filename().string() + ".";
    for (const fs::directory_entry& f : fs::directory_iterator(file.parent_path()))
        if (f.path().filename().string().starts_with(prefix)) found.push_back(f.path().filename());
    return found;
}

struct Save {
    fs::path program;
    std::string file;    // the file the save rewrites
    std::string keys;    // a session that saves it and ends
    std::string leave;   // a session that starts and ends without saving
};

// Runs the save once whole to learn the new content and its time, then kills it again and
// again at a moment within that time.
void killDuringSaves(const WorkingDirectory& directory, const Save& save) {
    const fs::path file = directory.path() / save.file;
    const std::string before = fileText(file);
    const auto started = Clock::now();
    const ProgramRun whole = directory.run(save.program, save.keys, std::chrono::seconds(120));
    const auto took = Clock::now() - started;
    ASSERT_TRUE(endedCleanly(whole));
    const std::string after = fileText(file);
    ASSERT_NE(after, before) << "the session does not change " << save.file;

    std::mt19937 random(25);
    std::uniform_int_distribution<long long> moment(
        0, std::chrono::duration_cast<std::chrono::microseconds>(took).count() * 6 / 5);
    int old = 0, replaced = 0, leftBehind = 0;
    for (int kill = 0; kill < kills; ++kill) {
        std::ofstream(file, std::ios::binary) << before;
        const pid_t child = directory.start(save.program, save.keys);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string left = fileText(file);
        ASSERT_TRUE(left == before || left == after) << "kill " << kill << ": half a file, " << left.size() << " bytes";
        (left == before ? old : replaced) += 1;
        leftBehind += !temporariesOf(file).empty();
        ASSERT_TRUE(endedCleanly(directory.run(save.program, save.leave, std::chrono::seconds(60))));
        ASSERT_EQ(temporariesOf(file), std::vector<std::string>{}) << "kill " << kill;
        ASSERT_EQ(fileText(file), left);
    }
    std::cout << save.file << ": " << old << " old, " << replaced << " new after " << kills
              << " kills; " << leftBehind << " left a temporary, removed at the next start\n";
}

TEST(KillDuringSaves, ChartdbSavingOverItsChartFile) {
    const WorkingDirectory directory("kill_chartdb");
    std::ofstream out(directory.path() / "cartas.dat", std::ios::binary);
    for (int n = 1; n <= 3000; ++n) {
        chartdata::BirthRecord r;
        r.name = "Persona " + std::to_string(n);
        r.place = "Madrid";
        r.year = static_cast<std::int16_t>(1900 + n % 120);
        r.month = 1, r.day = 1, r.hour = 12;
        r.latitude = 40.4, r.longitude = -3.7, r.greenwichDifference = -1;
        out << chartdata::formatChartLine(r, r, ":P:V:cliente " + std::to_string(n)) << "\r\n";
    }
    out.close();
    // The first entry marked for deletion, then saved over the file.
    killDuringSaves(directory, {chartdbProgram, "cartas.dat", "{F8}{Esc}{Enter}e", "{Esc}{Esc}S"});
}

TEST(KillDuringSaves, OrrcfgSavingTheOrbFile) {
    const WorkingDirectory directory("kill_orrcfg");
    // Every orb set to 5 degrees and saved, then out of the editor, the list and the program.
    killDuringSaves(directory, {orrcfgProgram, "orr.orb", "o{Enter}{F1}5{Enter}{F5}{F9}{PgDn}{Esc}{Esc}", "{Esc}"});
}

}  // namespace
