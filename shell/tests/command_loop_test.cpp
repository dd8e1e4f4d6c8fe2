#include "shell/command_loop.h"

#include "chartdata/orb_table.h"
#include "chartdata/settings.h"
#include "graphics/graphics_layer.h"
#include "platform/codepage.h"
#include "shell/chart_slots.h"
#include "shell/extended_module.h"
#include "shell/resident_interface.h"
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

TEST(CommandTable, EveryKeyReachesItsHandler) {
    struct Case {
        char pending, code;
        Command command;
    };
    const Case cases[] = {
        {'s', ' ', Command::aspectGrid},        {'1', ' ', Command::harmonicDigit},
        {'5', ' ', Command::harmonicDigit},     {'0', ' ', Command::harmonicDigit},
        {'h', ' ', Command::otherHarmonic},     {'=', ' ', Command::equalHouses},
        {'t', ' ', Command::worldMap},          {'q', ' ', Command::treeOfLife},
        {'P', ' ', Command::prognosis},         {'Q', ' ', Command::genii},
        {'d', ' ', Command::dataListing},       {'+', ' ', Command::stepBirthTime},
        {'-', ' ', Command::stepBirthTime},     {'r', ' ', Command::revolutions},
        {'R', ' ', Command::revolutions},       {'!', ' ', Command::chartExport},
        {'m', ' ', Command::birthData},         {extendedKey, 63, Command::birthData},
        {'i', ' ', Command::printListing},      {'p', ' ', Command::printScreen},
        {extendedKey, 65, Command::printScreen}, {1, ' ', Command::changeChartFile},
        {'#', ' ', Command::colourChoice},      {'A', ' ', Command::aspectChoice},
        {'a', ' ', Command::aspectFocus},       {'F', ' ', Command::swapCharts},
        {'S', ' ', Command::synastryToggle},    {8, ' ', Command::heliocentricToggle},
        {'w', ' ', Command::colourToggle},      {'%', ' ', Command::rotatePrintToggle},
        {'V', ' ', Command::fastToggle},        {'X', ' ', Command::exoticAspects},
        {extendedKey, 59, Command::help},       {extendedKey, 61, Command::extendedMenu},
        {' ', ' ', Command::extendedMenu},      {extendedKey, 67, Command::interpretation},
        {'*', ' ', Command::searchMenu},        {27, ' ', Command::exitQuestion},
        {'f', ' ', Command::exitQuestion},
        // Everything else the extended commands hold.
        {'K', ' ', Command::extended},          {'D', ' ', Command::extended},
        {'c', ' ', Command::extended},          {'g', ' ', Command::extended},
        {'j', ' ', Command::extended},          {12, ' ', Command::extended},
        {10, ' ', Command::extended},           {5, ' ', Command::extended},
        {'@', ' ', Command::extended},          {'<', ' ', Command::extended},
        // Other extended keys do nothing; the dispatcher's "nothing more" keeps the previous one.
        {extendedKey, 60, Command::nothing},    {extendedKey, 72, Command::nothing},
        {extended::noCommand, extended::noCommandCode, Command::keepPrevious},
        {extended::noCommand, extended::carriedOutCode, Command::carriedOut},
    };
    for (const Case& c : cases)
        EXPECT_EQ(commandFor(c.pending, c.code), c.command)
            << "key " << int(c.pending) << " code " << int(c.code);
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
        chartSlots() = {};
        loopState() = {};
        graphics::initGraphics("", 2);
        graphics::enterText();
        ASSERT_EQ(loadExtendedModule(residentInterface()), overlay::loaded);
        extendedCommands().initialise();
    }
    // Carries out one command with the given previous command.
    void carryOut(char pending, char previous, char code = ' ') {
        LoopState& loop = loopState();
        loop.previous = previous;
        loop.pending = pending;
        loop.extendedCode = code;
        carryOutPending();
    }
    std::string row(int r) { return machine_->row(r); }

    std::unique_ptr<testing::HeadlessMachine> machine_;
};

TEST_F(Loop, ExtendedKeyBringsBackTheTextScreenWithAWord) {
    start("");
    platform::Console& console = platform::host().console();
    console.gotoXY(1, 5);
    console.write("LISTADO");
    carryOut('K', 'c');
    EXPECT_TRUE(loopState().textScreen);
    EXPECT_EQ(row(5), "LISTADO");
    EXPECT_EQ(row(1), std::string(58, ' ') + "Opción no disponible");
    // The listing stays the previous command, for "i" and "+".
    EXPECT_EQ(loopState().pending, 'c');
}

