// A chart kept in the chart file and called back: stored with "g", found by name from the form
// after a new start, its solar return drawn, the ingresses and lunations of a year read in the
// pager and saved, and the chart exported.
#include "platform/codepage.h"
#include "shell/chart_export.h"
#include "testsupport/program_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace testsupport;

// The birth-data form opens first: the default data set holds every file the start checks.
const std::string pastTheForm = "{PgDn}";

// Pablo Picasso, as the demonstration types him.
const std::string picasso =
    "Pablo Picasso{Enter}25/10/1881{Enter}23:15:00{Enter}0:15{Enter}Málaga{Enter}{Enter}{Enter}{Enter}"
    "0:17:40{Enter}";

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(ChartFileRoad, StoreFindReturnLunationsAndExport) {
    const WorkingDirectory directory("chart_road");
    // "g": a person, whose sex is asked; then the end of the session.
    const ProgramRun first =
        directory.run(orreryProgram, picasso + "{wait}gpv{wait}fs");
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    const std::string chartFile = fileText(directory.path() / "CARTAS.DAT");
    EXPECT_EQ(occurrences(chartFile, "\\N>Pablo Picasso\\L>"), 1u) << chartFile;
    EXPECT_NE(chartFile.find("\\D>:P:V:"), std::string::npos) << chartFile;

    // F2 on the new form: the text searched, the chart chosen from the list.
    const std::string found = "{F2}Picasso{Enter}{snap found}1{snap filled}{PgDn}{wait}{snap natal}";
    // "r": the solar return of 1993 (three below the middle of the year chooser), at the birth
    // place.
    const std::string solarReturn = "rsi{wait}n{snap revolution}";
    // "I" for 1990, saved to texto.int from the pager.
    const std::string lunations = "If{wait}{snap lunations}{F4}{Enter}{Esc}";
    const ProgramRun second = directory.run(
        orreryProgram, found + solarReturn + lunations + "!!!{wait}fs");
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    const auto snapshot = [&](const char* name) {
        return fileText(directory.path() / (std::string(name) + ".txt"));
    };
    EXPECT_NE(snapshot("found").find("Pablo Picasso"), std::string::npos);
    EXPECT_NE(snapshot("filled").find("25/10/1881"), std::string::npos) << snapshot("filled");
    EXPECT_NE(snapshot("filled").find("0:17:24"), std::string::npos);  // kept to 0.01 hours
    ASSERT_TRUE(fs::exists(directory.path() / "natal.png"));
    ASSERT_TRUE(fs::exists(directory.path() / "revolution.png"));
    EXPECT_NE(fileText(directory.path() / "natal.png"),
              fileText(directory.path() / "revolution.png"));

    const std::string pager = snapshot("lunations");
    EXPECT_NE(pager.find("INGRESOS Y LUNACIONES DE 1990"), std::string::npos) << pager;
    const std::string saved = fileText(directory.path() / "texto.int");
    EXPECT_EQ(occurrences(saved, "  Sol "), 12u) << saved;
    // In the local time of Málaga in 1990 (Madrid's winter time), no longer in the mean time of
    // Picasso's birth: the equinox of 21:20 universal time.
    EXPECT_EQ(saved.rfind(platform::cp437("Fechas y horas en hora local de Málaga (Europe/Madrid)"), 0),
              0u)
        << saved;
    EXPECT_NE(saved.find("  Sol           20/ 3/1990 22:20    0 Ari  0.0"), std::string::npos);
    // The annular eclipse of 1990 January 26 and the lunar eclipse of February 9.
    EXPECT_NE(saved.find("Luna nueva    26/ 1/1990"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Luna llena     9/ 2/1990"), std::string::npos) << saved;
    EXPECT_GE(occurrences(saved, "Luna nueva"), 12u);
    EXPECT_GE(occurrences(saved, "Luna llena"), 12u);
    EXPECT_EQ(occurrences(saved, "\r\n"), occurrences(saved, "\n"));

    for (const char* name : {"f0000.cht", "f0001.cht", "f0002.cht"}) {
        const auto exported = shell::verifyExportFile((directory.path() / name).string());
        ASSERT_TRUE(exported.ok()) << name;
        EXPECT_TRUE(exported.value().valid) << name;
        EXPECT_EQ(exported.value().name, "Pablo Picasso");
    }
    // The command that checks them, on a good file and on one that is not an export.
    const fs::path chtcheck = ORRERY_BINARY_DIR "/shell/chtcheck";
    const ProgramRun good = directory.run(chtcheck, "", std::chrono::seconds(60), {"f0001.cht"});
    EXPECT_EQ(good.exitCode, 0) << good.output;
    EXPECT_EQ(good.output, "f0001.cht: correcto (Pablo Picasso, Málaga)\n");
    EXPECT_EQ(directory.run(chtcheck, "", std::chrono::seconds(60), {"texto.int"}).exitCode, 1);
}

}  // namespace

// F1 lists the commands of the help pages, marking those this build does not hold; the return
// chart can be drawn for another place of the atlas; "/" lists the midpoints.
TEST(ChartFileRoad, HelpReturnElsewhereAndMidpoints) {
    const WorkingDirectory directory("help_road");
    const std::string help = "{F1}{wait}{snap help}{PgDn}{snap help2}{Esc}";
    const std::string elsewhere = "{wait}rsfoBarcelona{Enter}{Enter}{wait}{snap barcelona}";
    const ProgramRun run = directory.run(
        orreryProgram, pastTheForm + help + elsewhere + "/{wait}{snap midpoints}{Esc}{wait}fs");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto snapshot = [&](const char* name) {
        return fileText(directory.path() / (std::string(name) + ".txt"));
    };
    const std::string page = snapshot("help");
    EXPECT_TRUE(page.starts_with(" AYUDA")) << page;
    EXPECT_NE(page.find(" <        s - Cuadro de aspectos"), std::string::npos);
    EXPECT_NE(page.find("          K - Permutar casas"), std::string::npos);
    EXPECT_NE(page.find("          / - Puntos medios ordenados"), std::string::npos);
    EXPECT_NE(snapshot("help2").find(" <        r - Cálculo de revoluciones"), std::string::npos);
    EXPECT_TRUE(fs::exists(directory.path() / "barcelona.png"));
    const std::string midpoints = snapshot("midpoints");
    EXPECT_NE(midpoints.find("PUNTOS MEDIOS DE Estudio Vandora"), std::string::npos) << midpoints;
    EXPECT_NE(midpoints.find("1 de   78"), std::string::npos);
}
