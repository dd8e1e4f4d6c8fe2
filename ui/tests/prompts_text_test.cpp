// The prompts on the text screen, answered by key scripts.
#include "ui/prompts.h"

#include "testsupport/headless_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace ui {
namespace {

using testsupport::cp;

// Gives each test a fresh PromptState on top of the headless screen. A test queues its keys with
// play() before it calls the prompt that reads them, and a {snap name} in the script leaves the
// screen of that moment in name.txt, so an open menu can be examined after it has closed.
class TextPromptTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The prompts report through this shared state (cancelled, nextColumn, nextRow,
        // labelEndColumn), so without the reset a flag set by one test could reach the next.
        promptState() = PromptState{};
    }
    bool cancelled() const { return promptState().cancelled; }
};

TEST_F(TextPromptTest, LabelsAndStatus) {
    drawLabel(true, 5, 2, "Hola");
    // Columns count from 1, so a label at column 5 has four blanks before it; the blanks after it
    // do not appear in screenRow.
    EXPECT_EQ(screenRow(2), "    Hola");
    EXPECT_EQ(attributeAt(5, 2), 0x70);  // inverse video
    EXPECT_EQ(attributeAt(9, 2), 0x0F);  // the two blanks after a boxed label
    // The first column after the label: 5 + 4 letters = 9, and the two blanks of a boxed label
    // make it 11.
    EXPECT_EQ(promptState().labelEndColumn, 11);
    drawLabel(false, 5, 3, "Hola");
    EXPECT_EQ(promptState().labelEndColumn, 9);
    showStatus("Calculando Nel");
    EXPECT_EQ(screenRow(1).substr(64), "Calculando Nel");
}

TEST_F(TextPromptTest, TextEntry) {
    play("Juan{Enter}");
    EXPECT_EQ(askText(1, 3, " Nombre", ""), "Juan");
    EXPECT_EQ(screenRow(3), " Nombre = Juan");
    play("a{Enter}");
    EXPECT_EQ(askText(1, 3, " Nombre", "Ana"), "Anaa");  // typing goes on after the initial text
    play("{Enter}");
    EXPECT_EQ(askText(1, 3, " Nombre", "Ana"), "Ana");  // an empty edit keeps the initial text
    // Three backspaces empty the initial "Ana"; Left only moves the cursor, so Enter still returns
    // the whole of "Eva".
    play("{Bksp}{Bksp}{Bksp}Eva{Left}{Enter}");
    EXPECT_EQ(askText(1, 3, " Nombre", "Ana"), "Eva");
    EXPECT_FALSE(cancelled());
    play("Lu{Esc}");
    // Esc does not discard what was typed: editText returns it with the Esc character at the end
    // and also sets the flag.
    EXPECT_EQ(editText(1, 3, ""), "Lu\x1B");
    EXPECT_TRUE(cancelled());
}

// A key script with the number and the cancelled flag it must lead to.
struct NumberCase {
    const char* script;
    double value;
    bool cancelled;
};

// A comma is no decimal sign, and "3,5" gives 0, not 3. An empty answer and Esc give 0 as well, so
// only the flag tells a cancelled prompt from a zero. The case after the Esc one expects false,
// which shows that the flag does not stay set from one prompt to the next.
TEST_F(TextPromptTest, NumberEntry) {
    const NumberCase cases[] = {
        {"12.5{Enter}", 12.5, false}, {"-3{Enter}", -3.0, false}, {"3,5{Enter}", 0.0, false},
        {"{Enter}", 0.0, false},      {"7{Esc}", 0.0, true},      {"1e2{Enter}", 100.0, false},
    };
    for (const NumberCase& c : cases) {
        play(c.script);
        EXPECT_EQ(askNumber(2, 4, " Latitud"), c.value) << c.script;
        EXPECT_EQ(cancelled(), c.cancelled) << c.script;
    }
    // Column 2 + 8 characters of " Latitud" + 3 of " = " = 13, where the answer begins; the length
    // of the answer does not count.
    EXPECT_EQ(promptState().nextColumn, 13);
    EXPECT_EQ(promptState().nextRow, 5);
    play("5{Enter}");
    // " Hora" has 5 characters, so it starts at column 67 - 5 = 62, with 61 blanks before it.
    askNumber(70, 6, " Hora");  // would reach column 80: moved to 67 - length
    EXPECT_EQ(screenRow(6), std::string(61, ' ') + " Hora =  5");
}

