/*
 * Checks the orb editor through its screen and its file: the tests on the fixture play a key
 * script into the editor, then read the cells left on the screen, the saved file or snapshots
 * taken on the way. The helpers turn a body number or an aspect number k into a screen position
 * and split a written table into lines and numbers. A cell shows an orb divided by its column's
 * factor d[k], so the expected texts follow from the figures in orbFile. A script must end with
 * the editor closed, because the checks run after it returns.
 */
#include "orrcfg/orb_editor.h"

#include "screen_fixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace orrcfg {
namespace {

// The shipped table, but with d[1] and d[12] of values the editor must keep.
const std::string orbFile =
    "1.0004 1.25 2 4 4 5 1 1.25 4 4 4 0.5\r\n"
    "3 10 10 7 7 7 6 6 5 5 5 8 8 3 3 3\r\n"
    "Nelhvmjsunp\r\n"
    "Nelhvmjsunpfix\r\n";

constexpr int modelRow = 4;
// Bodies 0 to 15 fill rows 6 to 21, just above the bottom border in row 22.
int bodyRow(int body) { return body + 6; }
// Columns k from 1 to 11 start at screen columns 11 to 71, six apart: five cells of text and one
// of border.
int cellColumn(int k) { return 6 * k + 5; }

// Carriage returns are dropped here, so a check on line ends has to look at the raw file. A final
// line feed adds no empty line, which is why a saved table counts exactly four.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        result.push_back(line);
    }
    return result;
}

// The numbers of a written line.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> result;
    std::istringstream in(line);
    // Splitting at blanks makes the trailing blank of a written orb line add no empty field.
    for (std::string field; in >> field;) result.push_back(field);
    return result;
}

class OrbEditorTest : public testing::ScreenTest {
protected:
    // This runs once per test, not once per case, so a loop whose scripts save must write the
    // table again itself.
    void SetUp() override {
        ScreenTest::SetUp();
        writeFile("orr.orb", orbFile);
    }
    // Runs the editor on orr.orb with the keys; they must leave it.
    void edit(const std::string& keys) {
        // The keys are handed over first because editOrbFile returns only when the script has left
        // the editor.
        play(keys);
        editOrbFile("ORR");
    }
    std::vector<std::string> written() const { return lines(readFile("orr.orb")); }
    // The leading blank belongs to the five cells, so eight degrees reads " 8:00".
    std::string cell(int k, int row) const { return cells(cellColumn(k), row, 5); }
};

TEST(OrbText, DegreesAndMinutesNeverShowSixtyMinutes) {
    const struct {
        double degrees;
        const char* text;
    } cases[] = {
        {2.5, " 2:30"}, {1.9999, " 2:00"}, {10, "10:00"}, {0.75, " 0:45"}, {0, " 0:00"},
        {59.992, "60:00"}, {59.99, "59:59"}, {0.0083, " 0:00"}, {0.0084, " 0:01"}, {123.5, "123:30"},
        {1.0 / 0.0, "**:**"},
    };
    for (const auto& c : cases) EXPECT_EQ(orbText(c.degrees), c.text) << c.degrees;
}

// The sign is dropped and a pair may exceed 59: 5.75 is 5 degrees and 75 minutes, hence 6.25. In
// 0.0059 the zero pair counts, leaving 59 seconds.
TEST(TypedOrb, DigitPairsAreMinutesAndSeconds) {
    const struct {
        double typed;
        double degrees;
    } cases[] = {
        {2.30, 2.5}, {1.3015, 1.5 + 15.0 / 3600}, {5.75, 6.25}, {-2.30, 2.5}, {7, 7}, {0, 0},
        {0.0059, 59.0 / 3600},
    };
    for (const auto& c : cases) EXPECT_NEAR(typedOrb(c.typed), c.degrees, 1e-9) << c.typed;
}

