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
    struct OwnDirectory {
        std::filesystem::path kept = std::filesystem::current_path();
        std::filesystem::path path =
            std::filesystem::path(::testing::TempDir()) / ("help_marks_" + std::to_string(getpid()));
        OwnDirectory() {
            std::filesystem::create_directories(path);
            std::filesystem::current_path(path);
        }
        ~OwnDirectory() {
            std::filesystem::current_path(kept);
            std::filesystem::remove_all(path);
        }
    } const directory;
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
        chartdata::settings().harmonic = 5;
        chartdata::settings().previousHarmonic = 5;
        carryOut(platform::key::escape, '5');
        EXPECT_EQ(chartdata::settings().harmonic, 1.0) << answer;
        EXPECT_EQ(chartdata::settings().previousHarmonic, 1.0) << answer;
        EXPECT_EQ(session().loop.pending, '1') << answer;
        EXPECT_FALSE(session().loop.textScreen) << answer;
    }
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

TEST_F(Loop, OtherHarmonicOfZeroOrBelowIsAskedAgain) {
    // The chooser offers 6 to 16 around 11; Page Up takes ten off the line shown.
    struct Case {
        const char* keys;
        double harmonic;
    };
    for (const Case& c : {Case{"{PgUp}{Enter}", 1}, Case{"{PgUp}{Up}{Enter}{Enter}", 11},
                          Case{"{PgUp}{PgUp}{Enter}{Down}{Enter}", 12},
                          Case{"{PgUp}{PgUp}{Esc}", 3}}) {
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
