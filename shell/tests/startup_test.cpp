/*
 * Tests the way from the command line to the command loop: arguments parsed into the settings, a
 * line pool sized by free memory, the screen for a missing file, and the whole start-up run. That
 * run goes through runStartup with StandInSteps, whose overrides answer from fields the test sets
 * beforehand and note some of the calls made. Results are read from the global settings, printer
 * state and prompt state and from the session, so the Startup fixture resets the globals first.
 * Cases that end the process run in a child process, where the headless machine is built as well.
 */
#include "shell/startup.h"

#include "chartdata/settings.h"
#include "graphics/graphics_layer.h"
#include "print/printer_state.h"
#include "shell/chart_slots.h"
#include "shell/command_loop.h"
#include "shell/session.h"
#include "shell/tests/machine.h"
#include "ui/prompts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace shell {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The arguments and the values expected from them; the chart, stars and map directories are absent
// because every case expects them empty.
struct CommandLineCase {
    std::vector<std::string> arguments;
    std::string geoDir, bgiDir, fontDir, chartFileName;
};

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, FillsDirectoriesAndChartFile) {
    const CommandLineCase& c = GetParam();
    // A value from before the call, to show that parsing empties a directory that no argument
    // names.
    chartdata::settings().chartDir = "left over\\";
    parseCommandLine(c.arguments);
    const chartdata::Settings& s = chartdata::settings();
    EXPECT_EQ(s.geoDir, c.geoDir);
    EXPECT_EQ(s.bgiDir, c.bgiDir);
    EXPECT_EQ(s.fontDir, c.fontDir);
    EXPECT_EQ(s.chartDir, "");
    EXPECT_EQ(s.starsDir, "");
    EXPECT_EQ(s.mapDir, "");
    EXPECT_EQ(s.chartFileName, c.chartFileName);
}

// Switch letters count in either case, and an unknown switch changes nothing. A directory gets a
// closing backslash unless it ends in one or in a colon: "c:\datos" becomes "c:\datos\", "A:"
// stays, and an empty path becomes "\". The last file name wins and is put in capitals. In the
// long case the 60 characters include "/g:", which leaves 57 letters, and the backslash is added
// after the cut.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(
        CommandLineCase{{}, "", "", "", "CARTAS.DAT"},
        CommandLineCase{{"/g:c:\\datos", "mis.dat"}, "c:\\datos\\", "", "", "MIS.DAT"},
        CommandLineCase{{"/G:A:"}, "A:", "", "", "CARTAS.DAT"},
        CommandLineCase{{"/g:"}, "\\", "", "", "CARTAS.DAT"},
        CommandLineCase{{"/x:abc"}, "", "", "", "CARTAS.DAT"},
        CommandLineCase{{"uno.dat", "dos.dat"}, "", "", "", "DOS.DAT"},
        CommandLineCase{{"/b:drivers\\", "/F:fonts"}, "", "drivers\\", "fonts\\", "CARTAS.DAT"},
        // An argument is taken as at most 60 characters.
        CommandLineCase{{"/g:" + std::string(70, 'a')}, std::string(57, 'a') + "\\", "", "",
                        "CARTAS.DAT"}));