TEST_F(OrbEditorTest, OpensOnTheSunAndTheConjunctionWithTheWholeGrid) {
    edit("{Esc}");
    // Double lines frame the grid and set off the headings at columns 4 and 10 and at row 5; the
    // lines between aspects are single. Each kind of crossing therefore has its own character.
    const struct {
        int column, row;
        const char* text;
    } boxes[] = {
        {4, 1, "╔"}, {76, 1, "╗"}, {10, 1, "╦"}, {16, 1, "╤"}, {1, 5, "╔"}, {4, 5, "╬"},
        {10, 5, "╬"}, {16, 5, "╪"}, {76, 5, "╣"}, {10, 3, "╟"}, {16, 3, "┼"}, {76, 3, "╢"},
        {1, 22, "╚"}, {4, 22, "╩"}, {10, 22, "╩"}, {70, 22, "╧"}, {76, 22, "╝"}, {16, 12, "│"},
        {10, 12, "║"}, {42, 3, "─"}, {42, 5, "═"},
    };
    for (const auto& b : boxes) EXPECT_EQ(cells(b.column, b.row, 1), b.text) << b.column << "," << b.row;
    EXPECT_EQ(cells(6, 2, 3), "M O");
    EXPECT_EQ(cells(6, 4, 3), "L O");
    EXPECT_EQ(screenRow(24), "     [F1] - Orbe de Aspecto    [F5] - Copiar Modelo    [F9]   - Grabar");
    EXPECT_EQ(screenRow(25), "     [F2] - Orbe de Planeta    [F6] - Copiar Planeta   [PgAb] - Terminar");
    // The program name downward in column 78, every second row from row 6, bright.
    EXPECT_EQ(cells(78, 6, 1) + cells(78, 8, 1) + cells(78, 10, 1), "ORR");
    EXPECT_EQ(attributeAt(78, 6), bright);

    EXPECT_EQ(cells(cellColumn(1), 2, 5), " con ");
    EXPECT_EQ(attributeAt(cellColumn(1), 2), inverse);
    EXPECT_EQ(attributeAt(cellColumn(2), 2), normal);
    // The model orb starts at 10 here: 10 / 1.25 is 8 degrees.
    EXPECT_EQ(cell(2, modelRow), " 8:00");
    EXPECT_EQ(cells(2, bodyRow(1), 9), "♦■║ Sol ║");
    EXPECT_EQ(attributeAt(5, bodyRow(1)), inverse);
    EXPECT_EQ(attributeAt(5, bodyRow(0)), normal);
    EXPECT_EQ(cells(2, bodyRow(11), 2), "  ");  // the Ascendant neither aspects nor is drawn
    // Body 13 is the f, found only in the fourth line of the file, so it is drawn (■) without
    // aspecting (♦).
    EXPECT_EQ(cells(2, bodyRow(13), 2), " ■");
    EXPECT_EQ(cell(8, bodyRow(12)), " 6:24");  // 8 / 1.25
    EXPECT_EQ(cell(11, bodyRow(15)), " 0:45");
}

TEST_F(OrbEditorTest, AFileWithoutDrawnLettersFlagsBothColumnsAlikeAndIsSavedWithThem) {
    writeFile("orr.orb", "1 1.25 2 4 4 5 1 1.25 4 4 4 1\r\n3 10 10 7 7 7 6 6 5 5 5 8 8 3 3 3\r\nNelcx\r\n");
    edit("{F9}{Esc}");
    for (int body = 0; body < 16; ++body) {
        // The position of a letter in the sixteen-letter string is the body number, so c is body
        // 12 and x is body 15.
        const bool flagged = std::string_view("Nelcx").find("Nelhvmjsunpacfix"[body]) != std::string_view::npos;
        EXPECT_EQ(cells(2, bodyRow(body), 2), flagged ? "♦■" : "  ") << body;
    }
    const std::vector<std::string> file = written();
    // Three lines were read but four are written, the letters now standing once for each column.
    ASSERT_EQ(file.size(), 4u);
    EXPECT_EQ(file[2], "Nelcx");
    EXPECT_EQ(file[3], "Nelcx");
}

TEST_F(OrbEditorTest, ModelOrbChangesOnlyTheModelRowUntilCopied) {
    // The n declines the save prompt that Esc raises after a change, which keeps the file as it
    // was for the second script.
    edit("{F1}5{Enter}{Esc}n");
    EXPECT_EQ(cell(1, modelRow), " 5:00");  // 5 / 1.0004 rounds up to the degree
    EXPECT_EQ(cell(2, modelRow), " 4:00");
    EXPECT_EQ(cell(6, modelRow), " 1:00");
    EXPECT_EQ(cell(1, bodyRow(1)), "10:00");
    EXPECT_EQ(cell(2, bodyRow(1)), " 8:00");
    EXPECT_EQ(readFile("orr.orb"), orbFile);

    edit("{F1}5{Enter}{F5}{Esc}n");
    EXPECT_EQ(cell(2, bodyRow(1)), " 4:00");
    EXPECT_EQ(cell(2, bodyRow(15)), " 4:00");
}

