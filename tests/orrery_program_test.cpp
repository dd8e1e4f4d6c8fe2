// orrery as a user starts it: the built program, headless, in a working directory of its own,
// driven by key scripts.
#include "platform/codepage.h"
#include "testsupport/program_run.h"
#include "testsupport/reference_ephemeris.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace testsupport;

// Then the birth-data form of chart #1 opens; Page Down accepts the default chart.
const std::string pastTheForm = "{PgDn}";

// A copy of the program in a folder of its own, without orr.ovr beside it.
fs::path programAlone(const WorkingDirectory& directory) {
    const fs::path folder = directory.path() / "bin";
    fs::create_directories(folder);
    fs::copy_file(orreryProgram, folder / "orrery", fs::copy_options::overwrite_existing);
    return folder / "orrery";
}

TEST(Overlay, MissingModuleStopsWithCodeMinusTwo) {
    const WorkingDirectory directory("no_module");
    const ProgramRun run = directory.run(programAlone(directory), "");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("OVERLAY ERROR Code -2"), std::string::npos) << run.errors;
}

TEST(Overlay, UnusableModuleStopsWithCodeMinusOne) {
    const WorkingDirectory directory("bad_module");
    const fs::path program = programAlone(directory);
    std::ofstream(program.parent_path() / "orr.ovr") << "no module at all";
    const ProgramRun run = directory.run(program, "");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("OVERLAY ERROR Code -1"), std::string::npos) << run.errors;
}

TEST(Overlay, ModuleInTheWorkingDirectoryIsFound) {
    const WorkingDirectory directory("module_here");
    fs::copy_file(orreryProgram.parent_path() / "orr.ovr", directory.path() / "orr.ovr");
    const ProgramRun run = directory.run(programAlone(directory), pastTheForm + "{Esc}S");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors.find("OVERLAY ERROR"), std::string::npos) << run.errors;
}

TEST(CommandLine, UsageTextEndsTheProgramWithZero) {
    const WorkingDirectory directory("usage");
    // The command line is read after the first data files are checked: past the star file's
    // missing-file screen.
    const ProgramRun run =
        directory.run(orreryProgram, "{Space}", std::chrono::seconds(60), {"/?"});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("Parámetros válidos : \n\n  /b:<ruta>"), std::string::npos)
        << run.output;
}

TEST(ExitQuestion, YesEndsTheSessionWithZero) {
    const WorkingDirectory directory("exit_yes");
    for (const char* keys : {"{Esc}S", "fs", "5{Esc}xs"}) {
        const ProgramRun run = directory.run(orreryProgram, pastTheForm + keys);
        ASSERT_TRUE(run.finished) << keys;
        EXPECT_EQ(run.exitCode, 0) << keys << run.errors;
    }
}

TEST(ExitQuestion, NoAndEscKeepTheSessionGoing) {
    const WorkingDirectory directory("exit_no");
    const ProgramRun run =
        directory.run(orreryProgram, pastTheForm + "{Esc}n{Esc}{Esc}f{snap asked}N");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.errors.find("keys exhausted"), std::string::npos) << run.errors;
    // The question is asked over the graphics screen, which stays for the next command.
    EXPECT_TRUE(fs::exists(directory.path() / "asked.png"));
    EXPECT_TRUE(fs::exists(directory.path() / "end.png"));
}

TEST(StartUp, AMapDirectoryWithoutTheMapShowsTheMissingFile) {
    const WorkingDirectory directory("start_up");
    const ProgramRun run =
        directory.run(orreryProgram, "{snap first}{Space}", std::chrono::seconds(60), {"/m:mapas"});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 3);
    const std::string first = fileText(directory.path() / "first.txt");
    EXPECT_NE(first.find("Falta el fichero : mapas\\mundi.rlb"), std::string::npos) << first;
}