TEST(CommandLineUsage, QuestionMarkShowsUsageAndEndsWithZero) {
    // The question mark is recognised with more text behind it and also after other arguments.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"/?"}, {"/?x"}, {"mis.dat", "/g:x", "/?"}}) {
        EXPECT_EXIT(
            {
                testing::HeadlessMachine machine("");
                parseCommandLine(arguments);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

TEST(CommandLineUsage, UsageTextLines) {
    const std::vector<std::string> text = usageText();
    // Stops the test here on a wrong size, since the lines below index up to 11.
    ASSERT_EQ(text.size(), 12u);
    EXPECT_EQ(text[0], "");
    // The accented lines are kept in the program's code page and are converted before comparing;
    // plain ASCII lines compare as they are.
    EXPECT_EQ(platform::utf8(text[1]), "Parámetros válidos : ");
    EXPECT_EQ(platform::utf8(text[8]), "  /f:<ruta> - id. id. de fonts astrológicos (*.NUM)");
    EXPECT_EQ(text[11], "  Utilice la forma 'ORRERY archivo.dat' para usar otro archivo de cartas");
}

TEST(LinePool, StaysAtTheFirstBlockWhenLittleMemoryIsLeft) {
    LinePool pool;
    std::vector<std::uint8_t> buffer;
    // 30000 bytes are left once the first block and the work buffer are taken.
    allocateLinePool(pool, buffer, [] { return firstBlockBytes + workBufferBytes + 30000; });
    // 30000 bytes are already under the 34000 at which growth stops, so no line is added to the
    // first 125.
    EXPECT_EQ(pool.maxLines(), 125);
    EXPECT_EQ(buffer.size(), 5632u);
    // The first 125 lines are consecutive 204-byte slices of one block.
    EXPECT_EQ(pool.lines[124] - pool.lines[0], 124 * 204);
}

TEST(LinePool, GrowsToItsLimitWithAmpleMemory) {
    LinePool pool;
    std::vector<std::uint8_t> buffer;
    allocateLinePool(pool, buffer, hostFreeMemory);
    // Reaching the limit takes 899 lines beyond the first 125, that is 183396 bytes above the
    // 34000 that stay free.
    EXPECT_EQ(pool.maxLines(), 1024);
}

TEST(LinePool, StopsGrowingAt34000FreeBytes) {
    LinePool pool;
    std::vector<std::uint8_t> buffer;
    // Free memory is asked once: the first block, the work buffer and every added line of 204
    // bytes are taken from it.
    int asked = 0;
    // The answer is the same however often it is asked. A pool that asked again for each line
    // would never see the memory shrink and would grow past 135 lines, so the count of calls
    // matters as much as the size.
    allocateLinePool(pool, buffer, [&] {
        ++asked;
        return firstBlockBytes + workBufferBytes + 34000 + 10 * 204;
    });
    EXPECT_EQ(asked, 1);
    // 34000 free bytes is not more than 34000: ten lines fit above it.
    EXPECT_EQ(pool.maxLines(), 125 + 10);
}

// The first block holds 125 lines of 204 bytes, at least 25500 bytes, so 20000 can't hold it. The
// process then ends with the number of the runtime error as its exit code.
TEST(LinePool, TooLittleMemoryForTheFirstBlockIsFatal) {
    EXPECT_EXIT(
        {
            testing::HeadlessMachine machine("");
            LinePool pool;
            std::vector<std::uint8_t> buffer;
            allocateLinePool(pool, buffer, [] { return 20000LL; });
        },
        ::testing::ExitedWithCode(203), "Runtime error 203");
}

class MissingFile : public ::testing::Test {
protected:
    // Reads the screen as checkDataFile leaves it: the message is still there after the key, and a
    // blank row comes back as an empty string.
    std::vector<std::string> rows(testing::HeadlessMachine& machine) {
        std::vector<std::string> text;
        for (int r = 1; r <= 10; ++r) text.push_back(machine.row(r));
        return text;
    }
};

TEST_F(MissingFile, GroupMessageHasNoFileName) {
    // The space stands last in the script, so an empty keyboard afterwards proves that the four
    // keys before it were taken without ending the wait.
    testing::HeadlessMachine machine("xy{Enter}{F1} ");
    checkDataFile("nowhere\\*.zzq", true);
    EXPECT_THAT(rows(machine),
                ElementsAre("", "Faltan ficheros ...", "   Nota : Si está trabajando con disco duro",
                            "   es posible que no haya realizado bien la", "   instalación.", "", "",
                            "Pulse <espacio> para continuar ...", "", ""));
    // Every key before the space was read and ignored.
    EXPECT_FALSE(machine.platform().keyboard().keyPressed());
}

TEST_F(MissingFile, SingleMessageNamesThePattern) {
    testing::HeadlessMachine machine(" ");
    checkDataFile("datos\\geo.dat", false);
    EXPECT_EQ(machine.row(2), "Falta el fichero : datos\\geo.dat");
    EXPECT_EQ(machine.row(8), "Pulse <espacio> para continuar ...");
}

TEST_F(MissingFile, PresentFileShowsNothing) {
    const std::string name = ::testing::TempDir() + "present.num";
    // The temporary stream closes at the end of this statement, so the file is on disk before
    // checkDataFile looks for it.
    std::ofstream(name) << "x";
    testing::HeadlessMachine machine("");
    checkDataFile(name, false);
    // Row 2 is where both kinds of message begin, so a blank row here means that none was shown.
    EXPECT_EQ(machine.row(2), "");
}

// Start-up steps that reach no other module: what start-up leaves is in the settings, the
// printer state and the loop state.
class StandInSteps : public StartupSteps {
public:
    std::vector<std::string> arguments;
    // Read by both configurationExists and checkDataFile and set by createConfiguration, so a
    // configuration made during start-up is found from then on.
    bool configurationPresent = true;
    char titleKey = ' ';
    int heightClass = 4;
    bool mono = false;
    int colourModeAtTitle = 0;
    bool printed = false;
    bool twoColoursChosen = false;
    std::vector<std::string> missingScreens;  // the patterns of the missing-file screens shown

    void openExtendedModule() override {}
    void initialiseModules() override {}
    void allocateLinePool() override {}
    void startPager() override {}
    void restoreDataSet() override {}
    // Every file is missing but a configuration that is there.
    void checkDataFile(const std::string& pattern, bool) override {
        if (pattern != "orr.cfg" || !configurationPresent) missingScreens.push_back(pattern);
    }
    bool configurationExists(const std::string&) override { return configurationPresent; }
    void createConfiguration(const std::string&) override { configurationPresent = true; }
    // A fixed moment; its year and its last value, 50 hundredths, come back in the start date and
    // time of the settings.
    platform::DateTime now() override { return {1990, 1, 5, 5, 12, 30, 15, 50}; }
    // The real parser runs, so the directories reach the file checks that follow. Without the
    // qualifier the name would find this member, which takes no arguments.
    void parseCommandLine() override { shell::parseCommandLine(arguments); }
    void fillHomePlace() override {}
    void openGeo(const std::string&) override {}
    void loadPrinterConfig() override {
        // Colour printing is on at first, so that a test can see start-up take it away.
        print::printerState().canPrintColour = true;
        print::printerState().colourMode = static_cast<std::uint8_t>(colourModeAtTitle);
    }
    void openGraphics(const std::string&) override {
        graphics::screen().heightClass = static_cast<std::uint8_t>(heightClass);
        graphics::screen().mono = mono;
        // Height class 0 is the low resolution screen; the default of 4 is not.
        graphics::screen().lowRes = heightClass == 0;
    }
    void graphicsLayerStart() override {}
    void extendedGraphicsStarted() override {}
    void extendedSchemeApplied() override {}
    char showTitleScreen() override { return titleKey; }
    void printScreen() override { printed = true; }
    void extendedTitleShown() override {}
    void extendedTwoColourChosen() override { twoColoursChosen = true; }
};

class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        chartdata::loadSettingsDefaults();
        print::printerState() = {};
        graphics::screen() = {};
        graphics::layer() = {};
        ui::promptState() = {};
    }
    StandInSteps steps;
    Session session{chartdata::settings(), chartdata::orbTable(), print::printerState()};
};

TEST_F(Startup, CommandLineDirectoriesNameTheFilesChecked) {
    steps.arguments = {"/g:geo", "/f:fonts\\", "/m:mapa", "/s:astros"};
    // With no configuration at first, a check of orr.cfg made before createConfiguration would be
    // recorded as missing. The count of 0 therefore also tests the order of the two steps.
    steps.configurationPresent = false;
    runStartup(steps, session);
    // The configuration that the extended commands were asked for is there.
    EXPECT_EQ(std::count(steps.missingScreens.begin(), steps.missingScreens.end(), "orr.cfg"), 0);
    // A count of exactly 1 fails for a file checked twice as well as for one left out. The last
    // four patterns also show that the arguments are parsed before these files are looked for.
    for (const char* pattern : {"starsw.num", "orr.orb", "orr500c.usc", "geo\\geo.dat", "fonts\\*.num",
                                "mapa\\mundi.rlb", "astros\\starsd.num"})
        EXPECT_EQ(std::count(steps.missingScreens.begin(), steps.missingScreens.end(), pattern), 1)
            << pattern;
}

TEST_F(Startup, HandsOverToTheLoopWithTheBirthData) {
    // Values that start-up has to reset: the harmonic goes back to 1, synastry is switched off and
    // the sex becomes blank.
    chartdata::settings().harmonic = 5;
    chartdata::settings().synastry = true;
    session.charts.birth1.sex = 'V';
    runStartup(steps, session);
    const LoopState& loop = session.loop;
    EXPECT_EQ(loop.pending, 'm');
    EXPECT_TRUE(loop.firstDataEntry);
    EXPECT_TRUE(loop.screenOutput);
    EXPECT_FALSE(loop.textScreen);
    const chartdata::Settings& s = chartdata::settings();
    EXPECT_EQ(s.harmonic, 1.0);
    EXPECT_FALSE(s.synastry);
    EXPECT_EQ(session.charts.birth1.sex, ' ');
    EXPECT_EQ(s.startDate.year, 1990);
    EXPECT_EQ(s.startTime.hundredths, 50);
    EXPECT_EQ(s.motionArcCount, 10);
    // The colours are compared with the slots of the graphics layer and not with fixed numbers.
    // Paper and dark grey belong to the default screen of the steps; the low resolution test
    // expects ink and light grey.
    EXPECT_EQ(s.motionArcColour, graphics::layer().slots.paper);
    EXPECT_EQ(s.groupFillColour, graphics::layer().slots.darkGrey);
}

TEST_F(Startup, LowResolutionScreenLosesColourPrinting) {
    steps.heightClass = 0;
    steps.mono = true;
    runStartup(steps, session);
    // The printer step had set this to true, so false shows that start-up cleared it because of
    // the screen.
    EXPECT_FALSE(print::printerState().canPrintColour);
    EXPECT_EQ(ui::promptState().boxHeight, 8);
    EXPECT_EQ(ui::promptState().textOffset, 1);
    EXPECT_EQ(chartdata::settings().motionArcColour, graphics::layer().slots.ink);
    // Dark grey would be the paper: the grouping fans take light grey.
    EXPECT_EQ(chartdata::settings().groupFillColour, graphics::layer().slots.lightGrey);
}

TEST_F(Startup, TitleKeys) {
    struct Case {
        char key;
        bool printed, fast, noColour;
    };
    for (const Case& c : {Case{' ', false, false, false}, Case{'p', true, false, false},
                          Case{'V', false, true, false}, Case{'w', false, false, true}}) {
        // The framework calls SetUp once for the test, not for each key. Without this call the
        // fast calculation chosen with 'V' could still be on for 'w', which expects it off.
        SetUp();
        // New steps for each key, because printed and twoColoursChosen are set but never set back.
        StandInSteps title;
        title.titleKey = c.key;
        // Starts from colour mode 1, so that the 0 expected after 'w' is a real change and the
        // other keys show the mode kept.
        title.colourModeAtTitle = 1;
        runStartup(title, session);
        EXPECT_EQ(title.printed, c.printed) << c.key;
        EXPECT_EQ(chartdata::settings().fastCalculation, c.fast) << c.key;
        EXPECT_EQ(chartdata::settings().noColour, c.noColour) << c.key;
        EXPECT_EQ(print::printerState().colourMode, c.noColour ? 0 : 1) << c.key;
        EXPECT_EQ(title.twoColoursChosen, c.noColour) << c.key;
        // The colour printer's preset, unless two colours were chosen.
        EXPECT_EQ(chartdata::settings().glyphBackgroundStyle, c.noColour ? 0 : 1) << c.key;
    }
}

}  // namespace
}  // namespace shell
