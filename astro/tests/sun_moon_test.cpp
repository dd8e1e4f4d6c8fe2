// Obliquity, nutation, Kepler's equation, the precise Moon's outputs, the node and bodyPosition.
#include "astro/sun_moon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "astro/angles.h"
#include "astro/body_position.h"
#include "astro/precise_pluto.h"
#include "astro/time.h"

namespace astro {
namespace {

// Checks the position routines against published values, against the equations they solve and
// against one another. The lower routines come first: obliquity, nutation, Kepler's equation
// singly and in batches, then the Moon and its node. The bodyPosition tests then go through the
// letter or code that selects a body, in fast and in precise mode. The lower routines for
// obliquity, nutation and the precise Moon take theory days, while meanNode and bodyPosition take
// day numbers, 364.5 less for the same moment.
TEST(MeanObliquity, FallsFromItsValueOf1900) {
    EXPECT_EQ(meanObliquity(0), 23.45229444);
    // The noon of 2000 January 1 is day number 36160.5, and the offset of 364.5 makes it 36525
    // theory days.
    EXPECT_NEAR(meanObliquity(36525), 23.4392808, 1e-7);  // 2000 January 1, 12h
}

TEST(Nutation, MatchesTheWorkedExampleOf1987) {
    // 1987 April 10, 0h: -3.788" in longitude, +9.443" in obliquity.
    double deltaEps = 0;
    const double deltaPsi = nutation(theoryDays(dayNumber(1987, 4, 10, 0, 0, 0)), deltaEps);
    // Both parts come back in degrees, one returned and one through deltaEps, so 3600 turns them
    // into arcseconds.
    EXPECT_NEAR(deltaPsi * 3600, -3.788, 0.05);
    EXPECT_NEAR(deltaEps * 3600, 9.443, 0.05);
}

TEST(SolveEccentricAnomaly, WithoutEccentricityReducesByWholeTurnsKeepingTheSign) {
    struct Case {
        double M, E, nu;
    };
    // With no eccentricity E is M less its whole turns, cut toward zero: 7 becomes 0.717 and -7
    // becomes -0.717, while 4 is less than a turn and stays. The true anomaly goes through an
    // arctangent of the half angle, so 4 comes out as -2.283.
    const Case cases[] = {
        {1, 1, 1},
        {-1, -1, -1},
        {7, 7 - 2 * pi, 7 - 2 * pi},
        {-7, -7 + 2 * pi, -7 + 2 * pi},
        {4, 4, 4 - 2 * pi},  // beyond pi the half-angle tangent turns nu back by a turn
        {-4, -4, -4 + 2 * pi},
    };
    for (const Case& c : cases) {
        double nu = 0, E = 0;
        solveEccentricAnomaly(0, c.M, nu, E);
        EXPECT_NEAR(E, c.E, 1e-12) << c.M;
        EXPECT_NEAR(nu, c.nu, 1e-12) << c.M;
    }
}

TEST(SolveEccentricAnomaly, SolvesKeplersEquation) {
    for (const double e : {0.0167, 0.2056, 0.25}) {
        for (double M = -10; M < 10; M += 0.37) {
            double nu = 0, E = 0;
            solveEccentricAnomaly(e, M, nu, E);
            // The expected reduction keeps the sign of M: -10 is -1.59 turns, one whole turn is
            // taken off, and -3.717 is left.
            const double M0 = M - intPart(M / (2 * pi)) * 2 * pi;
            EXPECT_NEAR(E - e * std::sin(E), M0, 1e-6) << e << ' ' << M;
            // Half-angle tangents are compared because they repeat after a full turn of nu, so the
            // turn that nu loses beyond pi does not count as an error.
            EXPECT_NEAR(std::tan(nu / 2), std::sqrt((1 + e) / (1 - e)) * std::tan(E / 2), 1e-9);
        }
    }
}

// Equations solved side by side, some settling in two steps and some in many, more of them than
// one batch holds: each gets what it gets alone.
TEST(SolveEccentricAnomalies, GiveWhatEachEquationGivesAlone) {
    const std::vector<double> e = {0.0,  0.0068, 0.2056, 0.9,  0.0167, 0.25,
                                   0.5,  0.0934, 0.048,  0.99, 0.3};
    const std::vector<double> M = {-7.5, 0.3, 2.9, 0.01, 4.4, -1.2, 3.14159, 100.0, -0.5, 0.2, 6.0};
    std::vector<double> nu(e.size()), E(e.size());
    solveEccentricAnomalies(e, M, nu, E);
    for (std::size_t i = 0; i < e.size(); ++i) {
        double nuAlone = 0, EAlone = 0;
        solveEccentricAnomaly(e[i], M[i], nuAlone, EAlone);
        // The comparison is exact: one more step on an equation that has already settled could
        // change its last bits and fail here.
        EXPECT_EQ(nu[i], nuAlone) << i;
        EXPECT_EQ(E[i], EAlone) << i;
    }
}

TEST(SolveEccentricAnomaly, ReturnsOnDegenerateInput) {
    double nu = 0, E = 0;
    solveEccentricAnomaly(NAN, 1, nu, E);  // would never meet the tolerance
    EXPECT_TRUE(std::isnan(E)) << "no anomaly made up for an eccentricity that is none";
    // E still holds the NaN of the call before, so the check below also shows that the solver
    // overwrites its outputs.
    solveEccentricAnomaly(1.5, 1, nu, E);
    EXPECT_NEAR(E - highestEccentricity * std::sin(E), 1, 1e-6)
        << "an eccentricity past the ellipse is held at the largest one, whose equation is solved";
}

TEST(MoonPrecise, GivesTheUnreducedNodeAndALongitudeInTheCircle) {
    bool nodeBelowZero = false;
    for (double D = -36000; D < 73000; D += 997.3) {
        double node = 0, beta = 0, parallax = 0;
        const double lambda = moonPrecise(theoryDays(D), node, beta, parallax);
        ASSERT_GE(lambda, 0);
        ASSERT_LE(lambda, 360);
        EXPECT_LT(std::fabs(beta), 5.35);
        EXPECT_GT(parallax, 0.89);
        EXPECT_LT(parallax, 1.03);
        // The node moves backward, one turn in about 6798 days. fracPart keeps the sign, so this
        // runs from about -101 after 1900 up to 619 before it; at D = -36000 it is 259.18 + 87.04
        // = 346.22.
        const double meanMotion = 259.183275 - fracPart(theoryDays(D) / 6798.363307) * 360;
        EXPECT_NEAR(node, meanMotion, 0.03);
        nodeBelowZero = nodeBelowZero || node < 0;
    }
    // Shows that the sweep did reach negative nodes; without one, a node reduced to the circle
    // could pass unnoticed.
    EXPECT_TRUE(nodeBelowZero);
}

TEST(MeanNode, StaysInTheCircle) {
    // Day number 0 is already 364.5 theory days along, in which the node falls by about 19.30
    // degrees from 259.18.
    EXPECT_DOUBLE_EQ(meanNode(0), 239.88633);
    for (double D = -40000; D < 80000; D += 731.1) {
        ASSERT_GE(meanNode(D), 0);
        ASSERT_LT(meanNode(D), 360);
    }
}

TEST(BodyPosition, SignCodesGiveTheFirstPointOfTheirSign) {
    for (const bool fast : {false, true}) {
        for (int code = 224; code <= 235; ++code) {
            // The codes lie above 127, so they need an unsigned char to stay positive. Code 227,
            // for example, gives 3 * 30 = 90 degrees.
            const BodyPosition p = bodyPosition(fast, static_cast<unsigned char>(code), 12345.6);
            EXPECT_EQ(p.longitude, (code - 224) * 30.0);
            EXPECT_EQ(p.latitude, 0);
            EXPECT_EQ(p.helioLongitude, p.longitude);
            EXPECT_EQ(p.helioLatitude, 0);
        }
    }
}

TEST(BodyPosition, UnknownLettersGiveZeros) {
    // 223 and 236 are the neighbours of the sign codes, and 'E' shows that case matters, since 'e'
    // is the Sun. These zeros equal the result for code 224, so they alone do not tell an unknown
    // letter from the first sign.
    for (const int letter : {int('a'), int('c'), int('x'), int('E'), 0, 223, 236, 255}) {
        const BodyPosition p = bodyPosition(false, static_cast<unsigned char>(letter), 12345.6);
        EXPECT_EQ(p.longitude, 0) << letter;
        EXPECT_EQ(p.latitude, 0);
        EXPECT_EQ(p.helioLongitude, 0);
        EXPECT_EQ(p.helioLatitude, 0);
    }
}

TEST(BodyPosition, NodeSunAndMoonHaveNoHeliocentricPositionOfTheirOwn) {
    for (const bool fast : {false, true}) {
        for (const unsigned char letter : {'N', 'e', 'l'}) {
            const BodyPosition p = bodyPosition(fast, letter, 31000.25);
            EXPECT_EQ(p.helioLongitude, p.longitude) << letter;
            EXPECT_EQ(p.helioLatitude, 0) << letter;
        }
        // Exact equality in both modes: the node is the mean one even when precise positions are
        // asked for.
        EXPECT_EQ(bodyPosition(fast, 'N', 31000.25).longitude, meanNode(31000.25));
        EXPECT_EQ(bodyPosition(fast, 'e', 31000.25).latitude, 0);
    }
}

// The precise mode takes Pluto from the integrated series where they reach (1800 to 2203) and
// from the two orbits of the fast mode beyond them.
TEST(BodyPosition, PrecisePlutoComesFromTheSeriesWhereTheyReachAndFromTheFastOrbitsBeyond) {
    // By the limits asserted at the end, only the first step, -37000, falls outside the series. A
    // start at -36889 or later would leave the else branch unrun.
    for (double D = -37000; D < 73500; D += 365.25 * 3.7) {
        const BodyPosition precise = bodyPosition(false, 'p', D);
        const BodyPosition fast = bodyPosition(true, 'p', D);
        if (plutoSeriesCover(D)) {
            EXPECT_NE(precise.longitude, fast.longitude) << D;
            // The remainder folds the difference into -180..180, so 359 against 1 counts as 2
            // degrees and not 358.
            EXPECT_LT(std::fabs(std::remainder(precise.longitude - fast.longitude, 360.0)), 4) << D;
        } else {
            EXPECT_EQ(precise.longitude, fast.longitude) << D;
            EXPECT_EQ(precise.latitude, fast.latitude) << D;
        }
        EXPECT_LT(std::fabs(precise.latitude), 20) << D;
        EXPECT_LT(std::fabs(precise.helioLatitude), 20) << D;
    }
    EXPECT_FALSE(plutoSeriesCover(-36890));
    EXPECT_TRUE(plutoSeriesCover(-36889));
    EXPECT_TRUE(plutoSeriesCover(110565.9));
    EXPECT_FALSE(plutoSeriesCover(110566));
}

TEST(BodyPosition, PlanetsGiveHeliocentricPositionsInBothModes) {
    for (const bool fast : {false, true}) {
        for (const unsigned char letter : std::string("hvmjsun")) {
            const BodyPosition p = bodyPosition(fast, letter, 36000.5);
            EXPECT_GE(p.helioLongitude, 0) << letter;
            EXPECT_LT(p.helioLongitude, 360) << letter;
            // Mercury's orbit, tilted by about 7 degrees, sets this bound. Pluto, at about 17,
            // would break it and is not among the letters.
            EXPECT_LT(std::fabs(p.helioLatitude), 7.1) << letter;
            EXPECT_NE(p.helioLongitude, p.longitude) << letter;
        }
    }
}

}  // namespace
}  // namespace astro
