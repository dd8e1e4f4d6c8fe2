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
#include <vector>

#include "astro/ayanamsa.h"
#include "astro/body_position.h"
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

TEST_F(Sky, PointsStayWithinTheBoundsOfTheirTheories) {
    const PointBound bounds[] = {
        // The integration behind the Pluto series leaves the JPL orbit by its mean motion: 16"
        // in 1800, 27" in 2200.
        {"pluto", precisePluto, 0.005, 0.002, 1800, 2150},
        {"pluto", precisePluto, 0.0075, 0.003, 2150, 2200},
        {"true_node", trueNodeOf, 0.035, -1},
        {"lilith", lilithOf, 0.05, 0.05},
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
        std::cout << std::fixed << std::setprecision(5) << std::setw(12) << bound.name << ' ' << bound.fromYear << '-' << bound.toYear
                  << std::setw(10) << worstLongitude << std::setw(10) << worstLatitude << '\n';
        EXPECT_LE(worstLongitude, bound.longitude) << bound.name;
        if (bound.latitude >= 0) {
            EXPECT_LE(worstLatitude, bound.latitude) << bound.name;
        }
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
}

}  // namespace
}  // namespace astro
