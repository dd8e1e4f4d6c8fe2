/*
 * Makes small files through the fixture, then checks what listFiles returns for a mask and which
 * name pickFile gives back for a key script. pickFile shows such a listing in a window, so the
 * later tests also compare screen cells, colours and scrolling. Both work with the shared
 * filePickerState(), and the first argument of pickFile decides whether "<NUEVO>" is left out.
 */
#include "ui/file_picker.h"

#include "testsupport/headless_fixture.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

class FilePickerTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The state is global and ListingSortsHidesAndOffersNew changes hideDataFiles, so without
        // this reset the later listings could depend on test order.
        filePickerState() = FilePickerState{};
    }
    void makeFiles(const std::vector<std::string>& names) {
        for (const std::string& name : names) writeFile(name, "x");
    }
    static std::vector<std::string> listedNames(std::string_view mask) {
        std::vector<std::string> names;
        for (const ListedFile& f : listFiles("", mask)) names.push_back(f.name);
        return names;
    }
};

TEST_F(FilePickerTest, ListingSortsHidesAndOffersNew) {
    makeFiles({"zeta.dat", "alfa.dat", "GEOGRAF.DAT", "stars.dat", "constel.dat", "arabic.dat", "Medio.dat",
               "otro.txt"});
    // The mask ignores case, names come back in upper case and sorted, and "<NUEVO>" goes last.
    // Seven files match; four of them are hidden by default, and showing them gives 7 + 1 = 8
    // entries.
    EXPECT_EQ(listedNames("*.DAT"),
              (std::vector<std::string>{"ALFA.DAT", "MEDIO.DAT", "ZETA.DAT", "<NUEVO>"}));
    filePickerState().hideDataFiles = false;
    EXPECT_EQ(listedNames("*.DAT").size(), 8u);
}

TEST_F(FilePickerTest, ListingErrorsAreShown) {
    EXPECT_TRUE(listFiles("", "*.XYZ").empty());
    EXPECT_EQ(screenRow(1), "El disco no contiene ningun fichero del tipo *.XYZ");
    EXPECT_TRUE(listFiles("NOHAY\\", "*.DAT").empty());
    EXPECT_EQ(screenRow(1), "Ruta de acceso <NOHAY\\> incorrecta");
    std::string name;
    // No keys are scripted: with nothing to list, pickFile fails without waiting for one.
    EXPECT_FALSE(pickFile(false, 12, 8, "", "*.XYZ", name));
}

TEST_F(FilePickerTest, TooManyFiles) {
    std::vector<std::string> names;
    // Starting at 1000 keeps four digits in each number, so sorting by text is also sorting by
    // number.
    for (int i = 0; i < 160; ++i) names.push_back("F" + std::to_string(1000 + i) + ".DAT");
    makeFiles(names);
    EXPECT_EQ(listFiles("", "*.DAT").size(), 153u);
    EXPECT_EQ(screenRow(2), "Demasiados ficheros [*.DAT], máximo : 153");
}

// The name is compared for a cancelled pick too: Esc on the first entry still leaves A.DAT in the
// output argument.
struct PickCase {
    const char* script;
    bool picked;
    const char* name;
};

// Seven files and "<NUEVO>" make eight entries; without "<NUEVO>" seven.
TEST_F(FilePickerTest, KeysMoveAndWrap) {
    makeFiles({"a.dat", "b.dat", "c.dat", "d.dat", "e.dat", "f.dat", "g.dat"});
    const PickCase withoutNew[] = {
        {"{Enter}", true, "A.DAT"},
        {"{Esc}", false, "A.DAT"},
        {"{End}{Enter}", true, "G.DAT"},
        {"{Left}{Enter}", true, "G.DAT"},
        {"{End}{Right}{Enter}", true, "A.DAT"},
        {"{Right}{Right}{Right}{Down}{Enter}", true, "B.DAT"},  // 4 + 5 wraps to 2 of 7
        {"{Up}{Enter}", true, "C.DAT"},                         // 1 - 5 wraps to 3 of 7
        {"{PgDn}{PgUp}{Home}{Right}{Enter}", true, "B.DAT"},
        {"x{F1}{Enter}", true, "A.DAT"},
    };
    for (const PickCase& c : withoutNew) {
        play(c.script);
        std::string name;
        EXPECT_EQ(pickFile(true, 12, 8, "", "*.DAT", name), c.picked) << c.script;
        EXPECT_EQ(name, c.name) << c.script;
    }
    // With the new entry on offer End lands on it, and the caller receives the literal text
    // "<NUEVO>" as the name.
    play("{End}{Enter}");
    std::string name;
    EXPECT_TRUE(pickFile(false, 12, 8, "", "*.DAT", name));
    EXPECT_EQ(name, "<NUEVO>");
}

