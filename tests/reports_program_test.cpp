// Report programs as a user runs them: a reading chosen with F9 for the person whose data the
// form takes, the transit reading of "P" e, a program over a chart file of a thousand charts
// (Ctrl-E) that counts the Sun's signs exactly as the engine places them, the search by a factor
// (Ctrl-L) on files built to have it twice as often as chance and not at all more often, and
// programs that do not read or do not end.
#include "astro/angles.h"
#include "chart/chart_computation.h"
#include "chartdata/chart_file.h"
#include "platform/codepage.h"
#include "report/texts.h"
#include "testsupport/program_run.h"
#include "testsupport/random_birth.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testsupport::orreryProgram;
using testsupport::ProgramRun;
using testsupport::WorkingDirectory;
using testsupport::utf8Lines;

const std::string pastTheForm = "{PgDn}{wait}";

// The first line of a block of a text file of the working directory, in UTF-8.
std::string firstLine(const WorkingDirectory& directory, const std::string& file, const std::string& key) {
    const report::TextBlocks blocks = report::parseTextBlocks(directory.text(file));
    const auto found = blocks.find(key);
    return found == blocks.end() ? "(no block " + key + ")" : platform::utf8(found->second.front());
}

chart::ChartRecord computed(const chartdata::BirthRecord& birth) {
    chart::ChartRecord chart;
    chart::computeChart(birth, chart::ChartOptions{}, chart);
    return chart;
}

int signOf(double longitude) { return static_cast<int>(astro::normalize360(longitude) / 30); }

int houseOf(const chart::ChartRecord& chart, double longitude) {
    for (int house = 1; house <= 12; ++house) {
        const double start = chart.cusp[house], end = chart.cusp[house % 12 + 1];
        if (astro::normalize360(longitude - start) < astro::normalize360(end - start)) return house;
    }
    return 0;
}

void writeChartFile(const fs::path& path, const std::vector<chartdata::BirthRecord>& births) {
    std::ofstream file(path, std::ios::binary);
    for (const chartdata::BirthRecord& birth : births)
        file << chartdata::formatChartLine(birth, birth, ":P:") << "\r\n";
}

TEST(Reports, NatalReadingOfThePersonTheFormTakes) {
    const WorkingDirectory directory("natal_reading");
    // F9: the programs in name order, the natal reading fourth; its "t_1" asks for the first
    // person, whose form is taken as it stands; the reading saved from the pager with F4.
    const ProgramRun run = directory.run(
        orreryProgram, pastTheForm + "{F9}{wait}{snap programs}4{wait}{snap form}{PgDn}{wait}{snap reading}{F4}{Enter}{Esc}");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 3) << run.errors;
    const std::string programs = directory.text("programs.txt");
    EXPECT_THAT(programs, HasSubstr("4 - T_1NATAL.RPN Lectura natal"));
    EXPECT_THAT(programs, HasSubstr("5 - TRANSITO.RPN Tránsitos del periodo"));
    EXPECT_THAT(directory.text("form.txt"), HasSubstr("DE LA PRIMERA PERSONA"));

    // The built-in chart: 5 January 1990, 12:30 at Madrid.
    chartdata::BirthRecord birth;
    birth.name = "Estudio Vandora";
    birth.year = 1990, birth.month = 1, birth.day = 5, birth.hour = 12, birth.minute = 30;
    birth.latitude = 40.4, birth.longitude = -3.7, birth.greenwichDifference = -1;
    const chart::ChartRecord chart = computed(birth);
    const std::string reading = utf8Lines(directory.text("texto.int"));
    EXPECT_THAT(reading, HasSubstr("LECTURA NATAL DE ESTUDIO VANDORA"));
    EXPECT_THAT(reading, HasSubstr(firstLine(directory, "natal.txt", "sol-capricornio")));
    const int sunHouse = houseOf(chart, chart.longitude[chart::sun]);
    EXPECT_THAT(reading, HasSubstr(firstLine(directory, "natal.txt", "sol-casa" + std::to_string(sunHouse))));
    const char* signs[] = {"aries", "tauro", "geminis", "cancer", "leo", "virgo", "libra", "escorpio", "sagitario", "capricornio", "acuario", "piscis"};
    EXPECT_THAT(reading, HasSubstr(firstLine(directory, "natal.txt", std::string("luna-") + signs[signOf(chart.longitude[chart::moon])])));
    EXPECT_THAT(reading, HasSubstr(firstLine(directory, "natal.txt", std::string("asc-") + signs[signOf(chart.longitude[chart::ascendant])])));
    EXPECT_THAT(reading, HasSubstr("LAS MAYORIAS"));
}

