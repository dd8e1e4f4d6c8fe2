// orrcfg as a user runs it, beside orrery: the orbs and the printer model are changed with the
// configuration program, and the next start of orrery in the same directory works with them.
#include "chartdata/orb_table.h"
#include "platform/codepage.h"
#include "print/printer_config.h"
#include "print/printer_state.h"
#include "testsupport/program_run.h"
#include "testsupport/tmux_session.h"

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace testsupport;
using namespace std::chrono_literals;

// The environment every run shares: a fixed moment, the printer into a file.
std::vector<std::pair<std::string, std::string>> sharedEnvironment(const fs::path& directory) {
    return {{"ORRERY_NOW", "1990-01-05T12:30:00"}, {"ORRERY_PRINTER", (directory / "lpt1.prn").string()}};
}

// A snapshot of the graphics screen as RGB pixels.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    std::array<std::uint8_t, 3> at(int x, int y) const {
        const std::size_t i = 3 * (static_cast<std::size_t>(y) * width + x);
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

Picture readPicture(const fs::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Picture picture;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return picture;
    image.format = PNG_FORMAT_RGB;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) return {};
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    return picture;
}

// The pixels inside a cell of the aspect grid that are not the background, for the grid's cell
// (column, row), 0 being the labels: 14 columns of 44 pixels centred on the 640 pixels, 14 rows
// below a title band of a twentieth of the screen.
int inkInGridCell(const Picture& picture, int column, int row) {
    const int maxY = picture.height - 1, top = maxY / 20, cellHeight = (maxY - top) / 14;
    const int left = (640 - 14 * 44) / 2 + column * 44, upper = top + row * cellHeight;
    const std::array<std::uint8_t, 3> background = picture.at(0, picture.height - 1);
    int ink = 0;
    for (int y = upper + 1; y < upper + cellHeight; ++y)
        for (int x = left + 1; x < left + 44; ++x) ink += picture.at(x, y) != background;
    return ink;
}

// Jupiter against the node in the chart of the moment above: 136.4 degrees apart, a
// sesquiquadrate 1.4 degrees from exact. The shipped orbs allow (3 + 6) / 2 / 4 = 1.125 degrees;
// a node orb of 4 and a sesquiquadrate factor of 10 / 3 allow 1.5.
constexpr int jupiterRow = 7, nodeColumn = 1;

// Past orrery's three missing-file screens and the birth-data form, the aspect grid, the end.
const std::string orreryAspectGrid = "{PgDn}s{snap grid}fS";

// orrcfg: the orbs of ORR.ORB, the node's orb set to 4 and the sesquiquadrate to 3 degrees in
// the model row, saved with F9; then out through the list and the menu.
const std::string editTheOrbs =
    "o{Enter}{Up}{F2}4{Enter}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}"
    "{F1}3{Enter}{snap edited}{F9}{Esc}{Esc}{Esc}";

std::string screenRow(const std::string& screen, int row) {
    std::istringstream lines(screen);
    std::string line;
    for (int r = 1; r <= row && std::getline(lines, line); ++r) {
    }
    return line;
}

// The orb cell of aspect column k (1..11) on a screen row of the editor.
std::string orbCell(const std::string& row, int k) {
    // Columns count characters; the rows hold box characters of several bytes in UTF-8.
    std::u32string wide;
    for (std::size_t i = 0; i < row.size();) wide += platform::nextCodePoint(row, i);
    std::string cell;
    for (int c = 6 * k + 5; c < 6 * k + 10 && c <= static_cast<int>(wide.size()); ++c)
        cell += platform::utf8Of(wide[c - 1]);
    return cell;
}

void expectTheEditedOrbsOnTheEditorScreen(const std::string& screen) {
    const std::string model = screenRow(screen, 4), node = screenRow(screen, 6), sun = screenRow(screen, 7);
    EXPECT_EQ(orbCell(model, 9), " 3:00") << screen;
    EXPECT_EQ(orbCell(node, 1), " 4:00") << screen;
    EXPECT_EQ(orbCell(node, 9), " 1:12") << screen;
    EXPECT_EQ(orbCell(sun, 9), " 3:00") << screen;
}

void expectTheEditedOrbFile(const WorkingDirectory& directory) {
    const std::string file = directory.text("orr.orb");
    EXPECT_EQ(file,
              "1.000 1.250 2.000 4.000 4.000 5.000 1.000 1.250 3.333 4.000 4.000 1.000 \r\n"
              "4.000 10.000 10.000 7.000 7.000 7.000 6.000 6.000 5.000 5.000 5.000 8.000 8.000 "
              "3.000 3.000 3.000 \r\nNelhvmjsunp\r\nNelhvmjsunpfix\r\n");
}

