// The theories against an independent JPL-based ephemeris: 160 births from 1800 to 2100. Every
// bound is what the theory itself reaches (the reference applies Delta T and the true obliquity,
// the theories do not); a body beyond its bound points at a transcription fault in its series.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "astro/angles.h"
#include "astro/body_position.h"
#include "astro/fast_theories.h"
#include "astro/houses.h"
#include "astro/time.h"
#include "testsupport/reference_ephemeris.h"

namespace astro {
namespace {

using testsupport::ReferenceRow;

// The row holds clock time, and gmt_diff is the hours to add to reach universal time: a value of 6
// adds 0.25 day. The sum may run past midnight, which a day number takes without any calendar
// carry.
double dayNumberOf(const ReferenceRow& row) {
    return dayNumber(static_cast<int>(row["year"]), static_cast<int>(row["month"]),
                     static_cast<int>(row["day"]), static_cast<int>(row["hour"]),
                     static_cast<int>(row["minute"]), static_cast<int>(row["second"])) +
           row["gmt_diff"] / 24;
}

double angularError(double a, double b) {
    const double d = std::fabs(std::remainder(a - b, 360.0));
    return std::isnan(d) ? 1e9 : d;
}

// The name is also the column prefix in the reference table, as in moon_lon, so it must match the
// table's spelling.
struct BodyBound {
    unsigned char letter;
    const char* name;
    double preciseLongitude, preciseLatitude, fastLongitude, fastLatitude;  // degrees; < 0: none
};

constexpr BodyBound bodyBounds[] = {
    {'N', "node", 0.05, -1, 0.05, -1},         {'e', "sun", 0.01, 0.001, 0.04, 0.001},
    {'l', "moon", 0.035, 0.008, 0.3, 0.09},    {'h', "mercury", 0.02, 0.006, 0.05, 0.007},
    {'v', "venus", 0.03, 0.008, 0.06, 0.012},  {'m', "mars", 0.03, 0.008, 0.14, 0.01},
    {'j', "jupiter", 0.03, 0.008, 0.5, 0.02},  {'s', "saturn", 0.08, 0.01, 0.45, 0.03},
    {'u', "uranus", 0.03, 0.008, 0.12, 0.005}, {'n', "neptune", 0.025, 0.007, 0.08, 0.02},
    {'p', "pluto", 0.005, 0.002, 4.0, 0.35},
};

// Bounds in degrees for one cusp, numbered from 1 as in Cusps and in the table's column names.
struct CuspBound {
    int cusp;
    double placidus, koch;
};

// Cusps 4 to 9 lie opposite the listed ones in both systems, so their errors would repeat these.
constexpr CuspBound cuspBounds[] = {
    {1, 0.15, 0.15},  {2, 0.08, 0.18}, {3, 0.04, 0.2},
    {10, 0.02, 0.02}, {11, 0.04, 0.2}, {12, 0.09, 0.15},
};

class Accuracy : public ::testing::Test {
protected:
    // The table is read once, before the first test of the suite, and shared by all of them; the
    // tests only read it.
    static void SetUpTestSuite() { rows = new std::vector<ReferenceRow>(testsupport::readReferenceEphemeris()); }
    static void TearDownTestSuite() { delete rows; }
    static std::vector<ReferenceRow>* rows;
};
std::vector<ReferenceRow>* Accuracy::rows = nullptr;

TEST_F(Accuracy, ReferenceHoldsAllBirthsAndDayNumbersMatchItsJulianDays) {
    // The count matters to the other tests too: with no rows their worst errors would stay 0 and
    // each bound would hold.
    ASSERT_EQ(rows->size(), 160u);
    for (const ReferenceRow& row : *rows)
        EXPECT_NEAR(dayNumberOf(row) + julianDayOfDayNumberZero, row["jd_ut"], 1e-5);
}

// The simplified chart takes Pluto from its table orbit alone; bodyPosition blends in the second
// orbit in both modes.
BodyPosition fastPosition(unsigned char letter, double D) {
    if (letter != 'p') return bodyPosition(true, letter, D);
    double meanAnomaly = 0, sunX = 0, sunY = 0, x = 0, y = 0, z = 0;
    // This must come before planetFast, which takes the sunX and sunY set here.
    sunFast(D, meanAnomaly, sunX, sunY);
    BodyPosition p;
    p.longitude = planetFast(plutoFastRow, D, sunX, sunY, p.latitude, x, y, z);
    return p;
}

TEST_F(Accuracy, BodiesStayWithinTheBoundsOfTheirTheories) {
    std::cout << "largest error, degrees: body   precise lon/lat   fast lon/lat\n";
    for (const BodyBound& bound : bodyBounds) {
        // In order: precise longitude, precise latitude, fast longitude, fast latitude.
        double worst[4] = {0, 0, 0, 0};
        for (const ReferenceRow& row : *rows) {
            const double D = dayNumberOf(row);
            const double lon = row[std::string(bound.name) + "_lon"];
            const double lat = row[std::string(bound.name) + "_lat"];
            const BodyPosition precise = bodyPosition(false, bound.letter, D);
            const BodyPosition fast = fastPosition(bound.letter, D);
            worst[0] = std::max(worst[0], angularError(precise.longitude, lon));
            worst[1] = std::max(worst[1], angularError(precise.latitude, lat));
            worst[2] = std::max(worst[2], angularError(fast.longitude, lon));
            worst[3] = std::max(worst[3], angularError(fast.latitude, lat));
        }
        // The errors are printed before the checks, so the figures appear for a body within its
        // bounds as well as for one beyond them.
        std::cout << std::fixed << std::setprecision(5) << std::setw(10) << bound.name;
        for (double w : worst) std::cout << std::setw(10) << w;
        std::cout << '\n';
        EXPECT_LE(worst[0], bound.preciseLongitude) << bound.name << " precise longitude";
        EXPECT_LE(worst[2], bound.fastLongitude) << bound.name << " fast longitude";
        // The sign of the precise bound decides for both modes; the node, with -1, has its
        // latitude printed but not checked.
        if (bound.preciseLatitude >= 0) {
            EXPECT_LE(worst[1], bound.preciseLatitude) << bound.name << " precise latitude";
            EXPECT_LE(worst[3], bound.fastLatitude) << bound.name << " fast latitude";
        }
    }
}

TEST_F(Accuracy, CuspsStayWithinTheBoundsOfTheirHouseSystems) {
    for (const HouseSystem system : {HouseSystem::placidus, HouseSystem::koch}) {
        const char* name = system == HouseSystem::placidus ? "placidus" : "koch";
        std::cout << "largest error, degrees, " << name << ":";
        for (const CuspBound& bound : cuspBounds) {
            double worst = 0;
            for (const ReferenceRow& row : *rows) {
                const double D = dayNumberOf(row);
                const Cusps cusp =
                    cuspSetUp(system, siderealTime(D), row["latitude"], row["longitude"]);
                // The column joins system and cusp number, such as koch_11.
                const double reference = row[std::string(name) + "_" + std::to_string(bound.cusp)];
                worst = std::max(worst, angularError(cusp[bound.cusp], reference));
            }
            std::cout << " " << bound.cusp << ": " << std::setprecision(5) << worst;
            EXPECT_LE(worst, system == HouseSystem::placidus ? bound.placidus : bound.koch)
                << name << " cusp " << bound.cusp;
        }
        std::cout << '\n';
    }
}

}  // namespace
}  // namespace astro