TEST(Reports, SynastryAsksForBothPersons) {
    const WorkingDirectory directory("synastry_reading");
    // The third program, "t_12": the first person's form, then the second's (a first entry, from
    // the built-in chart), then the reading.
    const ProgramRun run = directory.run(
        orreryProgram, pastTheForm + "{F9}{wait}3{wait}{snap first}{PgDn}{wait}{snap second}{PgDn}{wait}{F4}{Enter}{Esc}");
    ASSERT_TRUE(run.finished);
    EXPECT_THAT(directory.text("first.txt"), HasSubstr("DE LA PRIMERA PERSONA"));
    EXPECT_THAT(directory.text("second.txt"), HasSubstr("DE LA SEGUNDA PERSONA"));
    const std::string reading = utf8Lines(directory.text("texto.int"));
    EXPECT_THAT(reading, HasSubstr("SINASTRIA DE ESTUDIO VANDORA Y ESTUDIO VANDORA"));
    // The same chart twice: every planet on its own place in the other.
    EXPECT_THAT(reading, HasSubstr("Saturno de Estudio Vandora conjunción Saturno de Estudio Vandora"));
    EXPECT_THAT(reading, HasSubstr(firstLine(directory, "sinastri.txt", "saturno-saturno-conjuncion")));
}

TEST(Reports, TransitReadingOnTheScreenAndOnThePrinter) {
    const WorkingDirectory directory("transit_reading");
    // "P" e: the period as "P" t asks for it (a year from 5 January 1991, Saturn only, every
    // aspect); then "P" i, the same reading to the printer, made ready with the space bar: the
    // period, the body and the aspects are offered as chosen the first time.
    const std::string saturnForAYear = "g{Enter}{Enter}a{Enter}Nelhvmjunp{Alt-A}{Alt-A}";
    const std::string asChosenBefore = "{Enter}{Enter}{Enter}a{Enter}{Alt-A}{Alt-A}";
    const ProgramRun run = directory.run(
        orreryProgram, pastTheForm + "Pe{wait}" + saturnForAYear + "{wait}{snap reading}{F4}{Enter}{Esc}{wait}" +
                           "Pi{wait}" + asChosenBefore + "{wait}{snap printing}{Space}{wait}{snap printed}");
    ASSERT_TRUE(run.finished);
    const std::string reading = utf8Lines(directory.text("texto.int"));
    EXPECT_THAT(reading, HasSubstr("TRANSITOS A LA CARTA DE ESTUDIO VANDORA")) << reading;
    EXPECT_THAT(reading, HasSubstr("Del 05/01/1991 al 05/01/1992"));
    EXPECT_THAT(reading, HasSubstr("Saturno cuadratura Luna natal\n  Exacto el 24/01/1991; en orbe del 14/12/1990 al 09/03/1991"));
    EXPECT_THAT(reading, HasSubstr(firstLine(directory, "transito.txt", "saturno-luna-tenso")));
    EXPECT_THAT(reading, HasSubstr(firstLine(directory, "transito.txt", "saturno-pluton-armonico")));
    EXPECT_THAT(utf8Lines(directory.text("lpt1.prn")), HasSubstr("Del 05/01/1991 al 05/01/1992"));
}

