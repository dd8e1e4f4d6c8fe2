// The shipped star catalogue agrees with the Swiss Ephemeris star file for the brightest stars at
// four centuries; the star marks read as a glyph font; the world map's levels hold well-formed
// polylines inside the globe.
#include "astro/stars.h"
#include "astro/time.h"
#include "graphics/bitmap_glyphs.h"
#include "graphics/glyph_fonts.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "testsupport/fixed_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks the star catalogue, the star marks and the world map from their files. readCatalogue cuts
// the catalogue by fixed columns; one test checks its ranges and order, another carries twenty
// stars through starEcliptic beside reference values. The marks are read by the font loader under
// a headless platform installed for that call alone. The map is walked byte by byte with word,
// from the level table at its head to the points of each polyline.
const std::string dataDir = std::string(ORRERY_DATA_DIR) + "/";

struct CatalogueLine {
    astro::CatalogueStar star;
    double magnitude;
    std::string designation;
};

std::vector<CatalogueLine> readCatalogue() {
    std::ifstream file(dataDir + "starsd.num", std::ios::binary);
    std::vector<CatalogueLine> lines;
    std::string line;
    while (std::getline(file, line)) {
        // The designation ends at column 56 and the carriage return takes column 57, hence 58
        // characters at least.
        EXPECT_GE(line.size(), 58u);
        EXPECT_EQ(line.back(), '\r');
        // The failure is already recorded above; skipping the short line keeps substr and stod
        // from throwing, so the remaining lines are still read.
        if (line.size() < 58) continue;
        CatalogueLine l;
        l.star = {std::stod(line.substr(0, 10)), std::stod(line.substr(11, 10)),
                  std::stod(line.substr(22, 8)), std::stod(line.substr(31, 8))};
        l.magnitude = std::stod(line.substr(40, 5));
        l.designation = line.substr(46, 11);
        // Drops the padding, so "alf CMa" followed by blanks matches the reference name. For an
        // all-blank field find_last_not_of gives npos, npos + 1 wraps to 0, and the whole text is
        // erased.
        l.designation.erase(l.designation.find_last_not_of(' ') + 1);
        lines.push_back(l);
    }
    return lines;
}

TEST(StarCatalogue, HoldsTheStarsToMagnitudeSixAndAHalfBrightestFirst) {
    const std::vector<CatalogueLine> stars = readCatalogue();
    EXPECT_GT(stars.size(), 8000u);
    EXPECT_LT(stars.size(), 9000u);
    for (std::size_t i = 0; i < stars.size(); ++i) {
        EXPECT_GE(stars[i].star.rightAscension, 0);
        EXPECT_LT(stars[i].star.rightAscension, 360);
        EXPECT_LE(std::fabs(stars[i].star.declination), 90);
        EXPECT_LE(stars[i].magnitude, 6.5);
        if (i > 0) {
            // A smaller magnitude is a brighter star, and equal neighbours pass. The comparison
            // with the Swiss Ephemeris relies on this order when it keeps the first star of each
            // designation.
            EXPECT_LE(stars[i - 1].magnitude, stars[i].magnitude);
        }
    }
}

// J2000 (ICRS) positions and proper motions of the twenty brightest stars in the Swiss Ephemeris
// file sefstars.txt (Debian's swe-basic-data): right ascension h m s, declination d m s, proper
// motions in mas a year. For alpha Centauri the file gives the pair's common motion; the
// catalogue's component A carries its own, which draws away from it by 0.01 degrees in two
// centuries, so it is compared from 1900 on.
struct Reference {
    const char* designation;
    // The sign of the declination stands on d alone; dm and ds are written without one, even for
    // southern stars.
    double h, m, s, d, dm, ds, pmRa, pmDec;
};
constexpr Reference brightest[] = {
    {"alf CMa", 6, 45, 8.91728, -16, 42, 58.0171, -546.01, -1223.07},
    {"alf Car", 6, 23, 57.10988, -52, 41, 44.3810, 19.93, 23.24},
    {"alf Cen", 14, 39, 36.204, -60, 50, 8.23, -3608, 686},
    {"alf Boo", 14, 15, 39.67207, 19, 10, 56.6730, -1093.39, -2000.06},
    {"alf Lyr", 18, 36, 56.33635, 38, 47, 1.2802, 200.94, 286.23},
    {"alf Aur", 5, 16, 41.35871, 45, 59, 52.7693, 75.25, -426.89},
    {"bet Ori", 5, 14, 32.27210, -8, 12, 5.8981, 1.31, 0.5},
    {"alf CMi", 7, 39, 18.11950, 5, 13, 29.9552, -714.59, -1036.8},
    {"alf Eri", 1, 37, 42.84548, -57, 14, 12.3101, 87, -38.24},
    {"alf Ori", 5, 55, 10.30536, 7, 24, 25.4304, 27.54, 11.3},
    {"bet Cen", 14, 3, 49.40535, -60, 22, 22.9266, -33.27, -23.16},
    {"alf Aql", 19, 50, 46.99855, 8, 52, 5.9563, 536.23, 385.29},
    {"alf Cru", 12, 26, 35.89522, -63, 5, 56.7343, -35.83, -14.86},
    {"alf Tau", 4, 35, 55.23907, 16, 30, 33.4885, 63.45, -188.94},
    {"alf Sco", 16, 29, 24.45970, -26, 25, 55.2094, -12.11, -23.3},
    {"alf Vir", 13, 25, 11.57937, -11, 9, 40.7501, -42.35, -30.67},
    {"bet Gem", 7, 45, 18.94987, 28, 1, 34.3160, -626.55, -45.8},
    {"alf PsA", 22, 57, 39.04625, -29, 37, 20.0533, 328.95, -164.67},
    {"alf Cyg", 20, 41, 25.91514, 45, 16, 49.2197, 2.01, 1.85},
    {"bet Cru", 12, 47, 43.26877, -59, 41, 19.5792, -42.97, -16.18},
};