// The aspect grid of orrery's next start shows the sesquiquadrate the old orbs did not admit.
void expectTheNewAspectInOrrerysGrid(const WorkingDirectory& directory, const Picture& before) {
    ASSERT_EQ(directory.run(orreryProgram, orreryAspectGrid).exitCode, 0) << directory.text("stderr.txt");
    const Picture after = readPicture(directory.path() / "grid.png");
    ASSERT_GT(after.height, 0);
    EXPECT_EQ(inkInGridCell(before, nodeColumn, jupiterRow), 0);
    EXPECT_GT(inkInGridCell(after, nodeColumn, jupiterRow), 20);
    // Pairs without the node and the sesquiquadrate keep their cells: Mercury's conjunction with
    // the Sun.
    EXPECT_GT(inkInGridCell(before, 2, 4), 0);
    EXPECT_EQ(inkInGridCell(after, 2, 4), inkInGridCell(before, 2, 4));
}

// orrery's own readers of its start-up take what orrcfg wrote.
void expectOrreryToReadTheDeskJet(const WorkingDirectory& directory) {
    print::PrinterState state;
    ASSERT_TRUE(print::readPrinterConfig((directory.path() / "orr.cfg").string(), state).ok());
    EXPECT_EQ(state.printerFamily, print::family::pagePrinter);
    EXPECT_TRUE(state.canPrintColour);
    EXPECT_EQ(std::vector<int>(state.hpParams.begin() + 1, state.hpParams.end()),
              (std::vector<int>{100, 225, 90, 3, 1500, 10}));
    const platform::FileResult<chartdata::OrbTable> orbs =
        chartdata::readOrbFile((directory.path() / "orr.orb").string());
    ASSERT_TRUE(orbs.ok());
    EXPECT_EQ(orbs.value().pointOrb[0], 4.0);
    EXPECT_EQ(orbs.value().aspectFactor[9], 3.333);
}

TEST(OrrcfgProgram, NewOrbsShowANewAspectAndTheDeskJetIsReadByOrrery) {
    const WorkingDirectory directory("headless");
    ASSERT_EQ(directory.run(orreryProgram, orreryAspectGrid).exitCode, 0) << directory.text("stderr.txt");
    const Picture before = readPicture(directory.path() / "grid.png");
    ASSERT_EQ(before.height, 480);  // the shipped LaserJet: a page printer, the tall VGA mode

    ASSERT_EQ(directory.run(orrcfgProgram, editTheOrbs).exitCode, 0) << directory.text("stderr.txt");
    expectTheEditedOrbsOnTheEditorScreen(directory.text("edited.txt"));
    expectTheEditedOrbFile(directory);
    expectTheNewAspectInOrrerysGrid(directory, before);

    // A 9-pin printer first: orrery then opens the lower VGA mode.
    ASSERT_EQ(directory.run(orrcfgProgram, "i{Enter}2{Esc}{Esc}").exitCode, 0) << directory.text("stderr.txt");
    EXPECT_EQ(directory.text("orr.cfg"), "EPSON\r\n5\r\n");
    ASSERT_EQ(directory.run(orreryProgram, orreryAspectGrid).exitCode, 0) << directory.text("stderr.txt");
    EXPECT_EQ(readPicture(directory.path() / "grid.png").height, 350);

    ASSERT_EQ(directory.run(orrcfgProgram, "i{Enter}{snap models}5{Esc}{Esc}").exitCode, 0)
        << directory.text("stderr.txt");
    EXPECT_NE(directory.text("models.txt").find("5 - Hewlett Packard DeskJet 500 Color"), std::string::npos);
    EXPECT_EQ(directory.text("orr.cfg"), "HPDJ500C\r\n100 225 90 3 1500 10\r\n");
    ASSERT_EQ(directory.run(orreryProgram, orreryAspectGrid).exitCode, 0) << directory.text("stderr.txt");
    EXPECT_EQ(readPicture(directory.path() / "grid.png").height, 480);
    expectOrreryToReadTheDeskJet(directory);
}


// Random keys of every kind, from fixed seeds: orrcfg ends cleanly, and what it saved is read
// by orrery's next start.
std::string randomKeyScript(std::size_t count, unsigned seed) {
    std::vector<std::string> keys;
    for (char c = ' '; c <= '~'; ++c)
        if (c != '{' && c != '}') keys.emplace_back(1, c);
    for (const char* name : {"{{}", "ñ", "{Enter}", "{Enter}", "{Esc}", "{Tab}", "{Bksp}", "{Space}",
                             "{Up}", "{Down}", "{Left}", "{Right}", "{Home}", "{End}", "{PgUp}",
                             "{PgDn}", "{Ins}", "{Del}", "{Ctrl-E}", "{Alt-A}", "{Shift-Tab}"})
        keys.emplace_back(name);
    // Most keys of the editor show its instructions, three pages left with the space bar: the
    // space, the editor's own keys and the digits of the orb prompt come often.
    for (int often = 0; often < 6; ++often) {
        for (int f = 1; f <= 10; ++f) keys.push_back("{F" + std::to_string(f) + "}");
        for (const char* key : {"{Space}", "{Space}", "{Space}", "{Space}", "{Enter}", "{Up}", "{Down}",
                                "{Left}", "{Right}", "{PgDn}", "1", "2", "3", "4", ".", "0"})
            keys.emplace_back(key);
    }
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> pick(0, keys.size() - 1);
    // Into the orb editor or the printer menu first, so that the keys reach them.
    std::string script = seed % 2 ? "o{Enter}" : "i{Enter}";
    for (std::size_t n = 0; n < count; ++n) script += keys[pick(random)];
    return script;
}

