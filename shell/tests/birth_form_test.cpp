// The birth-data form of orr.ovr, driven by keys through the resident interface.
#include "chartdata/geo_database.h"
#include "chartdata/settings.h"
#include "graphics/graphics_layer.h"
#include "shell/command_loop.h"
#include "shell/extended_module.h"
#include "shell/resident_interface.h"
#include "shell/tests/machine.h"
#include "ui/prompts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace shell {
namespace {

class BirthForm : public ::testing::Test {
protected:
    // The form over fields already filled (not a first entry), with the keys given.
    extended::BirthFields edit(const std::string& keys) { return edit(keys, start_); }
    extended::BirthFields edit(const std::string& keys, const extended::BirthFields& start) {
        machine_.reset();
        machine_ = std::make_unique<testing::HeadlessMachine>(keys);
        chartdata::loadSettingsDefaults();
        ui::promptState() = {};
        chartdata::openGeo(geoDirectory_);
        program_ = std::make_unique<testing::SessionAndResident>();
        graphics::initGraphics("", 2);
        graphics::enterText();
        EXPECT_EQ(loadExtendedModule(program_->resident, program_->session.module), overlay::loaded);
        extended::BirthFields fields = start;
        program_->session.extendedCommands().birthDataForm(false, "DE LA CARTA #1", fields);
        return fields;
    }
    std::string row(int r) { return machine_->row(r); }