TEST(Reports, AProgramOverAThousandChartsCountsTheSunsSigns) {
    const WorkingDirectory directory("evaluate");
    std::mt19937 random(1000);
    std::vector<chartdata::BirthRecord> births;
    for (int n = 0; n < 1000; ++n) births.push_back(testsupport::randomBirth(random, n));
    writeChartFile(directory.path() / "mil.dat", births);
    // Ctrl-E: the second program (soles.rpn), the current chart file, the table to evalua.txt.
    const ProgramRun run = directory.run(
        orreryProgram, pastTheForm + "{Ctrl-E}2a{wait}f{Enter}{wait}{snap done}",
        std::chrono::seconds(120), {"mil.dat"});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 3) << run.errors;
    const std::string table = utf8Lines(directory.text("evalua.txt"));
    std::array<int, 12> counts{};
    for (const chartdata::BirthRecord& birth : births) ++counts[signOf(computed(birth).longitude[chart::sun])];
    const char* names[] = {"Aries", "Tauro", "Géminis", "Cáncer", "Leo", "Virgo", "Libra", "Escorpio", "Sagitario", "Capricornio", "Acuario", "Piscis"};
    for (int s = 0; s < 12; ++s) {
        const std::regex row(std::string("\n") + names[s] + " +([0-9]+) ");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(table, m, row)) << names[s] << "\n" << table;
        EXPECT_EQ(std::stoi(m[1]), counts[s]) << names[s];
    }
    EXPECT_THAT(table, HasSubstr("Cartas evaluadas: 1000 de 1000"));

    // To the pager, and Esc typed at once: the table of the charts done, and where it stopped.
    const ProgramRun stopped = directory.run(
        orreryProgram, pastTheForm + "{Ctrl-E}2ap{Esc}{wait}{snap stopped}", std::chrono::seconds(120), {"mil.dat"});
    ASSERT_TRUE(stopped.finished);
    const std::string screen = directory.text("stopped.txt");
    EXPECT_THAT(screen, HasSubstr("SIGNOS SOLARES"));
    EXPECT_THAT(screen, HasSubstr("Interrumpido (Esc): cartas evaluadas 0 de 1000"));

    // A program that fails on the third chart names it, after the two it went through.
    std::ofstream(directory.path() / "zfallo.rpn") << "# Falla\n@n 1 + !n @n 3 = [ 1 0 / ] if\n";
    const ProgramRun failing = directory.run(
        orreryProgram, pastTheForm + "{Ctrl-E}6ap{wait}{snap failed}", std::chrono::seconds(120), {"mil.dat"});
    ASSERT_TRUE(failing.finished);
    const std::string failed = directory.text("failed.txt");
    EXPECT_THAT(failed, HasSubstr("Cartas evaluadas: 2 de 1000"));
    EXPECT_THAT(failed, HasSubstr("Carta 3 (Persona 2): Error en la línea 2, columna 24 (/): división por"));
}

// Records of random births; `forced` of them get a birth time, drawn at random until it holds,
// that puts the Ascendant within 10 degrees of Jupiter. Jupiter rises at every hour over the
// years, so the times stay spread over the day as the other records' are, and the file has the
// factor about twice as often as its dates, times and places dealt out anew.
std::vector<chartdata::BirthRecord> factorFile(int forced) {
    std::mt19937 random(77);
    std::vector<chartdata::BirthRecord> births;
    for (int n = 0; n < 1000; ++n) {
        chartdata::BirthRecord birth = testsupport::randomBirth(random, n);
        for (int tries = 0; n < forced && tries < 1000; ++tries) {
            const chart::ChartRecord chart = computed(birth);
            const double apart = std::fabs(std::remainder(chart.longitude[chart::ascendant] - chart.longitude[chart::jupiter], 360.0));
            if (apart <= 10) break;
            birth.hour = static_cast<std::int16_t>(random() % 24);
            birth.minute = static_cast<std::int16_t>(random() % 60);
        }
        births.push_back(birth);
    }
    return births;
}