// A missing file of the data set is copied again at the start, so only a damaged one is left.
TEST(StartUp, UnreadablePrinterFilesEndWithTheRunTimeError) {
    struct Case {
        const char* name;
        const char* file;
        const char* contents;
        int code;
        const char* line;
    };
    const Case cases[] = {
        {"bad_cfg", "orr.cfg", "EPSON\r\nx\r\n", 106,
         "Runtime error 106: invalid numeric format orr.cfg\n"
         "Si borra orr.cfg, el próximo arranque pondrá el de origen"},
        {"empty_cfg", "orr.cfg", "", 106, "Runtime error 106: invalid numeric format orr.cfg\n"},
        {"empty_orb", "orr.orb", "", 106,
         "Runtime error 106: invalid numeric format orr.orb\n"
         "Si borra orr.orb, el próximo arranque pondrá el de origen"},
        {"edited_orb", "orr.orb", "1 2 tres\r\n", 106, "Runtime error 106: invalid numeric format orr.orb\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WorkingDirectory directory(c.name);
        std::ofstream(directory.path() / c.file, std::ios::binary) << c.contents;
        const ProgramRun run = directory.run(orreryProgram, "");
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, c.code);
        EXPECT_NE(run.errors.find(c.line), std::string::npos) << run.errors;
    }
    // The same files with their lines ended by CR alone are read as they are.
    const WorkingDirectory directory("cr_only");
    for (const char* name : {"orr.orb", "orr.cfg"}) {
        std::string text = fileText(directory.path() / name);
        std::erase(text, '\n');
        std::ofstream(directory.path() / name, std::ios::binary) << text;
    }
    EXPECT_TRUE(endedCleanly(directory.run(orreryProgram, "")));
}

