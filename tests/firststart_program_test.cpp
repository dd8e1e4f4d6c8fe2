// A new user's first meetings with the programs: a terminal without a window, the command-line
// habits of Linux, a fresh working directory.

#include <gtest/gtest.h>
#include <png.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const fs::path binaryDir = ORRERY_BINARY_DIR;
const fs::path orreryProgram = binaryDir / "shell/orrery";
const fs::path defaultData = ORRERY_SOURCE_DIR "/data/files";

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A folder of the test's own, removed unless the test failed (to look at).
class Folder {
public:
    explicit Folder(const std::string& name)
        : path_(fs::path(::testing::TempDir()) / ("firststart_" + name + "_" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~Folder() {
        std::error_code ignored;
        if (!::testing::Test::HasFailure()) fs::remove_all(path_, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

struct Finished {
    std::optional<int> exitCode;  // nothing: killed after the time allowed
    std::string output, errors;
};

using Environment = std::vector<std::pair<std::string, std::string>>;

// Runs a program in a folder with arguments and environment, standard input empty.
Finished runProgram(const fs::path& program, const std::vector<std::string>& arguments, const Folder& folder,
               const Environment& environment = {}, std::chrono::seconds allowed = 60s) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(folder.path().c_str()) != 0) ::_exit(127);
        for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    Finished run;
    const auto deadline = std::chrono::steady_clock::now() + allowed;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return run;
        }
        std::this_thread::sleep_for(5ms);
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.output = fileText(folder / "stdout.txt");
    run.errors = fileText(folder / "stderr.txt");
    return run;
}

// orrery headless on a key script, at a fixed moment.
Finished runHeadless(const Folder& folder, const std::string& keys, const std::vector<std::string>& arguments = {}) {
    std::ofstream(folder / "keys.txt", std::ios::binary) << keys;
    return runProgram(orreryProgram, arguments, folder,
                      {{"ORRERY_VIDEO", "headless"}, {"ORRERY_KEYS", "keys.txt"},
                       {"ORRERY_SNAPSHOTS", folder.path().string()}, {"ORRERY_NOW", "1990-01-05T12:30:00"},
                       {"ORRERY_PRINTER", (folder / "lpt1.prn").string()}});
}

void copyDefaultData(const Folder& folder) {
    for (const fs::directory_entry& file : fs::directory_iterator(defaultData))
        fs::copy_file(file.path(), folder / file.path().filename().string(), fs::copy_options::overwrite_existing);
}

bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 30s) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

std::optional<std::string> findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream directories(path ? path : "/usr/bin:/bin");
    for (std::string directory; std::getline(directories, directory, ':');)
        if (::access((directory + "/" + name).c_str(), X_OK) == 0) return directory + "/" + name;
    return std::nullopt;
}

// ---- The first start ----

// Picasso's birth as the form takes it, field by field; Enter on the last field accepts it.
const std::string birthFields[] = {"Pablo Picasso", "25/10/1881", "23:15:00", "0:15", "Málaga", "", "", "0:17:40"};

std::string birthKeys() {
    std::string keys;
    for (const std::string& field : birthFields) keys += field + "{Enter}";
    return keys;
}

TEST(FirstStart, AnEmptyDirectoryGetsTheWholeDataSetAndTheFormAtOnce) {
    const Folder work("first_start");
    const Finished run = runHeadless(work, "{snap first}" + birthKeys() + "{snap wheel}{Esc}S");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string first = fileText(work / "first.txt");
    EXPECT_NE(first.find("DATOS DE LA CARTA #1"), std::string::npos) << first;
    EXPECT_EQ(first.find("Falta"), std::string::npos) << first;
    EXPECT_TRUE(fs::exists(work / "wheel.png"));
    for (const fs::directory_entry& file : fs::directory_iterator(defaultData)) {
        const std::string name = file.path().filename().string();
        EXPECT_EQ(fileText(work / name), fileText(file.path())) << name;
    }
}

