// The language: every word by the examples of its reference page, the errors of reading and of
// running with their places, the bounds that keep hostile programs finite, and random texts.
#include "report/interpreter.h"
#include "report/tests/example_charts.h"
#include "platform/codepage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <set>
#include <sstream>

namespace report {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using report::testing::exampleCharts;

// Only natal.txt exists here; another name gives nullopt, which the failure test of textfile
// relies on. The text is turned into code page 437 with CRLF line ends, as the interpreter works
// on those bytes and not on UTF-8.
Environment exampleEnvironment() {
    Environment environment;
    environment.readTextFile = [](std::string_view name) -> std::optional<std::string> {
        if (name != "natal.txt") return std::nullopt;
        return platform::cp437("Notas del fichero.\r\n[ejemplo]\r\nUn párrafo de ejemplo.\r\n\r\n[otro]\r\nOtro.\r\n");
    };
    environment.helpPages = {{platform::cp437("Página de ayuda")}};
    return environment;
}

// Programs are written in UTF-8 in this source and converted before they run. Each call builds its
// own charts and interpreter state, so no example sees what another left behind.
Report run(std::string_view program, Environment environment = exampleEnvironment()) {
    return runProgram(platform::cp437(program), exampleCharts(), std::move(environment));
}

std::vector<std::string> utf8Lines(const Report& report) {
    std::vector<std::string> lines;
    for (const std::string& line : report.lines) lines.push_back(platform::utf8(line));
    return lines;
}

// The cells of a row of a Markdown table, "\|" read as "|".
std::vector<std::string> cells(const std::string& row) {
    // Starts with one empty cell and skips the row's opening bar. The closing bar opens a further,
    // empty cell, so a row of five columns gives six entries.
    std::vector<std::string> found(1);
    for (std::size_t i = 1; i < row.size(); ++i) {
        // The escaped bar has to be tested before the plain one, or it would split the cell and
        // leave the backslash in it.
        if (row[i] == '\\' && i + 1 < row.size() && row[i + 1] == '|') {
            found.back() += '|';
            ++i;
        } else if (row[i] == '|') {
            found.emplace_back();
        } else {
            found.back() += row[i];
        }
    }
    for (std::string& cell : found) {
        while (!cell.empty() && cell.front() == ' ') cell.erase(0, 1);
        while (!cell.empty() && cell.back() == ' ') cell.pop_back();
        // Comes after the trimming, so that the backquotes are at the ends; blanks inside them are
        // part of the program or its output and stay.
        if (cell.size() >= 2 && cell.front() == '`' && cell.back() == '`') cell = cell.substr(1, cell.size() - 2);
    }
    return found;
}

// One entry of the reference table: the word, a program that shows it, and the lines that program
// must write.
struct Example {
    std::string word, program;
    std::vector<std::string> output;
};

// Takes the rows whose first cell is a word in backquotes, which passes over headings and
// separator rows. Cells 0, 3 and 4 are the word, the program and the output; moving a column of
// the page means changing these indices.
std::vector<Example> referenceExamples() {
    std::ifstream file(ORRERY_SOURCE_DIR "/docs/report_language.md");
    std::vector<Example> examples;
    std::string row;
    while (std::getline(file, row)) {
        if (!row.starts_with("| `")) continue;
        const std::vector<std::string> c = cells(row);
        // Five columns and the empty cell after the closing bar; shorter rows belong to other
        // tables.
        if (c.size() < 6) continue;
        Example example{c[0], c[3], {}};
        std::string output = c[4];
        // A return sign ends a line of output, so \"a⏎b\" becomes two lines. It takes several
        // bytes in UTF-8, hence the erase by its size and not by one.
        for (std::size_t end; (end = output.find("⏎")) != std::string::npos;) {
            example.output.push_back(output.substr(0, end));
            output.erase(0, end + std::string_view("⏎").size());
        }
        // What follows the last sign is a line too, so an empty output cell asks for one empty
        // line, not for none.
        example.output.push_back(output);
        examples.push_back(std::move(example));
    }
    return examples;
}

// Works in both directions: each documented program must give its output, and each built-in word
// must be documented. A new word therefore needs a row in the page before this passes.
TEST(Reference, EveryWordHasAnExampleThatGivesItsOutput) {
    const std::vector<Example> examples = referenceExamples();
    std::set<std::string> documented;
    for (const Example& example : examples) {
        documented.insert(example.word);
        const Report report = run(example.program);
        // The message is built only when the check fails, that is, when there is an error to
        // dereference.
        EXPECT_FALSE(report.error) << example.program << ": " << platform::utf8(*report.error);
        EXPECT_EQ(utf8Lines(report), example.output) << example.program;
    }
    // Also catches a page that could not be opened: it yields no examples, and the words are then
    // reported as undocumented.
    for (const std::string_view word : builtinNames())
        EXPECT_TRUE(documented.contains(std::string(word))) << word << " has no reference entry";
}

TEST(Reading, ErrorsGiveTheirLineAndColumn) {
    const struct {
        std::string_view program;
        int line, column;
        std::string_view message;
    } cases[] = {
        {"1 2 +\n  sun lon .\n [ 1 .", 3, 2, "falta ']'"},
        {"1 ]", 1, 3, "sobra ']'"},
        {"1 2\n   frobnicate", 2, 4, "palabra desconocida: frobnicate"},
        {"\"abc", 1, 1, "cadena sin cerrar"},
        {"\"abc\"def", 1, 6, "falta un blanco tras la cadena"},
        {"[ : f 1 ; ]", 1, 3, "una definicion solo puede ir fuera de todo bloque"},
        {": dup 1 ;", 1, 3, "la palabra dup ya existe"},
        {": f 1", 1, 1, "falta ';'"},
        {": 12 1 ;", 1, 3, "falta el nombre de la definicion"},
        {"1 ! .", 1, 3, "palabra desconocida: !"},
        {"5 !x[", 1, 3, "nombre de variable no valido: !x["},
    };
    for (const auto& c : cases) {
        const auto parsed = parseProgram(c.program);
        // Must stop the test on failure, since std::get on the other alternative would throw.
        ASSERT_TRUE(std::holds_alternative<ParseError>(parsed)) << c.program;
        const ParseError& error = std::get<ParseError>(parsed);
        EXPECT_EQ(error.at.line, c.line) << c.program;
        EXPECT_EQ(error.at.column, c.column) << c.program;
        EXPECT_EQ(error.message, c.message) << c.program;
    }
    // The single closing bracket pairs with the inner block, so the outer one at column 3 is left
    // open. The message is compared in code page 437, where \xA1 is the accented i.
    EXPECT_THAT(*run("\n  [ [ 1 ]").error, HasSubstr("Error en la l\xA1nea 2, columna 3: falta ']'"));
}

// The blanks around the title and the carriage return are dropped. A comment that follows code on
// its line is no title, and the result is then an empty string.
TEST(Reading, TitleIsTheFirstLineComment) {
    const auto parsed = parseProgram("#  Lectura natal  \r\nsun .\n");
    ASSERT_TRUE(std::holds_alternative<Program>(parsed));
    EXPECT_EQ(std::get<Program>(parsed).title, "Lectura natal");
    EXPECT_EQ(programTitle("sun . # no title"), "");
}

// The charts set some of these limits: they hold one transit, hence 1..1, and no position for
// Fortune. In the last case the place is that of the division inside the block, column 9, and not
// that of the word which ran the block.
TEST(Running, FailuresNameTheWordAndWhatWentWrong) {
    const struct {
        std::string_view program, error;
    } cases[] = {
        {"1 .\n  drop", "Error en la línea 2, columna 3 (drop): pila vacía"},
        {"1 0 /", "Error en la línea 1, columna 5 (/): división por cero"},
        {"1 0 mod", "Error en la línea 1, columna 5 (mod): división por cero"},
        {"\"a\" 1 +", "(+): se esperaba un número"},
        {"[ 1 ] lon", "(lon): se esperaba un número"},
        {"16 lon", "(lon): no es un punto: 16"},
        {"1.5 lon", "(lon): no es un punto: 1.50"},
        {"fortune lon", "(lon): la carta no da la posición de Fortuna"},
        {"13 signname", "(signname): signo fuera de 1..12"},
        {"3 name", "(name): persona fuera de 1..2"},
        {"1 if", "(if): se esperaba un bloque [ ... ]"},
        {"[ ] [ ] =", "(=): un bloque no se compara"},
        {"5 transit-body", "(transit-body): tránsito fuera de 1..1"},
        {"\"../cartas.dat\" textfile", "(textfile): nombre de fichero no valido: ../cartas.dat"},
        {"\"otro.txt\" textfile", "(textfile): no se puede leer el fichero de textos otro.txt (falta, o pasa de 4 MB)"},
        {"\"x\" para", "(para): no se ha elegido fichero de textos (textfile)"},
        {"1 [ 1 0 / ] if", "columna 9 (/): división por cero"},
    };
    for (const auto& c : cases) {
        const Report report = run(c.program);
        ASSERT_TRUE(report.error) << c.program;
        EXPECT_THAT(platform::utf8(*report.error), HasSubstr(c.error)) << c.program;
    }
}

// A run that fails still hands over the lines finished before the failure, along with the error.
TEST(Running, OutputBeforeAFailureIsKept) {
    const Report report = run("\"antes\" line 1 0 /");
    EXPECT_THAT(report.lines, ElementsAre("antes"));
    EXPECT_TRUE(report.error);
}

// A definition can call itself, as its name is known within its own body: 5 fact gives 120. A
// variable read before it is set gives 0, and the last line is delivered although no cr ends it.
TEST(Running, DefinitionsVariablesAndRecursion) {
    const Report report = run(
        ": fact dup 1 <= [ drop 1 ] [ dup 1 - fact * ] ifelse ;\n"
        "5 fact . cr\n"
        "3 !n @n @n * . cr @m .");
    ASSERT_FALSE(report.error) << *report.error;
    EXPECT_THAT(report.lines, ElementsAre("120", "9", "0"));
}

TEST(Running, ReadingTheFixtureCharts) {
    // A small natal reading over the example charts: a planet of the first person in the
    // second's houses, an aspect between them, the houses of a chart whose time is unknown.
    Charts charts = exampleCharts();
    // With the time unknown the two house words on the second chart give 0 rather than an error,
    // which makes the last line \"1 0 0\"; its 1 is the conjunction set between the charts.
    charts.second.timeKnown = false;
    const Report report = runProgram(
        "[ dup pointname . space dup sign signname . space house . cr ] each-planet "
        "moon sun 2nd aspect . space sun 2nd house . space moon 2 house-in .",
        charts, {});
    ASSERT_FALSE(report.error) << *report.error;
    // Ten planets, a line each, and the line of three numbers after them.
    ASSERT_EQ(report.lines.size(), 11u);
    EXPECT_EQ(report.lines[0], "Sol Capricornio 10");
    // The Moon at 100 lies exactly on the fourth cusp, 10 + 90, and a point on a cusp belongs to
    // the house that begins there.
    EXPECT_EQ(report.lines[1], "Luna C\xA0ncer 4");
    EXPECT_EQ(report.lines[5], "J\xA3piter Aries 1");
    EXPECT_EQ(report.lines[10], "1 0 0");
}

// One interpreter serves all the runs, since variables and tally live in it. runDefinition runs
// only the named definition and not the body, otherwise the count of runs would exceed three.
TEST(Running, VariablesAndTallyStayFromRunToRun) {
    const auto parsed = parseProgram(
        ": setup 100 !base ; @runs 1 + !runs sun sign tally "
        ": summary \"runs \" @runs @base + cat line tally-table ;");
    ASSERT_TRUE(std::holds_alternative<Program>(parsed));
    Interpreter interpreter(std::get<Program>(parsed), {});
    Charts charts = exampleCharts();
    ASSERT_TRUE(interpreter.runDefinition("setup", charts));
    // Signs 10, 10 and 1: the tally ends with two rows, sign 10 holding 2 of 3, or 66.67%.
    for (double sun : {280.5, 290.0, 10.0}) {
        charts.first.points[1].longitude = sun;
        ASSERT_TRUE(interpreter.run(charts));
    }
    ASSERT_TRUE(interpreter.runDefinition("summary", charts));
    // A definition the program lacks counts as success, so callers may ask for setup or summary
    // without knowing whether it exists.
    ASSERT_TRUE(interpreter.runDefinition("absent", charts));
    const std::vector<std::string> lines = interpreter.lines();
    ASSERT_EQ(lines.size(), 3u);
    // The base of 100 from setup plus three runs, the counter having started from an unset
    // variable.
    EXPECT_EQ(lines[0], "runs 103");
    EXPECT_THAT(lines[1], ::testing::StartsWith("1 "));
    EXPECT_THAT(lines[2], ::testing::StartsWith("10 "));
    EXPECT_THAT(lines[2], HasSubstr("2   66.67%"));
}

// Three outcomes are kept apart: true, false, and nullopt when the body leaves no number or fails.
TEST(Running, AFactorIsTheFlagTheBodyLeaves) {
    const auto factor = [](std::string_view text, const Charts& charts) {
        const auto parsed = parseProgram(text);
        Interpreter interpreter(std::get<Program>(parsed), {});
        return interpreter.test(charts);
    };
    const Charts charts = exampleCharts();
    // Sun 280.5 and Saturn 40 are 119.5 apart, half a degree from 120 and so within 1.
    EXPECT_EQ(factor("sun saturn 120 1 within", charts), true);
    // Mars at 325 lies between the cusps 310 and 340, in house 11, so neither comparison holds.
    EXPECT_EQ(factor("mars house 12 = mars house 9 = or", charts), false);
    EXPECT_EQ(factor("moon sign element 4 =", charts), true);
    EXPECT_EQ(factor("\"texto\"", charts), std::nullopt);
    EXPECT_EQ(factor("", charts), std::nullopt);
    EXPECT_EQ(factor("1 0 /", charts), std::nullopt);
}

// Each program runs into a different bound. The word times pushes its counter for the block on
// every pass: with drop the stack stays level and the steps run out, while an empty block lets the
// counters pile up until the stack is full.
TEST(Bounds, HostileProgramsEndWithAMessage) {
    Environment environment;
    environment.limits.steps = 100'000;
    const struct {
        std::string_view program, error;
    } cases[] = {
        {"[ 1 ] [ ] while", "demasiados pasos"},
        {": f f ; f", "llamadas anidadas en exceso"},
        {": f 1 f ; f", "llamadas anidadas en exceso"},
        {"[ 1 ] [ 1 ] while", "pila llena"},
        {"[ 1 ] [ \"x\" line ] while", "salida demasiado larga"},
        {"1000000 [ drop ] times 1000000 [ drop ] times", "demasiados pasos"},
        {"1000000 [ 1000000 [ ] times ] times", "pila llena"},
        {"1000000 [ [ ] each-planet ] times", "pila llena"},
    };
    for (const auto& c : cases) {
        Environment bounded = environment;
        // Low enough for the endless printing to reach the line bound before the 100,000 steps are
        // spent.
        bounded.limits.outputLines = 500;
        const Report report = runProgram(c.program, exampleCharts(), bounded);
        ASSERT_TRUE(report.error) << c.program;
        // Compared without conversion, as these messages are plain ASCII.
        EXPECT_THAT(*report.error, HasSubstr(c.error)) << c.program;
        EXPECT_LE(report.lines.size(), 501u);
    }
}

// Too long a text is cut without an error, unlike the other bounds. With a width of 10, the 8 and
// 6 characters printed on one line come out as the first 10 of 14.
TEST(Bounds, LinesAndStringsAreCut) {
    Environment environment;
    environment.limits.lineWidth = 10;
    const Report report = runProgram("\"abcdefgh\" . \"ijklmn\" . cr "
                                     "\"x\" [ dup cat ] 12 [ drop over swap drop ] times . cr",
                                     exampleCharts(), environment);
    ASSERT_FALSE(report.error) << *report.error;
    EXPECT_EQ(report.lines[0], "abcdefghij");
    // Twelve doublings of one character would make 4096; the default limits leave 203 of them.
    const Report doubled = runProgram("\"x\" 12 [ drop dup cat ] times !s @s . cr",
                                      exampleCharts(), {});
    ASSERT_FALSE(doubled.error) << *doubled.error;
    EXPECT_EQ(doubled.lines[0].size(), 203u);
}

// The third question is answered with yes, and the count staying at 3 shows that nothing is asked
// after that. A run stopped this way is marked as stopped and carries no error.
TEST(Bounds, EscStopsARun) {
    Environment environment;
    int asked = 0;
    environment.stopRequested = [&] { return ++asked == 3; };
    const Report report = runProgram("[ 1 ] [ ] while", exampleCharts(), environment);
    EXPECT_TRUE(report.stopped);
    EXPECT_FALSE(report.error);
    EXPECT_EQ(asked, 3);
}

// A repeated key keeps its first block, lines before the first key are dropped, and so are the
// blank lines that end a block. A key with no lines still exists, with an empty block.
TEST(Texts, BlocksByKeyWithoutRegardToCase) {
    const TextBlocks blocks = parseTextBlocks(
        "notas\n[Sol-Aries]\r\nPrimera linea\nsegunda\n\n\n[ luna ]\nLuna.\n[sol-aries]\nrepetida\n[vacio]\n");
    EXPECT_THAT(blocks.at("sol-aries"), ElementsAre("Primera linea", "segunda"));
    EXPECT_THAT(blocks.at("luna"), ElementsAre("Luna."));
    EXPECT_TRUE(blocks.at("vacio").empty());
    EXPECT_FALSE(blocks.contains("notas"));
    for (const std::string_view bad : {"../a.txt", "a/b.txt", "c:x.txt", "\\x.txt", ".txt",
                                       "muy_largo_nombre.txt", "a.b.c", ""})
        EXPECT_FALSE(plainFileName(bad)) << bad;
    EXPECT_TRUE(plainFileName("natal.txt"));
}

// Random texts made of the language's words, brackets, numbers, strings and stray bytes: every
// one is read and run to an end (lines, or an error) within the bounds.
TEST(Fuzz, RandomTextsAlwaysEnd) {
    std::vector<std::string> vocabulary;
    for (const std::string_view word : builtinNames()) vocabulary.emplace_back(word);
    // Brackets are listed twice to be drawn twice as often. The names natal.txt and ejemplo exist
    // in the example environment, so that textfile and para can also succeed, and the halves of a
    // definition of f give the later call something to run.
    for (const char* extra : {"[", "]", "[", "]", ":", ";", "0", "1", "2", "-1", "3.5", "12",
                              "\"a\"", "\"natal.txt\"", "\"ejemplo\"", "!x", "@x", "!y", "@y",
                              "\"", "#", "\n", "f", ": f", "f ;", "101", "1e400", "\xFF", "]]"})
        vocabulary.emplace_back(extra);
    // A fixed seed, with remainders in place of a library distribution, repeats the same texts, so
    // that a failure can be reproduced.
    std::mt19937 random(20270101);
    Environment environment = exampleEnvironment();
    environment.limits.steps = 20'000;
    environment.limits.outputLines = 200;
    int parsed = 0;
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        const int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i) {
            text += vocabulary[random() % vocabulary.size()];
            // About one word in seven is joined to the next, which makes malformed words and
            // strings too.
            text += random() % 7 == 0 ? "" : " ";
        }
        const auto program = parseProgram(text);
        // A text refused by the reader has already ended as it should; only those that parse go on
        // to run.
        if (!std::holds_alternative<Program>(program)) continue;
        ++parsed;
        Interpreter interpreter(std::get<Program>(program), environment);
        interpreter.run(exampleCharts());
        // Often there is no f, which does no harm. The results of both calls are ignored, since an
        // error is a proper end here.
        interpreter.runDefinition("f", exampleCharts());
        // One line more than the bound of 200 is allowed, counted over both calls.
        EXPECT_LE(interpreter.lines().size(), 201u) << text;
    }
    // Guards against a vacuous pass: if hardly any text parsed, the loop would prove nothing about
    // running.
    EXPECT_GT(parsed, 100);
}

}  // namespace
}  // namespace report