TEST(OrrcfgProgram, RandomKeysEndCleanlyAndLeaveFilesOrreryReads) {
    const WorkingDirectory directory("random");
    for (unsigned seed = 1; seed <= 6; ++seed) {
        const ProgramRun run = directory.run(orrcfgProgram, randomKeyScript(4000, seed));
        ASSERT_TRUE(endedCleanly(run)) << "seed " << seed;
        EXPECT_EQ(directory.run(orreryProgram, "{PgDn}{Esc}S").exitCode, 0)
            << "seed " << seed << "\n" << directory.text("stderr.txt") << directory.text("orr.orb");
    }
}

// --- the same in a terminal ------------------------------------------------------------------

// orrcfg in the terminal backend, with the environment every run shares.
std::string terminalCommandLine(const WorkingDirectory& directory) {
    std::string line = "env ORRERY_VIDEO=terminal";
    for (const auto& [name, value] : sharedEnvironment(directory.path())) line += " " + name + "='" + value + "'";
    return line + " '" + orrcfgProgram.string() + "' 2>stderr.txt";
}

TEST(OrrcfgProgram, InATerminalTheEditedGridIsOnTheScreen) {
    if (!TmuxSession::program()) GTEST_SKIP() << "needs tmux (scripts/install-deps.sh)";
    const WorkingDirectory directory("terminal");
    ASSERT_EQ(directory.run(orreryProgram, orreryAspectGrid).exitCode, 0) << directory.text("stderr.txt");
    const Picture before = readPicture(directory.path() / "grid.png");
    {
        // A key read while the program is busy is kept; one typed before a prompt empties the
        // keyboard buffer would be lost, so keys go one at a time.
        TmuxSession terminal("orrcfg", directory.path(), terminalCommandLine(directory), {80, 25}, 100ms);
        ASSERT_TRUE(terminal.waitFor("o - Configurar Orbes")) << terminal.pane();
        terminal.press("o");
        ASSERT_TRUE(terminal.waitFor("ORR.ORB")) << terminal.pane();
        terminal.press("Enter");
        ASSERT_TRUE(terminal.waitFor("[PgAb] - Terminar")) << terminal.pane();
        terminal.pressEach({"Up", "F2"});
        ASSERT_TRUE(terminal.waitFor("Orbe (gg.mmss) para el Nodo")) << terminal.pane();
        terminal.pressEach({"4", "Enter", "Right", "Right", "Right", "Right", "Right", "Right", "Right",
                           "Right", "F1"});
        ASSERT_TRUE(terminal.waitFor("para la sesquicuadratura")) << terminal.pane();
        terminal.pressEach({"3", "Enter"});
        ASSERT_TRUE(terminal.waitFor(" 1:12")) << terminal.pane();
        expectTheEditedOrbsOnTheEditorScreen(terminal.pane());
        terminal.pressEach({"F9", "Escape"});
        ASSERT_TRUE(terminal.waitFor("CUYOS ORBES")) << terminal.pane();
        terminal.press("Escape");
        ASSERT_TRUE(terminal.waitFor("i - Configurar Impresora")) << terminal.pane();
        terminal.press("i");
        ASSERT_TRUE(terminal.waitFor("ORR.CFG")) << terminal.pane();
        terminal.press("Enter");
        ASSERT_TRUE(terminal.waitFor("5 - Hewlett Packard DeskJet 500 Color, y emulaciones"))
            << terminal.pane();
        terminal.press("5");
        ASSERT_TRUE(terminal.waitFor("CUYA IMPRESORA")) << terminal.pane();
        terminal.press("Escape");
        ASSERT_TRUE(terminal.waitFor("Esc - Terminar")) << terminal.pane();
        terminal.press("Escape");
        EXPECT_EQ(terminal.exitCode(), 0) << terminal.pane() << directory.text("stderr.txt");
    }
    expectTheEditedOrbFile(directory);
    EXPECT_EQ(directory.text("orr.cfg"), "HPDJ500C\r\n100 225 90 3 1500 10\r\n");
    expectTheNewAspectInOrrerysGrid(directory, before);
    expectOrreryToReadTheDeskJet(directory);
}

}  // namespace
