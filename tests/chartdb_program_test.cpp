// chartdb as a user starts it: the built program in a working directory of its own, driven
// headless by a key script and in a terminal inside tmux.
#include "chartdata/chart_file.h"
#include "testsupport/program_run.h"
#include "testsupport/tmux_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::chartdbProgram;
using testsupport::fileText;
using testsupport::ProgramRun;
namespace fs = std::filesystem;

// Drops the carriage return of each line, so that a line can be compared directly with what
// entryLine gives. The line end after the last entry adds no empty line, so the size of the result
// is the number of entries.
std::vector<std::string> fileLines(const fs::path& path) {
    std::vector<std::string> lines;
    std::istringstream in(fileText(path));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Gives each test a working directory of its own and a chart file whose entries can be computed
// again from their number, so the saved file is checked line by line without keeping a copy of the
// input.
class ChartdbProgram : public ::testing::Test {
protected:
    // A chart file of `count` entries numbered in reading order, their birth dates scattered.
    void writeChartFile(int count) const {
        // Binary mode keeps the "\r\n" written below exactly as it is on any platform.
        std::ofstream out(path_ / "cartas.dat", std::ios::binary);
        for (int n = 1; n <= count; ++n) out << entryLine(n) << "\r\n";
    }

    static std::string entryLine(int n) {
        chartdata::BirthRecord r;
        r.name = "Persona " + std::to_string(n);
        r.place = "Madrid";
        // Years run from 1701 to 2000 and days stop at 28, so every date exists in its month.
        // Entry 1 is born on 2 February 1999 and entry 300 on 21 January 2000, so date order
        // differs from reading order and the sort has work to do.
        r.year = static_cast<std::int16_t>(2000 - n % 300);
        r.month = static_cast<std::int16_t>(1 + n % 12);
        r.day = static_cast<std::int16_t>(1 + n % 28);
        r.hour = static_cast<std::int16_t>(n % 24);
        r.latitude = 40.4;
        r.longitude = -3.7;
        r.greenwichDifference = -1;
        chartdata::BirthRecord moment = r;
        // The two groups of a line differ in their year, so a line saved with one group in place
        // of the other would not match.
        moment.year = 2010;
        return chartdata::formatChartLine(moment, r, ":P:V:cliente " + std::to_string(n));
    }

    // What the session of both tests leaves: every entry but 2 and 3, in reading order, the first
    // born in Sevilla.
    void expectTheSavedFile() const {
        const std::vector<std::string> lines = fileLines(path_ / "cartas.dat");
        // 5000 entries less the two marked ones. The table holds fewer than were written, so this
        // also shows that entries beyond it reach the saved file.
        ASSERT_EQ(lines.size(), 4998u);
        const chartdata::ChartEntry edited = chartdata::parseChartLine(lines[0]);
        EXPECT_EQ(edited.groupS.name, "Persona 1");
        EXPECT_EQ(edited.groupS.place, "Sevilla");
        // 37:23 is 37.383 degrees. A minute is about 0.017, so the tolerance of 0.005 would not
        // let a neighbouring minute pass.
        EXPECT_NEAR(edited.groupS.latitude, 37.38, 0.005);
        EXPECT_NEAR(edited.groupS.longitude, -5.97, 0.005);
        EXPECT_EQ(edited.comment, ":P:V:cliente 1");
        for (std::size_t i = 1; i < lines.size(); ++i) {
            // Two entries are gone after the first, so index 1 is entry 4 and the last index,
            // 4997, is entry 5000. The sort by date must not show in this order.
            ASSERT_EQ(lines[i], entryLine(static_cast<int>(i) + 3)) << i;
        }
        // Saving over the input must leave no companion file named after it with a further
        // extension.
        for (const fs::directory_entry& f : fs::directory_iterator(path_))
            EXPECT_EQ(f.path().filename().string().find("CARTAS.DAT."), std::string::npos) << f.path();
    }

    // path_ is initialised from directory_, so directory_ must stay declared before it.
    const testsupport::WorkingDirectory directory_{"chartdb"};
    const fs::path& path_ = directory_.path();
};

TEST_F(ChartdbProgram, StartsWithTheMessagesOfAMissingFileAndItsOptions) {
    struct Case {
        const char* arguments;
        int exitCode;
        const char* says;
    };
    const Case cases[] = {
        {"", 1, "No existe el fichero : cartas.dat\nDebe especificar el fichero que se vá a usar"},
        {"otro.dat", 1, "No existe el fichero : otro.dat\n"},
        {"--help", 0, "Uso: chartdb"},
        {"-x", 2, "Uso: chartdb"},
        {"--version", 0, "chartdb 1.0"},
        {".", 1, "Runtime error 5: access denied ."},
        {"/dev/zero", 1, "Runtime error 5: access denied /dev/zero"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments;
        if (*c.arguments) arguments.push_back(c.arguments);
        const ProgramRun said = directory_.run(chartdbProgram, "", std::chrono::seconds(30), arguments);
        EXPECT_EQ(said.exitCode, c.exitCode) << c.arguments;
        EXPECT_NE((said.output + said.errors).find(c.says), std::string::npos) << said.output << said.errors;
    }
    EXPECT_FALSE(fs::exists(path_ / "zilch.men"));
}

// Edit the first record (place Sevilla, from the atlas), mark the second and the third, sort by
// date, save over the input.
const char* const sessionKeys =
    "m{Down}{Down}{Down}{Down}Sevilla{Enter}{snap form}{Esc}{Down}{F8}{F8}{F1}f{Esc}{Enter}e";

TEST_F(ChartdbProgram, HeadlessSessionOverMoreEntriesThanTheTableHolds) {
    writeChartFile(5000);
    const ProgramRun session = directory_.run(chartdbProgram, sessionKeys, std::chrono::seconds(120));
    ASSERT_TRUE(session.finished);
    ASSERT_EQ(session.exitCode, 0) << session.errors;
    const std::string form = fileText(path_ / "form.txt");
    EXPECT_NE(form.find("Lugar de nacimiento : Sevilla"), std::string::npos) << form;
    EXPECT_NE(form.find("Latitud  geográfica :  37:23 N"), std::string::npos) << form;
    expectTheSavedFile();
}

// A chart file shared through a link, with what a killed save left beside it: the difference
// typed (wider than its field) is saved into the shared file, the link stays, and the stale
// temporary is gone.
TEST_F(ChartdbProgram, SavingThroughALinkKeepsTheLinkAndTheValueTyped) {
    fs::create_directory(path_ / "compartido");
    std::ofstream(path_ / "compartido" / "cartas.dat", std::ios::binary) << entryLine(1) << "\r\n";
    std::ofstream(path_ / "compartido" / "cartas.dat.k3J9xQ.tmp", std::ios::binary) << "a medias";
    fs::create_symlink("compartido/cartas.dat", path_ / "cartas.dat");
    const ProgramRun session = directory_.run(
        chartdbProgram, "m{Down}{Down}{Down}{Down}{Down}{Down}{Down}100{Enter}{Esc}{Esc}{Enter}e",
        std::chrono::seconds(30));
    ASSERT_TRUE(testsupport::endedCleanly(session));
    EXPECT_TRUE(fs::is_symlink(path_ / "cartas.dat"));
    const std::vector<std::string> lines = fileLines(path_ / "compartido" / "cartas.dat");
    ASSERT_EQ(lines.size(), 1u);
    const chartdata::ChartEntry saved = chartdata::parseChartLine(lines[0]);
    EXPECT_DOUBLE_EQ(saved.groupS.greenwichDifference, 100) << lines[0];
    EXPECT_DOUBLE_EQ(saved.groupS.latitude, 40.4) << lines[0];
    EXPECT_DOUBLE_EQ(saved.groupS.longitude, -3.7) << lines[0];
    std::vector<std::string> shared;
    for (const fs::directory_entry& f : fs::directory_iterator(path_ / "compartido"))
        shared.push_back(f.path().filename());
    EXPECT_EQ(shared, std::vector<std::string>{"cartas.dat"});
}

// Random keys of every kind the editor knows, from a fixed seed: the list, the form, searches,
// the operations and the importers. Esc, which leaves the list for the save dialog and never
// comes back, is rare, so that most keys reach the list and what it opens; a question to abandon
// the changes is then answered "n".
std::string randomChartdbKeys(std::size_t count, unsigned seed) {
    std::vector<std::string> keys;
    for (char c = ' '; c < 127; ++c)
        if (c != '{' && c != '}') keys.emplace_back(1, c);
    for (int f = 1; f <= 10; ++f) keys.push_back("{F" + std::to_string(f) + "}");
    for (const char* name : {"{{}", "ñ", "á", "{Enter}", "{Tab}", "{Bksp}", "{Space}",
                             "{Up}", "{Down}", "{Left}", "{Right}", "{Home}", "{End}", "{PgUp}",
                             "{PgDn}", "{Ins}", "{Del}", "{Ctrl-W}", "{Ctrl-X}", "{Ctrl-Home}",
                             "{Ctrl-End}", "{Ctrl-F1}", "{Ctrl-F9}", "{Shift-Tab}"})
        keys.emplace_back(name);
    // The editor's own keys come often, and so do the digits of dates and coordinates.
    for (int often = 0; often < 4; ++often)
        for (const char* key : {"{Enter}", "{Down}", "{Up}", "{F8}", "{F10}", "{F2}", "{F3}", "m",
                                "1", "9", "-", ":", "/", "{PgDn}"})
            keys.emplace_back(key);
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> pick(0, keys.size() - 1);
    std::uniform_int_distribution<int> rarely(0, 2000);
    std::string script;
    for (std::size_t n = 0; n < count; ++n) script += rarely(random) == 0 ? "{Esc}n" : keys[pick(random)];
    return script;
}

TEST_F(ChartdbProgram, RandomKeysEndCleanlyAndLeaveAChartFile) {
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        writeChartFile(30);
        const ProgramRun run = directory_.run(chartdbProgram, randomChartdbKeys(5000, seed),
                                              std::chrono::seconds(120));
        ASSERT_TRUE(testsupport::endedCleanly(run));
        for (const std::string& line : fileLines(path_ / "cartas.dat")) ASSERT_EQ(line.substr(0, 3), "\\A>");
    }
}

TEST_F(ChartdbProgram, TerminalSessionInTmux) {
    if (!testsupport::TmuxSession::program()) GTEST_SKIP() << "tmux is not installed";
    writeChartFile(5000);
    // Its window 80 x 25, the program in the terminal backend.
    testsupport::TmuxSession tmux("chartdb", path_, "TERM=xterm ORRERY_VIDEO=terminal " + chartdbProgram.string(),
                                  {80, 25}, std::chrono::milliseconds(150));
    ASSERT_TRUE(tmux.started());
    ASSERT_TRUE(tmux.waitFor("3700")) << tmux.pane();
    EXPECT_TRUE(tmux.waitFor("HAY DEMASIADOS")) << tmux.pane();
    tmux.press("m");
    // Each step waits for text that the previous key should bring up, so that the next key does
    // not reach a screen that is still changing.
    ASSERT_TRUE(tmux.waitFor("DATOS DE LA CARTA")) << tmux.pane();
    // Four fields down is the place of birth, as in sessionKeys.
    for (int i = 0; i < 4; ++i) tmux.press("Down");
    tmux.type("Sevilla");
    tmux.press("Enter");
    ASSERT_TRUE(tmux.waitFor("37:23 N")) << tmux.pane();
    tmux.press("Escape");
    ASSERT_TRUE(tmux.waitFor("OPCIONES")) << tmux.pane();
    tmux.pressEach({"Down", "F8", "F8"});
    // The star is the mark. F8 marks a record and moves on, so a star at entry 3 shows that both
    // presses were taken.
    ASSERT_TRUE(tmux.waitFor("*Persona 3")) << tmux.pane();
    tmux.press("F1");
    // The text stops before the accented letter, so the match does not depend on how the terminal
    // shows it.
    ASSERT_TRUE(tmux.waitFor("Tipo de Operaci")) << tmux.pane();
    tmux.press("f");
    ASSERT_TRUE(tmux.waitFor("OPCIONES")) << tmux.pane();
    tmux.press("Escape");
    ASSERT_TRUE(tmux.waitFor("Grabar los datos en el Archivo")) << tmux.pane();
    tmux.press("Enter");
    ASSERT_TRUE(tmux.waitFor("Ya existe este fichero")) << tmux.pane();
    // Answers the warning that the file exists by writing over it, which ends the program.
    tmux.press("e");
    ASSERT_EQ(tmux.exitCode(), 0) << tmux.pane();
    expectTheSavedFile();
}

}  // namespace
