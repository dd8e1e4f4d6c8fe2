// A sidereal zodiac as a user chooses it ("A", then "z"): the default chart (1990 January 5, 12:30
// in Madrid) in the tropical zodiac and in Lahiri's. Every longitude the listing, the export, the
// star list and a return give is the tropical one less the ayanamsa of its moment, to the
// precision shown; what is measured on the equator or the horizon stays.
#include "astro/ayanamsa.h"
#include "astro/body_position.h"
#include "astro/time.h"
#include "shell/chart_export.h"
#include "testsupport/program_run.h"
#include "testsupport/recorded_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace testsupport;

const astro::Zodiac lahiri{astro::Zodiac::Kind::lahiri};
const std::string chooseLahiri = "Azl";

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// "ddd Sss mm.m" as degrees.
double zodiacalDegrees(const std::string& text) {
    constexpr std::string_view signs = "AriTauGemCanLeoVirLibEscSagCapAcuPis";
    const auto sign = signs.find(text.substr(4, 3));
    EXPECT_NE(sign, std::string_view::npos) << text;
    return static_cast<double>(sign / 3) * 30 + std::stod(text.substr(0, 3)) +
           std::stod(text.substr(7, 5)) / 60;
}

// The arc from b to a, in (-180, 180].
double arc(double a, double b) { return std::remainder(a - b, 360.0); }

// The rows of the chart data listing by label: the longitude, and what follows it up to the
// element counts or the daily motion (house position, declination, right ascension, altitude).
struct ListingRow {
    double longitude = 0;
    std::string sky;
};
struct Listing {
    double dayNumber = 0;
    std::vector<std::string> lines;
    std::map<std::string, ListingRow> rows;
};

Listing listingOf(const std::string& text) {
    Listing listing;
    listing.lines = linesOf(text);
    listing.dayNumber = std::stod(listing.lines.at(0).substr(listing.lines[0].rfind(' ')));
    for (std::size_t i = 2; i < listing.lines.size(); ++i) {
        const std::string& line = listing.lines[i];
        if (line.size() < 62 || line.compare(0, 8, "Planetas") == 0) continue;
        const std::size_t counts = line.find(" || ");
        const std::size_t skyEnd = counts != std::string::npos ? counts : 62;
        listing.rows[line.substr(3, 11)] = {zodiacalDegrees(line.substr(15, 12)),
                                            line.substr(27, skyEnd - 27)};
    }
    return listing;
}

class Sidereal : public ::testing::Test {
protected:
    void run(const std::string& keys) {
        const ProgramRun result = directory_.run(orreryProgram, "{PgDn}" + keys + "fS");
        ASSERT_TRUE(result.finished);
        ASSERT_EQ(result.exitCode, 0) << result.errors;
    }
    std::string text(const std::string& name) const { return directory_.text(name); }
    fs::path path(const std::string& name) const { return directory_.path() / name; }

private:
    WorkingDirectory directory_{"sidereal"};
};

TEST_F(Sidereal, TheListingAndTheExportShiftEveryLongitudeByTheAyanamsaOfTheChart) {
    run("d{snap tropical}!" + chooseLahiri + "d{snap sidereal}!" "Azt" "d{snap back}");
    const Listing tropical = listingOf(text("tropical.txt"));
    const Listing sidereal = listingOf(text("sidereal.txt"));
    EXPECT_EQ(text("back.txt"), text("tropical.txt"));
    EXPECT_NE(sidereal.lines.at(1).find(" PLACIDUS SID.LAHIRI T.S. "), std::string::npos)
        << sidereal.lines[1];
    EXPECT_EQ(tropical.lines.at(1).find("SID."), std::string::npos);
    EXPECT_EQ(sidereal.dayNumber, tropical.dayNumber);
    const double a = astro::ayanamsa(lahiri, tropical.dayNumber);
    EXPECT_NEAR(a, 23.71, 0.01);
    // Both sides rounded to a tenth of a minute.
    constexpr double shown = 0.1 / 60 + 1e-9;
    ASSERT_EQ(sidereal.rows.size(), tropical.rows.size());
    ASSERT_EQ(tropical.rows.size(), 20u) << text("tropical.txt");
    for (const auto& [label, row] : tropical.rows) {
        SCOPED_TRACE(label);
        ASSERT_TRUE(sidereal.rows.count(label));
        EXPECT_LE(std::fabs(arc(sidereal.rows.at(label).longitude, row.longitude - a)), shown);
        EXPECT_EQ(sidereal.rows.at(label).sky, row.sky);
    }

    // The export: positions and cusps with two decimals, the zodiac after the house system, the
    // mundane positions the same; the drawing program reads it.
    const std::vector<std::string> before = linesOf(text("f0000.cht")), after = linesOf(text("f0001.cht"));
    ASSERT_EQ(before.size(), 10u);
    ASSERT_EQ(after.size(), 10u);
    EXPECT_EQ(before[3], "PLACIDUS");
    EXPECT_EQ(after[3], "PLACIDUS Sideral Lahiri");
    for (const std::size_t line : {4u, 8u})
        for (std::size_t field = 0; field + 9 <= before[line].size(); field += 9) {
            const double b = std::stod(before[line].substr(field, 9));
            const double s = std::stod(after[line].substr(field, 9));
            EXPECT_LE(std::fabs(arc(s, b - a)), 0.01 + 1e-9) << "line " << line + 1 << " field " << field / 9;
        }
    EXPECT_EQ(after[9], before[9]);
    const auto checked = shell::verifyExportFile(path("f0001.cht").string());
    ASSERT_TRUE(checked.ok());
    EXPECT_TRUE(checked.value().valid);
    const ProgramRun drawn = WorkingDirectory("sidereal_orrdraw").run(
        ORRERY_BINARY_DIR "/orrdraw/orrdraw", "", std::chrono::seconds(60),
        {path("f0001.cht").string(), "-o", path("f0001.svg").string()});
    EXPECT_EQ(drawn.exitCode, 0) << drawn.errors;
    EXPECT_NE(text("f0001.svg").find("Zodiaco: Sideral Lahiri"), std::string::npos);
}

