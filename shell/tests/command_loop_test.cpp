#include "shell/command_loop.h"

#include "chartdata/chart_file.h"
#include "chartdata/orb_table.h"
#include "chartdata/settings.h"
#include "graphics/graphics_layer.h"
#include "platform/codepage.h"
#include "platform/keyboard.h"
#include "print/pager.h"
#include "shell/chart_slots.h"
#include "shell/extended_module.h"
#include "shell/resident_interface.h"
#include "shell/resident_parts.h"
#include "shell/screen_keeper.h"
#include "shell/tests/machine.h"
#include "ui/prompts.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace shell {
namespace {

constexpr char extendedKey = 0;

TEST(HelpPages, HoldEveryCommandLineWithinTheirWidths) {
    struct Page {
        int number;
        std::size_t lines, width;
        const char* heading;
        const char* firstCommand;
    };
    for (const Page& p : {Page{1, 20, 70, "OPCIONES DE PRESENTACION GRAFICA", "<        s - Cuadro de aspectos"},
                          Page{2, 19, 69, "OPCIONES DE CALCULO Y PRESENTACION NO GRAFICA",
                               "<        P - Prognosis (tránsitos, direcciones, INTERPRETACION, etc.)"},
                          Page{3, 22, 79, "OPCIONES AUXILIARES",
                               "<        g - Grabar los datos natales en el fichero de cartas"}}) {
        const std::vector<std::string> lines = helpPage(p.number);
        ASSERT_EQ(lines.size(), p.lines) << p.number;
        EXPECT_EQ(lines[0], p.heading);
        EXPECT_EQ(lines[1], "");
        EXPECT_EQ(platform::utf8(lines[2]), p.firstCommand);
        for (const std::string& line : lines) EXPECT_LE(line.size(), p.width) << line;
    }
    const std::vector<std::string> last = helpPage(3);
    EXPECT_EQ(last[20], std::string(60, ' '));
    EXPECT_EQ(last[21], "");
    // The degree sign is one code page 437 character.
    EXPECT_EQ(last[15], platform::cp437("<        % - (ON/OFF) Girar 90° los gráficos al imprimir"));
}

TEST(EqualHouses, CuspsFromOneCusp) {
    struct Case {
        char letter;
        double position, ascendant, midheaven;
    };
    for (const Case& c : {Case{'4', 100, 10, 280}, Case{'a', 15, 15, 285},
                          Case{'c', 200, 290, 200}, Case{'7', 0, 180, 90},
                          Case{'d', 359, 29, 299}}) {
        const std::array<double, 12> cusps = equalHouseCusps(c.letter, c.position);
        EXPECT_DOUBLE_EQ(cusps[0], c.ascendant) << c.letter;
        EXPECT_DOUBLE_EQ(cusps[9], c.midheaven) << c.letter;
        for (int i = 1; i < 12; ++i)
            EXPECT_DOUBLE_EQ(std::fmod(cusps[i] - cusps[i - 1] + 360, 360), 30) << c.letter;
    }
}

// The working directory of a test, made for it and removed after it.
struct OwnDirectory {
    std::filesystem::path kept = std::filesystem::current_path();
    std::filesystem::path path;
    explicit OwnDirectory(const std::string& name)
        : path(std::filesystem::path(::testing::TempDir()) / (name + "_" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path);
        std::filesystem::current_path(path);
    }
    ~OwnDirectory() {
        std::filesystem::current_path(kept);
        std::filesystem::remove_all(path);
    }
};

// The loop on a headless machine, with orr.ovr loaded from beside the test program.
class Loop : public ::testing::Test {
protected:
    void start(std::string keys) {
        machine_.reset();
        machine_ = std::make_unique<testing::HeadlessMachine>(std::move(keys));
        chartdata::loadSettingsDefaults();
        ui::promptState() = {};
        chartdata::orbTable() = chartdata::defaultOrbTable();
        program_ = std::make_unique<testing::SessionAndResident>();
        graphics::initGraphics("", 2);
        graphics::enterText();
        ASSERT_EQ(loadExtendedModule(resident(), session().module), overlay::loaded);
        session().extendedCommands().initialise();
    }
    // Carries out one command with the given previous command.
    void carryOut(char pending, char previous, char code = ' ') {
        LoopState& loop = session().loop;
        loop.previous = previous;
        loop.pending = pending;
        loop.extendedCode = code;
        carryOutPending(session());
    }
    std::string row(int r) { return machine_->row(r); }
    Session& session() { return program_->session; }
    Resident& resident() { return program_->resident; }