// The answer is an orb, not a factor: the new factor is the model orb of 10 divided by it. Typing
// 2.30 means 2.5 degrees, so 10 / 2.5 gives 4.000, and 1.3 means 1.5 degrees, so 6.667.
TEST_F(OrbEditorTest, AspectOrbSetsTheFactorFromTheModelOrb) {
    const struct {
        const char* keys;  // to the column, then the answer
        int k;
        const char* modelCell;
        const char* factor;
    } cases[] = {
        {"{Right}{F1}2.30{Enter}", 2, " 2:30", "4.000"},
        {"{Left}{F1}5{Enter}", 11, " 5:00", "2.000"},
        {"{Right}{Right}{F1}0{Enter}", 3, " 0:00", "10000.000"},  // raised to 0.001
        {"{Right}{Right}{Right}{F1}-2.30{Enter}", 4, " 2:30", "4.000"},
        {"{Right}{Right}{Right}{Right}{F1}5.75{Enter}", 5, " 6:15", "1.600"},
        {"{Right}{F1}{F1}1.3{Enter}", 2, " 1:30", "6.667"},  // F1 in the field is no answer
    };
    for (const auto& c : cases) {
        // Each script saves, so without a fresh table the next case would start from the factors
        // of the last.
        writeFile("orr.orb", orbFile);
        edit(std::string(c.keys) + "{F9}{Esc}");
        EXPECT_EQ(cell(c.k, modelRow), c.modelCell) << c.keys;
        const std::vector<std::string> factors = fields(written().at(0));
        ASSERT_EQ(factors.size(), 12u);
        // Columns count from 1 and the split fields from 0.
        EXPECT_EQ(factors[c.k - 1], c.factor) << c.keys;
        // d[1] and d[12] are written back as read, at three decimals.
        EXPECT_EQ(factors[0], "1.000");
        EXPECT_EQ(factors[11], "0.500");
    }
}

// The bar starts on the Sun, body 1. F3 takes a letter out of the third line and F4 out of the
// fourth, and pressing F3 twice cancels out. F6 gives all bodies the orb under the bar: two steps
// down is body 3, whose orb is 7.
TEST_F(OrbEditorTest, EditsAreWrittenAsTheFileReadsThem) {
    const struct {
        const char* keys;
        std::size_t line;
        const char* content;
    } cases[] = {
        {"{F3}{Down}{F4}", 2, "Nlhvmjsunp"},
        {"{F3}{Down}{F4}", 3, "Nehvmjsunpfix"},
        {"{Up}{F3}{F3}{F4}", 3, "elhvmjsunpfix"},
        {"{Down}{Down}{F6}", 1, "7.000 7.000 7.000 7.000 7.000 7.000 7.000 7.000 7.000 7.000 7.000 7.000 "
                                "7.000 7.000 7.000 7.000 "},
        {"{F1}5{Enter}{F5}", 1, "5.000 5.000 5.000 5.000 5.000 5.000 5.000 5.000 5.000 5.000 5.000 5.000 "
                                "5.000 5.000 5.000 5.000 "},
        {"{F2}0{Enter}", 1, "3.000 0.000 10.000 7.000 7.000 7.000 6.000 6.000 5.000 5.000 5.000 8.000 "
                            "8.000 3.000 3.000 3.000 "},
        {"{Up}{F2}1.3015{Enter}", 1, "1.504 10.000 10.000 7.000 7.000 7.000 6.000 6.000 5.000 5.000 "
                                     "5.000 8.000 8.000 3.000 3.000 3.000 "},
    };
    for (const auto& c : cases) {
        writeFile("orr.orb", orbFile);
        edit(std::string(c.keys) + "{F9}{Esc}");
        const std::vector<std::string> file = written();
        ASSERT_EQ(file.size(), 4u) << c.keys;
        EXPECT_EQ(file[c.line], c.content) << c.keys;
    }
    // The helper lines() hides carriage returns, so the raw bytes of the last case are checked:
    // the first line feed must directly follow one.
    EXPECT_EQ(readFile("orr.orb").find("\r\n"), readFile("orr.orb").find('\n') - 1);
}

TEST_F(OrbEditorTest, SavePromptAndLeaving) {
    const struct {
        const char* keys;  // every script leaves the editor
        bool saved;
    } cases[] = {
        {"{PgDn}", false},                      // nothing changed: nothing asked
        {"{F3}{PgDn}N", false},
        {"{F3}{PgDn}xS", true},                 // other keys wait for an answer
        {"{F3}{PgDn}{Esc}{Down}{PgDn}n", false},  // Esc at the prompt: still editing
        {"{F3}{Esc}{Esc}", false},              // Esc in the editor closes whatever the answer
        {"{F3}{Esc}s", true},
        {"{F3}{F9}{PgDn}", true},               // saved: nothing asked
    };
    for (const auto& c : cases) {
        writeFile("orr.orb", orbFile);
        edit(c.keys);
        // Any save shows as a difference, even apart from the flag F3 changed, because numbers are
        // written with three decimals and orbFile has fewer.
        EXPECT_EQ(readFile("orr.orb") != orbFile, c.saved) << c.keys;
        EXPECT_EQ(screenRow(23).find("Quiere"), std::string::npos) << c.keys;
    }
    // After Esc at the prompt the editor went on: Down moved the bar to the Moon.
    writeFile("orr.orb", orbFile);
    // The snapshot is taken while the second prompt is open, since the prompt is gone from the
    // screen once the editor closes.
    edit("{F3}{PgDn}{Esc}{Down}{PgDn}{snap asked}n");
    EXPECT_EQ(attributeAt(5, bodyRow(2)), inverse);
    EXPECT_NE(readFile("asked.txt").find("Quiere grabar los últimos cambios (s/n)"), std::string::npos);
}

