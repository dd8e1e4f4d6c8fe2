#include "chart/coefficients.h"
#include "chart/listings.h"

#include "astro/angles.h"

#include "platform/backend.h"
#include "platform/codepage.h"
#include "platform/platform.h"
#include "testsupport/fixed_clock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace chart {

// The chart of the coefficient tests (coefficients_test.cpp).
ChartRecord coefficientTestChart();

namespace {

// A headless platform whose printer port writes to a file.
class ListingTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/listings-test-XXXXXX";
        directory_ = mkdtemp(pattern);
        platform_ = testsupport::headlessPlatform("", directory_.string());
        platform::install(platform_.get());
        platform_->printer().setDestination((directory_ / "lpt1.prn").string());
    }
    void TearDown() override {
        platform::install(nullptr);
        platform_.reset();
        std::filesystem::remove_all(directory_);
    }

    // The bytes the printer received.
    std::string printed() {
        // The port is closed first so that the read comes after the last write. If there is no
        // file, the stream yields nothing and the result is an empty string.
        platform_->printer().close();
        std::ifstream in(directory_ / "lpt1.prn", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // The text screen's rows 1..25 in UTF-8, without trailing blanks, up to the last written one.
    std::vector<std::string> screenRows() const {
        std::vector<std::string> rows;
        for (const auto& cells : platform_->console().cells()) {
            std::string bytes;
            for (const platform::Cell& cell : cells) bytes += static_cast<char>(cell.character);
            // For a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
            // row is erased.
            bytes.erase(bytes.find_last_not_of(' ') + 1);
            rows.push_back(platform::utf8(bytes));
        }
        while (!rows.empty() && rows.back().empty()) rows.pop_back();
        // Blank rows in the middle are kept, so index n is screen row n + 1; the tests below rely
        // on this when they pick rows 0, 1 and 8.
        return rows;
    }

    static chartdata::BirthRecord birth() {
        chartdata::BirthRecord record;
        record.name = "Ana Prueba";
        record.place = "Madrid";
        record.year = 1985;
        record.month = 4;
        record.day = 3;
        record.hour = 9;
        record.minute = 5;
        record.latitude = 40.4;
        record.longitude = -3.7;
        // Hours added to the local time to reach universal time: 9h 5m less 1h is 8h 5m, or 0.3368
        // of a day, the fraction in the day number 30774.3368 on the screen.
        record.greenwichDifference = -1.0;
        return record;
    }

    // The coefficient chart with the equatorial coordinates the listing shows.
    static ChartRecord listingChart() {
        ChartRecord chart = coefficientTestChart();
        chart.obliquity = 23.44;
        for (int i = node; i <= pluto; ++i) {
            // These coordinates do not follow from the longitudes, so the body rows show that they
            // are read from the record: the node at 15 Taurus gets declination 20 S, from -20 + 4
            // * 0.
            chart.rightAscension[i] = chart.longitude[i] + 0.5;
            chart.declination[i] = -20 + 4 * i;
        }
        return chart;
    }

    std::filesystem::path directory_;
    std::unique_ptr<platform::Platform> platform_;
};

// Both ends are CP437 bytes; the expected rows are ASCII.
std::string printerLines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> blocks) {
    std::vector<std::string> lines;
    for (const auto& block : blocks) lines.insert(lines.end(), block.begin(), block.end());
    return lines;
}

const std::string birthLine = "Ana Prueba   9h  5m (-1.00h) / 3- 4-1985";
const std::string placeLine = "Madrid 40:24 N /   3:42 W";
const std::string bodyHeading =
    "Planetas          Longitud  Pos. dom. Declin.   A. R.   Alt.  Mov./dia";

