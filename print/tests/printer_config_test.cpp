/*
 * Checks how printer set-up is derived from text: a model name gives a family and its colour
 * abilities, a family gives its control strings, and the two text files orr.cfg and orr500c.usc
 * fill a PrinterState. The first tests call the pure functions directly, while those on the
 * ReadPrinterConfig fixture write or copy files into the test's directory and read them back by
 * name. A read that succeeds replaces the fields it covers, and the failing reads are expected to
 * leave the state at its defaults and to return an error code with the file name.
 */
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
    // The leading C means colour only together with a 24-pin keyword: "C24IBM" gets mode 2, while
    // "C-HITO 9" keeps mode 0. The empty name and a name without a keyword both end in family 2,
    // the default.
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
    // Fields not set below keep their default, so the whole-object comparisons also fail when a
    // family gains a string that is not listed here.
    ControlStrings expected;
    expected.ctlCondensedOn = "\x0f";
    expected.ctlCondensedOff = "\x12";
    expected.ctlTextInit = esc + "P" + esc + "U\x01" + esc + "3\x18";
    expected.ctlDumpInitUpright = esc + "P" + esc + "U\x01" + esc + "3\x18";
    expected.ctlDumpInitRotated = esc + "P" + esc + "U\x01" + esc + "3\x18";
    expected.ctlNarrowSpacing = esc + "3\x12";
    // The s suffix makes a std::string that keeps its zero byte; a plain literal would be cut at
    // the zero. ESC U NUL ESC 3 $ makes the six bytes counted below.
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
    // Only lines that begin with three hyphens name a set, so "-- no name" and "x---no" are passed
    // over. Blanks around a name go, and a name is cut at 12 characters.
    std::vector<std::string> lines = {"-- no name", "---  Normal  ", "c.c", "---Un nombre muy largo",
                                      "x---no"};
    // Nine more names bring the total to eleven. With the first two at indexes 0 and 1, "set 3"
    // lands at 2 and "set 10" at 9, which leaves "set 11" outside the limit of ten.
    for (int i = 3; i <= 11; ++i) lines.push_back("---set " + std::to_string(i));
    std::vector<std::string> names = colourSetNamesOf(lines);
    ASSERT_EQ(names.size(), 10u);  // the eleventh adds no name
    EXPECT_EQ(names[0], "Normal");
    EXPECT_EQ(names[1], "Un nombre mu");
    EXPECT_EQ(names[9], "set 10");
}

TEST(PrinterConfig, InitialState) {
    // These values differ from the starting ones, so the checks fail if initPrinterState() leaves
    // a field untouched.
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
}

// The tests pass their own state to the readers instead of printerState(). googletest builds a new
// fixture object for each test, so it starts at its defaults every time.
class ReadPrinterConfig : public PrintFixture {
protected:
    void writeColourFile() { writeFile("orr500c.usc", "---Normal\r\n...\r\n---Claro\r\n"); }
    PrinterState state;
};

TEST_F(ReadPrinterConfig, PagePrinterAndColourSets) {
    // The blanks around the model must not matter. The six numbers may be spread over lines and
    // fill hpParams from index 1, with index 0 staying 0.
    writeFile("orr.cfg", "  HPDJ500C \r\n100 225 90\r\n 3 1500 10\r\n");
    writeColourFile();
    // Both flags are raised beforehand to show that reading the configuration clears them.
    state.dumpBusy = true;
    state.doubleDensity = true;
    EXPECT_TRUE(readPrinterConfig("orr.cfg", state));
    EXPECT_TRUE(readColourSets(colourFileName, state));
    EXPECT_EQ(state.printerFamily, family::pagePrinter);
    EXPECT_TRUE(state.canPrintColour);
    // Being able to print in colour and printing in colour are separate: this model sets
    // canPrintColour but starts in monochrome mode.
    EXPECT_EQ(state.colourMode, colour::monochrome);
    EXPECT_EQ(state.hpParams, (std::array<std::int16_t, 7>{0, 100, 225, 90, 3, 1500, 10}));
    EXPECT_EQ(state.control, controlStringsOf(family::pagePrinter));
    EXPECT_FALSE(state.dumpBusy);
    EXPECT_FALSE(state.doubleDensity);
    // Each set adds its number, a colon, its name and a comma to the menu, and its digit to the
    // accepted keys, so menu and keys must stay in step.
    EXPECT_EQ(state.colourSetMenu, "1:Normal,2:Claro,");
    EXPECT_EQ(state.colourSetKeys, "12");
}

