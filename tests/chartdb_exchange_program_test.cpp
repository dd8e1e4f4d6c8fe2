// chartdb's collections as a user moves them: a chart file exported to AAF and CSV from the
// command line and imported into a new one, identical; a collection with bad lines imported from
// the operations menu into the table, the bad lines reported, the table kept whole.
#include "chartdata/chart_file.h"
#include "platform/codepage.h"
#include "testsupport/program_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace testsupport;

std::string chartLine(int n) {
    chartdata::BirthRecord r;
    r.name = "Persona " + std::to_string(n);
    r.place = platform::cp437(n % 2 ? "Málaga" : "Buenos Aires, Argentina");
    r.year = static_cast<std::int16_t>(1900 + n % 120);
    r.month = static_cast<std::int16_t>(1 + n % 12);
    r.day = static_cast<std::int16_t>(1 + n % 28);
    r.hour = static_cast<std::int16_t>(n % 24);
    r.minute = static_cast<std::int16_t>(n % 60);
    r.latitude = n % 2 ? 36.72 : -34.6;
    r.longitude = n % 2 ? -4.42 : -58.38;
    r.greenwichDifference = n % 2 ? -1 : 3;
    r.timeError = 0.25;
    chartdata::BirthRecord moment = r;
    moment.year = 2010;
    return chartdata::formatChartLine(moment, r, platform::cp437(n % 3 ? ":P:H:clienta, nº " : ":E:N:suceso ") + std::to_string(n));
}

std::string chartFile(int count) {
    std::string text;
    for (int n = 1; n <= count; ++n) text += chartLine(n) + "\r\n";
    return text;
}

TEST(ChartdbCollections, ExportedAndImportedFromTheCommandLineReadBackIdentical) {
    const WorkingDirectory directory("chartdb_collections", Contents::empty);
    const std::string original = chartFile(400);
    std::ofstream(directory.path() / "cartas.dat", std::ios::binary) << original;
    for (const std::string collection : {"viaje.aaf", "hoja.csv"}) {
        SCOPED_TRACE(collection);
        const ProgramRun exported = directory.run(chartdbProgram, "", std::chrono::seconds(60), {"--export", collection});
        ASSERT_EQ(exported.exitCode, 0) << exported.errors;
        EXPECT_EQ(exported.output, "chartdb: 400 registros de cartas.dat escritos en " + collection + "\n");
        const std::string copy = "copia" + collection.substr(collection.find('.')) + ".dat";
        const ProgramRun imported =
            directory.run(chartdbProgram, "", std::chrono::seconds(60), {"--import", collection, copy});
        ASSERT_EQ(imported.exitCode, 0) << imported.errors;
        EXPECT_EQ(directory.text(copy), original);
    }
    EXPECT_NE(directory.text("viaje.aaf").find("#A93:Persona 1,,f,2.2.1901,1:01:00,Málaga,*\r\n"), std::string::npos)
        << directory.text("viaje.aaf").substr(0, 300);
    EXPECT_NE(directory.text("viaje.aaf").find(",Buenos Aires,Argentina\r\n#B93:*,34s36,58w22:48,3hw00,0"), std::string::npos);

    // Into a chart file that has records already: they stay, the collection's follow, and a line
    // that does not read is named with its number.
    std::ofstream(directory.path() / "malas.csv", std::ios::binary)
        << "nombre,fecha,hora,diferencia,latitud,longitud,lugar\n"
           "Nueva,1990-05-01,10:00,-2,40.4,-3.7,Madrid\n"
           "Rota,1990-05-01,10:99,-2,40.4,-3.7,Madrid\n";
    const ProgramRun bad = directory.run(chartdbProgram, "", std::chrono::seconds(60), {"--import", "malas.csv"});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.errors, "chartdb: malas.csv, línea 3: hora no válida: 10:99\n");
    const std::string grown = directory.text("cartas.dat");
    EXPECT_EQ(grown.substr(0, original.size()), original);
    EXPECT_NE(grown.find("\\N>Nueva\\L>Madrid"), std::string::npos);

    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        const char* says;
    };
    const Case mistakes[] = {
        {{"--import"}, 2, "chartdb: faltan o sobran argumentos de --import\nUso:"},
        {{"--export", "cartas.txt"}, 2, "chartdb: el archivo debe terminar en .aaf o .csv: cartas.txt\n"},
        {{"--import", "falta.aaf"}, 2, "Runtime error 2: file not found falta.aaf\n"},
    };
    for (const Case& c : mistakes) {
        const ProgramRun run = directory.run(chartdbProgram, "", std::chrono::seconds(60), c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.errors.rfind(c.says, 0), 0u) << run.errors;
    }
}

TEST(ChartdbCollections, ImportedFromTheMenuIntoTheTable) {
    const WorkingDirectory directory("chartdb_menu_import");
    std::ofstream(directory.path() / "cartas.dat", std::ios::binary) << chartFile(3);
    // Ferber has no difference: the zone of Madrid proposes summer time for July 1980.
    std::ofstream(directory.path() / "otros.aaf", std::ios::binary)
        << "#A93:Ferber,Tobias,m,27.7.1980,11:04,Madrid,*\n"
           "#B93:*,40n24,3w41,*,0\n"
           "#A93:Rota,Fecha,m,32.7.1970,11:04,Madrid,*\n";
    // F1 "i", the file, the report of the bad line (a key), the message (a key), then save over
    // the input.
    const ProgramRun run = directory.run(chartdbProgram, "{F1}iotros.aaf{Enter}{snap bad} {snap done} {Esc}{Enter}e",
                                         std::chrono::seconds(60));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(directory.text("bad.txt").find("otros.aaf, línea 3: fecha no válida: 32.7.1970"), std::string::npos)
        << directory.text("bad.txt");
    EXPECT_NE(directory.text("done.txt").find("1 registros importados de otros.aaf, 1 líneas con errores"), std::string::npos)
        << directory.text("done.txt");
    const std::string saved = directory.text("cartas.dat");
    EXPECT_EQ(saved.substr(0, chartFile(3).size()), chartFile(3));
    const std::size_t ferber = saved.find("\\N>Ferber, Tobias\\L>Madrid\\D>:P:V:");
    ASSERT_NE(ferber, std::string::npos) << saved;
    EXPECT_NE(saved.find("1980- 7-27 11: 4 -2.00  40.40   -3.68"), std::string::npos) << saved;
}

}  // namespace