// What saves killed by a kill -9 or a full disk left: gone at the next start, and only those.
TEST(StartUp, TemporariesOfKilledSavesAreRemoved) {
    const WorkingDirectory directory("stale_temporaries");
    const std::vector<std::string> stale = {"cartas.dat.k3J9xQ.tmp", "G1900H06.ZIM.a1B2c3.tmp",
                                            "dump001.pcx.Zz9Yy8.tmp", "texto.int.000000.tmp"};
    const std::vector<std::string> kept = {"notas.txt.a1B2c3.tmp", "cartas.dat.backup", "cartas.dat.tmp"};
    for (const std::string& name : stale) std::ofstream(directory.path() / name) << "a medias";
    for (const std::string& name : kept) std::ofstream(directory.path() / name) << "del usuario";
    EXPECT_TRUE(endedCleanly(directory.run(orreryProgram, "")));
    for (const std::string& name : stale) EXPECT_FALSE(fs::exists(directory.path() / name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(directory.path() / name)) << name;
}

// Numbers no birth has, as a user could type them into any field.
constexpr const char* extremeNumbers[] = {
    "1e308", "-1e308", "2.6e15", "-2.6e15", "1e12", "-1e12", "99999999999999999999",
    "-99999999999999999999", "1e-320", "4.9e-324", "inf", "-inf", "nan", "32768", "-32769",
};

// Random keys of every kind the keyboard gives, from a fixed seed. An exit question is always
// answered "n", so that the whole script runs.
std::string randomKeyScript(std::size_t count, unsigned seed) {
    std::vector<std::string> keys;
    for (char c = ' '; c <= '~'; ++c)
        if (c != '{' && c != '}') keys.emplace_back(1, c);
    for (const char* name :
         {"{{}", "ñ", "á", "{Enter}", "{Esc}", "{Tab}", "{Bksp}", "{Space}", "{Up}", "{Down}",
          "{Left}", "{Right}", "{Home}", "{End}", "{PgUp}", "{PgDn}", "{Ins}", "{Del}", "{Alt-A}",
          "{Ctrl-F1}", "{Ctrl-F9}", "{Ctrl-Home}", "{Ctrl-End}", "{Shift-Tab}"})
        keys.emplace_back(name);
    for (int f = 1; f <= 10; ++f) keys.push_back("{F" + std::to_string(f) + "}");
    // Numbers of every size, so that the fields of the forms get them too.
    for (const char* number : extremeNumbers) keys.emplace_back(number);
    for (char c = 'A'; c <= 'Z'; ++c) keys.push_back(std::string("{Ctrl-") + c + "}");
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> pick(0, keys.size() - 1);
    std::string script;
    for (std::size_t n = 0; n < count; ++n) {
        const std::string& key = keys[pick(random)];
        script += key;
        if (key == "{Esc}" || (key.front() != '{' && key.back() == 'f')) script += 'n';  // "f", "inf"
    }
    return script;
}

TEST(Fuzz, HundredThousandRandomKeysEndCleanly) {
    const WorkingDirectory directory("fuzz");
    // A script cannot hang the program (it ends with exit 3 when the keys run out); the limit only
    // catches a fault, and leaves room for a sanitizer build on a small machine.
    const ProgramRun run = directory.run(orreryProgram, randomKeyScript(100000, 1990),
                                         std::chrono::seconds(540));
    EXPECT_TRUE(endedCleanly(run));
}

TEST(Fuzz, ExtremeNumbersInEveryFieldOfTheBirthForm) {
    const WorkingDirectory directory("extreme_numbers");
    // Each of the eight fields in turn gets the number in the form of "m", which takes it or
    // refuses it (a value no birth has): "m" and Esc then leave the form as it is, or open the
    // form again over the new chart and leave it. The chart is then drawn, listed and stepped.
    for (const char* number : extremeNumbers) {
        std::string fields;
        for (int field = 0; field < 8; ++field) {
            fields += "m";
            for (int down = 0; down < field; ++down) fields += "{Down}";
            fields += std::string(number) + "{PgDn}m{Esc}";
        }
        const ProgramRun run =
            directory.run(orreryProgram, pastTheForm + fields + "5d+{Enter}c-sfS",
                          std::chrono::seconds(30));
        EXPECT_TRUE(endedCleanly(run)) << number;
        EXPECT_EQ(run.exitCode, 0) << number;
    }
}

// Degrees and decimal minutes with the hemisphere letter, as a user types them into the form.
std::string coordinateTyped(double degrees, char positive, char negative) {
    const double magnitude = std::fabs(degrees);
    const int whole = static_cast<int>(magnitude);
    char text[32];
    std::snprintf(text, sizeof text, "%d:%.4f %c", whole, (magnitude - whole) * 60,
                  degrees < 0 ? negative : positive);
    return text;
}

// The birth typed into the form field by field, at a place geo.dat does not hold.
std::string referenceBirthKeys(const testsupport::ReferenceRow& birth) {
    const auto whole = [&](const char* column) {
        return std::to_string(static_cast<int>(birth[column]));
    };
    char greenwich[16];
    std::snprintf(greenwich, sizeof greenwich, "%.4f", birth["gmt_diff"]);
    return "Referencia{Enter}" + whole("day") + "/" + whole("month") + "/" + whole("year") +
           "{Enter}" + whole("hour") + ":" + whole("minute") + ":" + whole("second") +
           "{Enter}0{Enter}Alta mar{Enter}" + coordinateTyped(birth["latitude"], 'N', 'S') +
           "{Enter}" + coordinateTyped(birth["longitude"], 'E', 'W') + "{Enter}" +
           greenwich + "{Enter}";
}

// The longitude of a listing row: "ddd Sss mm.m" after the 15 characters of mark and label.
std::optional<double> listedLongitude(const std::string& listing, const std::string& label) {
    constexpr std::string_view signs = "AriTauGemCanLeoVirLibEscSagCapAcuPis";
    std::istringstream lines(listing);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.size() < 27 || line.compare(3, label.size(), label) != 0) continue;
        const auto sign = signs.find(line.substr(19, 3));
        if (sign == std::string_view::npos) return std::nullopt;
        return static_cast<double>(sign / 3) * 30 + std::stod(line.substr(15, 3)) +
               std::stod(line.substr(22, 5)) / 60;
    }
    return std::nullopt;
}

double arcDistance(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360 - d);
}