// The birth times dealt out once among the records.
std::vector<chartdata::BirthRecord> timesShuffled(std::vector<chartdata::BirthRecord> births) {
    std::vector<chartdata::BirthRecord> dealt = births;
    std::shuffle(dealt.begin(), dealt.end(), std::mt19937(5));
    for (std::size_t i = 0; i < births.size(); ++i) {
        births[i].hour = dealt[i].hour;
        births[i].minute = dealt[i].minute;
    }
    return births;
}

struct Found {
    double ratio = 0, pValue = 1;
    int count = 0;
};

Found searchFactor(const std::string& name, const std::vector<chartdata::BirthRecord>& births) {
    const WorkingDirectory directory(name);
    writeChartFile(directory.path() / "factor.dat", births);
    const ProgramRun run = directory.run(
        orreryProgram, pastTheForm + "{Ctrl-L}asc jupiter 0 10 within{Enter}a{Enter}{Enter}{wait}{snap found}{Esc}{wait}{Esc}",
        std::chrono::seconds(120), {"factor.dat"});
    EXPECT_TRUE(run.finished);
    const std::string screen = directory.text("found.txt");
    std::smatch m;
    Found found;
    if (!std::regex_search(screen, m, std::regex("Razón: ([0-9.]+) +p = ([0-9.e+-]+)"))) {
        ADD_FAILURE() << screen;
        return found;
    }
    found.ratio = std::stod(m[1]);
    found.pValue = std::stod(m[2]);
    if (std::regex_search(screen, m, std::regex("Cartas con el factor: ([0-9]+)"))) found.count = std::stoi(m[1]);
    return found;
}

TEST(Reports, FactorSearchAgainstControlGroups) {
    // The Ascendant within 10 degrees of Jupiter by chance in about 21 charts of 360: 62 of a
    // thousand forced to it double that.
    const std::vector<chartdata::BirthRecord> births = factorFile(62);
    const Found doubled = searchFactor("factor_doubled", births);
    EXPECT_NEAR(doubled.ratio, 2, 0.35) << doubled.count;
    EXPECT_LT(doubled.pValue, 1e-6);
    // The same file with its times dealt out once: the factor as often as chance.
    const Found chance = searchFactor("factor_shuffled", timesShuffled(births));
    EXPECT_NEAR(chance.ratio, 1, 0.3) << chance.count;
    EXPECT_GT(chance.pValue, 1e-3);
}

TEST(Reports, ProgramsThatDoNotReadOrDoNotEndSaySoAndTheProgramGoesOn) {
    const WorkingDirectory directory("hostile");
    std::ofstream(directory.path() / "a_bucle.rpn") << "# Sin fin\n[ 1 ] [ ] while\n";
    std::ofstream(directory.path() / "b_roto.rpn") << "# Roto\nsun lon\n  [ . \n";
    std::ofstream(directory.path() / "c_fuera.rpn") << "# Fuera\n\"../cartas.dat\" textfile\n";
    const ProgramRun run = directory.run(
        orreryProgram, pastTheForm + "{F9}1{wait}{snap loop}{Esc}{wait}{F9}3{wait}{snap broken}{Esc}{wait}"
                                     "{F9}4{wait}{snap outside}{Esc}{wait}fs");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    // The pager shows the first 80 columns of a line.
    EXPECT_THAT(directory.text("loop.txt"), HasSubstr("a_bucle.rpn: Error en la línea 2, columna 11 (while): el programa no termina"));
    EXPECT_THAT(directory.text("broken.txt"), HasSubstr("b_roto.rpn: Error en la línea 3, columna 3: falta ']'"));
    EXPECT_THAT(directory.text("outside.txt"), HasSubstr("(textfile): nombre de fichero no"));
}

}  // namespace