// The cusps with the counts, and the Antivertex, as both destinations show them. The positions
// were checked against an independent computation of the equatorial coordinates, altitudes and
// semi-arc house positions.
const std::vector<std::string> cuspRows = {
    "   M C          10 Ari  0.0  10  0.0   3 N 58    9.19  53.56 || Fue 13",
    "    11          10 Tau  0.0  11  0.0  14 N 49   37.59  54.42 || Tie  3",
    "    12          10 Gem  0.0  12  0.0  21 N 57   68.36  37.17 || Air  6",
    "   Asc          10 Can  0.0   1  0.0  23 N  4  100.88  13.49 || Agu 11",
    "     2          10 Leo  0.0   2  0.0  17 N 44  132.45 -11.55 || Car 24",
    "     3          10 Vir  0.0   3  0.0   7 N 49  161.53 -35.46 || Fij  4",
    "   Antivertex   11 Gem 59.2  11 20.0  22 N 14   70.48  35.72 || Mut  5",
};

// The node moves backwards but is never marked "R".
const std::vector<std::string> bodyRows = {
    "   Nodo Norte   15 Tau  0.0   4 15.0  20 S  0   45.50  20.79     -3.18",
    "   El Sol       15 Ari  0.0  10  1.5  16 S  0   15.50  33.30   1: 0.00",
    "   La Luna      21 Ari  0.0  10  6.0  12 S  0   21.50  36.37  12:30.00",
    "R  Mercurio     25 Pis  0.0   9 28.5   8 S  0  355.50  39.98    -30.00",
    "   Venus         5 Can  0.0  12 24.0   4 S  0   95.50   0.21   1:12.00",
    "   Marte        19 Lib  0.0   3 15.0   0 N  0  199.50 -48.52     30.00",
    "R  Jupiter       0 Sag  0.0   5 28.5   4 N  0  240.50 -25.45     -6.00",
    "   Saturno       0 Acu  0.0   7  0.0   8 N  0  300.50  21.36      6.00",
    "R  Urano        10 Leo  0.0   2  0.6  12 N  0  130.50 -14.62     -1.20",
    "   Neptuno       1 Gem  0.0  11  9.0  16 N  0   61.50  38.77      0.30",
    "   Pluton        5 Lib  0.0   3  3.0  20 N  0  185.50 -29.50      1.80",
    "   Fortuna      16 Can  0.0  12 19.9  22 N 29  107.36   8.50  12:30.00",
    "   Infortunio   29 Pis  0.0   9 19.9   0 S 24  359.08  48.18   1:24.00",
};

// In the body rows the house position is split into house and thirtieths: the Sun's 10.05 becomes
// 10 and 0.05 * 30 = 1.5. Fortune is 100 + 21 - 15 = 106, or 16 Can, and its motion adds up the
// same way, 1 + 12.5 - 1 = 12.5 degrees a day. Infortunio is 100 + 199 - 300 = -1, which wraps to
// 359.
TEST_F(ListingTest, ChartDataOnTheScreen) {
    // The time and altitudes follow from the Midheaven: its right ascension 9.19 times 4 minutes
    // gives 36.76m, and at latitude 40.4 its altitude is 90 - 40.4 + 3.96 = 53.56. The Antivertex
    // row shows 11 Gem 59.2 although the record holds 200, so the listing works it out itself.
    chartDataListing(birth(), listingChart(), Destination::screen);
    // The day number of the moment in universal time follows line 1; line 2 runs on into line 3.
    EXPECT_EQ(screenRows(),
              joined({{birthLine + "  30774.3368",
                       placeLine + " PLACIDUS T.S.   0h 36.76m     6.000"},
                      cuspRows,
                      {bodyHeading},
                      bodyRows}));
}

TEST_F(ListingTest, ChartDataOnThePrinter) {
    chartDataListing(birth(), listingChart(), Destination::printer);
    EXPECT_EQ(printed(),
              printerLines(joined({{birthLine, placeLine, "",
                                    "Casas (PLACIDUS)       T.S.   0h 36.76m    A. Quorel    6.000",
                                    ""},
                                   cuspRows,
                                   {"", bodyHeading, ""},
                                   bodyRows})));
    EXPECT_TRUE(screenRows().empty());
}