TEST(NatalChart, TypedReferenceBirthListsTheEphemerisPositions) {
    const WorkingDirectory directory("natal");
    const testsupport::ReferenceRow birth = testsupport::readReferenceEphemeris().front();
    const ProgramRun run = directory.run(
        orreryProgram, referenceBirthKeys(birth) +
                           "{snap wheel}5{snap harmonic5}=4" "4.10{Enter}{snap equal_houses}"
                           "s{snap aspect_grid}d{snap listing}fS");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.errors;

    // The listing shows minutes with one decimal: half of its last place comes on top of what
    // the theories reach.
    constexpr double shownHalfStep = 0.05 / 60;
    struct Row {
        const char* label;
        const char* column;
        double tolerance;
    };
    const Row rows[] = {
        {"Nodo Norte", "node_lon", 0.05},  {"El Sol", "sun_lon", 0.01},
        {"La Luna", "moon_lon", 0.035},    {"Mercurio", "mercury_lon", 0.02},
        {"Venus", "venus_lon", 0.03},      {"Marte", "mars_lon", 0.03},
        {"Jupiter", "jupiter_lon", 0.03},  {"Saturno", "saturn_lon", 0.08},
        {"Urano", "uranus_lon", 0.03},     {"Neptuno", "neptune_lon", 0.025},
        {"Pluton", "pluto_lon", 1.0},      {"M C", "placidus_10", 0.02},
        {" 11", "placidus_11", 0.04},      {" 12", "placidus_12", 0.09},
        {"Asc", "placidus_1", 0.15},       {"  2", "placidus_2", 0.08},
        {"  3", "placidus_3", 0.04},
    };
    const std::string listing = fileText(directory.path() / "listing.txt");
    for (const Row& row : rows) {
        const std::optional<double> shown = listedLongitude(listing, row.label);
        ASSERT_TRUE(shown.has_value()) << row.label << "\n" << listing;
        EXPECT_LE(arcDistance(*shown, birth[row.column]), row.tolerance + shownHalfStep)
            << row.label << ": " << *shown << " against " << birth[row.column];
    }

    for (const char* name : {"wheel", "harmonic5", "equal_houses", "aspect_grid"}) {
        const fs::path png = directory.path() / (std::string(name) + ".png");
        ASSERT_TRUE(fs::exists(png)) << name;
        keepSnapshot(png, std::string("natal_") + name + ".png");
    }
    EXPECT_FALSE(sameFile(directory.path() / "wheel.png", directory.path() / "harmonic5.png"));
    EXPECT_FALSE(sameFile(directory.path() / "wheel.png", directory.path() / "equal_houses.png"));
}

TEST(FirstRun, CopiesTheMissingDataFilesAndKeepsTheUsersFiles) {
    const WorkingDirectory directory("first_run", Contents::empty);
    const std::string usersAtlas = "  3:42 W 40:25 N Mi casa\r\n";
    std::ofstream(directory.path() / "GEO.DAT", std::ios::binary) << usersAtlas;
    const std::string keys = "{snap stars}{snap form}{PgDn}{Esc}S";
    const ProgramRun first = directory.run(orreryProgram, keys);
    ASSERT_TRUE(first.finished);
    EXPECT_EQ(first.exitCode, 0) << first.errors;
    for (const char* name : {"orr.cfg", "orr.orb", "orr500c.usc", "nuevahw.num", "starsd.num", "starsw.num",
                             "mundi.rlb"})
        EXPECT_TRUE(sameFile(directory.path() / name, defaultDataSet / name)) << name;
    EXPECT_EQ(fileText(directory.path() / "GEO.DAT"), usersAtlas);
    EXPECT_FALSE(fs::exists(directory.path() / "geo.dat"));
    // The chart of the form starts at the home place.
    EXPECT_NE(fileText(directory.path() / "form.txt").find("Madrid"), std::string::npos);

    // A later start brings back the files of the set that went missing, with the configuration
    // there.
    fs::remove(directory.path() / "nuevacw.num");
    fs::remove(directory.path() / "orr500c.usc");
    const ProgramRun second = directory.run(orreryProgram, keys);
    ASSERT_TRUE(second.finished);
    EXPECT_EQ(second.exitCode, 0) << second.errors;
    for (const char* name : {"nuevacw.num", "orr500c.usc"})
        EXPECT_TRUE(sameFile(directory.path() / name, defaultDataSet / name)) << name;
    EXPECT_EQ(fileText(directory.path() / "GEO.DAT"), usersAtlas);
}

