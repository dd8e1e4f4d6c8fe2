// The birth-data form proposes the Greenwich difference from the zone of the place, as a user
// types a birth: local mean time in Málaga before 1901, summer time in Madrid in 1975, and a
// time that the clocks skipped refused until it is corrected; an unreadable zone history is said
// and leaves the difference as it was.
#include "testsupport/program_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using testsupport::orreryProgram;
using testsupport::ProgramRun;
using testsupport::WorkingDirectory;

class ZoneForm : public ::testing::Test {
protected:
    // The keys typed in the form the program starts with; then the wheel is left and the
    // session ended.
    void typeInTheForm(const std::string& keys) {
        const ProgramRun run = work.run(orreryProgram, keys + "{Esc}S");
        ASSERT_EQ(run.exitCode, 0) << run.errors;
    }

    // Row r (1-based) of a snapshot of the text screen, without trailing blanks.
    std::string row(const std::string& snapshot, int r) const {
        std::istringstream lines(work.text(snapshot + ".txt"));
        std::string line;
        for (int n = 0; n < r; ++n) std::getline(lines, line);
        return line.substr(0, line.find_last_not_of(' ') + 1);
    }

    const WorkingDirectory work{"zones"};
    const std::filesystem::path& directory = work.path();
};

constexpr int differenceRow = 14, zoneRow = 16;

TEST_F(ZoneForm, ProposesTheDifferenceOfThePlaceAtTheDate) {
    // Málaga on 1 May 1881; then the date and the place become Madrid on 15 July 1975.
    typeInTheForm("Prueba{Enter}1/5/1881{Enter}12:00{Enter}{Enter}Málaga{Enter}{Enter}{snap malaga}"
                  "{Up}{Up}{Up}{Up}15/7/1975{Enter}{Enter}{Enter}Madrid{Enter}{Enter}{snap madrid}{PgDn}");
    EXPECT_EQ(row("malaga", differenceRow), "   Diferencia con GMT  : 0:17:40");
    EXPECT_EQ(row("malaga", zoneRow), "   Europe/Madrid, hora media local");
    EXPECT_EQ(row("madrid", differenceRow), "   Diferencia con GMT  : -2:00");
    EXPECT_EQ(row("madrid", zoneRow), "   Europe/Madrid, horario de verano");
}

TEST_F(ZoneForm, RefusesATimeTheClocksSkippedAndTakesTheFirstOfARepeatedOne) {
    // 26 March 2023 in Madrid the clocks went from 2:00 to 3:00; 29 October from 3:00 to 2:00.
    // Page Down on the skipped time brings the cursor back to the time: the 3:30 typed there is
    // taken.
    typeInTheForm("{Down}26/3/2023{Enter}2:30{Enter}{snap skipped}{PgDn}3:30{Enter}{snap corrected}"
                  "{Up}{Up}29/10/2023{Enter}2:30{Enter}{snap repeated}{PgDn}");
    EXPECT_EQ(row("skipped", zoneRow), "   Europe/Madrid: esa hora no existe, los relojes la saltaron");
    EXPECT_EQ(row("corrected", differenceRow), "   Diferencia con GMT  : -2:00");
    EXPECT_EQ(row("corrected", zoneRow), "   Europe/Madrid, horario de verano");
    EXPECT_EQ(row("repeated", differenceRow), "   Diferencia con GMT  : -2:00");
    EXPECT_EQ(row("repeated", zoneRow),
              "   Europe/Madrid, horario de verano; esa hora se repite: se toma la primera");
}

// Both Córdobas from one name, each with its coordinates and zone (summer 2000 in both
// hemispheres: Spain's summer time, Argentina's standard time); then a place the atlas lacks
// leaves nothing of Córdoba, and coordinates typed in Buenos Aires and in the Atlantic get the
// zone of the nearest place and the nautical zone.
TEST_F(ZoneForm, EveryPlaceOfANameAndTheZonesOfTypedCoordinates) {
    constexpr int latitudeRow = 11, longitudeRow = 12;
    typeInTheForm("Prueba{Enter}1/7/2000{Enter}12:00{Enter}{Enter}Córdoba{Enter}{snap chooser}"
                  "{Enter}{snap spain}{Up}Córdoba{Enter}{Down}{Enter}{snap argentina}"
                  "{Up}Ningún Sitio{Enter}{snap nowhere}"
                  "34:36 S{Enter}58:22 W{Enter}{snap typed}{Up}{Up}40 N{Enter}40 W{Enter}{snap sea}"
                  "{PgDn}");
    EXPECT_NE(work.text("chooser.txt").find("Córdoba, Argentina"), std::string::npos);
    const struct {
        const char* snapshot;
        const char* latitude;
        const char* longitude;
        const char* difference;
        const char* zone;
    } cases[] = {
        {"spain", "37:53 N", "4:46 W", "-2:00", "   Europe/Madrid, horario de verano"},
        {"argentina", "31:25 S", "64:11 W", "3:00", "   America/Argentina/Cordoba, hora estándar"},
        {"nowhere", "", "", "", ""},
        {"typed", "34:36 S", "58:22 W", "3:00",
         "   America/Argentina/Buenos_Aires, hora estándar (cerca de Buenos Aires)"},
        {"sea", "40:00 N", "40:00 W", "3:00", "   UTC-3, hora náutica (en el mar)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.snapshot);
        // A field left blank shows its label alone.
        const auto field = [](const char* label, const char* value) {
            std::string text = std::string(label) + value;
            return text.substr(0, text.find_last_not_of(' ') + 1);
        };
        std::string latitude = row(c.snapshot, latitudeRow).substr(0, 36);  // before the marker
        EXPECT_EQ(latitude.substr(0, latitude.find_last_not_of(' ') + 1),
                  field("   Latitud  geográfica : ", c.latitude));
        EXPECT_NE(row(c.snapshot, longitudeRow).find(c.longitude), std::string::npos);
        EXPECT_EQ(row(c.snapshot, differenceRow), field("   Diferencia con GMT  : ", c.difference));
        EXPECT_EQ(row(c.snapshot, zoneRow), c.zone);
    }
    EXPECT_EQ(row("nowhere", latitudeRow), "   Latitud  geográfica :              ****NUEVAS***");
}

TEST_F(ZoneForm, AZoneHistoryThatDoesNotReadLeavesTheDifferenceToTheUser) {
    std::ofstream(directory / "zonas.dat", std::ios::binary) << "Z Europe/Madrid\r\n- -884 X\r\n";
    typeInTheForm("Prueba{Enter}1/5/1881{Enter}12:00{Enter}{Enter}Málaga{Enter}{Enter}{snap malaga}{PgDn}");
    EXPECT_TRUE(row("malaga", 1).ends_with("No se puede leer zonas.dat (error 106): sin zona horaria"))
        << row("malaga", 1);
    EXPECT_EQ(row("malaga", differenceRow), "   Diferencia con GMT  : -1:00");
    EXPECT_EQ(row("malaga", zoneRow), "");
}

}  // namespace
