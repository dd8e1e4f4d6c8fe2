// Precise Pluto and the further points of a chart against the Swiss Ephemeris (JPL-based files),
// on 120 moments over 1800-2200 (astro/tests/data/sky.tsv, written by
// data/tools/make_sky_reference.cpp). Each bound is the accuracy the point's theory promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iomanip>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "astro/asteroids.h"
#include "astro/ayanamsa.h"
#include "astro/body_position.h"
#include "astro/houses.h"
#include "astro/lunar_points.h"
#include "astro/pluto.h"
#include "astro/precise_pluto.h"
#include "astro/sun_moon.h"
#include "astro/time.h"
#include "testsupport/reference_ephemeris.h"

namespace astro {
namespace {

using testsupport::ReferenceRow;

double angularError(double a, double b) {
    const double d = std::fabs(std::remainder(a - b, 360.0));
    return std::isnan(d) ? 1e9 : d;
}

class Sky : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        rows = new std::vector<ReferenceRow>(testsupport::readReferenceTable("sky.tsv"));
    }
    static void TearDownTestSuite() { delete rows; }
    static std::vector<ReferenceRow>* rows;
    static double dayNumberOf(const ReferenceRow& row) {
        return row["jd_ut"] - julianDayOfDayNumberZero;
    }
};
std::vector<ReferenceRow>* Sky::rows = nullptr;

struct PointBound {
    const char* name;  // the reference's column prefix
    std::function<BodyPosition(double D)> position;
    double longitude, latitude;  // degrees; latitude < 0: not compared
    int fromYear = 1800, toYear = 2200;
};

double yearOf(double D) { return 2000 + (D + julianDayOfDayNumberZero - 2451545.0) / 365.25; }

BodyPosition precisePluto(double D) { return bodyPosition(false, 'p', D); }

double nutationInLongitude(double D) {
    double deltaEps = 0;
    return nutation(theoryDays(D), deltaEps);
}

BodyPosition trueNodeOf(double D) { return {trueNode(D, nutationInLongitude(D)), 0, 0, 0}; }

BodyPosition lilithOf(double D) {
    BodyPosition p;
    meanApogee(D, nutationInLongitude(D), p.longitude, p.latitude);
    return p;
}

std::function<BodyPosition(double D)> asteroid(Asteroid which) {
    return [which](double D) { return asteroidPosition(which, D).value(); };
}

TEST_F(Sky, PointsStayWithinTheBoundsOfTheirTheories) {
    const PointBound bounds[] = {
        // The integration behind the Pluto series leaves the JPL orbit by its mean motion: 16"
        // in 1800, 27" in 2200.
        {"pluto", precisePluto, 0.005, 0.002, 1800, 2150},
        {"pluto", precisePluto, 0.0075, 0.003, 2150, 2200},
        {"true_node", trueNodeOf, 0.035, -1},
        {"lilith", lilithOf, 0.05, 0.05},
        {"ceres", asteroid(Asteroid::ceres), 0.05, 0.05},
        {"pallas", asteroid(Asteroid::pallas), 0.05, 0.05},
        {"juno", asteroid(Asteroid::juno), 0.05, 0.05},
        {"vesta", asteroid(Asteroid::vesta), 0.05, 0.05},
        {"chiron", asteroid(Asteroid::chiron), 0.05, 0.05},
    };
    ASSERT_EQ(rows->size(), 120u);
    std::cout << "largest error, degrees: point   longitude   latitude\n";
    for (const PointBound& bound : bounds) {
        double worstLongitude = 0, worstLatitude = 0;
        for (const ReferenceRow& row : *rows) {
            const double D = dayNumberOf(row);
            if (yearOf(D) < bound.fromYear || yearOf(D) >= bound.toYear) continue;
            const BodyPosition p = bound.position(D);
            worstLongitude = std::max(
                worstLongitude, angularError(p.longitude, row[std::string(bound.name) + "_lon"]));
            worstLatitude = std::max(
                worstLatitude, angularError(p.latitude, row[std::string(bound.name) + "_lat"]));
        }
        std::cout << std::fixed << std::setprecision(5) << std::setw(12) << bound.name << ' '
                  << bound.fromYear << '-' << bound.toYear
                  << std::setw(10) << worstLongitude << std::setw(10) << worstLatitude << '\n';
        EXPECT_LE(worstLongitude, bound.longitude) << bound.name;
        if (bound.latitude >= 0) {
            EXPECT_LE(worstLatitude, bound.latitude) << bound.name;
        }
    }
}