TEST_F(Sidereal, TheStarsNearAPointAreTheSameAtTheSameDistancesInEitherZodiac) {
    // "e", the Sun, every star, the orb of 1 degree offered.
    run("eet{Enter}{snap tropical}{Esc}" + chooseLahiri + "eet{Enter}{snap sidereal}{Esc}");
    // The stars' lines of the pager's page, after the columns' heads.
    const auto starLines = [](const std::string& page) {
        std::vector<std::string> lines = linesOf(page);
        lines.erase(lines.begin(), std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
                        return line.starts_with(" Estrella ");
                    }) + 1);
        std::erase_if(lines, [](const std::string& line) {
            return line.size() < 70 || line.find(" - ") != std::string::npos;
        });
        return lines;
    };
    const std::vector<std::string> tropical = starLines(text("tropical.txt"));
    const std::vector<std::string> sidereal = starLines(text("sidereal.txt"));
    EXPECT_NE(text("sidereal.txt").find("\n Zodiaco: Sideral Lahiri\n"), std::string::npos);
    EXPECT_EQ(text("tropical.txt").find("Zodiaco"), std::string::npos);
    const double a = astro::ayanamsa(lahiri, astro::dayNumber(1990, 1, 5, 11, 30, 0));
    // The line that names the zodiac takes the room of the page's last star.
    ASSERT_EQ(sidereal.size() + 1, tropical.size());
    EXPECT_GE(sidereal.size(), 10u) << text("tropical.txt");
    for (std::size_t i = 0; i < sidereal.size(); ++i) {
        // Name, designation and magnitude; the longitude; latitude and distance.
        EXPECT_EQ(sidereal[i].substr(0, 41), tropical[i].substr(0, 41));
        EXPECT_LE(std::fabs(arc(zodiacalDegrees(sidereal[i].substr(41, 12)),
                                zodiacalDegrees(tropical[i].substr(41, 12)) - a)),
                  0.1 / 60 + 1e-9)
            << tropical[i] << "\n" << sidereal[i];
        EXPECT_EQ(sidereal[i].substr(53), tropical[i].substr(53));
    }
}

// The solar return of 1993 ("i" is three years on in the chooser) at the birth place, listed as
// chart #1 after "F": the sidereal return is the Sun's return to its sidereal place, an hour
// after the tropical one three years on.
TEST_F(Sidereal, TheSolarReturnIsTheSunsReturnToItsSiderealPlace) {
    const std::string solarReturn = "rsi{wait}nFd";
    run("d{snap natal}" + solarReturn + "{snap tropical}");
    const double natal = listingOf(text("natal.txt")).dayNumber;
    const double tropical = listingOf(text("tropical.txt")).dayNumber;
    run(chooseLahiri + solarReturn + "{snap sidereal}");
    const Listing sidereal = listingOf(text("sidereal.txt"));
    const auto sun = [](double D) { return astro::bodyPosition(false, 'e', D).longitude; };
    // The moments are listed to 1e-4 day, in which the Sun moves 0.0001 degrees.
    EXPECT_NEAR(arc(sun(tropical), sun(natal)), 0, 0.0002);
    const double a0 = astro::ayanamsa(lahiri, natal);
    EXPECT_NEAR(arc(sun(sidereal.dayNumber) - astro::ayanamsa(lahiri, sidereal.dayNumber),
                    sun(natal) - a0),
                0, 0.0002);
    // Later by the time the Sun takes over the ayanamsa's growth in those three years.
    const double growth = astro::ayanamsa(lahiri, sidereal.dayNumber) - a0;
    EXPECT_NEAR(growth * 3600, 3 * 50.3, 1);
    const double sunPerDay = arc(sun(tropical + 0.5), sun(tropical - 0.5));
    EXPECT_NEAR((sidereal.dayNumber - tropical) * 1440, growth / sunPerDay * 1440, 0.5);
    EXPECT_NE(sidereal.lines.at(1).find("SID.LAHIRI"), std::string::npos);
}

// The wheel names its zodiac under the key bar and places every point and cusp by the sidereal
// longitudes of the listing.
TEST_F(Sidereal, TheWheelNamesItsZodiac) {
    run("{snap tropical}" + chooseLahiri + "{snap sidereal}");
    EXPECT_FALSE(sameFile(path("tropical.png"), path("sidereal.png")));
    expectRecordedPicture(path("sidereal.png"), "wheel_sidereal");
}

}  // namespace