// A key script and the longitude in degrees it must give.
struct AngleCase {
    const char* script;
    double longitude;
};

TEST_F(TextPromptTest, AngleEntry) {
    const AngleCase cases[] = {
        {"12.295959{Enter}", 359.99972},
        {"1.0{Enter}", 0.0},
        {"5.152030{Enter}", 135.34167},
        {"1.29{Enter}", 29.0},
        {"{Esc}", 330.0},  // an empty answer reads as 0.000000: sign 0 is the sign before Aries
    };
    for (const AngleCase& c : cases) {
        play(c.script);
        // A second of arc is about 0.00028 degrees, so this tolerance still catches an answer that
        // is one second off.
        EXPECT_NEAR(askAngle(1, 2, " Posicion"), c.longitude, 1e-4) << c.script;
    }
    // rawRow is used here because the expected text ends in a blank.
    EXPECT_EQ(rawRow(2).substr(0, 24), " Posicion (ss.ggmmss) = ");
    EXPECT_EQ(promptState().nextColumn, 1);
    EXPECT_EQ(promptState().nextRow, 3);
}

// The menu is 14 wide at column 10, row 3: title on row 3, rule on row 4, options on rows 5 to 7.
// On row 5 it hides all but the first nine characters of the text. The x typed after the snapshot
// is no option and is ignored, so Enter takes the highlighted z.
TEST_F(TextPromptTest, OptionMenuOnTheSnapshot) {
    play("{Down}{snap menu}x{Enter}");
    drawLabel(false, 1, 5, "TEXTO BAJO EL MENU");
    EXPECT_EQ(optionMenu(10, 3, 14, " Modalidad ", "h:horizonte,z:azimut,a:ambos,"), 'z');
    const std::string pad(9, ' ');
    // Seven rows are spelled out and 18 empty ones follow, which makes the 25 rows of the screen.
    EXPECT_EQ(readFile("menu.txt"), "\n\n" + pad + " Modalidad\n" + pad + "──────────────\n" +
                                        "TEXTO BAJ h - horizonte\n" + pad + "►z - azimut  ◄\n" + pad +
                                        " a - ambos\n" + std::string(18, '\n'));
    // Closed, the menu gives back what it covered.
    EXPECT_EQ(screenRow(5), "TEXTO BAJO EL MENU");
    for (const int row : {3, 4, 6, 7}) EXPECT_EQ(screenRow(row), "") << row;
    // The row below the menu: 3 + title + rule + 3 options = 8.
    EXPECT_EQ(promptState().nextRow, 8);
}

// A key script with the letter and the cancelled flag it must lead to.
struct MenuCase {
    const char* script;
    char answer;
    bool cancelled;
};

// An option's letter answers at once, while Enter and Alt-A take the highlighted line. The
// highlight stops at the last line: four Downs from h end on a, and Up then gives z; if it went
// round, the same keys would end on h.
TEST_F(TextPromptTest, OptionMenuKeys) {
    const MenuCase cases[] = {
        {"{Enter}", 'h', false},
        {"a", 'a', false},
        {"{End}{Alt-A}", 'a', false},
        {"{Down}{Down}{Down}{Down}{Up}{Enter}", 'z', false},
        {"{Home}qZ{F3}z", 'z', false},
        {"{Esc}", '\x1B', true},
    };
    for (const MenuCase& c : cases) {
        play(c.script);
        EXPECT_EQ(optionMenu(1, 1, 18, " Modalidad ", "h:horizonte,z:azimut,a:ambos,"), c.answer) << c.script;
        EXPECT_EQ(cancelled(), c.cancelled) << c.script;
    }
    play("{Enter}{Alt-A}x{Esc}");  // an empty list can only be left with Esc
    EXPECT_EQ(optionMenu(1, 1, 18, " Nada ", ""), '\x1B');
}

