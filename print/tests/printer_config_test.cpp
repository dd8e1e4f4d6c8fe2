#include "print/printer_config.h"

#include "chartdata/orb_table.h"
#include "print_fixture.h"

#include <string>
#include <vector>

namespace print {
namespace {

using namespace std::string_literals;

TEST(PrinterConfig, ModelNamesGiveFamilyAndColours) {
    struct Case {
        const char* model;
        ModelState state;  // family, colour mode, can print colour, page printer
    };
    const Case cases[] = {
        {"RITEMAN", {1, 0, false, false}},
        {"EPSON", {3, 0, false, false}},
        {"IBMNLQ", {2, 0, false, false}},  // no keyword matches
        {"HPLJET2", {4, 0, false, true}},
        {"HPDJ500C", {4, 0, true, true}},
        {"D24EPSON", {6, 0, false, false}},  // "24EPSON" overrides "EPSON"
        {"D24IBM", {5, 0, false, false}},
        {"C24EPSON", {6, 2, false, false}},
        {"C24IBM", {5, 2, false, false}},
        {"C-HITO 9", {0, 0, false, false}},
        {"C-HITO EPSON", {3, 0, false, false}},  // a later match wins
        {"", {2, 0, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        EXPECT_EQ(modelState(c.model), c.state);
    }
}

TEST(PrinterConfig, ControlStringsOfTheDotMatrixFamilies) {
    const std::string esc = "\x1b";
    ControlStrings expected;
    expected.ctlCondensedOn = "\x0f";
    expected.ctlCondensedOff = "\x12";
    expected.ctlTextInit = esc + "P" + esc + "U\x01" + esc + "3\x18";
    expected.ctlDumpInitUpright = esc + "P" + esc + "U\x01" + esc + "3\x18";
    expected.ctlDumpInitRotated = esc + "P" + esc + "U\x01" + esc + "3\x18";
    expected.ctlNarrowSpacing = esc + "3\x12";
    expected.ctlReset = esc + "U\0"s + esc + "3$";
    expected.ctlReverseLine = esc + "j*";
    EXPECT_EQ(controlStringsOf(family::ibmGraphics), expected);
    EXPECT_EQ(controlStringsOf(family::epson24), expected);
    EXPECT_EQ(controlStringsOf(family::ibmGraphics).ctlReset.size(), 6u);  // the zero byte stays

    ControlStrings chito = controlStringsOf(family::chito);
    EXPECT_EQ(chito.ctlDumpInitRotated, esc + "E" + esc + ">" + esc + "T16\x0e");
    EXPECT_EQ(chito.ctlDumpEnd, "\x0f");
    EXPECT_EQ(chito.ctlForwardMode, esc + "f");
    EXPECT_EQ(chito.ctlReverseMode, esc + "r");

    EXPECT_EQ(controlStringsOf(family::epson).ctlTextInit, "");
    EXPECT_EQ(controlStringsOf(family::ibmNlq), controlStringsOf(family::ibm24));
    EXPECT_EQ(controlStringsOf(family::ibm24).ctlReverseLine, esc + "]");
}

TEST(PrinterConfig, ControlStringsOfThePagePrinters) {
    const std::string esc = "\x1b";
    ControlStrings page = controlStringsOf(family::pagePrinter);
    EXPECT_EQ(page.ctlCondensedOn, esc + "&l6D" + esc + "&k2S" + esc + "&a2L");
    EXPECT_EQ(page.ctlReset,
              esc + "&l6D" + esc + "&k2S" + esc + "(10U" + esc + "(s3T" + esc + "(s10H" + esc + "&a2L");
    EXPECT_EQ(page.ctlNarrowSpacing, esc + "&l12D");
    EXPECT_EQ(page.ctlDumpInitUpright, "");
    EXPECT_EQ(page.ctlCondensedOff, "");
}

TEST(PrinterConfig, ColourSetNames) {
    std::vector<std::string> lines = {"-- no name", "---  Normal  ", "c.c", "---Un nombre muy largo",
                                      "x---no"};
    for (int i = 3; i <= 11; ++i) lines.push_back("---set " + std::to_string(i));
    std::vector<std::string> names = colourSetNamesOf(lines);
    ASSERT_EQ(names.size(), 10u);  // the eleventh adds no name
    EXPECT_EQ(names[0], "Normal");
    EXPECT_EQ(names[1], "Un nombre mu");
    EXPECT_EQ(names[9], "set 10");
}

TEST(PrinterConfig, InitialState) {
    chartdata::loadSettingsDefaults();
    printerState().printerFamily = 6;
    printerState().ejectPage = true;
    printerState().dumpCounter = 4;
    printerState().dumpToFile = true;
    initPrinterState();
    const PrinterState& state = printerState();
    EXPECT_EQ(state.printerFamily, family::ibmNlq);
    EXPECT_FALSE(state.ejectPage);
    EXPECT_EQ(state.dumpCounter, 0);
    EXPECT_FALSE(state.dumpToFile);
    EXPECT_EQ(state.depletion, 1);
    EXPECT_EQ(state.shingling, 2);
    const chartdata::Settings& settings = chartdata::settings();
    EXPECT_EQ(settings.tableColour, 7);  // LightGrey of the colour scheme
    EXPECT_EQ(settings.cuspColour, 7);
    EXPECT_EQ(settings.retroColour, 5);
    EXPECT_EQ(settings.angleColour, 15);
    EXPECT_EQ(settings.ringColour, 7);
    EXPECT_EQ(settings.ringColourH4, 4);
    EXPECT_EQ(settings.ringColourH5, 3);
    EXPECT_EQ(settings.ringColourH7, 14);
    EXPECT_EQ(settings.ringColourH9, 1);
}

class LoadPrinterConfig : public PrintFixture {
protected:
    void writeColourFile() { writeFile("orr500c.usc", "---Normal\r\n...\r\n---Claro\r\n"); }
};

TEST_F(LoadPrinterConfig, PagePrinterWithOrbsAndColourSets) {
    writeFile("orr.cfg", "  HPDJ500C \r\n100 225 90\r\n 3 1500 10\r\n");
    writeFile("orr.orb", "1 2 3 4 5 6 7 8 9 10 11 12\r\n"
                         "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\nelhv\r\n");
    writeColourFile();
    chartdata::settings().rotatePrint = true;
    printerState().dumpBusy = true;
    printerState().doubleDensity = true;
    loadPrinterConfig();
    const PrinterState& state = printerState();
    EXPECT_EQ(state.printerFamily, family::pagePrinter);
    EXPECT_TRUE(state.canPrintColour);
    EXPECT_EQ(state.colourMode, colour::monochrome);
    EXPECT_EQ(state.hpParams, (std::array<std::int16_t, 7>{0, 100, 225, 90, 3, 1500, 10}));
    EXPECT_EQ(state.control, controlStringsOf(family::pagePrinter));
    EXPECT_FALSE(chartdata::settings().rotatePrint);
    EXPECT_FALSE(state.dumpBusy);
    EXPECT_FALSE(state.doubleDensity);
    EXPECT_EQ(chartdata::orbTable().aspectFactor[12], 12);
    EXPECT_EQ(chartdata::orbTable().drawingSet, chartdata::setOfLetters("elhv"));
    EXPECT_EQ(state.colourSetMenu, "1:Normal,2:Claro,");
    EXPECT_EQ(state.colourSetKeys, "12");
}

TEST_F(LoadPrinterConfig, DotMatrixWithoutOrbFile) {
    writeFile("ORR.CFG", "C24EPSON\n5\n");
    writeColourFile();
    loadPrinterConfig();
    EXPECT_EQ(printerState().printerFamily, family::epson24);
    EXPECT_EQ(printerState().colourMode, colour::colourPrinting);
    EXPECT_EQ(printerState().printerOption, 5);
    EXPECT_EQ(chartdata::orbTable().aspectingSet, chartdata::defaultAspectingSet);
    EXPECT_EQ(chartdata::orbTable().partnerSet, chartdata::defaultAspectingSet);
    EXPECT_EQ(chartdata::orbTable().drawingSet, chartdata::defaultDrawingSet);
}

TEST_F(LoadPrinterConfig, ShippedFilesLoad) {
    for (const char* name : {"orr.cfg", "orr.orb", "orr500c.usc"})
        std::filesystem::copy_file(std::string(ORRERY_SOURCE_DIR "/data/files/") + name, name);
    loadPrinterConfig();
    const PrinterState& state = printerState();
    EXPECT_EQ(state.printerFamily, family::pagePrinter);
    EXPECT_FALSE(state.canPrintColour);
    EXPECT_EQ(state.hpParams, (std::array<std::int16_t, 7>{0, 100, 225, 90, 3, 1500, 10}));
    EXPECT_EQ(chartdata::orbTable(), chartdata::defaultOrbTable());
    EXPECT_GE(state.colourSetNames.size(), 3u);
}

// Every colour set of the shipped file: three definition strings of 64 characters after its
// name, each colour's three dots in the ink letters (or "." for none), colour 0 without ink.
TEST_F(LoadPrinterConfig, ShippedColourSetsHaveThreeDefinitionStrings) {
    std::filesystem::copy_file(ORRERY_SOURCE_DIR "/data/files/orr500c.usc", "orr500c.usc");
    std::vector<std::string> lines = chartdata::readFileLines("orr500c.usc").value();
    ASSERT_EQ(lines.size() % 4, 0u);
    for (std::size_t i = 0; i < lines.size(); i += 4) {
        SCOPED_TRACE(lines[i]);
        EXPECT_TRUE(lines[i].starts_with("---"));
        for (std::size_t r = 1; r <= 3; ++r) {
            const std::string& row = lines[i + r];
            ASSERT_EQ(row.size(), 64u);
            EXPECT_EQ(row.substr(0, 3), "...");
            for (int c = 0; c < 16; ++c)
                for (int dot = 0; dot < 3; ++dot)
                    EXPECT_NE(std::string_view(".cmfyvrn").find(row[4 * c + dot]),
                              std::string_view::npos);
        }
    }
}

TEST_F(LoadPrinterConfig, MalformedConfigurationEndsWithTheRunTimeError) {
    writeColourFile();
    const std::string cases[] = {"HPLJET2\r\n100 225 90 3 x 10\r\n", "HPLJET2\r\n100 225 90\r\n",
                                 "EPSON\r\n", "EPSON\r\n99999\r\n", "RITEMAN\r\n5.5\r\n"};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        writeFile("orr.cfg", text);
        EXPECT_EXIT(loadPrinterConfig(), ::testing::ExitedWithCode(106),
                    "Runtime error 106: invalid numeric format orr.cfg");
    }
}

TEST_F(LoadPrinterConfig, MissingFilesEndWithTheRunTimeError) {
    EXPECT_EXIT(loadPrinterConfig(), ::testing::ExitedWithCode(2), "Runtime error 2: file not found orr.cfg");
    writeFile("orr.cfg", "EPSON\r\n5\r\n");
    EXPECT_EXIT(loadPrinterConfig(), ::testing::ExitedWithCode(2),
                "Runtime error 2: file not found orr500c.usc");
}

}  // namespace
}  // namespace print
