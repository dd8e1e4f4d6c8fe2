// The record form: fields read as typed, the atlas lookup, the type and sex markers, discarding.
#include "chartdb/record_editor.h"

#include "chartdb_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace chartdb {
namespace {

using testing::ChartdbTest;
using testing::chartLine;
using testing::cp;

// The two functions are not exact inverses. Markers are taken out wherever they stand but written
// back in front, so "nota :P: y :H:" returns as ":P:H:nota  y ", with both blanks that surrounded
// the first marker.
TEST(CommentMarkers, AreTakenOutForEditingAndWrittenBackInFront) {
    struct Case {
        const char* comment;
        CommentMarkers markers;
        const char* written;
    };
    // A comment without markers counts as E and N, so writing it back adds :E:N: to it. Colons
    // around other letters, as in a:b:c, remain plain text.
    const Case cases[] = {
        {":P:V:pintor", {'P', 'V', "pintor"}, ":P:V:pintor"},
        {"nota :P: y :H:", {'P', 'H', "nota  y "}, ":P:H:nota  y "},
        {":E:N:eclipse", {'E', 'N', "eclipse"}, ":E:N:eclipse"},
        {"sin marcas", {'E', 'N', "sin marcas"}, ":E:N:sin marcas"},
        {"a:b:c", {'E', 'N', "a:b:c"}, ":E:N:a:b:c"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(splitComment(c.comment), c.markers) << c.comment;
        EXPECT_EQ(joinComment(c.markers), c.written) << c.comment;
    }
}

class Editor : public ChartdbTest {
protected:
    // The atlas is written anew before each test, so a test can delete it without affecting the
    // others.
    void SetUp() override {
        ChartdbTest::SetUp();
        writeFile("geo.dat", "  3:42 W 40:25 NMadrid\r\n  5:58 W 37:23 NSevilla\r\n");
    }

    // Edits the one record of a table with the keys given; the record as stored.
    const chartdata::BirthRecord& edit(const std::string& keys) {
        // Each call loads the same single record again, so edits do not build up. The result
        // refers into the session's table, and the tests read it before they call edit again.
        Session& session = sessionOf({chartLine("Ana", 1950, 3, 4, 8, 15, "Madrid", ":P:H:pintora")});
        play(keys);
        editRecord(session, 1, cp("DE LA CARTA"));
        return session.table.entry(1).record;
    }
};

// The keys that reach field n (0 name, 1 date, 2 time, 3 uncertainty, 4 place, 5 latitude,
// 6 longitude, 7 time difference, 8 comment) and type a text there.
std::string typeInto(int field, const std::string& text) {
    // The form opens on field 0, so field n takes n Down keys: field 2 gives two of them, then the
    // text and Esc. The typed text replaces what the field held.
    std::string keys;
    for (int n = 0; n < field; ++n) keys += "{Down}";
    return keys + text + "{Esc}";
}

TEST_F(Editor, FieldsAreReadAsTyped) {
    struct Case {
        int field;
        const char* typed;
        // A pointer to member lets one table of cases check different fields of the record.
        double chartdata::BirthRecord::*member;
        double expected;
    };
    using R = chartdata::BirthRecord;
    // Minutes are sixtieths, so 0:30 becomes 0.5. The letters S and O make a coordinate negative,
    // and one typed without a letter stays positive.
    const Case reals[] = {
        {3, "0:30", &R::timeError, 0.5},
        {5, "33:52 S", &R::latitude, -(33 + 52 / 60.0)},
        {6, "3:41 O", &R::longitude, -(3 + 41 / 60.0)},
        {6, "3:41", &R::longitude, 3 + 41 / 60.0},
        {7, "-2", &R::greenwichDifference, -2},
    };
    for (const Case& c : reals) EXPECT_NEAR(edit(typeInto(c.field, c.typed)).*c.member, c.expected, 1e-9) << c.typed;

    // The order is day, month, year. A year of 25 is taken as 1925, while -25 keeps its value, so
    // the early years before Christ can still be entered.
    const chartdata::BirthRecord& d1925 = edit(typeInto(1, "3/4/25"));
    EXPECT_EQ((std::vector<int>{d1925.year, d1925.month, d1925.day}), (std::vector<int>{1925, 4, 3}));
    EXPECT_EQ(edit(typeInto(1, "3/4/-25")).year, -25);
    const chartdata::BirthRecord& t = edit(typeInto(2, "10:59:45"));
    EXPECT_EQ((std::vector<int>{t.hour, t.minute, t.second}), (std::vector<int>{10, 59, 45}));
    // Blanks at both ends are dropped, but the two between the names are kept.
    EXPECT_EQ(edit("  Eva  Luna {Esc}").name, "Eva  Luna");
}

TEST_F(Editor, APlaceFoundBringsItsCoordinatesAndOneNotFoundAsksForThem) {
    // The lookup ignores case and stores the atlas's own spelling. West is negative, so 5:58 W
    // arrives as about -5.967.
    const chartdata::BirthRecord& found = edit(typeInto(4, "sevilla"));
    EXPECT_EQ(found.place, "Sevilla");
    EXPECT_NEAR(found.latitude, 37 + 23 / 60.0, 1e-9);
    EXPECT_NEAR(found.longitude, -(5 + 58 / 60.0), 1e-9);

    // Enter on an unknown place moves on to the latitude, and the next Enter to the longitude. The
    // snapshot comes before either is typed, while the notices asking for them are on the screen.
    const chartdata::BirthRecord& typed = edit("{Down}{Down}{Down}{Down}Villarriba{Enter}{snap markers}"
                                               "10:30 N{Enter}1:15 W{Esc}");
    EXPECT_EQ(typed.place, "Villarriba");
    EXPECT_NEAR(typed.latitude, 10.5, 1e-9);
    EXPECT_NEAR(typed.longitude, -1.25, 1e-9);
    const std::string markers = readFile("markers.txt");
    EXPECT_NE(markers.find(" ****NUEVAS***"), std::string::npos);
    EXPECT_NE(markers.find(" *COORDENADAS*"), std::string::npos);
}

TEST_F(Editor, AMissingAtlasIsSaidAndTheCoordinatesAreTyped) {
    // SetUp has already written the atlas, so it has to be removed here, before the form looks up
    // a place.
    std::filesystem::remove(directory_ / "geo.dat");
    const chartdata::BirthRecord& typed = edit("{Down}{Down}{Down}{Down}Sevilla{Enter}{snap said}37{Esc}");
    EXPECT_EQ(typed.place, "Sevilla");
    EXPECT_NEAR(typed.latitude, 37, 1e-9);
    EXPECT_NE(readFile("said.txt").find("No se puede leer geo.dat"), std::string::npos) << readFile("said.txt");
}

TEST_F(Editor, TypeAndSexKeysAndDiscarding) {
    struct Case {
        const char* keys;
        const char* comment;
        const char* name;
    };
    // Two F8 presses do not restore the old sex: going to an event drops H to N, and coming back
    // sets V. Ctrl-F1 undoes the name and the type together, while PgUp and PgDn close the form
    // and keep the changes.
    const Case cases[] = {
        {"{F9}{Esc}", ":P:N:pintora", "Ana"},            // H -> N/A
        {"{F9}{F9}{Esc}", ":P:V:pintora", "Ana"},        // N/A -> V
        {"{F8}{Esc}", ":E:N:pintora", "Ana"},            // to an event: N/A
        {"{F8}{F8}{Esc}", ":P:V:pintora", "Ana"},        // to a person: varón
        {"Otra{Enter}{F8}{Ctrl-F1}{Esc}", ":P:H:pintora", "Ana"},
        {"{Ctrl-End}nota{PgDn}", ":P:H:nota", "Ana"},
        {"Otra{PgUp}", ":P:H:pintora", "Otra"},
    };
    for (const Case& c : cases) {
        Session& session = sessionOf({chartLine("Ana", 1950, 3, 4, 8, 15, "Madrid", ":P:H:pintora")});
        play(c.keys);
        editRecord(session, 1, cp("DE LA CARTA"));
        EXPECT_EQ(session.table.comment(1), c.comment) << c.keys;
        EXPECT_EQ(session.table.entry(1).record.name, c.name) << c.keys;
    }
}

TEST_F(Editor, ShowsTheRecordInItsFields) {
    edit("{snap form}{Esc}");
    const std::string form = readFile("form.txt");
    // The latitude shown is the record's own 40:24, not the 40:25 the atlas gives for Madrid, so
    // opening the form does not replace stored coordinates. The markers appear in words on the
    // last line, not within the comment.
    for (const char* shown : {"DATOS DE LA CARTA", "ML:  61.9K", "Nombre              : Ana",
                              "Fecha de nacimiento : 04/03/1950", "Hora  de nacimiento : 8:15:00",
                              "Latitud  geográfica :  40:24 N", "Longitud geográfica :   3:42 W",
                              "Diferencia con GMT  : -1:00", "   pintora",
                              "F8 - Tipo  PERSONA    F9 - Sexo  HEMBRA  Esc - Terminar"})
        EXPECT_NE(form.find(shown), std::string::npos) << shown << "\n" << form;
}

}  // namespace
}  // namespace chartdb
