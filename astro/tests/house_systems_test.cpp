// The house systems besides Placidus and Koch: against reference cusps of 160 births, and the
// properties that hold exactly by their constructions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "astro/angles.h"
#include "astro/houses.h"
#include "astro/sun_moon.h"
#include "astro/time.h"

namespace astro {
namespace {

using CuspFunction = Cusps (*)(double gst, double latitude, double longitude, double obliquity);

// Ties a system's name in the data file to the function that computes its cusps. These functions
// take the obliquity as an argument, so the reference test can pass the true obliquity of the
// date; cuspSetUp, which the property tests call, has no such parameter.
struct SystemFunction {
    const char* name;  // as the reference names it
    HouseSystem system;
    CuspFunction cusps;
};

// The length of this table enters the expected row count below, so a system added here needs its
// 160 rows in the data file. The order sets the order of the printed summary.
constexpr SystemFunction systemFunctions[] = {
    {"equal", HouseSystem::equal, equalCusps},
    {"whole_sign", HouseSystem::wholeSign, wholeSignCusps},
    {"porphyry", HouseSystem::porphyry, porphyryCusps},
    {"regiomontanus", HouseSystem::regiomontanus, regiomontanusCusps},
    {"campanus", HouseSystem::campanus, campanusCusps},
    {"alcabitius", HouseSystem::alcabitius, alcabitiusCusps},
    {"topocentric", HouseSystem::topocentric, topocentricCusps},
    {"morinus", HouseSystem::morinus, morinusCusps},
    {"meridian", HouseSystem::meridian, meridianCusps},
};

// Shortest way round the circle, 0 to 180 degrees. For 359.5 and 0.5 the difference 359 has the
// remainder -1, which gives 1 rather than 359.
double angularDistance(double a, double b) {
    const double d = std::fabs(std::remainder(a - b, 360.0));
    // std::max(worst, NaN) would keep the old worst and hide a broken cusp from the printed
    // summary; a huge distance shows up there and fails the tolerance.
    return std::isnan(d) ? 1e9 : d;
}

// One data row, its fields in column order. The time is clock time and gmtDiff is the hours to add
// to reach universal time: noon with gmtDiff -1 is 11h UT. Cusps are indexed by house number, 1 to
// 12.
struct ReferenceCusps {
    int year, month, day, hour, minute, second;
    double gmtDiff, latitude, longitude, jdUt;
    std::string system;
    Cusps cusp{};
};

// Returns an empty vector if the file can't be opened, and leaves out rows that don't parse.
// Neither is reported here; the caller has to check the number of rows.
std::vector<ReferenceCusps> readReferenceCusps() {
    std::ifstream in(ORRERY_SOURCE_DIR "/astro/tests/data/houses.tsv");
    std::vector<ReferenceCusps> rows;
    std::string line;
    // The first line that is neither blank nor a # comment holds the column names and is skipped
    // once.
    bool header = true;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (header) {
            header = false;
            continue;
        }
        std::istringstream fields(line);
        ReferenceCusps row;
        fields >> row.year >> row.month >> row.day >> row.hour >> row.minute >> row.second >>
            row.gmtDiff >> row.latitude >> row.longitude >> row.jdUt >> row.system;
        for (int n = 1; n <= 12; ++n) fields >> row.cusp[n];
        // A failed extraction leaves the stream failed for those after it, so this one test covers
        // all the columns of the row. Columns beyond the twelfth cusp are ignored.
        if (fields) rows.push_back(row);
    }
    return rows;
}

// The reference casts its houses with the true obliquity of the date and the apparent sidereal
// time: the engine's mean values with the nutation added.
struct TrueSky {
    // gst in hours, obliquity in degrees, the units the cusp functions take.
    double gst, obliquity;
};

TrueSky trueSkyOf(const ReferenceCusps& row) {
    const double D = dayNumber(row.year, row.month, row.day, row.hour, row.minute, row.second) +
                     row.gmtDiff / 24;
    const double t = theoryDays(D);
    double deltaEps = 0;
    // nutation returns the shift in longitude and writes the shift in obliquity through its second
    // argument, so it must run before eps is formed.
    const double deltaPsi = nutation(t, deltaEps);
    const double eps = meanObliquity(t) + deltaEps;
    // The nutation in longitude projected on the equator, in degrees, becomes hours on division by
    // 15. A deltaPsi of 0.0045 degrees adds about 0.000275 hours, or one second of sidereal time.
    return {siderealTime(D) + deltaPsi * std::cos(degToRad(eps)) / 15, eps};
}

TEST(HouseSystems, AgreeWithTheReferenceCuspsBelowSixtyDegrees) {
    const std::vector<ReferenceCusps> rows = readReferenceCusps();
    // Stops the test when the file is absent or rows were dropped; with no rows the loop below
    // would pass without checking anything.
    ASSERT_EQ(rows.size(), 160u * std::size(systemFunctions));
    std::map<std::string, double> worst;
    for (const ReferenceCusps& row : rows) {
        ASSERT_LT(std::fabs(row.latitude), 60);
        // Checks the time conversion by itself, to 1e-5 of a day or 0.86 seconds, so that a wrong
        // sign of gmtDiff shows here and not as a puzzling error in the cusps.
        ASSERT_NEAR(dayNumber(row.year, row.month, row.day, row.hour, row.minute, row.second) +
                        row.gmtDiff / 24 + julianDayOfDayNumberZero,
                    row.jdUt, 1e-5);
        // row.system is a std::string, so == compares the characters of the name, not pointers.
        const auto function =
            std::find_if(std::begin(systemFunctions), std::end(systemFunctions),
                         [&](const SystemFunction& f) { return f.name == row.system; });
        // Must stop the test, since the iterator is dereferenced just below.
        ASSERT_NE(function, std::end(systemFunctions)) << row.system;
        const TrueSky sky = trueSkyOf(row);
        const Cusps cusp = function->cusps(sky.gst, row.latitude, row.longitude, sky.obliquity);
        for (int n = 1; n <= 12; ++n) {
            const double error = angularDistance(cusp[n], row.cusp[n]);
            // The map creates a missing entry as 0, so the first row of a system needs no special
            // case.
            worst[row.system] = std::max(worst[row.system], error);
            EXPECT_LE(error, 0.05) << row.system << " cusp " << n << " of the birth of " << row.year
                                   << '-' << row.month << '-' << row.day;
        }
    }
    std::cout << "largest difference, degrees:";
    for (const SystemFunction& f : systemFunctions)
        std::cout << ' ' << f.name << ' ' << std::setprecision(3) << worst[f.name];
    std::cout << '\n';
}

// Places from the equator to the polar circles and times round the clock.
struct Place {
    double gst, latitude, longitude;
};
// Ten latitudes by eighteen times, 180 places. The latitudes stop at 66 degrees on both sides,
// short of the polar circles, so the quadrant systems are tested on their own constructions and
// not on the fallback to Porphyry.
std::vector<Place> places() {
    std::vector<Place> all;
    for (const double latitude : {-66.0, -51.5, -33.9, -10.0, 0.0, 5.0, 23.4, 40.4, 59.9, 66.0})
        for (double gst = 0.15; gst < 24; gst += 1.35) all.push_back({gst, latitude, -3.7});
    return all;
}

// The angles as Placidus gives them, system by system the same.
Angles referenceAngles(const Place& p) {
    // Cusp type 4 is the Ascendant and type 1 the Midheaven. ramc is an output that houseCusp
    // requires and is not used here.
    double ramc = 0;
    return {houseCusp(HouseSystem::placidus, p.gst, p.latitude, p.longitude, 4, ramc),
            houseCusp(HouseSystem::placidus, p.gst, p.latitude, p.longitude, 1, ramc)};
}

// The Ascendant is the ecliptic's point on the eastern horizon, also within the polar circles,
// where the formula of the pole alone gives the western point at some hours.
TEST(HouseSystems, TheAscendantRisesInTheEastAtEveryLatitude) {
    const double eps = degToRad(houseObliquity);
    for (const double latitude : {-89.0, -75.0, -60.0, 0.0, 40.4, 66.0, 67.0, 70.0, 80.0, 89.0}) {
        for (double gst = 0.05; gst < 24; gst += 0.25) {
            const double l = degToRad(angles(gst, latitude, 19, houseObliquity).ascendant);
            // theta is the right ascension of the meridian: sidereal time at 15 degrees an hour
            // plus the east longitude.
            const double theta = degToRad(15 * gst + 19), phi = degToRad(latitude);
            // Unit vector of the ecliptic point in equatorial axes, x towards the equinox and z
            // towards the celestial pole.
            const double x = std::cos(l), y = std::sin(l) * std::cos(eps),
                         z = std::sin(l) * std::sin(eps);
            // Dot product with the zenith direction, so this is the sine of the altitude; it is
            // zero on the horizon.
            const double altitude = std::cos(phi) * (x * std::cos(theta) + y * std::sin(theta)) +
                                    std::sin(phi) * z;
            // Dot product with the horizon's east direction. The Descendant also has zero
            // altitude, but there this sign is reversed, so both checks are needed to tell the two
            // points apart.
            const double east = -x * std::sin(theta) + y * std::cos(theta);
            EXPECT_NEAR(altitude, 0, 1e-12) << latitude << ' ' << gst;
            EXPECT_GT(east, 0) << latitude << ' ' << gst;
        }
    }
}

TEST(HouseSystems, EqualAndWholeSignHousesStepThirtyDegreesFromTheAscendant) {
    for (const Place& p : places()) {
        const Angles a = referenceAngles(p);
        const Cusps equal = cuspSetUp(HouseSystem::equal, p.gst, p.latitude, p.longitude);
        const Cusps whole = cuspSetUp(HouseSystem::wholeSign, p.gst, p.latitude, p.longitude);
        EXPECT_NEAR(angularDistance(equal[1], a.ascendant), 0, 1e-9);
        // Start of the sign that holds the Ascendant: 47.3 gives 30 * floor(1.58) = 30. Multiples
        // of 30 are exact in floating point, hence the exact comparisons for whole signs.
        EXPECT_EQ(whole[1], 30 * std::floor(a.ascendant / 30)) << p.latitude << ' ' << p.gst;
        for (int n = 1; n <= 12; ++n) {
            EXPECT_NEAR(angularDistance(equal[n], equal[1] + 30 * (n - 1)), 0, 1e-12);
            EXPECT_EQ(std::fmod(whole[n], 30), 0) << n;
            EXPECT_EQ(angularDistance(whole[n], whole[1] + 30 * (n - 1)), 0) << n;
        }
    }
}

TEST(HouseSystems, PorphyryTrisectsEachQuadrant) {
    for (const Place& p : places()) {
        const Angles a = referenceAngles(p);
        const Cusps c = cuspSetUp(HouseSystem::porphyry, p.gst, p.latitude, p.longitude);
        EXPECT_NEAR(angularDistance(c[1], a.ascendant), 0, 1e-9);
        EXPECT_NEAR(angularDistance(c[10], a.midheaven), 0, 1e-9);
        // normalize360 keeps a quadrant positive across 0 degrees: with the Midheaven at 300 and
        // the Ascendant at 30, -270 becomes 90 and each house spans 30.
        const double upper = normalize360(c[1] - c[10]) / 3, lower = normalize360(c[4] - c[1]) / 3;
        // n % 12 + 1 is the next house, so house 12 is measured to cusp 1.
        for (const int n : {10, 11, 12})
            EXPECT_NEAR(normalize360(c[n % 12 + 1] - c[n]), upper, 1e-9);
        for (const int n : {1, 2, 3}) EXPECT_NEAR(normalize360(c[n + 1] - c[n]), lower, 1e-9);
    }
}

TEST(HouseSystems, QuadrantSystemsHaveTheAnglesForCuspsOneAndTen) {
    for (const HouseSystem system : {HouseSystem::regiomontanus, HouseSystem::campanus,
                                     HouseSystem::alcabitius, HouseSystem::topocentric}) {
        for (const Place& p : places()) {
            const Angles a = referenceAngles(p);
            const Cusps c = cuspSetUp(system, p.gst, p.latitude, p.longitude);
            EXPECT_NEAR(angularDistance(c[1], a.ascendant), 0, 1e-9)
                << int(system) << ' ' << p.latitude << ' ' << p.gst;
            EXPECT_NEAR(angularDistance(c[10], a.midheaven), 0, 1e-9)
                << int(system) << ' ' << p.latitude << ' ' << p.gst;
        }
    }
}

// At the equator the prime vertical is the celestial equator: dividing either gives one set of
// circles. Topocentric poles, all fractions of a zero tangent, make the same circles too.
TEST(HouseSystems, RegiomontanusCampanusAndTopocentricAgreeAtTheEquator) {
    for (double gst = 0.05; gst < 24; gst += 0.55) {
        const Cusps regiomontanus = cuspSetUp(HouseSystem::regiomontanus, gst, 0, 12.5);
        for (const HouseSystem other : {HouseSystem::campanus, HouseSystem::topocentric}) {
            const Cusps c = cuspSetUp(other, gst, 0, 12.5);
            for (int n = 1; n <= 12; ++n)
                EXPECT_NEAR(angularDistance(c[n], regiomontanus[n]), 0, 1e-9)
                    << int(other) << ' ' << gst << " cusp " << n;
        }
    }
}

// Away from the equator the systems part: a test above that passes for a system that ignores
// its own construction would pass here too.
TEST(HouseSystems, RegiomontanusAndCampanusPartAwayFromTheEquator) {
    const Cusps regiomontanus = cuspSetUp(HouseSystem::regiomontanus, 3.0, 50, 0);
    const Cusps campanus = cuspSetUp(HouseSystem::campanus, 3.0, 50, 0);
    // Cusps 11 and 2 lie inside the quadrants, on either side of the Ascendant. Cusps 1 and 10
    // would not do, as both systems share them.
    EXPECT_GT(angularDistance(regiomontanus[11], campanus[11]), 1);
    EXPECT_GT(angularDistance(regiomontanus[2], campanus[2]), 1);
}

// Beyond the polar circles the systems that divide arcs of the horizon or of the diurnal circle
// give Porphyry's cusps; the others keep their own everywhere.
TEST(HouseSystems, QuadrantSystemsFallBackToPorphyryBeyondThePolarCircles) {
    struct Case {
        HouseSystem system;
        bool fallsBack;
    };
    constexpr Case cases[] = {
        {HouseSystem::regiomontanus, true}, {HouseSystem::campanus, true},
        {HouseSystem::alcabitius, true},    {HouseSystem::topocentric, true},
        {HouseSystem::equal, false},        {HouseSystem::wholeSign, false},
        {HouseSystem::porphyry, false},     {HouseSystem::morinus, false},
        {HouseSystem::meridian, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fallsBackToPorphyry(c.system), c.fallsBack) << int(c.system);
        // 66.5 lies just inside the polar circle and the 66.6 below just outside, so the pair
        // brackets the latitude where the switch must happen.
        EXPECT_TRUE(cuspsDefined(c.system, 66.5)) << int(c.system);
        if (c.system != HouseSystem::porphyry) {
            EXPECT_NE(cuspSetUp(c.system, 7.1, 66.5, 20),
                      porphyryCusps(7.1, 66.5, 20, houseObliquity))
                << int(c.system);
        }
        for (const double latitude : {66.6, 70.0, -80.0}) {
            EXPECT_EQ(cuspsDefined(c.system, latitude), !c.fallsBack) << int(c.system);
            // Compares all the cusps exactly: the fallback must give the very values of
            // porphyryCusps at houseObliquity, not merely close ones.
            const bool porphyry = cuspSetUp(c.system, 7.1, latitude, 20) ==
                                  porphyryCusps(7.1, latitude, 20, houseObliquity);
            EXPECT_EQ(porphyry, c.fallsBack || c.system == HouseSystem::porphyry)
                << int(c.system) << ' ' << latitude;
        }
    }
    // These two neither fall back nor count as defined beyond the circle, so a caller can't infer
    // one answer from the other.
    for (const HouseSystem system : {HouseSystem::placidus, HouseSystem::koch}) {
        EXPECT_FALSE(fallsBackToPorphyry(system));
        EXPECT_FALSE(cuspsDefined(system, 70.0));
    }
}

TEST(HouseSystems, EveryCuspStaysFiniteInItsCircleWithOppositeHouses) {
    for (const HouseSystem system : houseSystems) {
        // Includes the poles themselves, where the tangent of the latitude becomes enormous, and
        // 66.6 on both sides, just past the circles.
        for (const double latitude : {-90.0, -66.6, 0.0, 45.0, 66.6, 80.0, 90.0}) {
            for (double gst = 0; gst < 24; gst += 0.75) {
                const Cusps c = cuspSetUp(system, gst, latitude, 11.3);
                for (int n = 1; n <= 12; ++n) {
                    ASSERT_TRUE(std::isfinite(c[n])) << int(system) << ' ' << latitude;
                    ASSERT_GE(c[n], 0);
                    // The range is half open: a cusp at a full turn has to come out as 0, not 360.
                    ASSERT_LT(c[n], 360);
                }
                for (int n = 1; n <= 6; ++n)
                    EXPECT_NEAR(angularDistance(c[n + 6], c[n] + 180), 0, 1e-9)
                        << int(system) << ' ' << latitude << ' ' << gst << " cusp " << n;
            }
        }
    }
}

// The chart's Ascendant and Midheaven are the angles in every system, also in those whose cusps
// I and X are other points (Koch keeps its own cusps I and X, a hair from the angles); the
// Antivertex does not depend on the system.
TEST(HouseSystems, HouseSetHoldsTheAnglesAndTheAntivertexOfEverySystem) {
    for (const HouseSystem system : houseSystems) {
        for (const Place& p : places()) {
            const HouseSet houses = houseSet(system, p.gst, p.latitude, p.longitude);
            // Koch is held to its own cusps because its Ascendant is computed differently from the
            // Placidus one and needn't match it within 1e-9.
            const Angles a = system == HouseSystem::koch ? Angles{houses.cusp[1], houses.cusp[10]}
                                                         : referenceAngles(p);
            EXPECT_EQ(houses.cusp, cuspSetUp(system, p.gst, p.latitude, p.longitude));
            EXPECT_NEAR(angularDistance(houses.ascendant, a.ascendant), 0, 1e-9) << int(system);
            EXPECT_NEAR(angularDistance(houses.midheaven, a.midheaven), 0, 1e-9) << int(system);
            EXPECT_NEAR(angularDistance(houses.antivertex, antivertex(HouseSystem::placidus, p.gst,
                                                                      p.latitude, p.longitude)),
                        0, 1e-8)
                << int(system) << ' ' << p.latitude;
            double ramc = 0;
            // Types 1 to 6 cover half the circle, type 1 being cusp 10 and type 4 cusp 1. The
            // match is exact, so a single cusp and the full set can't drift apart.
            for (int type = 1; type <= 6; ++type)
                EXPECT_EQ(houseCusp(system, p.gst, p.latitude, p.longitude, type, ramc),
                          houses.cusp[cuspNumberOfType(type)]);
        }
    }
}

TEST(HouseSystems, NumbersNameTheSystemsAndNothingElse) {
    for (const HouseSystem system : houseSystems) {
        // Starts from a valid system so that a lookup that succeeds without writing its result
        // fails for the systems other than Koch.
        HouseSystem found = HouseSystem::koch;
        ASSERT_TRUE(houseSystemOfNumber(static_cast<int>(system), found));
        EXPECT_EQ(found, system);
    }
    // Pins the numeric values of these two, so reordering the enumeration fails here even though
    // the round trip above would still pass.
    EXPECT_EQ(static_cast<int>(HouseSystem::placidus), 0);
    EXPECT_EQ(static_cast<int>(HouseSystem::koch), 1);
    // One below the range, the first number past its end, and one far beyond.
    for (const int number : {-1, houseSystemCount, 255}) {
        // On failure the output must stay as it was. Koch is number 1, so an output reset to 0
        // would be noticed.
        HouseSystem kept = HouseSystem::koch;
        EXPECT_FALSE(houseSystemOfNumber(number, kept));
        EXPECT_EQ(kept, HouseSystem::koch);
    }
}

}  // namespace
}  // namespace astro