// The two entries without a letter and colon are separators: they are shown as they stand, and the
// highlight passes over them, so a single Down goes from a to b.
TEST_F(TextPromptTest, ListMenuSeparatorsAndAltA) {
    const std::vector<std::string> entries = {"a:Primero", "-----", cp("─ otro ─"), "b:Segundo"};
    play("{Down}{snap list}{Enter}");
    EXPECT_EQ(listMenu(1, 1, 16, " Lista ", entries), 'b');
    EXPECT_TRUE(readFile("list.txt").starts_with(
        " Lista\n────────────────\n a - Primero\n-----\n─ otro ─\n►b - Segundo   ◄\n"));
    EXPECT_EQ(screenRow(3), "");
    // In this menu Alt-A picks nothing. It returns the same character as Esc, so a caller must
    // look at the cancelled flag to tell the two apart.
    play("{Alt-A}");
    EXPECT_EQ(listMenu(1, 1, 16, " Lista ", entries), '\x1B');
    EXPECT_FALSE(cancelled());
    play("{Esc}");
    EXPECT_EQ(listMenu(1, 1, 16, " Lista ", entries), '\x1B');
    EXPECT_TRUE(cancelled());
}

// A key script, the letters that must be checked at the end, and the cancelled flag.
struct ChecklistCase {
    const char* script;
    const char* checked;
    bool cancelled;
};

// Each case starts with a and c checked. Enter toggles a line and moves to the next, so two of
// them uncheck a and check b; Ins checks and Del unchecks, moving on in the same way. Unlike the
// option menu, the highlight goes round, with the accept line between the last option and the
// first. Esc still returns the letters checked so far, and only the flag shows that the list was
// cancelled.
TEST_F(TextPromptTest, Checklist) {
    const ChecklistCase cases[] = {
        {"{Alt-A}", "ac", false},
        {"b{Alt-A}", "abc", false},
        {"{Enter}{Enter}{Alt-A}", "cb", false},           // toggles a, then b
        {"{Del}{Del}{Del}{End}{Enter}", "", false},       // unchecks all; Enter on the accept line
        {"{Ins}{Ins}{Ins}{Alt-A}", "abc", false},
        {"{Up}{Up}{Enter}{Alt-A}", "a", false},           // from the first option to the accept line, then c
        {"{End}{Down}{Enter}{Esc}", "c", true},           // from the accept line to the first option
    };
    for (const ChecklistCase& c : cases) {
        play(c.script);
        std::string result = chooseSeveral(1, 1, 16, " Elija ", "a:uno,b:dos,c:tres,", "ac");
        // Both sides are sorted, so a case fixes which letters are checked but not the order in
        // which they come back.
        std::sort(result.begin(), result.end());
        std::string expected = c.checked;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(result, expected) << c.script;
        EXPECT_EQ(cancelled(), c.cancelled) << c.script;
    }
    play("{Down}{snap list}{Alt-A}");
    chooseSeveral(1, 1, 16, " Elija ", "a:uno,b:dos,c:tres,", "ac");
    std::istringstream list(readFile("list.txt"));
    std::vector<std::string> rows;
    for (std::string row; std::getline(list, row);) rows.push_back(row);
    // Title, two frame lines, three options and the accept line make seven rows; the test stops
    // here if there are fewer, as the indexes below go up to 6.
    ASSERT_GE(rows.size(), 7u);
    EXPECT_EQ(rows[1], "┌──────────────┐");
    EXPECT_EQ(rows[2], "│a ♦ uno       │");
    // The highlighted line has arrows in place of the frame's bars, and b, not being checked,
    // shows a dash where a has its diamond.
    EXPECT_EQ(rows[3], "►b - dos       ◄");
    EXPECT_EQ(rows[5], "└──────────────┘");
    EXPECT_EQ(rows[6], " Alt-A : Aceptar");
    EXPECT_EQ(screenRow(2), "");
}