    const extended::BirthFields start_{"Uno", "Madrid", 1990, 1, 5, 12, 30, 0,
                                       -1.0, 0.0, 40.4, -3.7};
    std::string geoDirectory_ = ORRERY_SOURCE_DIR "/data/files/";
    std::unique_ptr<testing::HeadlessMachine> machine_;
    std::unique_ptr<testing::SessionAndResident> program_;
};

// The form's rows and labels by field, as the screen shows them.
constexpr int formRows[] = {4, 6, 7, 8, 10, 11, 12, 14};
const std::string fieldLabels[] = {
    "   Nombre              : ", "   Fecha de nacimiento : ", "   Hora  de nacimiento : ",
    "   Error en la hora    : ", "   Lugar de nacimiento : ", "   Latitud  geográfica : ",
    "   Longitud geográfica : ", "   Diferencia con GMT  : "};

// The keys that reach field n (0 name ... 7 difference from Greenwich) and type a text there.
std::string typeInto(int field, const std::string& text) {
    std::string keys;
    for (int n = 0; n < field; ++n) keys += "{Down}";
    return keys + text + "{PgDn}";
}

TEST_F(BirthForm, FieldsAreReadAsTyped) {
    struct Case {
        int field;
        const char* typed;
        double extended::BirthFields::*real;
        double expected;
    };
    using F = extended::BirthFields;
    const Case reals[] = {
        {3, "12", &F::timeError, 12},
        {3, "0:30", &F::timeError, 0.5},
        {7, "-2", &F::greenwichDifference, -2},
        {7, "-0:30", &F::greenwichDifference, -0.5},
        {7, "5:30", &F::greenwichDifference, 5.5},
        {7, "1:00:36", &F::greenwichDifference, 1.01},
        {7, "x", &F::greenwichDifference, 0},
        {5, "3:33 N", &F::latitude, 3.55},
        {5, "3:33 s", &F::latitude, -3.55},
        {5, "40", &F::latitude, 40},
        {5, "12:30S", &F::latitude, -12.5},
        {6, "3:41 O", &F::longitude, -(3 + 41 / 60.0)},
        {6, "3:41", &F::longitude, 3 + 41 / 60.0},
        {6, "3:41w", &F::longitude, -(3 + 41 / 60.0)},
        {6, "74:05.4 E", &F::longitude, 74.09},
        {6, "-3:41", &F::longitude, -(3 + 41 / 60.0)},
    };
    for (const Case& c : reals) {
        const extended::BirthFields fields = edit(typeInto(c.field, c.typed));
        EXPECT_NEAR(fields.*c.real, c.expected, 1e-9) << c.typed;
        EXPECT_FALSE(ui::promptState().cancelled) << c.typed;
    }
}

TEST_F(BirthForm, DatesAndTimes) {
    struct Case {
        const char* date;
        const char* time;
        int year, month, day, hour, minute, second;
    };
    for (const Case& c : {Case{"3/4/25", "4:02:01", 1925, 4, 3, 4, 2, 1},
                          Case{"3/4/-25", "4 2", -25, 4, 3, 4, 2, 0},
                          Case{"3,6 1806", "x:5", 1806, 6, 3, 0, 5, 0},
                          Case{"17/11", "23", 0, 11, 17, 23, 0, 0}}) {
        const extended::BirthFields fields =
            edit(std::string("{Down}") + c.date + "{Enter}" + c.time + "{PgDn}");
        EXPECT_EQ(fields.year, c.year) << c.date;
        EXPECT_EQ(fields.month, c.month) << c.date;
        EXPECT_EQ(fields.day, c.day) << c.date;
        EXPECT_EQ(fields.hour, c.hour) << c.time;
        EXPECT_EQ(fields.minute, c.minute) << c.time;
        EXPECT_EQ(fields.second, c.second) << c.time;
    }
}

// A value no birth can have is refused on the message line; the field keeps what was typed, to
// be corrected, and nothing of it reaches the record.
TEST_F(BirthForm, ValuesNoBirthHasAreRefused) {
    struct Case {
        int field;
        const char* typed;
        const char* message;
    };
    const char* const noDate = "Esa fecha no existe: escriba día/mes/año o año-mes-día";
    const char* const noTime = "Hora imposible: de 0:00:00 a 23:59:59";
    const char* const noDifference = "Diferencia con GMT imposible: de -14:00 a 14:00";
    const Case cases[] = {
        {1, "31/02/1881", noDate},
        {1, "1/13/1881", noDate},
        {1, "0/5/1881", noDate},
        {1, "29/2/1900", noDate},  // no leap year in the Gregorian calendar
        {1, "10/10/1582", noDate},  // the days the calendar reform left out
        {1, "1881-02-30", noDate},
        {2, "24:00:00", noTime},
        {2, "23:60", noTime},
        {2, "12:30:60", noTime},
        {5, "90:01 N", "Latitud imposible: de 90:00 S a 90:00 N"},
        {6, "180:30 W", "Longitud imposible: de 180:00 W a 180:00 E"},
        {7, "14:30", noDifference},
        {7, "-1e300", noDifference},
        {7, "1e308:1e308", noDifference},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const extended::BirthFields fields = edit(typeInto(c.field, c.typed) + "{Esc}");
        EXPECT_EQ(row(21), std::string("   ") + c.message);
        EXPECT_EQ(row(formRows[c.field]), fieldLabels[c.field] + c.typed);
        EXPECT_EQ(fields.year, start_.year);
        EXPECT_EQ(fields.greenwichDifference, start_.greenwichDifference);
    }
    // The cursor stays on the field: what is typed next goes there, and the message goes.
    const extended::BirthFields fields = edit(typeInto(2, "25:00") + "23:15{PgDn}");
    EXPECT_EQ(fields.hour, 23);
    EXPECT_EQ(fields.minute, 15);
    EXPECT_EQ(row(21), "");
}

// Values that come with the fields, as a chart of the chart file brings them, are checked when the
// form is accepted: the cursor goes to the first field refused, and what is typed next goes there.
TEST_F(BirthForm, AcceptingChecksTheFieldsTheCursorNeverLeft) {
    extended::BirthFields impossible = start_;
    impossible.greenwichDifference = 1e308;
    const extended::BirthFields fields = edit("{PgDn}-2{PgDn}", impossible);
    EXPECT_EQ(fields.greenwichDifference, -2);
    EXPECT_EQ(row(21), "");
}

TEST_F(BirthForm, ValuesAtTheLimitsAreTaken) {
    struct Case {
        int field;
        const char* typed;
    };
    for (const Case& c : {Case{1, "29/2/2000"}, Case{1, "29/2/1500"}, Case{1, "4/10/1582"}, Case{1, "15/10/1582"},
                          Case{1, "29/2/-1"}, Case{2, "23:59:59"}, Case{5, "90 S"}, Case{6, "180 E"},
                          Case{7, "-14"}}) {
        edit(typeInto(c.field, c.typed));
        EXPECT_FALSE(ui::promptState().cancelled) << c.typed;
        EXPECT_EQ(row(21), "") << c.typed;
    }
}

TEST_F(BirthForm, IsoDatesAndYearsShownInFourDigits) {
    extended::BirthFields fields = edit("{Down}1881-10-25{PgDn}");
    EXPECT_EQ(fields.year, 1881);
    EXPECT_EQ(fields.month, 10);
    EXPECT_EQ(fields.day, 25);
    EXPECT_EQ(row(6), "   Fecha de nacimiento : 25/10/1881");
    fields = edit("{Down}3/4/25{PgDn}");
    EXPECT_EQ(fields.year, 1925);
    EXPECT_EQ(row(6), "   Fecha de nacimiento : 03/04/1925");
}

// A name of one place is taken at once; a name of several places offers them all with their
// countries, Spanish places first, and the one chosen brings its coordinates and its zone.
TEST_F(BirthForm, APlaceFoundBringsItsCoordinates) {
    struct Case {
        const char* typed;
        const char* chooserKeys;
        const char* place;
        double latitude, longitude;
        const char* zoneLine;  // the start of row 16
    };
    const Case cases[] = {
        {"badajoz", "", "Badajoz", 38.88, -6.97, "   Europe/Madrid, hora est"},
        {"barcelona", "{Enter}", "Barcelona", 41.38, 2.17, "   Europe/Madrid, hora est"},
        {"córdoba", "{Enter}", "Córdoba", 37.88, -4.77, "   Europe/Madrid, hora est"},
        {"CORDOBA", "{Down}{Enter}", "Córdoba", -31.42, -64.18,
         "   America/Argentina/Cordoba, horario de verano"},  // as in the summer of 1989-1990
        {"Merida", "{Down}{Enter}", "Mérida", 20.97, -89.62, "   America/Merida, hora est"},
        {"New York", "", "New York", 40.72, -74.0, "   America/New_York, hora est"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const extended::BirthFields fields =
            edit(typeInto(4, c.typed) + c.chooserKeys);
        EXPECT_EQ(fields.place, platform::cp437(c.place));
        EXPECT_NEAR(fields.latitude, c.latitude, 0.02);
        EXPECT_NEAR(fields.longitude, c.longitude, 0.02);
        EXPECT_EQ(row(16).rfind(c.zoneLine, 0), 0u) << row(16);
        EXPECT_EQ(row(11).find("NUEVAS"), std::string::npos) << row(11);
    }
}

// The chooser names each place with its country and coordinates, best first; Esc there keeps
// the place there was.
TEST_F(BirthForm, ThePlacesOfANameAreOfferedWithTheirCountries) {
    const extended::BirthFields fields =
        edit("{Down}{Down}{Down}{Down}Córdoba{Enter}{snap chooser}{Esc}{PgDn}");
    EXPECT_EQ(fields.place, "Madrid");
    EXPECT_DOUBLE_EQ(fields.latitude, 40.4);
    std::ifstream file(::testing::TempDir() + "chooser.txt");
    const std::string chooser((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t spain = chooser.find("Córdoba, España"),
                      argentina = chooser.find("Córdoba, Argentina");
    ASSERT_NE(spain, std::string::npos) << chooser;
    ASSERT_NE(argentina, std::string::npos) << chooser;
    EXPECT_LT(spain, argentina);
    EXPECT_NE(chooser.find("31:25 S  64:11 W"), std::string::npos) << chooser;
}

TEST_F(BirthForm, APlaceNotFoundKeepsTheTypedCoordinates) {
    const extended::BirthFields fields = edit(
        "{Down}{Down}{Down}{Down}Alta mar{Enter}{snap asked}10:30 S{Enter}20 W{Enter}1{PgDn}");
    EXPECT_EQ(fields.place, "Alta mar");
    EXPECT_DOUBLE_EQ(fields.latitude, -10.5);
    EXPECT_DOUBLE_EQ(fields.longitude, -20);
    EXPECT_EQ(row(11), "   Latitud  geográfica : 10:30 S      ****NUEVAS***");
    EXPECT_EQ(row(12), "   Longitud geográfica : 20:00 W      *COORDENADAS*");
    EXPECT_EQ(row(2), "");  // nothing of the lookup left above the form
    // Said at once, while the coordinates are still to be typed.
    EXPECT_EQ(edit("{Down}{Down}{Down}{Down}Alta mar{Enter}{Esc}").place, "Madrid");
    EXPECT_EQ(row(21), "   Lugar no encontrado en geo.dat: escriba su latitud y longitud");
}

// A place the atlas lacks keeps nothing of the place before: the coordinates, the difference and
// the zone line are blank, and the form is not accepted until they are typed.
TEST_F(BirthForm, APlaceNotFoundLeavesNoCoordinatesOfThePlaceBefore) {
    const extended::BirthFields fields =
        edit("{Down}{Down}{Down}{Down}Villa Inventada{PgDn}{PgDn}{snap refused}{Esc}");
    EXPECT_EQ(fields.place, "Madrid");  // left with Esc: as it was
    std::ifstream file(::testing::TempDir() + "refused.txt");
    std::string line;
    std::vector<std::string> rows;
    while (std::getline(file, line)) rows.push_back(line);
    ASSERT_GE(rows.size(), 21u);
    EXPECT_EQ(rows[10], "   Latitud  geográfica :              ****NUEVAS***");
    EXPECT_EQ(rows[11], "   Longitud geográfica :              *COORDENADAS*");
    EXPECT_EQ(rows[13], "   Diferencia con GMT  :");
    EXPECT_EQ(rows[15], "");
    EXPECT_EQ(rows[20], "   Falta la latitud: escríbala (40:25 N)");
}

// Coordinates typed by hand get the zone of the nearest place of the atlas, named with it; far
// out at sea, the nautical zone of the longitude.
TEST_F(BirthForm, TypedCoordinatesGetTheZoneOfTheNearestPlace) {
    struct Case {
        const char* latitude;
        const char* longitude;
        double difference;     // hours added to local time, 5 January 1990 12:30
        const char* zoneLine;  // row 16
    };
    const Case cases[] = {
        {"34:35 S", "58:24 W", 2,
         "   America/Argentina/Buenos_Aires, horario de verano (cerca de Retiro)"},
        {"30 N", "40 W", 3, "   UTC-3, hora náutica (en el mar)"},
        {"10 S", "170 E", -11, "   UTC+11, hora náutica (en el mar)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.latitude);
        const extended::BirthFields fields =
            edit(std::string("{Down}{Down}{Down}{Down}Alta mar{Enter}") + c.latitude + "{Enter}" +
                 c.longitude + "{Enter}{PgDn}");
        EXPECT_EQ(fields.place, "Alta mar");
        EXPECT_DOUBLE_EQ(fields.greenwichDifference, c.difference);
        EXPECT_EQ(row(16), c.zoneLine);
    }
}

// geo.dat missing or a directory: the place is not found, and the status line says why.
TEST_F(BirthForm, AnUnreadableAtlasIsAPlaceNotFound) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orrery-form-atlas";
    std::filesystem::create_directories(folder / "geo.dat");
    for (const std::string& directory : {std::string("nodir\\"), folder.string() + "/"}) {
        SCOPED_TRACE(directory);
        geoDirectory_ = directory;
        const extended::BirthFields fields =
            edit(typeInto(4, "Sevilla{Enter}10:30 S{Enter}20 W{Enter}1"));
        EXPECT_EQ(fields.place, "Sevilla");
        EXPECT_DOUBLE_EQ(fields.latitude, -10.5);
        EXPECT_NE(row(1).find("No se puede leer " + directory + "geo.dat (error "), std::string::npos)
            << row(1);
        EXPECT_NE(row(1).find("): lugar no encontrado"), std::string::npos) << row(1);
        EXPECT_NE(row(11).find("****NUEVAS***"), std::string::npos) << row(11);
    }
    std::filesystem::remove_all(folder);
}

// Hours too large for whole seconds, typed into the uncertainty of the time, are kept and shown.
TEST_F(BirthForm, HoursOfAnySizeAreShown) {
    struct Case {
        int field;
        const char* typed;
        double extended::BirthFields::*hours;
        double expected;
        int row;
        const char* shown;
    };
    using F = extended::BirthFields;
    const Case cases[] = {
        {3, "2.6e15", &F::timeError, 2.6e15, 8, "260000000000"},
        {3, "2.5e12", &F::timeError, 2.5e12, 8, "250000000000"},    // whole seconds still exact
        {3, "2.502e12", &F::timeError, 2.502e12, 8, "250200000000"},  // beyond them
        {3, "1e308:1e308", &F::timeError, 1e308 + 1e308 / 60, 8, "101666666666"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const extended::BirthFields fields = edit(typeInto(c.field, c.typed));
        EXPECT_DOUBLE_EQ(fields.*c.hours, c.expected);
        EXPECT_EQ(row(c.row).substr(25), c.shown);
    }
}

TEST_F(BirthForm, MovingBetweenFieldsAndLeaving) {
    // Up from the date goes back to the name; Enter on the last field accepts.
    extended::BirthFields fields =
        edit("{Down}{Up}Dos{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}");
    EXPECT_EQ(fields.name, "Dos");
    EXPECT_FALSE(ui::promptState().cancelled);
    // Esc leaves every field as it was, whatever was typed before it.
    fields = edit("Dos{Enter}1/1/2000{Enter}{Esc}");
    EXPECT_EQ(fields.name, "Uno");
    EXPECT_EQ(fields.year, 1990);
    EXPECT_TRUE(ui::promptState().cancelled);
    EXPECT_EQ(row(1), "DATOS DE LA CARTA #1");
}

TEST_F(BirthForm, ShowsTheRecordAsTheFieldsReadIt) {
    edit("{Down}5/1/1990{Enter}{PgDn}");
    EXPECT_EQ(row(4), "   Nombre              : Uno");
    EXPECT_EQ(row(6), "   Fecha de nacimiento : 05/01/1990");
    EXPECT_EQ(row(7), "   Hora  de nacimiento : 12:30:00");
    EXPECT_EQ(row(14), "   Diferencia con GMT  : -1:00");
}

}  // namespace
}  // namespace shell
