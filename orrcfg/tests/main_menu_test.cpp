/*
 * Checks the command line, the main menu and the naming of programs after their files. The menu
 * tests hand over all the keys with play before runMainMenu starts, then look at the final screen
 * or at the snapshots that {snap name} left in name.txt. Each key string has to finish with a key
 * that ends the menu, because runMainMenu returns on nothing else.
 */
#include "orrcfg/main_menu.h"
#include "orrcfg/screen.h"

#include "screen_fixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace orrcfg {
namespace {

// The outputs are compared by their beginnings, so the cases need not repeat the usage. An
// argument without a leading dash, such as "/?", lets the program run.
TEST(OrrcfgCommandLine, HelpVersionAndUnknownOptions) {
    const struct {
        std::vector<std::string> arguments;
        std::optional<int> exitCode;
        const char* out;
        const char* errors;
    } cases[] = {
        {{}, std::nullopt, "", ""},
        {{"orr.orb"}, std::nullopt, "", ""},
        {{"--help"}, 0, "Uso: orrcfg", ""},
        {{"-h"}, 0, "Uso: orrcfg", ""},
        {{"--version"}, 0, "orrcfg 1.0\n", ""},
        {{"-x"}, 2, "", "orrcfg: opción desconocida: -x\nUso: orrcfg"},
        {{"/?"}, std::nullopt, "", ""},
    };
    for (const auto& c : cases) {
        std::ostringstream out, errors;
        EXPECT_EQ(commandLineExit(c.arguments, out, errors), c.exitCode);
        EXPECT_TRUE(out.str().starts_with(c.out)) << out.str();
        EXPECT_TRUE(errors.str().starts_with(c.errors)) << errors.str();
    }
}

class OrrcfgMainMenu : public testing::ScreenTest {};

TEST_F(OrrcfgMainMenu, EscAndFEndTheProgramOtherKeysDoNothing) {
    // In the last string x, F1 and Enter come first and must leave the menu running until Esc.
    for (const char* keys : {"{Esc}", "f", "F", "x{F1}{Enter}{snap menu}{Esc}"}) {
        play(keys);
        runMainMenu();
        EXPECT_EQ(screenRow(10), "                          o - Configurar Orbes") << keys;
        EXPECT_EQ(screenRow(12), "                          i - Configurar Impresora");
        EXPECT_EQ(screenRow(14), "                        Esc - Terminar");
        EXPECT_EQ(attributeAt(27, 10), bright);
        EXPECT_EQ(attributeAt(28, 10), normal);
        EXPECT_EQ(platform_->console().cursorColumn(), 80);
        EXPECT_EQ(platform_->console().cursorRow(), 25);
    }
}

TEST_F(OrrcfgMainMenu, WithoutOrbFilesTheChoiceReturnsToTheMenu) {
    // The one Esc ends the program: the choice asked for no key.
    play("O{Esc}");
    runMainMenu();
    EXPECT_EQ(screenRow(10), "                          o - Configurar Orbes");
}

TEST_F(OrrcfgMainMenu, TheProgramNameIsTheFileNameWithoutItsExtension) {
    writeFile("abcdefgh.orb", "1 1 1 1 1 1 1 1 1 1 1 1\r\n2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2\r\nN\r\n");
    writeFile("zz.orb", "x\r\n");
    writeFile("mi.programa.orb", "");
    // The first Enter opens ABCDEFGH, and Esc leaves it without a question as nothing changed. The
    // list starts afresh each time, so two steps right reach ZZ and one step reaches MI.PROGRAMA.
    // Neither file holds a usable table, so each brings up the question that n declines. The last
    // two Esc leave the list and the menu.
    play("o{snap list}{Enter}{snap editor}{Esc}{Right}{Right}{Enter}{snap bad}n{snap back}"
         "{Right}{Enter}{snap dotted}n{Esc}{Esc}");
    runMainMenu();
    const std::string list = readFile("list.txt");
    EXPECT_NE(list.find("ELIJA EL PROGRAMA CUYOS ORBES DESEA MODIFICAR"), std::string::npos);
    EXPECT_NE(list.find("ABCDEFGH.ORB MI.PROGRAMA. ZZ.ORB"), std::string::npos) << list;
    std::string name;
    std::istringstream editor(readFile("editor.txt"));
    int row = 0;
    for (std::string line; std::getline(editor, line);)
        if (++row >= 6 && row <= 20 && row % 2 == 0 && line.size() > 80) name += line.substr(line.size() - 1);
    EXPECT_EQ(name, "ABCDEFGH");
    EXPECT_NE(readFile("bad.txt").find("ZZ.orb"), std::string::npos);
    // A name of two dots, cut in the list, is still the file's own.
    EXPECT_NE(readFile("dotted.txt").find("MI.PROGRAMA.orb"), std::string::npos) << readFile("dotted.txt");
    EXPECT_NE(readFile("back.txt").find("ELIJA EL PROGRAMA CUYOS ORBES"), std::string::npos);
}

// Only the part after the last dot goes, and the case of the letters is kept.
TEST(ProgramName, TheFileNameWithoutItsLastExtension) {
    const struct {
        const char* file;
        const char* name;
    } cases[] = {
        {"ORR.ORB", "ORR"}, {"ABCDEFGH.ORB", "ABCDEFGH"}, {"ABCDEFG.ORB", "ABCDEFG"},
        {"A.CFG", "A"}, {"VORTAN.CFG", "VORTAN"}, {"astrologia.orb", "astrologia"},
        {"mi.programa.orb", "mi.programa"},
    };
    for (const auto& c : cases) EXPECT_EQ(programNameOf(c.file), c.name) << c.file;
}

}  // namespace
}  // namespace orrcfg