// A command that is not there says so until the next command, on the graphics screen and on the
// text screen alike, whether the program or its module says it ("!" and "K").
TEST(FirstStart, OptionNotAvailableGoesWithTheNextCommand) {
    const Folder work("not_available");
    const Finished run = runHeadless(work, "{PgDn}{snap before}!{snap said}i{snap after}"
                                           "K{snap saidAgain}i{snap afterAgain}"
                                           "d{snap text}K{snap textSaid}i{snap textAfter}{Esc}S");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string before = fileText(work / "before.png");
    EXPECT_NE(fileText(work / "said.png"), before);
    EXPECT_EQ(fileText(work / "after.png"), before);
    EXPECT_NE(fileText(work / "saidAgain.png"), before);
    EXPECT_EQ(fileText(work / "afterAgain.png"), before);
    const std::string word = "Opción no disponible";
    const std::string text = fileText(work / "text.txt");
    const std::string said = fileText(work / "textSaid.txt");
    EXPECT_NE(said.find(word), std::string::npos) << said;
    EXPECT_EQ(said.substr(said.find('\n')), text.substr(text.find('\n'))) << "the listing under the word stays";
    EXPECT_EQ(fileText(work / "textAfter.txt"), text);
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
        {"chartdb", binaryDir / "chartdb/chartdb", "Uso: chartdb [fichero de entrada [fichero de salida]]\n"},
        {"orrcfg", binaryDir / "orrcfg/orrcfg", "Uso: orrcfg\n"},
    };
    for (const Program& program : programs) {
        SCOPED_TRACE(program.name);
        const Folder work(std::string("habits_") + program.name);
        // Headless without a key script: a program that went on would end with "keys exhausted".
        const Environment headless{{"ORRERY_VIDEO", "headless"}};
        for (const char* help : {"--help", "-h"}) {
            const Finished run = runProgram(program.path, {help}, work, headless);
            EXPECT_EQ(run.exitCode, 0) << help << run.errors;
            EXPECT_NE(run.output.find(program.usageLine), std::string::npos) << help << run.output;
            EXPECT_EQ(run.errors, "") << help;
        }
        const Finished version = runProgram(program.path, {"--version"}, work, headless);
        EXPECT_EQ(version.exitCode, 0);
        EXPECT_EQ(version.output, std::string(program.name) + " 1.0\n");

        // An option it does not know, even after a file name, is no file name.
        const Finished unknown = runProgram(program.path, {"mis.dat", "-x"}, work, headless);
        EXPECT_EQ(unknown.exitCode, 2);
        EXPECT_EQ(unknown.output, "");
        EXPECT_TRUE(unknown.errors.starts_with(std::string(program.name) + ": opción desconocida: -x\n"))
            << unknown.errors;
        EXPECT_NE(unknown.errors.find(program.usageLine), std::string::npos) << unknown.errors;

        // All before any screen: nothing was copied or written in the working directory.
        for (const fs::directory_entry& file : fs::directory_iterator(work.path()))
            EXPECT_TRUE(file.path().filename() == "stdout.txt" || file.path().filename() == "stderr.txt")
                << file.path();
    }
}

// ---- The wheel in a terminal ----

TEST(TerminalGraphics, AnUnknownKindEndsTheProgramWithOne) {
    const Folder work("terminal_kind");
    const Finished run = runProgram(orreryProgram, {}, work,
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

class TerminalSession : public ::testing::Test {
protected:
    void SetUp() override {
        tmux = findProgram("tmux");
        if (!tmux) GTEST_SKIP() << "needs tmux (scripts/install-deps.sh)";
        socket = "orrery-firststart-" + std::to_string(::getpid());
    }
    void TearDown() override {
        if (tmux) command({"kill-server"});
    }
    std::string command(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {*tmux, "-L", socket, "-f", "/dev/null"});
        const Finished run = runProgram(arguments.front(), {arguments.begin() + 1, arguments.end()}, scratch);
        return run.output;
    }
    std::string pane() { return command({"capture-pane", "-p", "-t", "orrery"}); }
    void type(const std::string& text) { command({"send-keys", "-t", "orrery", "-l", text}); }
    void press(const std::string& key) { command({"send-keys", "-t", "orrery", key}); }

    std::optional<std::string> tmux;
    std::string socket;
    Folder scratch{"tmux"};
};

TEST_F(TerminalSession, TheWheelIsDrawnInSymbolsWhereTheWindowDrawsIt) {
    // The same birth headless gives the framebuffer the terminal should show.
    const Folder window("tmux_window");
    copyDefaultData(window);
    const Finished headless = runHeadless(window, birthKeys() + "{snap wheel}{Esc}S");
    ASSERT_EQ(headless.exitCode, 0) << headless.errors;
    const Picture frame = readPng(window / "wheel.png");
    ASSERT_EQ(frame.width, 640);

    const Folder work("tmux_terminal");
    copyDefaultData(work);
    const std::string run = "cd '" + work.path().string() +
                            "' && env -u ORRERY_TERMINAL_GRAPHICS ORRERY_VIDEO=terminal "
                            "ORRERY_NOW=1990-01-05T12:30:00 '" + orreryProgram.string() + "'; echo $? > exit";
    command({"new-session", "-d", "-s", "orrery", "-x", "160", "-y", "50", run});
    ASSERT_TRUE(eventually([&] { return pane().find("DATOS DE LA CARTA #1") != std::string::npos; })) << pane();
    for (const std::string& field : birthFields) {
        if (!field.empty()) type(field);
        press("Enter");
    }
    // The wheel fills 133 x 50 cells (4:3 in cells twice as tall as wide) from the 14th column.
    constexpr int left = 13, columns = 133, rows = 50;
    std::vector<std::u32string> shown;
    const auto settled = [&] {
        const std::vector<std::u32string> now = codePoints(pane());
        const bool same = now == shown && now.size() >= rows && now[rows / 2].size() > left + columns / 2;
        shown = now;
        return same;
    };
    ASSERT_TRUE(eventually([&] { return settled() && settled(); })) << pane();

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

    press("Escape");
    std::this_thread::sleep_for(300ms);  // else Esc and S come as one key, Alt-S
    type("S");
    ASSERT_TRUE(eventually([&] { return !fileText(work / "exit").empty(); })) << pane();
    EXPECT_EQ(fileText(work / "exit"), "0\n");
}

}  // namespace
