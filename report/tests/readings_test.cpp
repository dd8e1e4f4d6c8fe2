// The report programs and interpretation texts of the default data set, run over the example
// charts: each reading reads, runs to its end and writes the paragraphs its factors call for.
#include "report/interpreter.h"
#include "report/tests/example_charts.h"
#include "platform/codepage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace report {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// Opened in binary so that the code page 437 bytes and line ends arrive unchanged. It doubles as
// the environment's file reader, where nullopt means the file cannot be read; the helpers below
// dereference it directly, so the files they name must be in the data set.
std::optional<std::string> dataFile(std::string_view name) {
    std::ifstream in(std::string(ORRERY_SOURCE_DIR "/data/files/") + std::string(name), std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first line of a text block of a file of the data set, in UTF-8.
std::string firstLine(std::string_view file, std::string_view key) {
    const TextBlocks blocks = parseTextBlocks(*dataFile(file));
    const auto found = blocks.find(std::string(key));
    // A missing or empty block gives a text that no reading contains, so the check fails and shows
    // the key. An empty string would be found in every reading and hide the gap.
    return found == blocks.end() || found->second.empty() ? "(no block " + std::string(key) + ")"
                                                          : platform::utf8(found->second.front());
}

// Runs a program file over the charts and joins its lines in UTF-8, each ended by a newline, so
// that a check can span lines. The check for an error does not stop the run, as gtest's fatal
// assertions need a function that returns void.
std::string reading(std::string_view program, const Charts& charts) {
    Environment environment;
    environment.readTextFile = dataFile;
    environment.helpPages = {{"pagina 1"}, {"pagina 2"}, {"pagina 3"}};
    const Report report = runProgram(*dataFile(program), charts, environment);
    EXPECT_FALSE(report.error) << program << ": " << platform::utf8(report.error.value_or(""));
    std::string text;
    for (const std::string& line : report.lines) text += platform::utf8(line) + "\n";
    return text;
}

// The expected keys follow from the example longitudes: Ascendant 10 is in Aries, Midheaven 280 in
// Capricorn, the Sun at 280.5 in house 10. The paragraphs are looked up in the text file, so
// rewording them does not break the test.
TEST(Readings, Natal) {
    const std::string text = reading("t_1natal.rpn", testing::exampleCharts());
    for (const char* key : {"asc-aries", "mc-capricornio", "sol-capricornio", "luna-cancer",
                            "marte-acuario", "sol-casa10", "luna-casa4", "sol-luna-tenso",
                            "sol-saturno-armonico", "venus-urano-conjuncion", "elemento-aire",
                            "modalidad-fijo"})
        EXPECT_THAT(text, HasSubstr(firstLine("natal.txt", key))) << key;
    EXPECT_THAT(text, HasSubstr("LECTURA NATAL DE ANA"));
    EXPECT_THAT(text, HasSubstr("LOS ANGULOS"));
    // 325 less the 300 degrees before Aquarius; retrograde because the speed is negative.
    EXPECT_THAT(text, HasSubstr("Marte en Acuario (25°00' Acuario), retrógrado"));
    EXPECT_THAT(text, HasSubstr("Venus conjunción Urano  (orbe  4.0)"));
    // Counts the ten planets without the angles. Air leads with the four at 310, 325, 314 and 303,
    // hence the elemento-aire paragraph above.
    EXPECT_THAT(text, HasSubstr("Elementos:  Fuego 2  Tierra 3  Aire 4  Agua 1"));
    // Without a birth time: no angles and no houses.
    Charts unknown = testing::exampleCharts();
    unknown.first.timeKnown = false;
    // The angles carry a flag of their own, so they are marked unknown as well as the time.
    unknown.first.points[11].known = unknown.first.points[12].known = false;
    const std::string untimed = reading("t_1natal.rpn", unknown);
    EXPECT_THAT(untimed, HasSubstr("La hora de nacimiento no se conoce"));
    // The same block was found in the timed reading above, so its absence here cannot come from a
    // missing key.
    EXPECT_THAT(untimed, ::testing::Not(HasSubstr(firstLine("natal.txt", "sol-casa10"))));
}

TEST(Readings, Synastry) {
    // The pairs come from the table between the charts: row 2, column 1 is Ana's Moon with Luis's
    // Sun, and the Sun with the Sun is the opposition that calls for the tenso text.
    const std::string text = reading("t_12sina.rpn", testing::exampleCharts());
    EXPECT_THAT(text, HasSubstr("Luna de Ana conjunción Sol de Luis"));
    EXPECT_THAT(text, HasSubstr(firstLine("sinastri.txt", "sol-luna-conjuncion")));
    EXPECT_THAT(text, HasSubstr(firstLine("sinastri.txt", "sol-sol-tenso")));
    // Ana's Sun at 280.5 falls in Luis's seventh house; Luis's Sun at 100.2 in Ana's fourth.
    EXPECT_THAT(text, HasSubstr("Sol en la casa VII"));
    EXPECT_THAT(text, HasSubstr(firstLine("sinastri.txt", "sol-casa7")));
    EXPECT_THAT(text, HasSubstr(firstLine("sinastri.txt", "sol-casa4")));
}

TEST(Readings, TransitsOfAPeriod) {
    const std::string text = reading("transito.rpn", testing::exampleCharts());
    EXPECT_THAT(text, HasSubstr("Saturno cuadratura Sol natal"));
    // The day numbers 36000, 35990 and 36010 of the example transit, written as dates.
    EXPECT_THAT(text, HasSubstr("Exacto el 25/07/1999; en orbe del 15/07/1999 al 04/08/1999"));
    EXPECT_THAT(text, HasSubstr(firstLine("transito.txt", "saturno-sol-tenso")));
    Charts none = testing::exampleCharts();
    // The period stays set, so this is a period in which nothing happens.
    none.transits.clear();
    EXPECT_THAT(reading("transito.rpn", none), HasSubstr("Ningún tránsito en el periodo."));
}

TEST(Readings, HelpAndTheCountOfSunSigns) {
    EXPECT_THAT(reading("ayuda.rpn", testing::exampleCharts()),
                HasSubstr("pagina 1\npagina 2\npagina 3\n* : opción todavía no disponible"));
    const auto parsed = parseProgram(*dataFile("soles.rpn"));
    Interpreter interpreter(std::get<Program>(parsed), {});
    Charts charts = testing::exampleCharts();
    // Two Suns in Capricorn and one in Aries, which is 33.33% of three runs.
    for (double sun : {280.5, 10.0, 290.0}) {
        charts.first.points[1].longitude = sun;
        interpreter.run(charts);
    }
    // Empty charts will do, since the summary draws on the tally the interpreter has gathered.
    interpreter.runDefinition("summary", {});
    EXPECT_THAT(interpreter.lines(), Contains(HasSubstr("Capricornio")));
    // Both parts must stand on the same line, which ties the percentage to its sign.
    EXPECT_THAT(interpreter.lines(), Contains(::testing::AllOf(HasSubstr("Aries"), HasSubstr("33.33%"))));
}

// Every text a reading can ask for is in its file: the keys the programs build.
TEST(Readings, TheTextFilesHoldEveryKeyTheProgramsBuild) {
    // Spelled as in the keys: lower case and without accents, because the lookup compares exact
    // bytes.
    const char* planets[] = {"sol", "luna", "mercurio", "venus", "marte", "jupiter", "saturno", "urano", "neptuno", "pluton"};
    const char* signs[] = {"aries", "tauro", "geminis", "cancer", "leo", "virgo", "libra", "escorpio", "sagitario", "capricornio", "acuario", "piscis"};
    const TextBlocks natal = parseTextBlocks(*dataFile("natal.txt"));
    const TextBlocks synastry = parseTextBlocks(*dataFile("sinastri.txt"));
    const TextBlocks transits = parseTextBlocks(*dataFile("transito.txt"));
    // For each planet natal.txt needs 12 signs, 12 houses and 6 blocks for the angles, 300 in all;
    // sinastri.txt is asked for the houses and transito.txt for the angles.
    for (const char* p : planets) {
        for (const char* s : signs) EXPECT_TRUE(natal.contains(std::string(p) + "-" + s)) << p << s;
        for (int h = 1; h <= 12; ++h) {
            EXPECT_TRUE(natal.contains(std::string(p) + "-casa" + std::to_string(h)));
            EXPECT_TRUE(synastry.contains(std::string(p) + "-casa" + std::to_string(h)));
        }
        for (const char* q : {"asc", "mc"})
            for (const char* n : {"conjuncion", "armonico", "tenso"}) {
                EXPECT_TRUE(natal.contains(std::string(p) + "-" + q + "-" + n)) << p << q << n;
                EXPECT_TRUE(transits.contains(std::string(p) + "-" + q + "-" + n));
            }
    }
}

}  // namespace
}  // namespace report