TEST(StarCatalogue, BrightestStarsAgreeWithTheSwissEphemerisFileFrom1800To2100) {
    std::map<std::string, astro::CatalogueStar> byDesignation;
    for (const CatalogueLine& l : readCatalogue())
        byDesignation.try_emplace(l.designation, l.star);  // the brightest of a name comes first
    for (const Reference& r : brightest) {
        SCOPED_TRACE(r.designation);
        // Checked before the lookup below, since operator[] would insert a zeroed star for a
        // missing name and compare that instead.
        ASSERT_TRUE(byDesignation.contains(r.designation));
        const astro::CatalogueStar ours = byDesignation[r.designation];
        // Hours become degrees at 15 to the hour: 6h 45m 8.91728s gives about 101.2872. The
        // declination is summed as a magnitude and then takes the sign of d, so -16 42 58.0171
        // gives about -16.7161; adding the minutes straight to -16 would move it the wrong way.
        const astro::CatalogueStar theirs{
            (r.h + r.m / 60 + r.s / 3600) * 15,
            std::copysign(std::fabs(r.d) + r.dm / 60 + r.ds / 3600, r.d), r.pmRa, r.pmDec};
        for (const int year : {1800, 1900, 2000, 2100}) {
            if (std::string(r.designation) == "alf Cen" && year == 1800) continue;
            const double D = astro::dayNumber(year, 1, 1, 0, 0, 0);
            // Both stars go through the same function for the same day, so a difference comes from
            // the catalogue's numbers. An error in starEcliptic that shifts both alike would not
            // show here.
            const astro::Ecliptic a = astro::starEcliptic(ours, D);
            const astro::Ecliptic b = astro::starEcliptic(theirs, D);
            // The remainder brings the difference into -180 to 180, so longitudes on either side
            // of zero compare as near: 359.998 and 0.003 differ by -0.005, not 359.995.
            EXPECT_NEAR(std::remainder(a.longitude - b.longitude, 360), 0, 0.01) << year;
            EXPECT_NEAR(a.latitude, b.latitude, 0.01) << year;
        }
    }
}

TEST(StarMarks, ReadAsAGlyphFontWithADotForEachMagnitudeClass) {
    const auto host = testsupport::headlessPlatform("", ".");
    platform::install(host.get());
    const graphics::GlyphFont font = graphics::readGlyphFont(dataDir + "starsw.num");
    // Cleared while host is still alive; the font has been read by now, and the checks below work
    // on that object.
    platform::install(nullptr);
    for (int index = 0; index < 16; ++index) {
        EXPECT_GT(font[index].width, 0) << index + 1;
        EXPECT_GT(font[index].height, 0) << index + 1;
    }
    // Brighter classes draw larger dots.
    EXPECT_GT(font[0].width, font[7].width);
}

// Reads an unsigned little-endian number of up to four bytes, highest byte first: the bytes 34 12
// (hex) give 1234. at() throws beyond the end, so a truncated map fails the test instead of
// reading stray memory.
std::uint32_t word(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int k = bytes - 1; k >= 0; --k) v = v << 8 | b.at(at + k);
    return v;
}

TEST(WorldMap, EachLevelHoldsCoastlinesAndBordersInsideTheGlobe) {
    std::ifstream file(dataDir + "mundi.rlb", std::ios::binary);
    const std::vector<unsigned char> b{std::istreambuf_iterator<char>(file), {}};
    // The head is a 4-byte tag, a 2-byte level count and 8 bytes for each level, which comes to 30
    // bytes for three levels; the polylines need room after it.
    ASSERT_GT(b.size(), 30u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RLB1");
    const int levels = static_cast<int>(word(b, 4, 2));
    ASSERT_EQ(levels, 3);
    // The largest value, so the first level passes the "coarser" check whatever its number of
    // points.
    std::size_t previousPoints = SIZE_MAX;
    for (int level = 0; level < levels; ++level) {
        // Each table entry holds the level's byte offset from the start of the file, then its
        // number of polylines.
        std::size_t at = word(b, 6 + 8 * level, 4);
        const std::uint32_t count = word(b, 10 + 8 * level, 4);
        std::size_t kinds[2] = {0, 0}, points = 0;
        for (std::uint32_t line = 0; line < count; ++line) {
            // A polyline is one kind byte, a 2-byte point count and 4 bytes for each point; at
            // must advance by exactly that much, or the next kind is read from the middle of a
            // point.
            const unsigned kind = b.at(at);
            ASSERT_LE(kind, 1u);
            ++kinds[kind];
            const std::uint32_t n = word(b, at + 1, 2);
            ASSERT_GE(n, 2u);
            at += 3;
            for (std::uint32_t p = 0; p < n; ++p, at += 4) {
                // The cast restores the sign that word drops: FE8E (hex) reads as 65166 and
                // becomes -370. Coordinates are in hundredths of a degree, so that is -3.70, and
                // the limits below are 180 and 90 degrees.
                const auto lon = static_cast<std::int16_t>(word(b, at, 2));
                const auto lat = static_cast<std::int16_t>(word(b, at + 2, 2));
                ASSERT_LE(std::abs(lon), 18000);
                ASSERT_LE(std::abs(lat), 9000);
            }
            points += n;
        }
        EXPECT_GT(kinds[0], 100u) << level;
        EXPECT_GT(kinds[1], 100u) << level;
        EXPECT_LT(points, previousPoints) << "level " << level << " is no coarser";
        previousPoints = points;
    }
}

}  // namespace