// The extra points follow the derived points in the rows of the bodies. On paper they simply
// follow; on the screen they follow while the rows fit its 25 (the last one then unended), else
// the bodies end the first page and a key brings the heading, the derived points and the extra
// points on a second.
TEST_F(ListingTest, TheExtraPointsFollowTheDerivedPoints) {
    ChartRecord chart = listingChart();
    // Pallas where Mercury is, Vesta where Venus is: their rows are those bodies' rows.
    const auto placeOf = [&chart](int body) {
        return ExtraPlace{true, chart.longitude[body], chart.latitude[body],
                          chart.rightAscension[body], chart.declination[body],
                          chart.mundanePosition[body], chart.speed[body], 0};
    };
    chart.extra[pallas] = placeOf(mercury);
    chart.extra[vesta] = placeOf(venus);
    const std::vector<std::string> extraRows = {
        "R  Palas        25 Pis  0.0   9 28.5   8 S  0  355.50  39.98    -30.00",
        "   Vesta         5 Can  0.0  12 24.0   4 S  0   95.50   0.21   1:12.00",
    };
    chartDataListing(birth(), chart, Destination::printer);
    EXPECT_NE(printed().find(printerLines(joined({{bodyRows.back()}, extraRows}))),
              std::string::npos);

    chartDataListing(birth(), chart, Destination::screen);
    const std::vector<std::string> fitting = screenRows();
    ASSERT_EQ(fitting.size(), 25u);
    EXPECT_EQ(std::vector<std::string>(fitting.end() - 3, fitting.end()),
              joined({{bodyRows.back()}, extraRows}));
    EXPECT_EQ(platform_->console().whereY(), 25);  // no line end after the last row

    chart.extra[lilith] = placeOf(neptune);
    platform_->console().clrScr();
    platform_->keyboard().pushKey(' ');
    chartDataListing(birth(), chart, Destination::screen);
    const std::vector<std::string> second = screenRows();
    ASSERT_EQ(second.size(), 6u);
    EXPECT_EQ(second[0], bodyHeading);
    EXPECT_EQ(std::vector<std::string>(second.begin() + 1, second.begin() + 3),
              std::vector<std::string>(bodyRows.end() - 2, bodyRows.end()));
    EXPECT_EQ(second[3], "   Lilith        1 Gem  0.0  11  9.0  16 N  0   61.50  38.77      0.30");
    EXPECT_EQ(std::vector<std::string>(second.begin() + 4, second.end()), extraRows);
}

TEST_F(ListingTest, HouseSystemAndModeTags) {
    struct Case {
        bool heliocentric, simplified;
        std::string tag;
    };
    // With neither mode set, three blanks take the place of the tag and keep the columns in line.
    // A chart with both modes gets a single tag of its own, (h).
    const Case cases[] = {
        {false, false, "   "}, {false, true, "(v)"}, {true, false, "(H)"}, {true, true, "(h)"}};
    for (const Case& test : cases) {
        ChartRecord chart = listingChart();
        chart.heliocentric = test.heliocentric;
        chart.simplified = test.simplified;
        chart.houseSystem = astro::HouseSystem::koch;
        chartDataListing(birth(), chart, Destination::printer);
        const std::string bytes = printed();
        // The file is removed so that the next case searches its own listing alone and cannot
        // match a heading left by an earlier one.
        std::filesystem::remove(directory_ / "lpt1.prn");
        EXPECT_NE(bytes.find("\r\nCasas (KOCH)       T.S. "), std::string::npos);
        EXPECT_NE(bytes.find("\r\nPlanetas " + test.tag + "      Longitud  Pos. dom. Declin."),
                  std::string::npos)
            << test.tag;
    }
}