TEST_F(ReadPrinterConfig, DotMatrixFoundWhateverTheCase) {
    // The file is created in capitals and asked for in small letters, so the lookup has to ignore
    // case even where the file system does not. A dot-matrix model is followed by a single number,
    // which goes to printerOption.
    writeFile("ORR.CFG", "C24EPSON\n5\n");
    EXPECT_TRUE(readPrinterConfig("orr.cfg", state));
    EXPECT_EQ(state.printerFamily, family::epson24);
    EXPECT_EQ(state.colourMode, colour::colourPrinting);
    EXPECT_EQ(state.printerOption, 5);
}

TEST_F(ReadPrinterConfig, ShippedFilesRead) {
    // The target is a relative name, so this relies on the working directory being the test's own.
    // copy_file throws if the target already exists.
    for (const char* name : {"orr.cfg", "orr500c.usc"})
        std::filesystem::copy_file(std::string(ORRERY_SOURCE_DIR "/data/files/") + name, name);
    EXPECT_TRUE(readPrinterConfig("orr.cfg", state));
    EXPECT_TRUE(readColourSets(colourFileName, state));
    EXPECT_EQ(state.printerFamily, family::pagePrinter);
    EXPECT_FALSE(state.canPrintColour);
    EXPECT_EQ(state.hpParams, (std::array<std::int16_t, 7>{0, 100, 225, 90, 3, 1500, 10}));
    // A lower bound, so that adding sets to the shipped file does not break the test.
    EXPECT_GE(state.colourSetNames.size(), 3u);
}

// Every colour set of the shipped file: three definition strings of 64 characters after its
// name, each colour's three dots in the ink letters (or "." for none), colour 0 without ink.
TEST_F(ReadPrinterConfig, ShippedColourSetsHaveThreeDefinitionStrings) {
    std::filesystem::copy_file(ORRERY_SOURCE_DIR "/data/files/orr500c.usc", "orr500c.usc");
    std::vector<std::string> lines = chartdata::readFileLines("orr500c.usc").value();
    // A set takes four lines, its name and three rows. Stopping here on any other count keeps
    // lines[i + r] below inside the vector.
    ASSERT_EQ(lines.size() % 4, 0u);
    for (std::size_t i = 0; i < lines.size(); i += 4) {
        SCOPED_TRACE(lines[i]);
        EXPECT_TRUE(lines[i].starts_with("---"));
        for (std::size_t r = 1; r <= 3; ++r) {
            const std::string& row = lines[i + r];
            ASSERT_EQ(row.size(), 64u);
            EXPECT_EQ(row.substr(0, 3), "...");
            // A row gives each of 16 colours four characters, of which the first three are dots:
            // colour 5 is read at 20, 21 and 22. The highest index is 62, within the 64 asserted
            // above.
            for (int c = 0; c < 16; ++c)
                for (int dot = 0; dot < 3; ++dot)
                    EXPECT_NE(std::string_view(".cmfyvrn").find(row[4 * c + dot]),
                              std::string_view::npos);
        }
    }
}

// A failed read names the file and the run-time error, and leaves the state as it was.
TEST_F(ReadPrinterConfig, MalformedConfigurationIsInvalidNumericFormat) {
    // In order: a word among the six numbers, only three of the six, no option line at all, a
    // number too large for 16 bits, and a fraction where a whole number is needed.
    const std::string cases[] = {"HPLJET2\r\n100 225 90 3 x 10\r\n", "HPLJET2\r\n100 225 90\r\n",
                                 "EPSON\r\n", "EPSON\r\n99999\r\n", "RITEMAN\r\n5.5\r\n"};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        writeFile("orr.cfg", text);
        const platform::FileStatus read = readPrinterConfig("orr.cfg", state);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error().code, platform::runtime::invalidNumeric);
        EXPECT_EQ(read.error().fileName, "orr.cfg");
        // The same state serves all cases, so a family or number kept from one failed read would
        // show here, even though the model line itself was readable.
        EXPECT_EQ(state, PrinterState{});
    }
}

TEST_F(ReadPrinterConfig, UnreadableFilesNameTheirError) {
    // A directory under the colour file's name exists but cannot be read as a file, which must
    // give accessDenied and not fileNotFound.
    std::filesystem::create_directory("orr500c.usc");
    struct Case {
        const char* name;
        bool colourFile;
        int code;
    };
    // A missing directory and a missing file have different codes, as in DOS, and the path is
    // written with a backslash.
    const Case cases[] = {
        {"orr.cfg", false, platform::runtime::fileNotFound},
        {"NODIR\\orr.cfg", false, platform::runtime::pathNotFound},
        {"orr500c.usc", true, platform::runtime::accessDenied},  // a directory
        {"other.usc", true, platform::runtime::fileNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::FileStatus read =
            c.colourFile ? readColourSets(c.name, state) : readPrinterConfig(c.name, state);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error().code, c.code);
        EXPECT_EQ(read.error().fileName, c.name);
        EXPECT_EQ(state, PrinterState{});
    }
}

}  // namespace
}  // namespace print