// The arguments after the title are the starting value, the first step, the largest step and the
// smallest. Eleven lines are shown with the current value in the middle: 6 to 16 at step 1. Left
// makes the step ten times larger (11 - 5 * 10 = -39 at the top), Right ten times smaller, and the
// values show the decimals the step needs.
TEST_F(TextPromptTest, NumericChooserSteps) {
    play("{snap start}{Left}{snap coarse}{Right}{Right}{snap fine}{Enter}");
    const double value = numericChooser(1, 1, 14, " Valor ", 11, 1, 100, 0.0001);
    EXPECT_DOUBLE_EQ(value, 11.0);
    // Collects what follows each " - " in a snapshot, up to a blank, a line end or the closing
    // arrow. A minus sign stays with its number: "a - -39" gives "-39".
    const auto lines = [&](const std::string& name) {
        std::string text = readFile(name + ".txt");
        std::vector<std::string> rows;
        for (std::size_t at = 0; (at = text.find(" - ", at)) != std::string::npos; at += 3)
            rows.push_back(text.substr(at + 3, text.find_first_of(" \n◄", at + 3) - at - 3));
        return rows;
    };
    EXPECT_EQ(lines("start"), (std::vector<std::string>{"6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16"}));
    EXPECT_EQ(lines("coarse"), (std::vector<std::string>{"-39", "-29", "-19", "-9", "1", "11", "21", "31", "41", "51", "61"}));
    EXPECT_EQ(lines("fine"), (std::vector<std::string>{"10.5", "10.6", "10.7", "10.8", "10.9", "11.0", "11.1", "11.2", "11.3", "11.4", "11.5"}));
}

// A key script and the value it must give, used by both tests of the chooser's keys.
struct ChooserCase {
    const char* script;
    double value;
};

// The letters a to k pick the eleven lines. Going past either end moves the list, so Home and Up
// reach 5, and a page is ten steps: PgUp puts 1 in the middle, the list starts at -4 and c is -2.
// After two Downs and Left the list is built around 13 at step 10, so b is 13 - 40 = -27. Right
// stops at the smallest step, 0.0001, after four presses.
TEST_F(TextPromptTest, NumericChooserKeys) {
    const ChooserCase cases[] = {
        {"a", 6},  {"k", 16}, {"{Down}{Enter}", 12}, {"{Home}{Up}{Enter}", 5}, {"{End}{Down}{Alt-A}", 17},
        {"{PgDn}{Enter}", 21}, {"{PgUp}c", -2}, {"{Left}{Left}{Left}{Enter}", 11},  // the third Left beeps
        {"{Down}{Down}{Left}b", -27},  // coarser around the highlighted 13
        {"{Right}{Right}{Right}{Right}{Right}{Right}{Up}{Enter}", 10.9999},
    };
    for (const ChooserCase& c : cases) {
        play(c.script);
        EXPECT_NEAR(numericChooser(1, 1, 14, " Valor ", 11, 1, 100, 0.0001), c.value, 1e-9) << c.script;
    }
    play("{Esc}");
    // Esc gives back the starting value, so only the flag shows that nothing was chosen.
    EXPECT_EQ(numericChooser(1, 1, 14, " Valor ", 11, 1, 100, 1), 11);
    EXPECT_TRUE(cancelled());
}

// A month: the chooser offers nothing outside 1..12 however it is moved or typed into.
TEST_F(TextPromptTest, NumericChooserKeepsToItsRange) {
    // Around 1 the eleven lines would run from -4 to 6. Those below 1 are left out but keep their
    // letters, so 1 is on f, 6 is on k and a picks nothing. A typed figure outside the range is
    // brought to the nearer limit: 40 gives 12 and -3 gives 1.
    const ChooserCase cases[] = {
        {"{Up}{Enter}", 1},       {"a{Home}{Enter}", 1},  {"{PgDn}{PgDn}{Enter}", 12},
        {"{End}{Down}{Enter}", 7}, {"7{Enter}", 7},       {"75{Bksp}{Enter}", 7},
        {"40{Enter}", 12},        {"-3{Enter}", 1},       {"{Left}{Enter}", 1},
    };
    for (const ChooserCase& c : cases) {
        play(c.script);
        EXPECT_EQ(numericChooser(1, 1, 17, " Mes", 1, 1, 100, 1, {1, 12}), c.value) << c.script;
    }
    play("{snap month}1{snap typed}{Esc}");
    EXPECT_EQ(numericChooser(1, 1, 17, " Mes", 1, 1, 100, 1, {1, 12}), 1);
    const std::string month = readFile("month.txt");
    EXPECT_EQ(month.find(" - 0"), std::string::npos);
    EXPECT_NE(month.find("f - 1"), std::string::npos);
    EXPECT_NE(month.find(" k - 6"), std::string::npos);
    EXPECT_NE(month.find("←→ paso  ↑↓ valor  o teclee la cifra"), std::string::npos);
    EXPECT_NE(readFile("typed.txt").find(" = 1_"), std::string::npos);
    for (int row = 1; row <= 16; ++row) EXPECT_EQ(screenRow(row), "") << row;  // all of it taken away
}

