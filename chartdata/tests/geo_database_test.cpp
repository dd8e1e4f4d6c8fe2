#include "chartdata/geo_database.h"

#include "testsupport/headless_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace chartdata {
namespace {

using testsupport::cp;

struct KeyCase {
    const char* name;  // UTF-8
    const char* key;   // UTF-8
};

// Punctuation turns into a blank before runs of blanks shrink to one and the ends are trimmed, so
// "Müller; (Zürich)" gives two words with one blank between them. Ñ is kept as a letter of its
// own, while the accented vowels lose their marks. The table is in UTF-8, so both sides go through
// cp() before they are compared.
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
    // Keys and trimmed names are both cut at 80 characters.
    EXPECT_EQ(placeKey(std::string(100, 'a')).size(), 80u);
    EXPECT_EQ(trimBlanks("  Lugo  "), "Lugo");
    EXPECT_EQ(trimBlanks(std::string(90, 'b')).size(), 80u);
}

class GeoDatabaseTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        // The base fixture has to run first, because directory_ is used on the next line.
        HeadlessTest::SetUp();
        std::filesystem::copy_file(std::filesystem::path(ORRERY_SOURCE_DIR) / "chartdata/tests/data/geo.dat",
                                   directory_ / "geo.dat");
        openGeo("");
    }

    // On a failed lookup this records the failure and returns an empty PlaceLookup, so the calling
    // test goes on without reading the value of an error.
    PlaceLookup lookup(std::string_view utf8Name) {
        auto result = lookupPlace(cp(utf8Name));
        EXPECT_TRUE(result.ok()) << utf8Name;
        return result ? result.value() : PlaceLookup{};
    }
};

struct LookupCase {
    const char* searched;  // UTF-8
    const char* name;      // UTF-8, the name as the file holds it
    const char* latitude;
    const char* longitude;
};

// A single capital letter stands for a city, also with blanks around it: " A " finds Alicante and
// not A Coruña. The coordinate texts come back with the blanks of their eight-character columns,
// unlike the name, which has none around it.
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
        const PlaceLookup f = lookup(c.searched);
        EXPECT_TRUE(f.found) << c.searched;
        EXPECT_EQ(f.name, cp(c.name)) << c.searched;
        EXPECT_EQ(f.latitudeText, c.latitude) << c.searched;
        EXPECT_EQ(f.longitudeText, c.longitude) << c.searched;
    }
}

TEST_F(GeoDatabaseTest, MissesLeaveTheLastLine) {
    // A miss is not an empty result: the name and coordinates are those of the last line in the
    // file. Callers must look at found before they use them.
    const PlaceLookup lower = lookup("m");  // only the capital letters are abbreviations
    EXPECT_FALSE(lower.found);
    EXPECT_EQ(lower.name, "L'Hospitalet de Llobregat");
    EXPECT_EQ(lower.longitudeText, "  2E06  ");
    EXPECT_FALSE(lookup("Sevilla").found);

    // An empty search has an empty key, which equals that of a line too short to hold a name. The
    // latitude text of that line ends where the line does, so it has five characters instead of
    // eight.
    const PlaceLookup empty = lookup("");  // the short line has an empty name
    EXPECT_TRUE(empty.found);
    EXPECT_EQ(empty.name, "");
    EXPECT_EQ(empty.latitudeText, " 1N00");
}