// The series of the asteroids and of Chiron (spans of their own length over the same days) end a
// day inside their span, and no position is made up beyond it.
TEST(Asteroids, HaveNoPositionWhereTheSeriesDoNotReach) {
    const double firstDay = -36890, lastDay = firstDay + 286 * 512;
    for (const Asteroid a : {Asteroid::ceres, Asteroid::vesta, Asteroid::chiron}) {
        EXPECT_FALSE(asteroidPosition(a, firstDay + 0.5).has_value());
        EXPECT_TRUE(asteroidPosition(a, firstDay + 1).has_value());
        EXPECT_TRUE(asteroidPosition(a, lastDay - 0.01).has_value());
        EXPECT_FALSE(asteroidPosition(a, lastDay).has_value());
        EXPECT_FALSE(asteroidPosition(a, std::nan("")).has_value());
    }
}

TEST_F(Sky, AyanamsasFollowTheirEpochValuesAndThePrecession) {
    const char* columns[] = {"fagan_bradley", "lahiri", "raman", "krishnamurti"};
    for (std::size_t z = 0; z < commonAyanamsas.size(); ++z) {
        double worst = 0;
        for (const ReferenceRow& row : *rows)
            worst = std::max(worst, std::fabs(ayanamsa(commonAyanamsas[z], dayNumberOf(row)) -
                                              row[columns[z]]));
        std::cout << std::setw(14) << columns[z] << std::setw(12) << worst << '\n';
        EXPECT_LE(worst, 0.001) << columns[z];
    }
    // A value of the user's own holds at J2000 and moves on with the general precession: 5030.21"
    // in the century after.
    const Ayanamsa own{"", userAyanamsaEpoch, 23.5};
    const double j2000 = userAyanamsaEpoch - julianDayOfDayNumberZero;
    EXPECT_DOUBLE_EQ(ayanamsa(own, j2000), 23.5);
    EXPECT_NEAR((ayanamsa(own, j2000 + 36525) - 23.5) * 3600, 5030.2077, 0.001);
}

// The houses of the true sky, the engine given the moment in UT alone, against swe_houses at 100
// moments and places up to 66 degrees of latitude: within 0.5' below 60 degrees, 2' above. In
// every system the angles are the true Ascendant and Midheaven, whichever cusps the system has.
TEST(SkyHouses, EveryHouseSystemMatchesTheReferenceInTheTrueSky) {
    const std::vector<ReferenceRow> rows = testsupport::readReferenceTable("sky_houses.tsv");
    ASSERT_EQ(rows.size(), 100u * houseSystemCount);
    const char* names[houseSystemCount] = {"placidus",    "koch",          "equal",    "whole_sign",
                                           "porphyry",    "regiomontanus", "campanus", "alcabitius",
                                           "topocentric", "morinus",       "meridian"};
    double worst[houseSystemCount][2] = {};
    for (const ReferenceRow& row : rows) {
        const auto named = std::find_if(std::begin(names), std::end(names), [&](const char* name) {
            return row.text.at("system") == name;
        });
        ASSERT_NE(named, std::end(names)) << row.text.at("system");
        const int s = static_cast<int>(named - std::begin(names));
        const double latitude = row["latitude"];
        const HouseSet houses =
            houseSet(houseSystems[static_cast<std::size_t>(s)],
                     trueHouseSky(row["jd_ut"] - julianDayOfDayNumberZero), latitude,
                     row["longitude"]);
        const bool high = std::fabs(latitude) >= 60;
        const double bound = high ? 2.0 / 60 : 0.5 / 60;
        double& w = worst[s][high ? 1 : 0];
        for (int n = 1; n <= 12; ++n) {
            const double error = angularError(houses.cusp[n], row["cusp" + std::to_string(n)]);
            w = std::max(w, error);
            EXPECT_LE(error, bound) << names[s] << " cusp " << n << " at " << latitude;
        }
        for (const auto& [angle, column] : {std::pair{houses.ascendant, "ascendant"},
                                            std::pair{houses.midheaven, "midheaven"}}) {
            w = std::max(w, angularError(angle, row[column]));
            EXPECT_LE(angularError(angle, row[column]), bound) << names[s] << ' ' << column;
        }
    }
    std::cout << "largest difference, minutes of arc, below 60 / up to 66 degrees:\n";
    for (int s = 0; s < houseSystemCount; ++s)
        std::cout << std::setw(14) << names[s] << std::setw(10) << worst[s][0] * 60
                  << std::setw(10) << worst[s][1] * 60 << '\n';
}

}  // namespace
}  // namespace astro