// The program installed in bin/ beside a share/orrery of its own that lacks one file.
fs::path installedWithout(const WorkingDirectory& directory, const std::string& lacking) {
    const fs::path share = directory.path() / "share" / "orrery";
    fs::create_directories(share);
    for (const fs::directory_entry& file : fs::directory_iterator(defaultDataSet))
        if (file.path().filename() != lacking) fs::copy_file(file.path(), share / file.path().filename());
    const fs::path program = programAlone(directory);
    fs::copy_file(orreryProgram.parent_path() / "orr.ovr", program.parent_path() / "orr.ovr");
    return program;
}

TEST(StartUp, MissingColourFileIsShownBeforeThePrinterConfigurationStops) {
    const WorkingDirectory directory("no_usc", Contents::empty);
    const ProgramRun run = directory.run(installedWithout(directory, "orr500c.usc"),
                                         "{snap usc}{Space}");
    ASSERT_TRUE(run.finished);
    EXPECT_NE(fileText(directory.path() / "usc.txt").find("Falta el fichero : orr500c.usc"),
              std::string::npos);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find("Runtime error 2: file not found orr500c.usc"), std::string::npos)
        << run.errors;
}

TEST(StartUp, MissingGlyphFontIsShownBeforeItsLoadStops) {
    const WorkingDirectory directory("no_font");
    fs::remove(directory.path() / "nuevahw.num");
    // The installed set has it, but the fonts directory named on the command line is empty.
    fs::create_directories(directory.path() / "fuentes");
    const ProgramRun run =
        directory.run(orreryProgram,
                      "{Space}{snap font}{Space}{Space}{Space}{Space}{Space}",
                      std::chrono::seconds(60), {"/f:fuentes"});
    ASSERT_TRUE(run.finished);
    EXPECT_NE(fileText(directory.path() / "font.txt").find("Falta el fichero : fuentes\\nueva"),
              std::string::npos)
        << fileText(directory.path() / "font.txt");
    EXPECT_EQ(run.exitCode, 2) << run.errors;
    EXPECT_NE(run.errors.find("Runtime error 2: file not found fuentes\\nueva"), std::string::npos)
        << run.errors;
}

// The commands of the loop as a user meets them, from the default chart.
class Commands : public ::testing::Test {
protected:
    ProgramRun run(const std::string& keys) {
        return directory_.run(orreryProgram, pastTheForm + keys + "fS");
    }
    std::string snapshot(const std::string& name) {
        return fileText(directory_.path() / (name + ".txt"));
    }
    fs::path png(const std::string& name) { return directory_.path() / (name + ".png"); }
    std::string printed() { return fileText(directory_.path() / "lpt1.prn"); }

    WorkingDirectory directory_{"commands"};
};

TEST_F(Commands, StepAfterTheDataListingRedoesItForTheNewMoment) {
    // The first step asks its size (10 minutes offered); the second uses it again.
    const ProgramRun result = run("d{snap before}+{Enter}{snap once}+{snap twice}-{snap back}");
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_TRUE(snapshot("before").starts_with("Estudio Vandora  12h 30m")) << snapshot("before");
    EXPECT_TRUE(snapshot("once").starts_with("Estudio Vandora  12h 40m")) << snapshot("once");
    EXPECT_TRUE(snapshot("twice").starts_with("Estudio Vandora  12h 50m")) << snapshot("twice");
    EXPECT_TRUE(snapshot("back").starts_with("Estudio Vandora  12h 40m")) << snapshot("back");
    EXPECT_FALSE(fs::exists(png("twice")));  // the text screen stayed
}

TEST_F(Commands, StepAfterTheBirthDataRedrawsTheWheel) {
    // After "m" the previous command is "1": the step redraws the wheel, not the listing.
    const ProgramRun result = run("dm{PgDn}+{Enter}{snap stepped}");
    ASSERT_TRUE(result.finished);
    EXPECT_TRUE(fs::exists(png("stepped")));
}

