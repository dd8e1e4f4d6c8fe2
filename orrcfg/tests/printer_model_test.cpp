/*
 * Checks the two lines of a printer configuration, first as strings and then as the .cfg file that
 * the model menu writes. The program and the chosen model together decide the lines. The menu
 * tests put an older configuration in place first, so they can tell a replaced file from one left
 * alone. The last test goes through the file list, which comes back after each choice.
 */
#include "orrcfg/printer_model.h"

#include "screen_fixture.h"

#include <gtest/gtest.h>

namespace orrcfg {
namespace {

const PrinterModel& model(char key) {
    for (const PrinterModel& m : printerModels())
        if (m.key == key) return m;
    throw std::out_of_range("no such model");
}

// For ORR the second line depends on the model, and for VORTAN the two models tried give the same
// numbers. ZELMARO gets fixed numbers with no model name and an empty second line. The lower-case
// "vortan" is not recognised and gets the numbers that ORR gets.
TEST(ConfigurationLines, EachModelWritesItsNameAndNumbers) {
    const struct {
        const char* program;
        char key;
        std::vector<std::string> lines;
    } cases[] = {
        {"ORR", '1', {"RITEMAN", "5"}},
        {"ORR", '2', {"EPSON", "5"}},
        {"ORR", '3', {"IBMNLQ", "5"}},
        {"ORR", '4', {"HPLJET2", "100 225 90 3 1500 10"}},
        {"ORR", '5', {"HPDJ500C", "100 225 90 3 1500 10"}},
        {"ORR", '6', {"D24EPSON", "5"}},
        {"ORR", '7', {"D24IBM", "5"}},
        {"VORTAN", '2', {"EPSON", "150 10 1 2 0 10"}},
        {"VORTAN", '5', {"HPDJ500C", "150 10 1 2 0 10"}},
        {"ZELMARO", '4', {"66 0 1", ""}},
        {"vortan", '4', {"HPLJET2", "100 225 90 3 1500 10"}},  // the names are compared exactly
    };
    for (const auto& c : cases)
        EXPECT_EQ(configurationLines(c.program, model(c.key)), c.lines) << c.program << " " << c.key;
    EXPECT_EQ(printerModels().size(), 7u);
}

class ModelMenuTest : public testing::ScreenTest {};

TEST_F(ModelMenuTest, OnlyTheSevenModelKeysChoose) {
    writeFile("orr.cfg", "EPSON\r\n5\r\n");
    // The keys before the final 5 must be ignored. The script ends with that 5, so the menu has to
    // return without asking for another key.
    play("{snap menu}890a{F5}{Enter} 5");
    chooseModel("ORR");
    EXPECT_EQ(readFile("orr.cfg"), "HPDJ500C\r\n100 225 90 3 1500 10\r\n");
    // Besides the snapshot only the configuration may remain, so a helper file left by the writing
    // would fail here.
    EXPECT_EQ(filesHere(), (std::vector<std::string>{"menu.txt", "orr.cfg"}));

    const std::string menu = readFile("menu.txt");
    EXPECT_NE(menu.find("         Elija el modelo de impresora para <ORR> :\n\n\n"
                        "             1 - IBM Graphics, AMSTRAD, RITEMAN, y emulaciones\n"
                        "             2 - EPSON de 9 agujas, y emulaciones\n"
                        "             3 - IBM Proprinter de 9 agujas, y emulaciones\n\n"
                        "             4 - Hewlett Packard LASER JET Series, y emulaciones\n"
                        "             5 - Hewlett Packard DeskJet 500 Color, y emulaciones\n\n"
                        "             6 - EPSON de 24 agujas, y emulaciones\n"
                        "             7 - IBM Proprinter de 24 agujas, y emulaciones\n"),
              std::string::npos)
        << menu;
    EXPECT_EQ(menu.find("8 -"), std::string::npos);
    // Nine blanks and 35 characters up to the < fill columns 1 to 44, so the name starts in column
    // 45.
    EXPECT_EQ(attributeAt(45, 5), bright);  // the program name
    EXPECT_EQ(attributeAt(44, 5), normal);
}

TEST_F(ModelMenuTest, EscWritesNothing) {
    writeFile("orr.cfg", "EPSON\r\n5\r\n");
    play("{Esc}");
    chooseModel("ORR");
    EXPECT_EQ(readFile("orr.cfg"), "EPSON\r\n5\r\n");
}

TEST_F(ModelMenuTest, ZelmaroIsWrittenWithoutAMenu) {
    writeFile("zelmaro.cfg", "EPSON\r\n5\r\n");
    play("");  // a key asked for would end the script
    chooseModel("ZELMARO");
    EXPECT_EQ(readFile("zelmaro.cfg"), "66 0 1\r\n\r\n");
    // The title of the menu would stand in this row.
    EXPECT_EQ(screenRow(5), "");
}

TEST_F(ModelMenuTest, TheSameFileChosenAgainShowsTheMenuAgain) {
    writeFile("vortan.cfg", "EPSON\r\n5\r\n");
    // Must stay out of the list, which shows configuration files only.
    writeFile("orr.orb", "not listed\r\n");
    // Enter picks the only file and 1 its model; the second Enter picks it again, 6 overwrites the
    // first choice, and Esc leaves the list.
    play("{snap list}{Enter}1{Enter}{snap again}6{Esc}");
    configurePrinters();
    EXPECT_NE(readFile("list.txt").find("ELIJA EL PROGRAMA CUYA IMPRESORA DESEA CONFIGURAR"), std::string::npos);
    EXPECT_NE(readFile("list.txt").find("VORTAN.CFG"), std::string::npos);
    EXPECT_EQ(readFile("list.txt").find("ORR.ORB"), std::string::npos);
    EXPECT_NE(readFile("again.txt").find("<VORTAN>"), std::string::npos);
    EXPECT_EQ(readFile("vortan.cfg"), "D24EPSON\r\n150 10 1 2 0 10\r\n");
}

}  // namespace
}  // namespace orrcfg