    std::unique_ptr<testing::HeadlessMachine> machine_;
    std::unique_ptr<testing::SessionAndResident> program_;
};

TEST_F(Loop, ExtendedKeyBringsBackTheTextScreenWithAWord) {
    start("");
    platform::Console& console = platform::host().console();
    console.gotoXY(1, 5);
    console.write("LISTADO");
    carryOut('~', 'c');
    EXPECT_TRUE(session().loop.textScreen);
    EXPECT_EQ(row(5), "LISTADO");
    EXPECT_EQ(row(1), std::string(58, ' ') + "Opción no disponible");
    // The listing stays the previous command, for "i" and "+".
    EXPECT_EQ(session().loop.pending, 'c');
}

TEST_F(Loop, EveryCommandOfTheExtendedCommandsReachesTheirDispatcher) {
    // Keys no help page names.
    std::string keys = "~Y";
    for (const char key : keys) {
        start("");
        carryOut(key, 'd');
        EXPECT_EQ(row(1), std::string(58, ' ') + "Opción no disponible") << key;
        EXPECT_EQ(session().loop.pending, 'd') << key;
    }
}

// Each command line of F1 is marked "*" exactly when its key answers "Opción no disponible": the
// word shown again over the screen the key left changes nothing only where the key said it.
TEST_F(Loop, TheHelpMarksTheCommandsThatAreNotAvailable) {
    std::string escapes;
    for (int n = 0; n < 200; ++n) escapes += "{Esc}";
    // In a directory of its own: "!" writes its file where it runs.
    const OwnDirectory directory("help_marks");
    start(escapes);
    std::vector<std::array<char, print::pagerSlotSize>> pool(100);
    std::vector<char*> slots;
    for (auto& slot : pool) slots.push_back(slot.data());
    print::startPager(slots);
    ASSERT_TRUE(session().extendedCommands().reportInterpreter("ayuda.rpn"));
    std::vector<std::string> lines;
    for (int n = 1; n <= print::lineCount(); ++n) lines.push_back(print::getLine(n));
    print::startPager({});
    int commandLines = 0, marked = 0;
    for (const std::string& line : lines) {
        const std::size_t dash = line.find(" - ");
        if (line.empty() || dash == std::string::npos || std::string("* <").find(line[0]) == std::string::npos)
            continue;
        std::string spelt = line.substr(1, dash - 1);
        spelt.erase(0, spelt.find_first_not_of(' '));
        // A range ("1,2,...,0", "-,+") by its first key.
        const char key = spelt.starts_with("Ctrl-") ? static_cast<char>(spelt[5] - '@') : spelt[0];
        // Over the chart: from the text screen "p" and "%" hand their key on.
        start(escapes);
        carryOut('1', 'd');
        carryOut(key, '1');
        platform::Platform& host = platform::host();
        const bool graphics = host.graph().showing();
        const std::vector<std::uint8_t> pixels = host.graph().pixels();
        const platform::TextScreen cells = host.console().cells();
        ui::showStatus(platform::cp437("Opción no disponible"));
        const bool said = graphics ? host.graph().pixels() == pixels : host.console().cells() == cells;
        EXPECT_EQ(line[0] == '*', said) << platform::utf8(line);
        ++commandLines;
        marked += line[0] == '*';
    }
    // Every command of the pages is there now.
    EXPECT_EQ(marked, 0);
    EXPECT_GT(commandLines, 50);
}

TEST_F(Loop, FunctionKeysDoWhatTheirLettersDo) {
    start("{PgDn}c");
    carryOut(extendedKey, ' ', platform::key::f5);  // as "m"
    EXPECT_EQ(session().charts.birth1.place, "Madrid");
    EXPECT_EQ(session().loop.pending, '1');
    textMode(session());
    carryOut(extendedKey, 'd', platform::key::f7);  // as "p"
    EXPECT_TRUE(row(1).starts_with("Para usar la opcion \"p\""));
    platform::host().console().clrScr();
    carryOut(' ', 'd');  // as F3: the menu of the extended commands, where "c" is chosen
    EXPECT_EQ(session().loop.pending, 'c');
    EXPECT_TRUE(row(3).starts_with("Planetas")) << row(3);
}

TEST_F(Loop, AnotherExtendedKeyDoesNothing) {
    start("");
    platform::Console& console = platform::host().console();
    console.gotoXY(1, 5);
    console.write("LISTADO");
    for (const int code : {platform::key::f2, platform::key::up, platform::key::ctrlF9}) {
        carryOut(extendedKey, 'd', static_cast<char>(code));
        EXPECT_EQ(row(1), "") << code;
        EXPECT_EQ(row(5), "LISTADO") << code;
        EXPECT_TRUE(session().loop.textScreen) << code;
    }
}

TEST_F(Loop, ExtendedKeyBringsBackTheGraphicsScreen) {
    start("{Esc}");  // the menu, left as it came
    graphicsMode(session());
    platform::Graph& graph = platform::host().graph();
    graph.putPixel(100, 200, 9);
    graph.putPixel(0, 0, 4);
    graph.putPixel(graph.getMaxX(), graph.getMaxY(), 12);
    carryOut(extendedKey, '1', 61);  // F3, the menu
    EXPECT_FALSE(session().loop.textScreen);
    EXPECT_TRUE(graph.showing());
    EXPECT_EQ(graph.getPixel(100, 200), 9);
    EXPECT_EQ(graph.getPixel(0, 0), 4);
    EXPECT_EQ(graph.getPixel(graph.getMaxX(), graph.getMaxY()), 12);
    EXPECT_EQ(graph.getPixel(101, 200), 0);
    EXPECT_EQ(session().loop.pending, '1');
}

TEST_F(Loop, ExitQuestionAnsweredNoOrEscRedrawsHarmonicOne) {
    for (const char* answer : {"n", "{Esc}", "xN"}) {
        start(answer);
        carryOut('5', ' ');  // the chart at harmonic 5, over which Esc asks
        carryOut(platform::key::escape, '5');
        EXPECT_EQ(chartdata::settings().harmonic, 1.0) << answer;
        EXPECT_EQ(chartdata::settings().previousHarmonic, 1.0) << answer;
        EXPECT_EQ(session().loop.pending, '1') << answer;
        EXPECT_FALSE(session().loop.textScreen) << answer;
    }
}

// Esc over a listing, or over a drawing an extended command left, brings the chart back without
// a question and without reading a key; over the chart it asks.
TEST_F(Loop, EscOverAnyScreenButTheChartBringsTheChartBack) {
    start("n");
    carryOut('d', ' ');
    ASSERT_TRUE(session().loop.textScreen);
    carryOut(platform::key::escape, 'd');
    EXPECT_FALSE(session().loop.textScreen);
    EXPECT_EQ(platform::host().graph().pixels(), session().loop.chartPixels);
    EXPECT_EQ(session().loop.pending, 'd');  // "i" still prints the listing
    carryOut(platform::key::escape, 'd');
    EXPECT_EQ(session().loop.pending, '1');  // the question was asked and answered
}

// Esc at each prompt of each command goes back one level (to the menu or list the prompt came
// from, else out of the command to the screen it was given over), and the key after the keys
// that leave the rest is the next command: the Esc is neither handed on to the loop's question,
// nor taken for a choice, nor followed by a key swallowed. A row: the command, the keys that open
// the prompt, and the keys that leave what the Esc went back to (none when it is the chart), of
// which the loop reads `loopKeys` as commands (an Esc over a screen the command leaves).
struct EscapeCase {
    const char* prompt;
    char command;
    const char* reach;
    const char* back = "";
    int loopKeys = 0;
    int scanCode = ' ';
};

const char ctrlL = platform::key::ctrlL, ctrlJ = platform::key::ctrlJ, ctrlE = platform::key::ctrlE,
           ctrlA = platform::key::ctrlA;
// Keys that several rows share: a period of a month from the date offered; "P" t up to its list;
// a factor of Ctrl-L that every chart has; the harmonic search up to its run.
#define PERIOD "{Enter}{Enter}{Enter}m{Enter}"
#define TRANSITS "t" PERIOD "{Alt-A}{Alt-A}"
#define FACTOR "asc jupiter 0 360 within{Enter}"
#define SEARCH "ac{Enter}{Enter}{Enter}{Enter}n"

// The commands and the prompts they open, in the order of the help pages; "{wait}" holds the
// keys after it while a computation looks for a key that would stop it.

// The commands and the prompts they open, in the order of the help pages.
const EscapeCase escapeCases[] = {
    {"s: the grid", 's', "", "", 1},
    {"h: the harmonic", 'h', ""},
    {"=: the cusp", '=', ""},
    {"=: the position", '=', "a"},
    {"K: the domal chart", 'K', ""},
    {"K: its listing", 'K', "d", "{Esc}"},
    {"D: the kind", 'D', ""},
    {"D: the year", 'D', "p"},
    {"D: the list, then the bars", 'D', "p{Enter}", "{Esc}", 1},
    {"D: the natal list", 'D', "n", "{Esc}", 1},
    {"l: the sky", 'l', "", "", 1},
    {"z: the sky", 'z', "", "", 1},
    {"L: the orb", 'L', ""},
    {"L: the graph", 'L', "{Enter}"},
    {"M: the point", 'M', ""},
    {"M: the orb", 'M', "t"},
    {"M: the dial", 'M', "t{Enter}"},
    {"M: the dial drawn", 'M', "t{Enter}9"},
    {"M: its trees", 'M', "t{Enter}9d", "{Esc}"},
    {"/: the list", '/', ""},
    {"C: the kind", 'C', ""},
    {"C: the second chart", 'C', "c"},
    {"C: the composite chart", 'C', "c{PgDn}"},
    {"C: its listing", 'C', "c{PgDn}d", "{Esc}"},
    {"@: the harmonic", '@', ""},
    {"@: the orb", '@', "{Enter}"},
    {"@: the table", '@', "{Enter}{Enter}"},
    {"t: the mode", 't', ""},
    {"t: the map", 't', "h", "", 1},
    {"T: the year", 'T', ""},
    {"T: the month", 'T', "{Enter}"},
    {"T: the day", 'T', "{Enter}{Enter}"},
    {"T: the unit of the period", 'T', "{Enter}{Enter}{Enter}"},
    {"T: the length of the period", 'T', "{Enter}{Enter}{Enter}m"},
    {"T: the harmonic", 'T', PERIOD},
    {"T: the bodies", 'T', PERIOD "{Enter}"},
    {"T: the other aspects", 'T', PERIOD "{Enter}a{Alt-A}"},
    {"T: the graph", 'T', PERIOD "{Enter}{Alt-A}", "", 1},
    {"b: the biorhythms", 'b', "", "", 1},
    {"q: the tree", 'q', "", "", 1},
    {"G: the sign", 'G', ""},
    {"G: the sign drawn", 'G', "s"},
    {"P: the menu", 'P', ""},
    {"P t: the year", 'P', "t"},
    {"P t: the month", 'P', "t{Enter}"},
    {"P t: the day", 'P', "t{Enter}{Enter}"},
    {"P t: the unit of the period", 'P', "t{Enter}{Enter}{Enter}"},
    {"P t: the length of the period", 'P', "t{Enter}{Enter}{Enter}m"},
    {"P t: the bodies", 'P', "t" PERIOD},
    {"P t: the aspects", 'P', "t" PERIOD "{Alt-A}"},
    {"P t: the list", 'P', TRANSITS},
    {"P t: the list's printer", 'P', TRANSITS "{F3}", "{Esc}"},
    {"P t: the list's file", 'P', TRANSITS "{F4}", "{Esc}"},
    {"P t: the list's file, when it exists", 'P', TRANSITS "{F4}{Enter}{F4}{Enter}", "{Esc}"},
    {"P t: adding to it or writing over it", 'P', TRANSITS "{F4}{Enter}{F4}{Enter}s", "{Esc}{Esc}"},
    {"P s: the year", 'P', "s"},
    {"P s: the month", 'P', "s{Enter}"},
    {"P s: the day", 'P', "s{Enter}{Enter}"},
    {"P s: the list", 'P', "s{Enter}{Enter}{Enter}", "{Esc}", 1},
    {"P d: the year", 'P', "d"},
    {"P d: the list", 'P', "d{Enter}{Enter}{Enter}", "{Esc}", 1},
    {"P h: the clock", 'P', "h"},
    {"P h: the residence", 'P', "hr"},
    {"P h: the places of the atlas", 'P', "hrSanta Cruz{Enter}"},
    {"P h: the latitude", 'P', "hrXqzw{Enter}"},
    {"P h: the longitude", 'P', "hrXqzw{Enter}40:25 N{Enter}"},
    {"P e: the year of the reading", 'P', "e"},
    {"P e: the bodies of the reading", 'P', "e" PERIOD},
    {"P e: the aspects of the reading", 'P', "e" PERIOD "{Alt-A}"},
    {"P e: the reading", 'P', "e" PERIOD "{Alt-A}{Alt-A}{wait}"},
    {"P i: the printer", 'P', "i" PERIOD "{Alt-A}{Alt-A}{wait}"},
    {"P o: the angles", 'P', "o"},
    {"P o: the arc", 'P', "os"},
    {"Q: the genii", 'Q', ""},
    {"Ctrl-L: the factor", ctrlL, ""},
    {"Ctrl-L: the chart file", ctrlL, FACTOR},
    {"Ctrl-L: the other chart files", ctrlL, FACTOR "o"},
    {"Ctrl-L: the control groups", ctrlL, FACTOR "a"},
    {"Ctrl-L: the seed", ctrlL, FACTOR "a{Enter}"},
    {"Ctrl-L: the list", ctrlL, FACTOR "a{Enter}{Enter}{wait}", "{Esc}"},
    {"Ctrl-L: the chart to open", ctrlL, FACTOR "a{Enter}{Enter}{wait}{Esc}"},
    // Esc leaves the list of times for the choice of one.
    {"Ctrl-J: the first event", ctrlJ, ""},
    {"Ctrl-J: the second event", ctrlJ, "1/1/1990{Enter}"},
    {"Ctrl-J: an event after a date refused", ctrlJ, "32/13/1990{Enter}"},
    {"Ctrl-J: the hours", ctrlJ, "1/1/1990{Enter}{Enter}"},
    {"Ctrl-J: the list", ctrlJ, "1/1/1990{Enter}{Enter}{Enter}", "{Esc}"},
    {"Ctrl-J: the time chosen", ctrlJ, "1/1/1990{Enter}{Enter}{Enter}{Esc}"},
    {"Ctrl-E: the programs", ctrlE, ""},
    {"Ctrl-E: the chart file", ctrlE, "2"},
    {"Ctrl-E: the output", ctrlE, "2a"},
    {"Ctrl-E: the output file", ctrlE, "2af"},
    {"Ctrl-E: the list", ctrlE, "2ap{wait}"},
    {"d: the listing", 'd', "", "", 1},
    {"c: the coefficients", 'c', "", "", 1},
    {"x: the list", 'x', ""},
    {"e: the point", 'e', ""},
    {"e: the cusp", 'e', "r"},
    {"e: the stars", 'e', "e"},
    {"e: the orb", 'e', "ep"},
    {"e: the list", 'e', "ep{Enter}"},
    {"E: the list", 'E', ""},
    {"<: the cusp", '<', ""},
    {"<: the position", '<', "a"},
    {"<: the new time", '<', "a1.15{Enter}"},
    {"-: the step", '-', ""},
    {"+: the step", '+', ""},
    {"r: the kind", 'r', ""},
    {"r s: the year", 'r', "s"},
    {"r s: the place", 'r', "s{Enter}"},
    {"r s: another place", 'r', "s{Enter}o"},
    {"r s: the places of the atlas", 'r', "s{Enter}oSanta Cruz{Enter}"},
    {"r s: a place after one not found", 'r', "s{Enter}oXqzw{Enter}"},
    {"r l: the year", 'r', "l"},
    {"r l: the month", 'r', "l{Enter}"},
    {"r l: the place", 'r', "l{Enter}{Enter}"},
    {"R: the point", 'R', ""},
    {"R: the cusp", 'R', "r"},
    {"R: the position", 'R', "e"},
    {"R: the year", 'R', "e1.15{Enter}"},
    {"R: the place", 'R', "e1.15{Enter}{Enter}"},
    {"I: the year", 'I', ""},
    {"I: the list", 'I', "{Enter}"},
    {"k: the year", 'k', ""},
    {"k: the month", 'k', "{Enter}"},
    {"k: the day", 'k', "{Enter}{Enter}"},
    {"k: the list", 'k', "{Enter}{Enter}{Enter}"},
    {"H: the harmonics", 'H', ""},
    {"H: the orb", 'H', "{Enter}"},
    {"H: the list, then the bars", 'H', "{Enter}{Enter}", "{Esc}", 1},
    {"g: the kind", 'g', ""},
    {"g: the sex (Esc stores it without)", 'g', "p"},
    {"m: the name", 'm', ""},
    {"m: the date", 'm', "{Enter}"},
    {"m: the place", 'm', "{Down}{Down}{Down}{Down}"},
    {"m: the places of the atlas", 'm', "{Down}{Down}{Down}{Down}Santa Cruz{Enter}", "{Esc}"},
    {"m: the search", 'm', "{F2}", "{Esc}"},
    {"m: the charts found", 'm', "{F2}a{Enter}", "{Esc}"},
    {"Ctrl-A: the chart files", ctrlA, ""},
    {"#: the menu", '#', ""},
    {"#: the output", '#', "s", "{Esc}"},
    {"#: the colour mode", '#', "c", "{Esc}"},
    // "p" over the chart, with its dumps sent to a file.
    {"p: the picture file", '#', "sa", "p{Esc}", 1},
    {"p: the PDF file", '#', "sp", "p{Esc}", 1},
    {"A: the houses", 'A', ""},
    {"A: the aspects", 'A', "p"},
    {"A: the zodiac", 'A', "z"},
    {"A: the ayanamsa", 'A', "zu"},
    {"a: the point", 'a', ""},
    {"S: the second chart", 'S', ""},
    {"o: the options", 'o', ""},
    {"o: the harmonics of the vectors", 'o', "h", "{Esc}"},
    {"o: the style of the vectors", 'o', "e", "{Esc}"},
    {"Z: the limit", 'Z', ""},
    {"w: the title", 'w', ""},
    {"space: the menu", ' ', ""},
    {"space: the next page", ' ', "+"},
    {"space: a command's prompt", ' ', "e"},
    {"F3: the menu", 0, "", "", 0, platform::key::f3},
    {"F5: the birth form", 0, "", "", 0, platform::key::f5},
    {"F1: the help", 0, "", "", 0, platform::key::f1},
    {"F9: the programs", 0, "", "", 0, platform::key::f9},
    {"F9: the person", 0, "4", "", 0, platform::key::f9},
    {"F9: the second person", 0, "3{PgDn}", "", 0, platform::key::f9},
    {"F9: the reading", 0, "4{PgDn}{wait}", "", 0, platform::key::f9},
    {"F9: the help", 0, "1", "", 0, platform::key::f9},
    {"F9: the year of the transit reading", 0, "5", "", 0, platform::key::f9},
    {"*: the menu", '*', ""},
    {"* a: the mode", '*', "a"},
    {"* a c: the first year", '*', "ac"},
    {"* a c: the years", '*', "ac{Enter}"},
    {"* a c: the harmonic", '*', "ac{Enter}{Enter}"},
    {"* a c: the interval", '*', "ac{Enter}{Enter}{Enter}"},
    {"* a c: the Moon", '*', "ac{Enter}{Enter}{Enter}{Enter}"},
    {"* a c: stopping the search", '*', SEARCH "{Esc}", "{wait}{Esc}"},
    {"* a c: the peaks", '*', SEARCH "{wait}"},
    {"* a c: the file to save them in", '*', SEARCH "{wait}{F1}", "{Esc}"},
    {"* a c: the harmonic shown", '*', SEARCH "{wait}h", "{Esc}"},
    {"* a c: the chart of a peak", '*', SEARCH "{wait}{Enter}", "{Esc}"},
    {"* a c: the harmonic of the chart", '*', SEARCH "{wait}{Enter}h", "{Esc}{Esc}"},
    {"* a c: the trace of the chart", '*', SEARCH "{wait}{Enter}s", "{Esc}{Esc}"},
    {"* a u: the file", '*', "au"},
    {"* a u: the peaks of the file", '*', "au{Enter}"},
};
#undef PERIOD
#undef TRANSITS
#undef FACTOR
#undef SEARCH

TEST_F(Loop, EscAtEveryPromptOfEveryCommandGoesBackAndTheNextKeyIsCarriedOut) {
    // In the data set, as the program runs: "g" and the pager write there. The tables are only
    // read and stay where they are; the texts are copies.
    const OwnDirectory directory("escapes");
    for (const auto& file : std::filesystem::directory_iterator(ORRERY_SOURCE_DIR "/data/files")) {
        const std::filesystem::path there = directory.path / file.path().filename();
        const std::string kind = file.path().extension().string();
        if (kind == ".rpn" || kind == ".txt" || kind == ".cfg" || kind == ".orb")
            std::filesystem::copy_file(file.path(), there);
        else
            std::filesystem::create_symlink(file.path(), there);
    }
    // The pager's lines, as the program gives it at its start.
    std::vector<std::array<char, print::pagerSlotSize>> pool(400);
    std::vector<char*> slots;
    for (auto& slot : pool) slots.push_back(slot.data());
    print::startPager(slots);
    // A chart in the chart file for the searches, a file of peaks for the harmonic search, and the
    // heading of the planets in the data listing every row ends with (its data may differ: Esc
    // at the first birth-data form leaves the default chart).
    start("");
    chartdata::settings().chartDir = directory.path.string() + "/";
    chartdata::BirthRecord stored;
    chartdata::defaultChart(stored);
    stored.name = "Ana";
    chartdata::appendChart(stored, stored, ":P:", [](std::string_view) { return 'H'; });
    std::ofstream(directory.path / "h6_1900.zi") << "";
    carryOut('d', ' ');
    const std::string planets = row(10);
    EXPECT_TRUE(planets.starts_with("Planetas")) << planets;
    for (const EscapeCase& c : escapeCases) {
        std::string keys = std::string(c.reach) + "{Esc}" + c.back;
        // After "d", Escs for a prompt that would take it, so that the row fails on its own.
        start(keys + "d{Esc}{Esc}{Esc}{Esc}");
        chartdata::settings().chartDir = directory.path.string() + "/";
        carryOut('1', ' ');
        carryOut(c.command, '1', static_cast<char>(c.scanCode));
        for (int n = 0; n < c.loopKeys; ++n) {
            readCommandKey(session());
            carryOutPending(session());
        }
        readCommandKey(session());
        EXPECT_EQ(session().loop.pending, 'd') << c.prompt << "\n" << row(1) << "\n" << row(2);
        // Back where the command was given: the chart, whole.
        const platform::Graph& graph = platform::host().graph();
        EXPECT_TRUE(!session().loop.textScreen && graph.showing() &&
                    graph.pixels() == session().loop.chartPixels)
            << c.prompt << ": " << (session().loop.textScreen ? "text " : "") << row(1);
        carryOutPending(session());
        EXPECT_EQ(row(10), planets) << c.prompt;
    }
    print::startPager({});
}

TEST_F(Loop, ExitQuestionAnsweredYesEndsWithZero) {
    for (const char* answer : {"s", "S"}) {
        EXPECT_EXIT(
            {
                start(answer);
                carryOut('f', '1');
            },
            ::testing::ExitedWithCode(0), "");
    }
}

TEST_F(Loop, BirthDataFirstEntryStartsFromTheDefaultChart) {
    start("{PgDn}Otra{PgDn}Nadie{Esc}");
    carryOut('m', ' ');
    EXPECT_EQ(session().charts.birth1.name, "Estudio Vandora");
    EXPECT_EQ(session().charts.birth1.place, "Madrid");
    EXPECT_FALSE(session().loop.firstDataEntry);
    EXPECT_EQ(session().loop.pending, '1');
    EXPECT_FALSE(session().loop.textScreen);
    // A second "m" corrects the record; Esc leaves it as it was, with the cancelled flag.
    carryOut('m', '1');
    EXPECT_EQ(session().charts.birth1.name, "Otra");
    carryOut('m', '1');
    EXPECT_EQ(session().charts.birth1.name, "Otra");
    EXPECT_TRUE(ui::promptState().cancelled);
}

// A chart found with F2 in the form keeps the sex of its line: "g" stores it again without
// asking (the "v" typed last would be taken for the answer).
TEST_F(Loop, ChartFoundInTheChartFileKeepsItsSex) {
    start("{F2}Campoamor{Enter}1{PgDn}pv");
    const std::filesystem::path directory =
        std::filesystem::path(::testing::TempDir()) / "found_sex";
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    chartdata::settings().chartDir = directory.string() + "/";
    chartdata::BirthRecord she;
    chartdata::defaultChart(she);
    she.name = "Clara Campoamor";
    she.sex = 'H';
    chartdata::appendChart(she, she, ":P:", [](std::string_view) { return 'V'; });
    session().loop.firstDataEntry = false;
    carryOut('m', '1');
    EXPECT_EQ(session().charts.birth1.name, "Clara Campoamor");
    EXPECT_EQ(session().charts.birth1.sex, 'H');
    EXPECT_EQ(resident().birthFields(1).sex, 'H');
    carryOut('g', '1');
    std::ifstream file(directory / "CARTAS.DAT");
    std::string line;
    int stored = 0;
    while (std::getline(file, line)) {
        EXPECT_NE(line.find(":P:H:"), std::string::npos) << line;
        ++stored;
    }
    EXPECT_EQ(stored, 2);
}

TEST_F(Loop, HarmonicDigits) {
    start("");
    carryOut('0', '1');
    EXPECT_EQ(chartdata::settings().harmonic, 10.0);
    EXPECT_EQ(chartdata::settings().previousHarmonic, 10.0);
    carryOut('1', '0');
    EXPECT_EQ(chartdata::settings().harmonic, 1.0);
}

TEST_F(Loop, OtherHarmonicStartsAtOneAndEscKeepsTheOneShown) {
    // The chooser offers 6 to 16 around 11; Page Up takes ten off the line shown, and nothing
    // goes below 1.
    struct Case {
        const char* keys;
        double harmonic;
    };
    for (const Case& c : {Case{"{PgUp}{Enter}", 1}, Case{"{PgUp}{Up}{Enter}", 1},
                          Case{"{PgUp}{PgUp}{Down}{Enter}", 2}, Case{"2.5{Enter}", 2.5},
                          Case{"0{Enter}", 1}, Case{"{PgUp}{PgUp}{Esc}", 3}}) {
        start(c.keys);
        chartdata::settings().harmonic = 3;
        carryOut('h', '3');
        EXPECT_EQ(chartdata::settings().harmonic, c.harmonic) << c.keys;
        EXPECT_EQ(chartdata::settings().previousHarmonic, c.harmonic) << c.keys;
    }
}

TEST_F(Loop, StepBirthTimeStopsAtTheEndsOfTheCalendar) {
    struct Case {
        char key;
        int year, month, day, hour, minute;
        const char* message;
    };
    for (const Case& c : {Case{'-', -32768, 1, 1, 0, 5, "No se puede pasar del año -32768"},
                          Case{'+', 32767, 12, 31, 23, 55, "No se puede pasar del año 32767"}}) {
        start("{PgDn}{Enter}");
        carryOut('m', ' ');
        chartdata::BirthRecord& birth = session().charts.birth1;
        birth.year = static_cast<std::int16_t>(c.year);
        birth.month = static_cast<std::int16_t>(c.month);
        birth.day = static_cast<std::int16_t>(c.day);
        birth.hour = static_cast<std::int16_t>(c.hour);
        birth.minute = static_cast<std::int16_t>(c.minute);
        carryOut(c.key, 'd');  // a step of 10 minutes
        EXPECT_EQ(birth.year, c.year) << c.key;
        EXPECT_EQ(birth.minute, c.minute) << c.key;
        EXPECT_TRUE(row(1).ends_with(c.message)) << row(1);
    }
    // Back from the end, the steps go on.
    carryOut('-', 'd');
    EXPECT_EQ(session().charts.birth1.minute, 45);
    EXPECT_FALSE(row(1).ends_with("32767")) << row(1);
}

TEST_F(Loop, SwapWithoutSecondChartDuplicatesTheFirst) {
    start("");
    session().charts.birth1.name = "Uno";
    carryOut('F', '1');
    EXPECT_EQ(session().charts.birth1.name, "Uno");
    EXPECT_EQ(session().charts.birth2.name, "Uno");
    EXPECT_TRUE(chartdata::settings().secondChartValid);
    session().charts.birth2.name = "Dos";
    carryOut('F', 'F');
    EXPECT_EQ(session().charts.birth1.name, "Dos");
    EXPECT_EQ(session().charts.birth2.name, "Uno");
}

TEST_F(Loop, AspectFocusOnOnePointAndBackToAll) {
    start("et");
    chartdata::OrbTable& orbs = chartdata::orbTable();
    carryOut('a', 'd');
    EXPECT_EQ(orbs.partnerSet, 1u << 1);  // the Sun
    EXPECT_EQ(session().loop.pending, 'd');
    carryOut('a', 'd');
    EXPECT_EQ(orbs.partnerSet, orbs.aspectingSet);
}

TEST_F(Loop, StepBirthTimeAsksItsStepOnceAndKeepsTheListing) {
    // The chooser offers 6 to 16 minutes around 10: one line down is 11.
    start("{PgDn}{Down}{Enter}");
    carryOut('m', ' ');
    const chartdata::BirthRecord before = session().charts.birth1;
    carryOut('+', 'd');
    EXPECT_EQ(session().loop.pending, 'd');
    EXPECT_TRUE(session().loop.textScreen);
    const auto minutesOf = [](const chartdata::BirthRecord& b) {
        return (b.day * 24 + b.hour) * 60 + b.minute;
    };
    EXPECT_EQ(minutesOf(session().charts.birth1) - minutesOf(before), 11);
    carryOut('-', 's');  // no question now; after the grid the wheel comes back
    carryOut('-', 's');
    EXPECT_EQ(minutesOf(session().charts.birth1) - minutesOf(before), -11);
    EXPECT_EQ(session().loop.pending, 's');
    EXPECT_FALSE(session().loop.textScreen);
}

TEST_F(Loop, StepBirthTimeLeftWithEscRedrawsAndAsksAgainNextTime) {
    start("{PgDn}{Esc}{Enter}");
    carryOut('m', ' ');
    const chartdata::BirthRecord before = session().charts.birth1;
    carryOut('+', 'd');
    EXPECT_EQ(session().charts.birth1.minute, before.minute);
    EXPECT_FALSE(session().loop.textScreen);  // cancelled: the wheel
    carryOut('+', '1');
    EXPECT_EQ((session().charts.birth1.minute - before.minute + 60) % 60, 10);
}

TEST_F(Loop, CoefficientsStandAsTheLastCommand) {
    start("{PgDn}");
    carryOut('m', ' ');
    carryOut('c', '1');
    EXPECT_EQ(session().loop.pending, 'c');
    EXPECT_TRUE(session().loop.textScreen);
    EXPECT_EQ(row(3), "Planetas          sa cr cs  s1   ps pc  s2   mo   tt");
}

TEST_F(Loop, AspectAndHouseChoiceAndExoticAspects) {
    start("{PgDn}ka" "{Esc}" "pt");
    carryOut('m', ' ');
    chartdata::Settings& s = chartdata::settings();
    carryOut('A', 'd');
    EXPECT_EQ(s.houseSystem, astro::HouseSystem::koch);
    EXPECT_TRUE(s.applyingOnly);
    // The redraw rehoused chart #1.
    EXPECT_EQ(session().charts.chart1.houseSystem, astro::HouseSystem::koch);
    EXPECT_EQ(session().loop.pending, 'd');
    carryOut('A', '1');  // Esc: nothing changes
    EXPECT_EQ(s.houseSystem, astro::HouseSystem::koch);
    carryOut('A', '1');
    EXPECT_EQ(s.houseSystem, astro::HouseSystem::placidus);
    EXPECT_FALSE(s.applyingOnly);
    carryOut('X', '1');
    EXPECT_TRUE(s.harmonicAspectMode);
    carryOut('X', '1');
    EXPECT_FALSE(s.harmonicAspectMode);
}

TEST_F(Loop, TogglesAndTheirRedraw) {
    start("");
    carryOut('V', '1');
    EXPECT_TRUE(chartdata::settings().fastCalculation);
    carryOut(platform::key::ctrlH, 'V');
    EXPECT_TRUE(chartdata::settings().heliocentric);
    EXPECT_FALSE(session().loop.textScreen);
    carryOut('%', '1');  // graphics showing: nothing more
    EXPECT_TRUE(chartdata::settings().rotatePrint);
    EXPECT_EQ(session().loop.pending, '%');
    textMode(session());
    carryOut('%', 'd');  // text showing: the key goes on to the extended commands
    EXPECT_FALSE(chartdata::settings().rotatePrint);
    EXPECT_EQ(session().loop.pending, 'd');
}

TEST_F(Loop, PrintScreenFromTheTextScreenExplainsAndPassesTheKeyOn) {
    start("");
    carryOut('p', 'd');
    EXPECT_TRUE(row(1).starts_with("Para usar la opcion \"p\" debe tener un dibujo en pantalla"))
        << row(1);
    EXPECT_EQ(session().loop.pending, 'd');
}

TEST_F(Loop, ChartFileChangedThroughThePicker) {
    start("{Enter}");
    const std::filesystem::path directory =
        std::filesystem::path(::testing::TempDir()) / "chart_files";
    std::filesystem::create_directories(directory);
    ASSERT_EQ(chdir(directory.c_str()), 0);
    std::ofstream("otras.dat") << "";
    carryOut(platform::key::ctrlA, '1');
    EXPECT_EQ(chartdata::settings().chartFileName, "OTRAS.DAT");
}

TEST(Module, RefusesAnotherInterfaceVersion) {
    void* handle = dlopen((programDirectory() + "/orr.ovr").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr);
    using Entry = extended::ExtendedOperations* (*)(extended::ResidentInterface*, int);
    auto entry = reinterpret_cast<Entry>(dlsym(handle, extended::entryName));
    ASSERT_NE(entry, nullptr);
    testing::SessionAndResident program;
    EXPECT_EQ(entry(&program.resident, extended::residentInterfaceVersion + 1), nullptr);
    EXPECT_NE(entry(&program.resident, extended::residentInterfaceVersion), nullptr);
    dlclose(handle);
}

TEST(Module, DispatcherNeverHandsBackItsKey) {
    // Esc leaves each prompt a command opens: the menu of the space bar and F3, the display
    // options of "o", the pager of "/", the year chooser of "I", the question of "g", the
    // choices and lists of the star commands and the period chooser of "T".
    std::string escapes;
    for (int n = 0; n < 600; ++n) escapes += "{Esc}";
    testing::HeadlessMachine machine(escapes);
    graphics::initGraphics("", 2);
    graphics::enterText();
    testing::SessionAndResident program;
    Session& session = program.session;
    ASSERT_EQ(loadExtendedModule(program.resident, session.module), overlay::loaded);
    for (int key = 1; key < 256; ++key) {
        char pending = static_cast<char>(key), code = ' ';
        keepScreen(session);
        session.extendedCommands().dispatch(pending, code);
        EXPECT_FALSE(pending == static_cast<char>(key) && code == ' ') << key;
        char extendedPending = 0, scanCode = static_cast<char>(key);
        session.extendedCommands().dispatch(extendedPending, scanCode);
        EXPECT_FALSE(extendedPending == 0 && scanCode == static_cast<char>(key)) << key;
    }
}

// "r": the solar return of the year chosen becomes chart #2, at the Sun's birth longitude, and
// stays on the screen: the loop does not redraw the natal chart over it.
TEST_F(Loop, SolarReturnBecomesChartTwo) {
    start("si{wait}n");  // solar, the year three after the current one, at the birth place
    ChartSlots& slots = session().charts;
    chartdata::defaultChart(slots.birth1);
    const int thisYear = slots.birth1.year;
    slots.birth1.year = 1950;
    computeChart(session(), 1);
    graphicsMode(session());
    carryOut('r', '1');
    EXPECT_TRUE(chartdata::settings().secondChartValid);
    EXPECT_EQ(slots.birth2.year, thisYear + 3);
    EXPECT_EQ(slots.birth2.latitude, slots.birth1.latitude);
    const double sunMoved =
        std::remainder(slots.chart2.longitude[chart::sun] - slots.chart1.longitude[chart::sun], 360);
    EXPECT_NEAR(sunMoved, 0, 1e-3);
    EXPECT_TRUE(chartdata::settings().redrawAfterRevolution);  // suppressed once only
}

// A rulership code without its house says so on the text screen, and its search finds nothing.
TEST_F(Loop, RegencyErrorOnTheTextScreen) {
    start("");
    EXPECT_EQ(resident().pointLongitude("rx", 32000, 40, -3), 0);
    EXPECT_EQ(row(1), "Error de Regencia : <rx>");
    EXPECT_FALSE(resident().pointReturn("R", 10, 32000, 40, -3).converged);
    EXPECT_EQ(row(2), "Error de Regencia : <R>");
}

// The chart computation's progress goes to the status line of the screen showing.
TEST_F(Loop, ChartComputationShowsItsProgressOnTheStatusLine) {
    start("");
    computeChart(session(), 1);
    EXPECT_NE(row(1).find("Calculando 0/n"), std::string::npos) << row(1);
}

}  // namespace
}  // namespace shell