// The step redoes the tables for the new moment with what their columns mean below them.
TEST_F(Commands, StepAfterCoefficientsRedoesTheTablesWithTheirLegend) {
    const ProgramRun result = run("c+{Enter}{snap stepped}");
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    const std::string stepped = snapshot("stepped");
    EXPECT_TRUE(stepped.starts_with("Estudio Vandora  12h 40m")) << stepped;
    EXPECT_NE(stepped.find("\nMayorías: puntos de cada elemento y cualidad"), std::string::npos) << stepped;
}

TEST_F(Commands, PrintAfterCoefficientsPrintsTheTablesAnd36EmptyLines) {
    const ProgramRun result = run("c{snap tables}i");
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_NE(snapshot("tables").find("Planetas          sa cr cs"), std::string::npos);
    EXPECT_NE(snapshot("tables").find("mo: por la velocidad (negativo: retrógrado)  tt = s1+s2+mo"),
              std::string::npos)
        << snapshot("tables");
    const std::string paper = printed();
    EXPECT_NE(paper.find("sa cr cs  s1   ps pc  s2   mo   tt"), std::string::npos) << paper;
    const std::size_t lastText = paper.find_last_not_of("\r\n");
    ASSERT_NE(lastText, std::string::npos);
    EXPECT_NE(paper.rfind("Mutable"), std::string::npos);
    EXPECT_GT(paper.rfind("Mutable"), paper.find("sa cr cs"));
    // What the columns mean, after the tables.
    EXPECT_GT(paper.find(platform::cp437("mo: por la velocidad (negativo: retrógrado)")), paper.rfind("Mutable"))
        << paper;
    const std::string after = paper.substr(paper.find("\r\n", lastText));
    std::string emptyLines;
    for (int n = 0; n < 37; ++n) emptyLines += "\r\n";  // the table's own line end, then 36
    EXPECT_EQ(after, emptyLines);
}

TEST_F(Commands, PrintAfterAnyOtherCommandPrintsTheDataListing) {
    const ProgramRun result = run("5i");
    ASSERT_TRUE(result.finished);
    EXPECT_NE(printed().find("Longitud  Pos. dom."), std::string::npos) << printed();
    EXPECT_EQ(printed().find("sa cr cs"), std::string::npos);
}

TEST_F(Commands, APrinterThatCannotTakeTheListingIsReportedAndTheChartStays) {
    struct Case {
        const char* printer;  // where lpt1.prn leads
        const char* keys;
    };
    // A device that fails every write; a printer not ready, and "s" to go on regardless.
    const Case cases[] = {{"/dev/full", "i{snap fault}x"}, {"/nonexistent/lpt1", "is{snap fault}x"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printer);
        fs::remove(directory_.path() / "lpt1.prn");
        fs::create_symlink(c.printer, directory_.path() / "lpt1.prn");
        const ProgramRun result = run(std::string("{snap chart}") + c.keys + "{snap after}");
        ASSERT_TRUE(result.finished);
        EXPECT_EQ(result.exitCode, 0) << result.errors;
        EXPECT_FALSE(sameFile(png("chart"), png("fault")));  // the message over the chart
        EXPECT_TRUE(sameFile(png("chart"), png("after")));
    }
}

TEST_F(Commands, SwapWithoutChartTwoShowsTheSameChart) {
    const ProgramRun result = run("{snap natal}F{snap swapped}");
    ASSERT_TRUE(result.finished);
    EXPECT_TRUE(sameFile(png("natal"), png("swapped")));
}

TEST_F(Commands, AspectsOfOnePointThenAllAgain) {
    const ProgramRun result = run("{snap natal}ae{snap sun}at{snap all}");
    ASSERT_TRUE(result.finished);
    EXPECT_FALSE(sameFile(png("natal"), png("sun")));
    EXPECT_TRUE(sameFile(png("natal"), png("all")));
}

TEST_F(Commands, HarmonicTenOnTheZeroKey) {
    const ProgramRun result = run("{snap natal}0{snap ten}h{Up}{Enter}{snap other}");
    ASSERT_TRUE(result.finished);
    EXPECT_FALSE(sameFile(png("natal"), png("ten")));
    // The chooser offers 6 to 16 around 11: one line up is 10.
    EXPECT_TRUE(sameFile(png("ten"), png("other")));
}

}  // namespace
