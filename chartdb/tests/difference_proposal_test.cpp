// The record form proposes the Greenwich difference of the place's time zone when the place, the
// date or the time changes.
#include "chartdb/record_editor.h"

#include "chartdb_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace chartdb {
namespace {

using testing::ChartdbTest;
using testing::chartLine;
using testing::cp;

class DifferenceProposal : public ChartdbTest {
protected:
    void SetUp() override {
        ChartdbTest::SetUp();
        writeFile("geo.dat", "  3:42 W 40:25 NMadrid\r\n  5:58 W 37:23 NSevilla\r\n");
        writeFile("geo.zon", "Europe/Madrid\r\nEurope/Madrid\r\n");
        std::filesystem::copy_file(ORRERY_SOURCE_DIR "/data/files/zonas.dat", "zonas.dat");
    }

    // Edits a record of 1950 in Madrid (-1:00) with the keys given, then Esc; the record as
    // stored. The form stays on the screen.
    const chartdata::BirthRecord& edit(const std::string& keys) {
        Session& session = sessionOf({chartLine("Ana", 1950, 3, 4, 8, 15, "Madrid", ":P:H:pintora")});
        play(keys + "{Esc}");
        editRecord(session, 1, cp("DE LA CARTA"));
        return session.table.entry(1).record;
    }
};

TEST_F(DifferenceProposal, ANewPlaceOrDateBringsTheDifferenceOfItsZone) {
    // Sevilla in 1881: the mean time of 5° 58′ W.
    EXPECT_NEAR(edit("{Down}1/5/1881{Enter}{Enter}{Enter}Sevilla{Enter}").greenwichDifference,
                (5 + 58 / 60.0) / 15, 1e-9);
    EXPECT_EQ(screenRow(15), "   Europe/Madrid, hora media local");
    EXPECT_DOUBLE_EQ(edit("{Down}15/7/1975{Enter}").greenwichDifference, -2);
    EXPECT_EQ(screenRow(15), "   Europe/Madrid, horario de verano");
    // A difference typed afterwards stands.
    EXPECT_DOUBLE_EQ(edit("{Down}15/7/1975{Enter}{Down}{Down}{Down}{Down}{Down}-1{Enter}").greenwichDifference, -1);
    // The hour the clocks skipped keeps the difference and says why.
    EXPECT_DOUBLE_EQ(edit("{Down}{Down}2:30{Enter}{Up}{Up}26/3/2023{Enter}").greenwichDifference, -1);
    EXPECT_EQ(screenRow(15), "   Europe/Madrid: esa hora no existe, los relojes la saltaron");
}

}  // namespace
}  // namespace chartdb