// Line 3 names the chart's own house system, on paper and on the screen.
TEST_F(ListingTest, TheSiderealLineNamesTheHouseSystemOfTheChart) {
    struct Case {
        astro::HouseSystem system;
        std::string name;
    };
    const Case cases[] = {
        {astro::HouseSystem::placidus, "PLACIDUS"},
        {astro::HouseSystem::koch, "KOCH"},
        {astro::HouseSystem::equal, "IGUALES"},
        {astro::HouseSystem::wholeSign, "SIGNOS"},
        {astro::HouseSystem::porphyry, "PORFIRIO"},
        {astro::HouseSystem::regiomontanus, "REGIOMONTANO"},
        {astro::HouseSystem::campanus, "CAMPANO"},
        {astro::HouseSystem::alcabitius, "ALCABITIUS"},
        {astro::HouseSystem::topocentric, "TOPOCENTRICO"},
        {astro::HouseSystem::morinus, "MORINUS"},
        {astro::HouseSystem::meridian, "MERIDIANO"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ChartRecord chart = listingChart();
        // The system changes here but the cusps stay those of the test chart, since the listing
        // prints the record's cusps and does not work them out again.
        chart.houseSystem = test.system;
        EXPECT_EQ(houseSystemExportName(test.system), test.name);
        chartDataListing(birth(), chart, Destination::printer);
        EXPECT_NE(printed().find("\r\nCasas (" + test.name + ")       T.S. "),
                  std::string::npos);
        std::filesystem::remove(directory_ / "lpt1.prn");
        // Cleared so that the place line is again the second row, index 1, and not below the
        // previous case's listing.
        platform_->console().clrScr();
        chartDataListing(birth(), chart, Destination::screen);
        EXPECT_EQ(screenRows().at(1),
                  placeLine + " " + test.name + " T.S.   0h 36.76m     6.000");
    }
}

// In the Morinus houses cusps I and X are not the angles: the Midheaven and the Ascendant get rows
// of their own before the cusps, which go by their numbers, and the whole listing still fits the
// screen. The sidereal time, the Antivertex and the altitudes of the bodies stay those of the
// chart's Midheaven.
TEST_F(ListingTest, AnglesKeepTheirNamesAndPlacesWhereTheyAreNotCuspsOneAndTen) {
    ChartRecord chart = listingChart();
    chartDataListing(birth(), chart, Destination::screen);
    const std::vector<std::string> placidus = screenRows();
    platform_->console().clrScr();
    chart.houseSystem = astro::HouseSystem::morinus;
    for (int n = 1; n <= 12; ++n) chart.cusp[n] = astro::normalize360(chart.cusp[n] + 5);
    chartDataListing(birth(), chart, Destination::screen);
    const std::vector<std::string> morinus = screenRows();
    ASSERT_EQ(morinus.size(), placidus.size() + 2);
    ASSERT_EQ(morinus.size(), 25u);
    EXPECT_EQ(morinus[0], placidus[0]);
    EXPECT_EQ(morinus[1], placeLine + " MORINUS T.S.   0h 36.76m     6.000");
    EXPECT_TRUE(morinus[2].starts_with("   M C          10 Ari  0.0  10  0.0   3 N 58    9.19"))
        << morinus[2];
    EXPECT_TRUE(morinus[3].starts_with("   Asc          10 Can  0.0")) << morinus[3];
    EXPECT_TRUE(morinus[4].starts_with("    10          15 Ari  0.0  10  0.0")) << morinus[4];
    EXPECT_TRUE(morinus[7].starts_with("     1          15 Can  0.0   1  0.0")) << morinus[7];
    EXPECT_TRUE(morinus[4].ends_with("|| Fue 13")) << morinus[4];
    // From the Antivertex to the last body; Fortune and Infortunio are reckoned from cusp I.
    for (std::size_t row = 8; row + 2 < placidus.size(); ++row)
        EXPECT_EQ(morinus[row + 2], placidus[row]) << row;
}

TEST_F(ListingTest, NoAntivertexNearTheEquator) {
    for (const double latitude : {24.0, -24.0, 0.0, -10.5}) {
        chartdata::BirthRecord record = birth();
        record.latitude = latitude;
        platform_->console().clrScr();
        chartDataListing(record, listingChart(), Destination::screen);
        // Index 8 is the Antivertex row, after two heading rows and six cusps. Its longitude is 0
        // Aries at 24 degrees in either hemisphere and at the latitudes tried nearer the equator.
        // The rest of the row is not compared.
        const std::string row = screenRows().at(8);
        EXPECT_TRUE(row.starts_with("   Antivertex    0 Ari  0.0")) << latitude << ": " << row;
    }
}

// Within a row s1 is sa + cr + cs, s2 is ps + pc, and tt is s1 + s2 + mo. For Jupiter 3 + 2 + 4 =
// 9, 11 + 4 = 15 and 9 + 15 - 4 = 20.
const std::vector<std::string> coefficientRows = {
    "   Nodo Norte      0  0  0   0    0  0   0    0    0",
    "   El Sol          0  0  2   2    8 12  20    2   24",
    "   La Luna         4 -2  0   2    1 12  13    2   17",
    "   Mercurio        1 -1 -1  -1   -3  6   3   -2    0",
    "   Venus           2  3  1   6    6  7  13    4   23",
    "   Marte          -1  1 -2  -2   -3  5   2    2    2",
    "   Jupiter         3  2  4   9   11  4  15   -4   20",
    "   Saturno        -2  3  4   5    9 10  19    2   26",
    "   Urano           0 -1 -2  -3   -3  7   4   -2   -1",
    "   Neptuno         3 -1  1   3    2  6   8    1   12",
    "   Pluton          2  1  0   3    1  3   4    4   11",
};
const std::string coefficientHeading = "Planetas          sa cr cs  s1   ps pc  s2   mo   tt";

// Counts and the sums of the totals: fire 24 + 17 + 20 - 1, air 2 + 26 + 12 + 11, water 0 + 23;
// cardinal 24 + 17 + 23 + 2 + 11, fixed 26 - 1, mutable 0 + 20 + 12.
const std::vector<std::string> elementRows = {
    " Fuego     13  60", " Tierra     3   0", " Aire       6  51", " Agua      11  23"};
// Elements and qualities divide the same points, so both sets of counts add up to 33 and both sets
// of totals to 134: 60 + 0 + 51 + 23 and 77 + 25 + 32.
const std::vector<std::string> qualityRows = {" Cardinal  24  77", " Fijo       4  25",
                                              " Mutable    5  32"};

TEST_F(ListingTest, CoefficientsAndMajoritiesOnTheScreen) {
    const CoefficientColumn totals = coefficientTable(birth(), listingChart(), Destination::screen);
    EXPECT_EQ(totals, (CoefficientColumn{0, 24, 17, 0, 23, 2, 20, 26, -1, 12, 11}));
    majorityTable(birth(), listingChart(), totals, Destination::screen);
    EXPECT_EQ(screenRows(), joined({{birthLine, placeLine, coefficientHeading}, coefficientRows,
                                    elementRows, qualityRows}));
}

TEST_F(ListingTest, CoefficientsAndMajoritiesOnThePrinter) {
    const CoefficientColumn totals =
        coefficientTable(birth(), listingChart(), Destination::printer);
    majorityTable(birth(), listingChart(), totals, Destination::printer);
    EXPECT_EQ(printed(), printerLines(joined({{birthLine, placeLine, "", coefficientHeading, ""},
                                              coefficientRows,
                                              {"", birthLine, placeLine, "", "Mayorias ", ""},
                                              elementRows,
                                              {""},
                                              qualityRows})));
}

TEST_F(ListingTest, MajoritiesFollowTheCoefficientsOfTheSameChart) {
    ChartRecord other = listingChart();
    other.speed[sun] = 0.9;  // mo 1 instead of 2: the Sun's total drops to 23
    const CoefficientColumn totals = coefficientTable(birth(), other, Destination::screen);
    platform_->console().clrScr();
    majorityTable(birth(), other, totals, Destination::screen);
    EXPECT_EQ(screenRows().at(0), " Fuego     13  59");
}

}  // namespace
}  // namespace chart