TEST_F(FilePickerTest, WindowOnTheScreen) {
    using testsupport::cp;
    makeFiles({"a.dat", "b.dat", "c.dat", "d.dat", "e.dat", "f.dat"});
    play("{Right}{Enter}");
    std::string name;
    ASSERT_TRUE(pickFile(false, 12, 8, "", "*.DAT", name));
    EXPECT_EQ(name, "B.DAT");
    // The frame from column 9, row 7 to column 76, row 22; entries from column 12, row 8, 13 apart;
    // the shadow two columns right and one row below.
    const auto entry = [](std::string n) { return n + std::string(13 - n.size(), ' '); };
    EXPECT_EQ(rawRow(7).substr(8, 2), cp("┌─"));
    // The mask is centred in the 68 column frame: 30 cells before its 7 characters and 31 after.
    EXPECT_EQ(rawRow(7).substr(38, 7), " *.DAT ");
    // Five entries of 13 cells would end in column 76, where the frame stands, so the fifth is cut
    // to 12. rawRow holds one CP437 byte per cell, which is why the frame characters go through
    // cp().
    EXPECT_EQ(rawRow(8).substr(8), cp("│  ") + entry("A.DAT") + entry("B.DAT") + entry("C.DAT") +
                                       entry("D.DAT") + entry("E.DAT").substr(0, 12) + cp("│▒▒") + "  ");
    EXPECT_EQ(rawRow(9).substr(11, 20), entry("F.DAT") + "<NUEVO>");
    EXPECT_EQ(rawRow(22).substr(8, 20), cp("└─") + "Esc - Cancelar" + cp("────"));
    EXPECT_EQ(rawRow(22).substr(61, 16), cp("─◄┘ - Aceptar─┘▒"));
    EXPECT_EQ(rawRow(23).substr(8, 71), "  " + std::string(68, '\xB1') + " ");
    EXPECT_EQ(attributeAt(12, 8), 0x70);  // the other entries in inverse video
    // B.DAT, the chosen entry, starts at 12 + 13 = 25.
    EXPECT_EQ(attributeAt(25, 8), 0x0F);
    EXPECT_EQ(screenRow(1), "");
    EXPECT_EQ(platform_->console().whereX(), 1);
    EXPECT_EQ(platform_->console().whereY(), 1);
}

TEST_F(FilePickerTest, NamesThatDifferOnlyInCaseKeepTheirSpelling) {
    // Upper case would turn the first two into the same name and the pick could not tell them
    // apart, so they keep the spelling on disk, while otra.dat is still raised. The test needs a
    // file system that distinguishes case.
    makeFiles({"Carta.dat", "CARTA.DAT", "otra.dat"});
    EXPECT_EQ(listedNames("*.DAT"),
              (std::vector<std::string>{"CARTA.DAT", "Carta.dat", "OTRA.DAT", "<NUEVO>"}));
    play("{Right}{Enter}");
    std::string name;
    ASSERT_TRUE(pickFile(true, 12, 8, "", "*.DAT", name));
    EXPECT_EQ(name, "Carta.dat");
}

// More files than the window's 14 rows of five: it scrolls to follow the current entry, and
// arrows on its right edge tell of rows above or below.
TEST_F(FilePickerTest, TheWindowScrollsToEveryFile) {
    std::vector<std::string> names;
    // Fourteen rows of five hold 70 files, so three are left for a fifteenth row.
    for (int i = 0; i < 73; ++i) names.push_back("F" + std::to_string(1000 + i) + ".DAT");
    makeFiles(names);
    // Slots count from 0 and rows are screen rows. Twelve characters leave out the thirteenth
    // cell, which is the frame for slot 4.
    const auto entryAt = [&](int slot, int row) { return rawRow(row).substr(11 + 13 * slot, 12); };
    const char up = '\x18', down = '\x19', edge = testsupport::cp("│")[0];
    std::string name;

    play("{Enter}");
    ASSERT_TRUE(pickFile(true, 12, 8, "", "*.DAT", name));
    EXPECT_EQ(rawRow(8)[75], edge);
    EXPECT_EQ(rawRow(21)[75], down);
    EXPECT_EQ(entryAt(4, 21), "F1069.DAT   ");

    play("{End}{Enter}");  // the last file, in the fifteenth row
    ASSERT_TRUE(pickFile(true, 12, 8, "", "*.DAT", name));
    EXPECT_EQ(name, "F1072.DAT");
    // Scrolled by one row, the window starts at file 5, and its last row holds files 70 to 72.
    EXPECT_EQ(entryAt(0, 8), "F1005.DAT   ");
    EXPECT_EQ(entryAt(2, 21), "F1072.DAT   ");
    EXPECT_EQ(entryAt(3, 21), std::string(12, ' '));  // the row after the last one is blank
    EXPECT_EQ(rawRow(8)[75], up);
    EXPECT_EQ(rawRow(21)[75], edge);

    // Each call starts on the first entry again: 1 goes up to 69 of 73, down to 1, then 6, and
    // right to 7, which is F1006.
    play("{Up}{Down}{Down}{Right}{Enter}");  // down from the last row wraps to the first
    ASSERT_TRUE(pickFile(true, 12, 8, "", "*.DAT", name));
    EXPECT_EQ(name, "F1006.DAT");
    EXPECT_EQ(entryAt(0, 8), "F1000.DAT   ");

    play("{Left}{Enter}");  // left from the first wraps to the last
    ASSERT_TRUE(pickFile(true, 12, 8, "", "*.DAT", name));
    EXPECT_EQ(name, "F1072.DAT");
}

// From column 30 and row 15 the frame would reach column 94 and row 29, past the 80 by 25 screen.
TEST_F(FilePickerTest, WindowMovesWhenItWouldLeaveTheScreen) {
    makeFiles({"a.dat"});
    play("{Enter}");
    std::string name;
    ASSERT_TRUE(pickFile(false, 30, 15, "", "*.DAT", name));
    EXPECT_EQ(rawRow(5).substr(7, 5), "A.DAT");  // column 8, row 5
}

}  // namespace
}  // namespace ui