// The letters before the colons in the question are its answers, and other keys, such as x, are
// passed over. With the first argument true, either case answers and the result is upper case.
TEST_F(TextPromptTest, Questions) {
    play("xs");
    EXPECT_EQ(askQuestion(true, 1, 2, " Desea terminar la sesion (s:SI,n:NO) "), 'S');
    EXPECT_EQ(screenRow(2), " Desea terminar la sesion (s:SI,n:NO)");
    EXPECT_EQ(promptState().nextColumn, 40);
    play("S");
    EXPECT_EQ(askQuestion(true, 1, 2, "(s:SI,n:NO)"), 'S');
    play("S{F1}n");
    EXPECT_EQ(askQuestion(false, 1, 2, "(s:SI,n:NO)"), 'n');  // without upper case "S" does not answer
    play("{Esc}");
    EXPECT_EQ(askQuestion(true, 1, 2, "(s:SI,n:NO)"), '\x1B');
    EXPECT_TRUE(cancelled());
    play("m");
    // The result is not the key typed: m for mujer comes back as 'H'.
    EXPECT_EQ(askSex("Ana"), 'H');
    EXPECT_EQ(screenRow(1), " Sexo de Ana (v:varon,m:mujer)");
    play("V");
    EXPECT_EQ(askSex("Juan"), 'V');
}

TEST_F(TextPromptTest, PointChooser) {
    // r opens a second menu, and the answer is then two characters: r and the key of the cusp.
    play("r{snap cusps}0");
    EXPECT_EQ(choosePoint(1, 2, "el punto"), "r0");
    const std::string cusps = readFile("cusps.txt");
    // The cusp menu opens once the first has closed.
    EXPECT_EQ(cusps.find("Elija el punto"), std::string::npos) << cusps;
    EXPECT_NE(cusps.find("\n   ►1 - Asc"), std::string::npos) << cusps;
    EXPECT_EQ(screenRow(2), "");  // both menus closed
    play("{snap all}t");
    EXPECT_EQ(choosePoint(1, 2, "\\t el punto"), "t");
    EXPECT_NE(readFile("all.txt").find(" t - todos"), std::string::npos);
    play("rm");  // with "t" offered, "r" is no answer
    EXPECT_EQ(choosePoint(1, 2, "\\t el punto"), "m");
    // Esc in the cusp menu cancels the whole choice; it does not go back to the first menu.
    play("r{Esc}");
    EXPECT_EQ(choosePoint(1, 2, "el punto"), "\x1B");
    EXPECT_TRUE(cancelled());
}

// Given an earlier answer, the chooser opens on its point, and the cusp menu on its cusp; an
// answer the chooser does not offer opens it on its first line.
TEST_F(TextPromptTest, PointChooserOpensOnTheEarlierAnswer) {
    play("{snap mars}{Enter}");
    EXPECT_EQ(choosePoint(1, 2, "el punto", "m"), "m");
    EXPECT_NE(readFile("mars.txt").find("\n►m - Marte"), std::string::npos) << readFile("mars.txt");
    // The first Enter takes the line r, on which the chooser opened, and the second takes the 7
    // already highlighted in the cusp menu.
    play("{Enter}{snap cusp}{Enter}");
    EXPECT_EQ(choosePoint(1, 2, "el punto", "r7"), "r7");
    EXPECT_NE(readFile("cusp.txt").find("►7 - Desc"), std::string::npos) << readFile("cusp.txt");
    play("{snap first}{Enter}");
    EXPECT_EQ(choosePoint(1, 2, "\\t el punto", "r7"), "N");
    EXPECT_NE(readFile("first.txt").find("\n►N - Nodo Norte"), std::string::npos) << readFile("first.txt");
}

