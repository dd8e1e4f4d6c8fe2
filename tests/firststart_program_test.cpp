// A new user's first meetings with the programs: a terminal without a window, the command-line
// habits of Linux, a fresh working directory.
#include "testsupport/program_run.h"
#include "testsupport/tmux_session.h"

#include <gtest/gtest.h>
#include <png.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::Contents;
using testsupport::fileText;
using testsupport::orreryProgram;
using testsupport::ProgramRun;
using testsupport::WorkingDirectory;

// ---- The first start ----

// Picasso's birth as the form takes it, field by field (the atlas has two Málagas: Enter takes
// the first, Spain's); Enter on the last field accepts it.
const std::string birthFields[] = {"Pablo Picasso", "25/10/1881", "23:15:00", "0:15", "Málaga",
                                   "", "", "", "0:17:40"};

std::string birthKeys() {
    std::string keys;
    for (const std::string& field : birthFields) keys += field + "{Enter}";
    return keys;
}

TEST(FirstStart, AnEmptyDirectoryGetsTheWholeDataSetAndTheFormAtOnce) {
    const WorkingDirectory work("first_start", Contents::empty);
    const ProgramRun run = work.run(orreryProgram, "{snap first}" + birthKeys() + "{snap wheel}{Esc}S");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string first = work.text("first.txt");
    EXPECT_NE(first.find("DATOS DE LA CARTA #1"), std::string::npos) << first;
    EXPECT_EQ(first.find("Falta"), std::string::npos) << first;
    EXPECT_TRUE(fs::exists(work.path() / "wheel.png"));
    for (const fs::directory_entry& file : fs::directory_iterator(testsupport::defaultDataSet)) {
        const std::string name = file.path().filename().string();
        EXPECT_EQ(work.text(name), fileText(file.path())) << name;
    }
}

// A command that is not there says so until the next command, on the graphics screen and on the
// text screen alike ("Y" and "~").
TEST(FirstStart, OptionNotAvailableGoesWithTheNextCommand) {
    const WorkingDirectory work("not_available");
    const ProgramRun run = work.run(orreryProgram, "{PgDn}{snap before}Y{snap said}i{snap after}"
                                           "~{snap saidAgain}i{snap afterAgain}"
                                           "d{snap text}~{snap textSaid}i{snap textAfter}{Esc}S");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // Pictures compared as files: the word changes the picture, the next command takes it back.
    const std::string before = work.text("before.png");
    EXPECT_TRUE(work.text("said.png") != before);
    EXPECT_TRUE(work.text("after.png") == before);
    EXPECT_TRUE(work.text("saidAgain.png") != before);
    EXPECT_TRUE(work.text("afterAgain.png") == before);
    const std::string word = "Opción no disponible";
    const std::string text = work.text("text.txt");
    const std::string said = work.text("textSaid.txt");
    EXPECT_NE(said.find(word), std::string::npos) << said;
    EXPECT_EQ(said.substr(said.find('\n')), text.substr(text.find('\n'))) << "the listing under the word stays";
    EXPECT_EQ(work.text("textAfter.txt"), text);
}

// ---- Command-line habits ----

TEST(CommandLine, HelpVersionAndUnknownOptionsOfEveryProgram) {
    struct Program {
        const char* name;
        fs::path path;
        const char* usageLine;  // a line of its usage text
    };
    const Program programs[] = {
        {"orrery", orreryProgram, "  /b:<ruta> - directorio de los drivers de pantalla (*.BGI)\n"},
        {"chartdb", testsupport::chartdbProgram, "Uso: chartdb [fichero de entrada [fichero de salida]]\n"},
        {"orrcfg", testsupport::orrcfgProgram, "Uso: orrcfg\n"},
    };
    // Without a key script: a program that went on would end with "keys exhausted".
    const auto run = [](const WorkingDirectory& work, const Program& program, std::vector<std::string> arguments) {
        return work.run(program.path, "", std::chrono::seconds(30), arguments);
    };
    for (const Program& program : programs) {
        SCOPED_TRACE(program.name);
        const WorkingDirectory work(std::string("habits_") + program.name, Contents::empty);
        for (const char* help : {"--help", "-h"}) {
            const ProgramRun helped = run(work, program, {help});
            EXPECT_EQ(helped.exitCode, 0) << help << helped.errors;
            EXPECT_NE(helped.output.find(program.usageLine), std::string::npos) << help << helped.output;
            EXPECT_EQ(helped.errors, "") << help;
        }
        const ProgramRun version = run(work, program, {"--version"});
        EXPECT_EQ(version.exitCode, 0);
        EXPECT_EQ(version.output, std::string(program.name) + " 1.0\n");

        // An option it does not know, even after a file name, is no file name.
        const ProgramRun unknown = run(work, program, {"mis.dat", "-x"});
        EXPECT_EQ(unknown.exitCode, 2);
        EXPECT_EQ(unknown.output, "");
        EXPECT_TRUE(unknown.errors.starts_with(std::string(program.name) + ": opción desconocida: -x\n"))
            << unknown.errors;
        EXPECT_NE(unknown.errors.find(program.usageLine), std::string::npos) << unknown.errors;

        // All before any screen: nothing was copied or written in the working directory.
        for (const fs::directory_entry& file : fs::directory_iterator(work.path())) {
            const std::string name = file.path().filename().string();
            EXPECT_TRUE(name == "keys.txt" || name == "stdout.txt" || name == "stderr.txt") << name;
        }
    }
}