// Every place of a name, in the order of the file, with the country on its line of geo.pai (a
// place beyond its last line has none); a name no place has lists the places that begin with it.
TEST_F(GeoDatabaseTest, EveryPlaceOfANameWithItsCountry) {
    writeFile("geo.pai", "Espa\xA4" "a\r\nEspa\xA4" "a\r\nEspa\xA4" "a\r\n  Espa\xA4" "a \r\n"
                         "Espa\xA4" "a\r\nEspa\xA4" "a\r\n\r\nEspa\xA4" "a\r\nFilipinas\r\n");
    struct Case {
        const char* searched;  // UTF-8
        std::vector<std::size_t> lines;
        std::vector<const char*> regions;  // UTF-8
    };
    const Case cases[] = {
        {"TOLEDO", {7, 8}, {"España", "Filipinas"}},
        {"M", {0}, {"España"}},
        {"san", {3}, {"España"}},                     // no "San": the names that begin so
        {"l'hospitalet", {9}, {""}},                  // beyond the last line of geo.pai
        {"Sevilla", {}, {}},
        {"Tole", {}, {}},                             // whole words only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.searched);
        const auto found = findPlaces(cp(c.searched));
        ASSERT_TRUE(found.ok());
        std::vector<std::size_t> lines;
        std::vector<std::string> regions;
        for (const PlaceLookup& place : found.value()) {
            EXPECT_TRUE(place.found);
            lines.push_back(place.line);
            regions.push_back(place.region);
        }
        EXPECT_EQ(lines, c.lines);
        std::vector<std::string> expected;
        for (const char* region : c.regions) expected.push_back(cp(region));
        EXPECT_EQ(regions, expected);
    }
    EXPECT_EQ(findPlaces("toledo").value().front().latitudeText, " 39N52  ");
    // Without geo.pai the places are found all the same.
    std::filesystem::remove(directory_ / "geo.pai");
    EXPECT_EQ(findPlaces("toledo").value().size(), 2u);
}

TEST_F(GeoDatabaseTest, AddedPlacesAreFoundAfterwards) {
    addPlace("  Villanueva de la Serena ", " 38N58  ", "  5W48  ");
    const PlaceLookup f = lookup("villanueva de la serena");
    EXPECT_TRUE(f.found);
    EXPECT_EQ(f.latitudeText, " 38N58  ");
    const std::string file = readFile("geo.dat");
    // The longitude is written before the latitude, the reverse of the argument order, and the
    // name loses its outer blanks. The 41 characters are 8 + 8 for the coordinates, 23 for the
    // name and 2 for the line end.
    EXPECT_EQ(file.substr(file.size() - 41), "  5W48   38N58  Villanueva de la Serena\r\n");
}

// geo.dat missing, in a missing directory, a directory itself, or unreadable: the failure names
// the file and its run-time error, and nothing stops.
TEST_F(GeoDatabaseTest, ADatabaseThatCannotBeOpenedIsAFailureNamingIt) {
    std::filesystem::create_directories(directory_ / "vacio");
    std::filesystem::create_directories(directory_ / "carpeta/geo.dat");
    std::filesystem::create_directories(directory_ / "cerrado");
    writeFile("cerrado/geo.dat", " 40N24    3W42  Madrid\r\n");
    std::filesystem::permissions(directory_ / "cerrado/geo.dat", std::filesystem::perms::none);
    // Permissions do not stop a privileged user from reading, so the file is tried here to learn
    // whether the last case can fail at all.
    const bool unreadable = std::fopen((directory_ / "cerrado/geo.dat").c_str(), "rb") == nullptr;
    struct FailureCase {
        const char* directory;
        int code;
    };
    // A directory that exists without the file and a directory that does not exist give different
    // codes. A directory in place of the file gives the same code as a file without read rights.
    const FailureCase cases[] = {
        {"vacio\\", platform::runtime::fileNotFound},
        {"nodir\\", platform::runtime::pathNotFound},
        {"carpeta\\", platform::runtime::accessDenied},
        {"cerrado\\", platform::runtime::accessDenied},
    };
    for (const FailureCase& c : cases) {
        if (std::string(c.directory) == "cerrado\\" && !unreadable) continue;  // running as root
        SCOPED_TRACE(c.directory);
        openGeo(c.directory);
        const auto result = lookupPlace("Madrid");
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().code, c.code);
        // The name in the error is the directory as it was passed, backslash included, and not the
        // path on the host.
        EXPECT_EQ(result.error().fileName, std::string(c.directory) + "geo.dat");
    }
}

}  // namespace
}  // namespace chartdata