// Rows run round 0 to 15 and columns 1 to 11, starting at body 1, column 1. In the last script two
// Lefts reach 11 and 10, three Ups reach 0, 15 and 14, and four Downs pass 15, 0 and 1 to end on
// 2.
TEST_F(OrbEditorTest, BarsWrapAround) {
    const struct {
        const char* keys;
        int row, column;
    } cases[] = {
        {"{Up}", 0, 1},         {"{Up}{Up}", 15, 1},      {"{Down}", 2, 1},
        {"{Left}", 1, 11},      {"{Left}{Right}", 1, 1},
        {"{Left}{Left}{Up}{Up}{Up}{Down}{Down}{Down}{Down}", 2, 10},
    };
    for (const auto& c : cases) {
        edit(std::string(c.keys) + "{Esc}");
        // Checking all rows and columns, not just the expected one, also catches a bar left lit
        // where it was before.
        for (int body = 0; body < 16; ++body)
            EXPECT_EQ(attributeAt(5, bodyRow(body)), body == c.row ? inverse : normal) << c.keys << body;
        for (int k = 1; k <= 11; ++k)
            EXPECT_EQ(attributeAt(cellColumn(k), 2), k == c.column ? inverse : normal) << c.keys << k;
    }
}

TEST_F(OrbEditorTest, AnAnswerThatIsNoNumberIsAskedAgain) {
    // Both refusals keep the same prompt open, so 4 is typed without another F2. Of the last two
    // Escs, the first leaves the second prompt and the other leaves the editor, where n declines
    // the save.
    edit("{F2}{snap prompt}abc{Enter}{snap again}200{Enter}{snap wide}4{Enter}{F2}{Esc}{Esc}n");
    EXPECT_NE(readFile("prompt.txt").find("Orbe (gg.mmss) para el Sol"), std::string::npos);
    EXPECT_NE(readFile("again.txt").find("No es un número"), std::string::npos);
    EXPECT_NE(readFile("wide.txt").find("Máximo 180 grados"), std::string::npos);
    EXPECT_EQ(cell(1, bodyRow(1)), " 4:00");  // Esc left the second prompt without a change
    EXPECT_EQ(screenRow(23).find("Orbe"), std::string::npos);
    EXPECT_EQ(readFile("orr.orb"), orbFile);
}

TEST_F(OrbEditorTest, OtherKeysShowThreePagesOfInstructions) {
    // Only the space bar turns a page: Enter and a are played first and must leave page one
    // standing, or the second snapshot would show the wrong text.
    edit("x{snap first}{Enter}a{Space}{snap second}{Space}{snap third}{Space}{Esc}");
    EXPECT_NE(readFile("first.txt").find("la media de los orbes"), std::string::npos);
    EXPECT_NE(readFile("first.txt").find(" Pulse <espacio> para continuar ..."), std::string::npos);
    EXPECT_NE(readFile("second.txt").find("dos valores"), std::string::npos);
    EXPECT_NE(readFile("third.txt").find("[F5]"), std::string::npos);
    // The editor is back, whole.
    EXPECT_EQ(cells(4, 1, 1), "╔");
    EXPECT_EQ(cell(11, bodyRow(15)), " 0:45");
}

// An empty, cut or hand-edited file: reported, then left alone or replaced by the default table.
TEST_F(OrbEditorTest, AMalformedFileIsReportedAndLeftAloneOrStartedAgain) {
    for (const std::string bad : {"1 1.25 2 4 cuatro\r\n", "", "\r\r\r"}) {
        SCOPED_TRACE(::testing::PrintToString(bad));
        writeFile("orr.orb", bad);
        // The x is no answer and is passed over; n ends the run without opening the editor, so the
        // script needs no Esc.
        edit("{snap report}xn");
        const std::string report = readFile("report.txt");
        EXPECT_NE(report.find("No se puede usar el fichero de orbes ORR.orb"), std::string::npos) << report;
        EXPECT_NE(report.find("Runtime error 106: invalid numeric format ORR.orb"), std::string::npos);
        EXPECT_NE(report.find("¿Empezar con la tabla de origen? (s/n)"), std::string::npos);
        EXPECT_EQ(readFile("orr.orb"), bad);
        // The bad file is still there, so the question comes again. After s, F9 writes the default
        // table, and PgDn then leaves without asking.
        edit("s{F9}{PgDn}");
        EXPECT_EQ(written(), chartdata::orbFileLines(chartdata::defaultOrbTable()));
    }
}

}  // namespace
}  // namespace orrcfg
