#include "chartdata/geo_database.h"

#include "headless_fixture.h"

#include <gtest/gtest.h>

namespace chartdata {
namespace {

using testing::cp;

struct KeyCase {
    const char* name;  // UTF-8
    const char* key;   // UTF-8
};

TEST(PlaceKey, CapitalsWithoutAccentsOrPunctuation) {
    const KeyCase cases[] = {
        {"San Sebastián", "SAN SEBASTIAN"},
        {"  san   sebastián  ", "SAN SEBASTIAN"},
        {"San-Sebastián.", "SAN SEBASTIAN"},
        {"A Coruña", "A CORUÑA"},
        {"Müller; (Zürich)", "MULLER ZURICH"},
        {"L'Hospitalet_de,Llobregat:", "L HOSPITALET DE LLOBREGAT"},
        {"îìíï ôöòó âäàá éêëè üûùú", "IIII OOOO AAAA EEEE UUUU"},
        {"ÉCIJA", "ECIJA"},
        {"", ""},
        {"...", ""},
    };
    for (const KeyCase& c : cases) EXPECT_EQ(placeKey(cp(c.name)), cp(c.key)) << c.name;
    EXPECT_EQ(placeKey(std::string(100, 'a')).size(), 80u);
    EXPECT_EQ(trimBlanks("  Lugo  "), "Lugo");
    EXPECT_EQ(trimBlanks(std::string(90, 'b')).size(), 80u);
}

class GeoDatabaseTest : public testing::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        std::filesystem::copy_file(std::filesystem::path(ORRERY_SOURCE_DIR) / "chartdata/tests/data/geo.dat",
                                   directory_ / "geo.dat");
        openGeo("");
    }

    struct Found {
        bool found;
        std::string name, latitude, longitude;
    };
    Found lookup(std::string_view utf8Name) {
        Found f{};
        f.found = lookupPlace(cp(utf8Name), f.name, f.latitude, f.longitude);
        return f;
    }
};

struct LookupCase {
    const char* searched;  // UTF-8
    const char* name;      // UTF-8, the name as the file holds it
    const char* latitude;
    const char* longitude;
};

TEST_F(GeoDatabaseTest, ForgivingLookups) {
    const LookupCase cases[] = {
        {"san sebastián", "San Sebastián", " 43N19  ", "  1W59  "},
        {"SAN SEBASTIAN", "San Sebastián", " 43N19  ", "  1W59  "},
        {"San-Sebastián.", "San Sebastián", " 43N19  ", "  1W59  "},
        {"  a   CORUÑA ", "A Coruña", " 43N22  ", "  8W24  "},
        {"cadiz", "Cádiz", " 36N32  ", "  6W18  "},
        {"M", "Madrid", " 40N24  ", "  3W42  "},
        {"B", "Barcelona", " 41N23  ", "  2E10  "},
        {" A ", "Alicante", " 38N21  ", "  0W29  "},
        {"toledo", "Toledo", " 39N52  ", "  4W02  "},  // the first of two lines wins
        {"l'hospitalet de llobregat", "L'Hospitalet de Llobregat", " 41N22  ", "  2E06  "},
    };
    for (const LookupCase& c : cases) {
        const Found f = lookup(c.searched);
        EXPECT_TRUE(f.found) << c.searched;
        EXPECT_EQ(f.name, cp(c.name)) << c.searched;
        EXPECT_EQ(f.latitude, c.latitude) << c.searched;
        EXPECT_EQ(f.longitude, c.longitude) << c.searched;
    }
}

TEST_F(GeoDatabaseTest, MissesLeaveTheLastLineAndTheDirectoryIsShown) {
    const Found lower = lookup("m");  // only the capital letters are abbreviations
    EXPECT_FALSE(lower.found);
    EXPECT_EQ(lower.name, "L'Hospitalet de Llobregat");
    EXPECT_EQ(lower.longitude, "  2E06  ");
    EXPECT_FALSE(lookup("Sevilla").found);
    EXPECT_EQ(screenRow(2), "|");

    const Found empty = lookup("");  // the short line has an empty name
    EXPECT_TRUE(empty.found);
    EXPECT_EQ(empty.name, "");
    EXPECT_EQ(empty.latitude, " 1N00");
}

TEST_F(GeoDatabaseTest, AddedPlacesAreFoundAfterwards) {
    addPlace("  Villanueva de la Serena ", " 38N58  ", "  5W48  ");
    const Found f = lookup("villanueva de la serena");
    EXPECT_TRUE(f.found);
    EXPECT_EQ(f.latitude, " 38N58  ");
    const std::string file = readFile("geo.dat");
    EXPECT_EQ(file.substr(file.size() - 41), "  5W48   38N58  Villanueva de la Serena\r\n");
}

TEST_F(GeoDatabaseTest, AMissingDatabaseStopsWithTheRuntimeError) {
    openGeo("nodir\\");
    EXPECT_EXIT(lookup("Madrid"), ::testing::ExitedWithCode(3), "Runtime error 3");
}

}  // namespace
}  // namespace chartdata