// ---- The wheel in a terminal ----

TEST(TerminalGraphics, AnUnknownKindEndsTheProgramWithOne) {
    const WorkingDirectory work("terminal_kind", Contents::empty);
    const ProgramRun run = work.run(orreryProgram, "", std::chrono::seconds(30), {},
                                    {{"ORRERY_VIDEO", "terminal"}, {"ORRERY_TERMINAL_GRAPHICS", "ascii"}});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("ORRERY_TERMINAL_GRAPHICS must be sixel, kitty or symbols, not ascii"),
              std::string::npos)
        << run.errors;
}

// A picture as RGB triples, row by row.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    bool white(int x, int y) const {
        const std::size_t i = 3 * (static_cast<std::size_t>(y) * width + x);
        return rgb[i] == 255 && rgb[i + 1] == 255 && rgb[i + 2] == 255;
    }
    bool black(int x, int y) const {
        const std::size_t i = 3 * (static_cast<std::size_t>(y) * width + x);
        return rgb[i] == 0 && rgb[i + 1] == 0 && rgb[i + 2] == 0;
    }
};

Picture readPng(const fs::path& path) {
    Picture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
    image.format = PNG_FORMAT_RGB;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) return {};
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    return picture;
}

// The rows of a pane as code points.
std::vector<std::u32string> codePoints(const std::string& utf8) {
    std::vector<std::u32string> rows(1);
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead == '\n') {
            rows.emplace_back();
            ++i;
            continue;
        }
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < utf8.size(); ++k) c = c << 6 | (utf8[i + k] & 0x3F);
        rows.back() += c;
        i += length;
    }
    return rows;
}

TEST(TerminalSession, TheWheelIsDrawnInSymbolsWhereTheWindowDrawsIt) {
    if (!testsupport::TmuxSession::program()) GTEST_SKIP() << "needs tmux (scripts/install-deps.sh)";
    // The same birth headless gives the framebuffer the terminal should show.
    const WorkingDirectory window("tmux_window");
    const ProgramRun headless = window.run(orreryProgram, birthKeys() + "{snap wheel}{Esc}S");
    ASSERT_EQ(headless.exitCode, 0) << headless.errors;
    const Picture frame = readPng(window.path() / "wheel.png");
    ASSERT_EQ(frame.width, 640);

    const WorkingDirectory work("tmux_terminal");
    testsupport::TmuxSession terminal("firststart", work.path(),
                                      "env -u ORRERY_TERMINAL_GRAPHICS ORRERY_VIDEO=terminal "
                                      "ORRERY_NOW=1990-01-05T12:30:00 '" + orreryProgram.string() + "'",
                                      {160, 50});
    ASSERT_TRUE(terminal.waitFor("DATOS DE LA CARTA #1", 30s)) << terminal.pane();
    for (const std::string& field : birthFields) {
        if (!field.empty()) terminal.type(field);
        terminal.press("Enter");
    }
    // The wheel fills 133 x 50 cells (4:3 in cells twice as tall as wide) from the 14th column.
    constexpr int left = 13, columns = 133, rows = 50;
    std::vector<std::u32string> shown;
    const auto settled = [&] {
        const std::vector<std::u32string> now = codePoints(terminal.pane());
        const bool same = now == shown && now.size() >= rows && now[rows / 2].size() > left + columns / 2;
        shown = now;
        return same;
    };
    ASSERT_TRUE(testsupport::eventually([&] { return settled() && settled(); }, 30s, 100ms)) << terminal.pane();

    int ringCells = 0, ringShown = 0, emptyCells = 0, emptyBlank = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            bool anyWhite = false, allBlack = true;
            for (int y = row * 480 / rows; y < (row + 1) * 480 / rows; ++y)
                for (int x = column * 640 / columns; x < (column + 1) * 640 / columns; ++x) {
                    anyWhite = anyWhite || frame.white(x, y);
                    allBlack = allBlack && frame.black(x, y);
                }
            const std::u32string& line = shown[row];
            const std::size_t at = static_cast<std::size_t>(left + column);
            const bool blank = at >= line.size() || line[at] == U' ';
            const bool symbol = !blank && ((line[at] >= 0x2580 && line[at] <= 0x259F) ||
                                           (line[at] >= 0x2800 && line[at] <= 0x28FF));
            if (anyWhite) {
                ++ringCells;
                ringShown += symbol;
            }
            if (allBlack) {
                ++emptyCells;
                emptyBlank += blank;
            }
        }
    }
    // The white of the zodiac ring, the cusps and the side table in block and braille symbols;
    // black in blanks. A cell with only a pixel or two of white may come out blank.
    EXPECT_GT(ringCells, 150);
    EXPECT_GT(ringShown, ringCells * 9 / 10) << ringShown << " of " << ringCells << " white cells drawn";
    EXPECT_GT(emptyBlank, emptyCells * 97 / 100) << emptyBlank << " of " << emptyCells << " black cells blank";
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < left; ++column)
            ASSERT_TRUE(column >= static_cast<int>(shown[row].size()) || shown[row][column] == U' ')
                << "left of the picture, row " << row;

    terminal.press("Escape");
    std::this_thread::sleep_for(300ms);  // else Esc and S come as one key, Alt-S
    terminal.type("S");
    EXPECT_EQ(terminal.exitCode(30s), 0) << terminal.pane();
}

}  // namespace
