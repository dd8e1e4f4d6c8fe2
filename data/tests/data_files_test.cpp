// The shipped data set: every glyph font reads through the font loader with records that fit, and
// the atlas finds real places where GeoNames has them.
#include "chartdata/geo_database.h"
#include "graphics/bitmap_glyphs.h"
#include "graphics/glyph_fonts.h"
#include "platform/backend.h"
#include "platform/codepage.h"
#include "platform/platform.h"
#include "testsupport/fixed_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// Reads the font files and the place atlas through the library and checks what comes back. Each
// font goes through readGlyphFont, and its glyphs are tested for size and ink; typed names go
// through openGeo and lookupPlace, and degreesOf turns the coordinate texts found into signed
// degrees. The last test reads geo.dat raw, so it checks the bytes of each line apart from the
// lookup code. The fixture installs a headless platform before each test and removes it
// afterwards.
const std::string dataDir = std::string(ORRERY_DATA_DIR) + "/";

class DataFiles : public ::testing::Test {
protected:
    void SetUp() override {
        host = testsupport::headlessPlatform("", ".");
        platform::install(host.get());
    }
    // Runs before the fixture's members are destroyed, so the installed pointer is cleared while
    // host still exists.
    void TearDown() override { platform::install(nullptr); }
    std::unique_ptr<platform::Platform> host;
};

TEST_F(DataFiles, EveryGlyphFontReadsWithRecordsThatFitTheirBytes) {
    // Every file the loader opens, at both resolutions and in every variant.
    for (const char* name : {"nuevahb.num", "nuevahw.num", "nuevahs.num", "nuevalb.num", "nuevalw.num",
                             "nuevals.num", "nuevavw.num", "nuevacw.num", "starsh.num", "starsl.num"}) {
        SCOPED_TRACE(name);
        const graphics::GlyphFont font = graphics::readGlyphFont(dataDir + name);
        for (int index = 0; index < graphics::glyphsPerFont; ++index) {
            const graphics::BitmapGlyph& glyph = font[index];
            EXPECT_GT(glyph.width, 0) << "glyph " << index + 1;
            EXPECT_GT(glyph.height, 0) << "glyph " << index + 1;
            // Pixels take one bit each with no row padding. With the 46 data bytes that
            // make_glyph_fonts.cpp writes, 368 pixels fit; its largest box, 18 x 18, needs 324.
            EXPECT_LE(glyph.width * glyph.height, graphics::bitmapDataBytes * 8) << "glyph " << index + 1;
            int ink = 0;
            for (int k = 0; k < glyph.width * glyph.height; ++k) ink += graphics::bitmapPixel(glyph, k);
            EXPECT_GT(ink, 4) << "glyph " << index + 1 << " is nearly empty";
        }
    }
}

// Degrees of a coordinate text such as " 40:24 N" or "  3:42 W".
double degreesOf(const std::string& text) {
    // Cut by fixed columns: degrees in 0-2, minutes in 4-5, hemisphere in 7. stod skips leading
    // blanks, so "  3:42 W" gives 3 + 42/60 = 3.7, and W turns it into -3.7.
    const double degrees = std::stod(text.substr(0, 3));
    const double minutes = std::stod(text.substr(4, 2));
    const char hemisphere = text[7];
    const double value = degrees + minutes / 60;
    return hemisphere == 'S' || hemisphere == 'W' ? -value : value;
}

struct Place {
    const char* typed;  // as a user types it (UTF-8)
    double latitude, longitude;  // GeoNames
};

// Rows that share coordinates, such as Málaga and MALAGA or London and Londres, require the lookup
// to bring different spellings to one place.
const Place places[] = {
    {"Madrid", 40.41650, -3.70256},
    {"M", 40.41650, -3.70256},
    {"barcelona", 41.38879, 2.15899},
    {"Málaga", 36.72016, -4.42034},
    {"MALAGA", 36.72016, -4.42034},
    {"A Coruña", 43.37135, -8.39600},
    {"Cádiz", 36.52672, -6.28910},
    {"Avila", 40.65724, -4.69951},  // code page 437 has no capital A with an accent
    {"Logroño", 42.46667, -2.45000},
    {"Alcalá de Henares", 40.48205, -3.35996},
    {"alcala-de-henares.", 40.48205, -3.35996},
    {"Santa Cruz de Tenerife", 28.46824, -16.25462},
    {"Las Palmas de Gran Canaria", 28.09973, -15.41343},
    {"L'Hospitalet de Llobregat", 41.35967, 2.10028},
    {"Jerez de la Frontera", 36.68645, -6.13606},
    {"San Sebastián de los Reyes", 40.54433, -3.62698},
    {"Vitoria", 42.84998, -2.67268},
    {"Donostia", 43.31283, -1.97499},
    {"Sevilla", 37.38283, -5.97317},
    {"Paris", 48.85341, 2.34880},
    {"London", 51.50853, -0.12574},
    {"Buenos Aires", -34.61315, -58.37723},
    {"Lima", -12.04318, -77.02824},
    {"Tokyo", 35.68950, 139.69171},
    {"Roma", 41.89193, 12.51133},
    {"Londres", 51.50853, -0.12574},
    {"Bogotá", 4.60971, -74.08175},
    {"Ciudad de México", 19.42847, -99.12766},
};

TEST_F(DataFiles, TheAtlasFindsRealPlacesWithinTwoHundredthsOfADegree) {
    chartdata::openGeo(dataDir);
    for (const Place& place : places) {
        SCOPED_TRACE(place.typed);
        const chartdata::PlaceLookup found = chartdata::lookupPlace(platform::cp437(place.typed)).value();
        // Stops at a miss, because degreesOf needs a full coordinate text to cut.
        ASSERT_TRUE(found.found);
        // The texts hold whole minutes, and one minute is about 0.0167 degrees, so 0.02 allows for
        // rounding or truncation but little more.
        EXPECT_NEAR(degreesOf(found.latitudeText), place.latitude, 0.02);
        EXPECT_NEAR(degreesOf(found.longitudeText), place.longitude, 0.02);
    }
}

TEST_F(DataFiles, TheAtlasHoldsOnlyWellFormedLines) {
    std::FILE* file = std::fopen((dataDir + "geo.dat").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    char line[512];
    int count = 0;
    while (std::fgets(line, sizeof line, file)) {
        const std::string text(line);
        // Seventeen characters and the line end. This must come first: it makes columns 7 and 15
        // and the last two characters exist for the checks below.
        ASSERT_GE(text.size(), 19u) << "line " << count + 1;
        ASSERT_EQ(text.substr(text.size() - 2), "\r\n") << "line " << count + 1;
        ASSERT_LE(text.size() - 2, chartdata::geoLineLength) << "line " << count + 1;
        // A line holds the longitude before the latitude, so the east or west letter is in column
        // 7 and the north or south letter in column 15.
        ASSERT_TRUE(text[7] == 'E' || text[7] == 'W') << "line " << count + 1;
        ASSERT_TRUE(text[15] == 'N' || text[15] == 'S') << "line " << count + 1;
        ++count;
    }
    std::fclose(file);
    EXPECT_GT(count, 100000);
}

}  // namespace