// Points the caller adds follow the sixteen; a list too long for the screen below its row moves
// up so that its last line stays on the screen.
TEST_F(TextPromptTest, PointChooserWithMorePoints) {
    // Each entry is a letter, a colon, a padded name and a comma. The names are in code page 437,
    // where the byte A2 is ó.
    const std::string six = "L:Lilith     ,Q:Quir\xA2n     ,C:Ceres      ,P:Palas      ,"
                            "J:Juno       ,V:Vesta      ,";
    play("{snap more}J");
    EXPECT_EQ(choosePoint(1, 2, "el punto", {}, six), "J");
    const std::string more = readFile("more.txt");
    EXPECT_NE(more.find("J - Juno"), std::string::npos) << more;
    // The added points stand after Antivertex and before the line r, which stays below them.
    EXPECT_LT(more.find("x - Antivertex"), more.find("L - Lilith"));
    EXPECT_LT(more.find("V - Vesta"), more.find("r - Regente de"));
    EXPECT_NE(more.find("Elija el punto"), std::string::npos);
    EXPECT_LT(more.find("Elija el punto"), more.find('\n'));  // the title on the first row
    // With a single added point the list still fits below its row, so the title is not on the
    // first row.
    play("{snap few}C");
    EXPECT_EQ(choosePoint(1, 2, "el punto", {}, "C:Ceres      ,"), "C");
    EXPECT_GT(readFile("few.txt").find("Elija el punto"), readFile("few.txt").find('\n'));
}

TEST_F(TextPromptTest, FileNameEntry) {
    writeFile("INFORME.TXT", "x");
    // The file exists, so Enter brings the question. After n the entry starts again, and the new
    // name replaces the old one instead of being added to it; no file has that name, so it is
    // taken without a question.
    play("{Enter}nOTRO.TXT{Enter}");
    EXPECT_EQ(fileNameEntry(1, 5, "INFORME.TXT", "Desea usarlo"), "OTRO.TXT");
    EXPECT_EQ(screenRow(5).substr(0, 31), "Grabar en el Archivo = OTRO.TXT");
    play("{Enter}S");
    EXPECT_EQ(fileNameEntry(1, 5, "INFORME.TXT", "Desea usarlo"), "INFORME.TXT");
    EXPECT_EQ(screenRow(6), "Este Archivo ya existe. Desea usarlo (s/n) S");
    play("{Up}{Tab}{Down}{Esc}");
    EXPECT_EQ(fileNameEntry(1, 5, "INFORME.TXT", "Desea usarlo"), "\x1B");  // Down accepts; Esc at the question
    play("{Esc}");
    // The last argument indents the label by two columns; Esc in the entry itself also returns the
    // Esc character.
    EXPECT_EQ(fileNameEntry(1, 5, "NUEVO.TXT", "", 2), "\x1B");
    EXPECT_EQ(screenRow(5).substr(0, 25), "  Grabar en el Archivo = ");
}

TEST_F(TextPromptTest, InterruptQuestion) {
    play("x");  // a key other than Esc is waiting: consumed, no question
    EXPECT_FALSE(askInterrupt(platform::cp437(" la búsqueda ")));
    EXPECT_EQ(screenRow(1), "");
    // Only a waiting Esc brings the question; q does not answer it and s does.
    play("{Esc}qs");
    EXPECT_TRUE(askInterrupt(platform::cp437(" la búsqueda ")));
    EXPECT_EQ(screenRow(1), "Desea interrumpir : la búsqueda  (s/n)");
    play("{Esc}n");
    EXPECT_FALSE(askInterrupt(" x "));
}

}  // namespace
}  // namespace ui