TEST_F(Loop, ExtendedKeyBringsBackTheGraphicsScreen) {
    start("");
    graphicsMode();
    platform::Graph& graph = platform::host().graph();
    graph.putPixel(100, 200, 9);
    graph.putPixel(0, 0, 4);
    graph.putPixel(graph.getMaxX(), graph.getMaxY(), 12);
    carryOut(extendedKey, '1', 61);  // F3, the menu
    EXPECT_FALSE(loopState().textScreen);
    EXPECT_TRUE(graph.showing());
    EXPECT_EQ(graph.getPixel(100, 200), 9);
    EXPECT_EQ(graph.getPixel(0, 0), 4);
    EXPECT_EQ(graph.getPixel(graph.getMaxX(), graph.getMaxY()), 12);
    EXPECT_EQ(graph.getPixel(101, 200), 0);
    EXPECT_EQ(loopState().pending, '1');
}

TEST_F(Loop, ExitQuestionAnsweredNoOrEscRedrawsHarmonicOne) {
    for (const char* answer : {"n", "{Esc}", "xN"}) {
        start(answer);
        chartdata::settings().harmonic = 5;
        chartdata::settings().previousHarmonic = 5;
        carryOut(27, '5');
        EXPECT_EQ(chartdata::settings().harmonic, 1.0) << answer;
        EXPECT_EQ(chartdata::settings().previousHarmonic, 1.0) << answer;
        EXPECT_EQ(loopState().pending, '1') << answer;
        EXPECT_FALSE(loopState().textScreen) << answer;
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
    EXPECT_EQ(chartSlots().birth1.name, "Estudio Vandora");
    EXPECT_EQ(chartSlots().birth1.place, "Madrid");
    EXPECT_FALSE(loopState().firstDataEntry);
    EXPECT_EQ(loopState().pending, '1');
    EXPECT_FALSE(loopState().textScreen);
    // A second "m" corrects the record; Esc leaves it as it was, with the cancelled flag.
    carryOut('m', '1');
    EXPECT_EQ(chartSlots().birth1.name, "Otra");
    carryOut('m', '1');
    EXPECT_EQ(chartSlots().birth1.name, "Otra");
    EXPECT_TRUE(ui::promptState().cancelled);
}

TEST_F(Loop, HarmonicDigits) {
    start("");
    carryOut('0', '1');
    EXPECT_EQ(chartdata::settings().harmonic, 10.0);
    EXPECT_EQ(chartdata::settings().previousHarmonic, 10.0);
    carryOut('1', '0');
    EXPECT_EQ(chartdata::settings().harmonic, 1.0);
}

TEST_F(Loop, SwapWithoutSecondChartDuplicatesTheFirst) {
    start("");
    chartSlots().birth1.name = "Uno";
    carryOut('F', '1');
    EXPECT_EQ(chartSlots().birth1.name, "Uno");
    EXPECT_EQ(chartSlots().birth2.name, "Uno");
    EXPECT_TRUE(chartdata::settings().secondChartValid);
    chartSlots().birth2.name = "Dos";
    carryOut('F', 'F');
    EXPECT_EQ(chartSlots().birth1.name, "Dos");
    EXPECT_EQ(chartSlots().birth2.name, "Uno");
}

TEST_F(Loop, AspectFocusOnOnePointAndBackToAll) {
    start("et");
    chartdata::OrbTable& orbs = chartdata::orbTable();
    carryOut('a', 'd');
    EXPECT_EQ(orbs.partnerSet, 1u << 1);  // the Sun
    EXPECT_EQ(loopState().pending, 'd');
    carryOut('a', 'd');
    EXPECT_EQ(orbs.partnerSet, orbs.aspectingSet);
}

TEST_F(Loop, StepBirthTimeAsksItsStepOnceAndKeepsTheListing) {
    // The chooser offers 6 to 16 minutes around 10: one line down is 11.
    start("{PgDn}{Down}{Enter}");
    carryOut('m', ' ');
    const chartdata::BirthRecord before = chartSlots().birth1;
    carryOut('+', 'd');
    EXPECT_EQ(loopState().pending, 'd');
    EXPECT_TRUE(loopState().textScreen);
    const auto minutesOf = [](const chartdata::BirthRecord& b) {
        return (b.day * 24 + b.hour) * 60 + b.minute;
    };
    EXPECT_EQ(minutesOf(chartSlots().birth1) - minutesOf(before), 11);
    carryOut('-', 's');  // no question now; after the grid the wheel comes back
    carryOut('-', 's');
    EXPECT_EQ(minutesOf(chartSlots().birth1) - minutesOf(before), -11);
    EXPECT_EQ(loopState().pending, 's');
    EXPECT_FALSE(loopState().textScreen);
}

TEST_F(Loop, StepBirthTimeLeftWithEscRedrawsAndAsksAgainNextTime) {
    start("{PgDn}{Esc}{Enter}");
    carryOut('m', ' ');
    const chartdata::BirthRecord before = chartSlots().birth1;
    carryOut('+', 'd');
    EXPECT_EQ(chartSlots().birth1.minute, before.minute);
    EXPECT_FALSE(loopState().textScreen);  // cancelled: the wheel
    carryOut('+', '1');
    EXPECT_EQ((chartSlots().birth1.minute - before.minute + 60) % 60, 10);
}

TEST_F(Loop, CoefficientsStandAsTheLastCommand) {
    start("{PgDn}");
    carryOut('m', ' ');
    carryOut('c', '1');
    EXPECT_EQ(loopState().pending, 'c');
    EXPECT_TRUE(loopState().textScreen);
    EXPECT_EQ(row(3), "Planetas          sa cr cs  s1   ps pc  s2   mo   tt");
}

TEST_F(Loop, AspectAndHouseChoiceAndExoticAspects) {
    start("{PgDn}ka" "{Esc}" "pt");
    carryOut('m', ' ');
    chartdata::Settings& s = chartdata::settings();
    carryOut('A', 'd');
    EXPECT_EQ(s.houseSystem, 1);
    EXPECT_TRUE(s.applyingOnly);
    EXPECT_EQ(chartSlots().chart1.houseSystem, 1);  // the redraw rehoused chart #1
    EXPECT_EQ(loopState().pending, 'd');
    carryOut('A', '1');  // Esc: nothing changes
    EXPECT_EQ(s.houseSystem, 1);
    carryOut('A', '1');
    EXPECT_EQ(s.houseSystem, 0);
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
    carryOut(8, 'V');
    EXPECT_TRUE(chartdata::settings().heliocentric);
    EXPECT_FALSE(loopState().textScreen);
    carryOut('%', '1');  // graphics showing: nothing more
    EXPECT_TRUE(chartdata::settings().rotatePrint);
    EXPECT_EQ(loopState().pending, '%');
    textMode();
    carryOut('%', 'd');  // text showing: the key goes on to the extended commands
    EXPECT_FALSE(chartdata::settings().rotatePrint);
    EXPECT_EQ(loopState().pending, 'd');
}

TEST_F(Loop, PrintScreenFromTheTextScreenExplainsAndPassesTheKeyOn) {
    start("");
    carryOut('p', 'd');
    EXPECT_TRUE(row(1).starts_with("Para usar la opcion \"p\" debe tener un dibujo en pantalla"))
        << row(1);
    EXPECT_EQ(loopState().pending, 'd');
}

TEST_F(Loop, ChartFileChangedThroughThePicker) {
    start("{Enter}");
    const std::filesystem::path directory =
        std::filesystem::path(::testing::TempDir()) / "chart_files";
    std::filesystem::create_directories(directory);
    ASSERT_EQ(chdir(directory.c_str()), 0);
    std::ofstream("otras.dat") << "";
    carryOut(1, '1');  // Ctrl-A
    EXPECT_EQ(chartdata::settings().chartFileName, "OTRAS.DAT");
}

TEST(Module, RefusesAnotherInterfaceVersion) {
    void* handle = dlopen((programDirectory() + "/orr.ovr").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr);
    using Entry = extended::ExtendedOperations* (*)(extended::ResidentInterface*, int);
    auto entry = reinterpret_cast<Entry>(dlsym(handle, extended::entryName));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry(&residentInterface(), extended::residentInterfaceVersion + 1), nullptr);
    EXPECT_NE(entry(&residentInterface(), extended::residentInterfaceVersion), nullptr);
    dlclose(handle);
}

TEST(Module, DispatcherNeverHandsBackItsKey) {
    testing::HeadlessMachine machine("");
    graphics::initGraphics("", 2);
    graphics::enterText();
    loopState() = {};
    ASSERT_EQ(loadExtendedModule(residentInterface()), overlay::loaded);
    for (int key = 1; key < 256; ++key) {
        char pending = static_cast<char>(key), code = ' ';
        keepScreen();
        extendedCommands().dispatch(pending, code);
        EXPECT_FALSE(pending == static_cast<char>(key) && code == ' ') << key;
        char extendedPending = 0, scanCode = static_cast<char>(key);
        extendedCommands().dispatch(extendedPending, scanCode);
        EXPECT_FALSE(extendedPending == 0 && scanCode == static_cast<char>(key)) << key;
    }
}

}  // namespace
}  // namespace shell
