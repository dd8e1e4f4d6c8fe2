// Point codes against the engine they evaluate, the memory of the last code and latitude, the
// rulers, the heliocentric substitution and the midpoint.
#include "chart/point_codes.h"

#include "astro/angles.h"
#include "astro/ayanamsa.h"
#include "astro/body_position.h"
#include "astro/houses.h"
#include "astro/lunar_points.h"
#include "astro/sun_moon.h"
#include "astro/time.h"
#include "astro/transforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace chart {
namespace {

constexpr double D = 32000.37;  // 1988 August
// North latitudes and east longitudes are positive, so this place lies at 40:24 N, 3:42 W.
constexpr double phi = 40.4, lambdaG = -3.7;

// The longitude starts at -1, a value no normalized longitude takes, so an output left unwritten
// cannot pass for a result.
struct Evaluated {
    bool ok = false;
    double lambda = -1, delta = -1;
};

class PointCodes : public ::testing::Test {
protected:
    // Every call goes through the fixture's one memory, so the code and latitude it leaves behind
    // affect the next call. Within a test the order of evaluations matters; each test starts with
    // a new fixture.
    Evaluated evaluate(std::string_view code, double at = D) {
        Evaluated e;
        e.ok = pointPosition(settings, code, at, phi, lambdaG, memory, e.lambda, e.delta);
        return e;
    }
    // The type counts from the Midheaven: 1 is cusp X, 4 the Ascendant, 5 cusp II. The house
    // system is fixed to Placidus, so comparing with evaluate() needs settings that also give
    // Placidus.
    static double cusp(int type, double at = D) {
        double ramc = 0;
        return astro::houseCusp(astro::HouseSystem::placidus, astro::siderealTime(at), phi,
                                lambdaG, type, ramc);
    }
    // The obliquity is that of D, so this serves only for points evaluated at D.
    static double declination(double lambda, double beta) {
        double alpha = 0, delta = 0;
        astro::eclipticToEquatorial(lambda, beta,
                                    astro::Obliquity(astro::meanObliquity(astro::theoryDays(D))),
                                    alpha, delta);
        return delta;
    }

    PointSettings settings;
    PointMemory memory;
};

TEST_F(PointCodes, EveryCodeEvaluatesItsPoint) {
    const auto body = [](char letter) { return astro::bodyPosition(false, letter, D); };
    const double ascendant = cusp(4);
    struct Case {
        const char* code;
        double lambda, beta;  // beta: the latitude the declination is taken with
    };
    // The Moon's elongation (J) keeps the Moon's latitude for its declination, while the two parts
    // (f, i) are taken on the ecliptic. An unknown code such as "qx" is no failure: it returns
    // true with longitude 0.
    const Case cases[] = {
        {"c", cusp(1), 0},  {"o", cusp(2), 0}, {"d", cusp(3), 0},
        {"a", cusp(4), 0},  {"2", cusp(5), 0}, {"3", cusp(6), 0},
        {"N", astro::meanNode(D), 0},
        {"e", body('e').longitude, 0},
        {"l", body('l').longitude, body('l').latitude},
        {"m", body('m').longitude, body('m').latitude},
        {"p", body('p').longitude, body('p').latitude},
        {"J", astro::normalize360(body('l').longitude - body('e').longitude), body('l').latitude},
        {"f", astro::normalize360(ascendant + body('l').longitude - body('e').longitude), 0},
        {"i", astro::normalize360(ascendant + body('m').longitude - body('s').longitude), 0},
        {"qx", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const Evaluated e = evaluate(c.code);
        EXPECT_TRUE(e.ok);
        EXPECT_NEAR(e.lambda, c.lambda, 1e-9);
        EXPECT_NEAR(e.delta, declination(c.lambda, c.beta), 1e-9);
    }
}

TEST_F(PointCodes, TheNodeIsTheTrueNodeWhenChosen) {
    settings.trueNode = true;
    const Evaluated e = evaluate("N");
    EXPECT_TRUE(e.ok);
    EXPECT_NEAR(e.lambda, astro::nodeLongitude(true, D), 1e-9);
    // The two nodes must differ visibly at this moment, or the test would also pass with the
    // setting ignored.
    EXPECT_GT(std::fabs(std::remainder(e.lambda - astro::meanNode(D), 360.0)), 0.01);
}

TEST_F(PointCodes, TypedLongitudesLeaveTheLatitudeAlone) {
    struct Case {
        const char* code;
        double lambda;
    };
    // Z takes decimal degrees; z takes a sign counted from 1, then degrees, minutes and optional
    // seconds. "z5.1530" is 4 * 30 + 15 + 30/60 = 135.5. Text that is missing or malformed after
    // the letter gives 0.
    const Case cases[] = {
        {"Z123.25", 123.25}, {"z5.1530", 135.5}, {"z1.152030", 15 + 20 / 60.0 + 30 / 3600.0},
        {"z12.2959", 359 + 59 / 60.0}, {"Z", 0}, {"Z12x", 0}, {"z", 0}, {"0", 0},
    };
    // The Moon goes first to leave a latitude other than 0 in the memory; with 0 there, the check
    // in the loop could not tell "kept" from "cleared".
    evaluate("l");
    const double moonLatitude = memory.lastLatitude;
    ASSERT_NE(moonLatitude, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const Evaluated e = evaluate(c.code);
        EXPECT_NEAR(e.lambda, c.lambda, 1e-9);
        EXPECT_EQ(e.delta, 0);
        EXPECT_EQ(memory.lastLatitude, moonLatitude);
    }
}

TEST_F(PointCodes, AnEmptyCodeRepeatsTheLastOneStored) {
    EXPECT_EQ(evaluate("").lambda, evaluate("e").lambda);  // the Sun before any code
    memory = {};
    struct Case {
        const char* code;
        const char* stored;  // what an empty code repeats afterwards
    };
    // The parts evaluate their planets through the evaluator, which stores each code.
    const Case cases[] = {{"m", "m"}, {"f", "l"}, {"i", "m"}, {"Z10", "Z10"},
                          {"c123456789012345", "c12345678901"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        evaluate(c.code);
        // A part leaves the last planet it evaluated, so an empty code after "f" repeats the Moon
        // and not Fortune. Long codes are stored cut to 12 characters.
        EXPECT_EQ(memory.lastCode, c.stored);
        // Evaluated before c.stored is, since that call would itself overwrite the memory.
        const Evaluated again = evaluate("");
        EXPECT_EQ(again.lambda, evaluate(c.stored).lambda);
    }
    evaluate("c");
    EXPECT_EQ(memory.lastLatitude, 0);
    evaluate("h");
    EXPECT_NE(memory.lastLatitude, 0);
}

TEST_F(PointCodes, RulersOfTheHouses) {
    // A moment of the day at which the cusp of house VIII (opposite II) lies in Scorpio.
    double at = D;
    while (at < D + 1 && std::floor(astro::normalize360(cusp(5, at) + 180) / 30) != 7) at += 1.0 / 96;
    // The search moves in quarter hours (1/96 day) for at most a day. Sign 7, counting Aries as 0,
    // spans 210 to 240 degrees.
    ASSERT_LT(at, D + 1);
    EXPECT_EQ(evaluate("r8", at).lambda, evaluate("m", at).lambda);  // Mars, traditional
    EXPECT_EQ(evaluate("R8", at).lambda, evaluate("p", at).lambda);  // Pluto, modern
    evaluate("R8", at);
    // A ruler code stores the letter of the planet it resolves to, so an empty code would now
    // repeat Pluto whatever the cusp.
    EXPECT_EQ(memory.lastCode, "p");
    // House X: the sign on the Midheaven.
    const auto sign = static_cast<std::size_t>(cusp(1, at) / 30);
    EXPECT_EQ(evaluate("R0", at).lambda,
              evaluate(std::string(1, modernRulers[sign]), at).lambda);

    for (const char* code : {"R", "r", "rx", "R ", "rA"}) {
        SCOPED_TRACE(code);
        evaluate("l");
        const double latitude = memory.lastLatitude;
        // Arbitrary marks that show whether a failed call writes to its outputs.
        double lambda = 12, delta = 34;
        EXPECT_FALSE(pointPosition(settings, code, at, phi, lambdaG, memory, lambda, delta));
        EXPECT_EQ(lambda, 12);  // no other house stands in
        EXPECT_EQ(delta, 34);
        EXPECT_EQ(memory.lastLatitude, latitude);
    }
    EXPECT_EQ(regencyError("rx"), "Error de Regencia : <rx> ");
}

// In a sidereal zodiac every point comes less the ayanamsa of the moment and keeps its
// declination; the Moon's elongation and the longitudes typed stay as they are, and a ruler is
// the ruler of the sidereal sign on the cusp.
TEST_F(PointCodes, ASiderealZodiacTakesTheAyanamsaOfTheMoment) {
    PointSettings sidereal;
    sidereal.zodiac = {astro::Zodiac::Kind::faganBradley};
    const double a = astro::ayanamsa(sidereal.zodiac, D);
    for (const char* code : {"e", "l", "p", "N", "a", "c", "3", "f", "i", "J", "Z123.5", "z5.1530"}) {
        SCOPED_TRACE(code);
        const Evaluated tropical = evaluate(code);
        double lambda = 0, delta = 0;
        ASSERT_TRUE(pointPosition(sidereal, code, D, phi, lambdaG, memory, lambda, delta));
        const bool unchanged = code[0] == 'J' || code[0] == 'Z' || code[0] == 'z';
        // The difference is taken on the circle: with an ayanamsa of 24, longitude 10 becomes 346,
        // while the plain subtraction gives -14. In J the ayanamsa cancels between Moon and Sun;
        // in the parts one remains, from the Ascendant.
        EXPECT_NEAR(std::remainder(lambda - (tropical.lambda - (unchanged ? 0 : a)), 360.0), 0, 1e-9);
        EXPECT_NEAR(delta, tropical.delta, 1e-9);  // the parts' sums may round otherwise
    }
    // A moment at which the Ascendant's sign is not the same in the two zodiacs.
    double at = D;
    while (at < D + 1 && std::floor(cusp(4, at) / 30) == std::floor(astro::normalize360(cusp(4, at) - a) / 30))
        at += 1.0 / 96;
    ASSERT_LT(at, D + 1);
    // Only a ruler picked from the sidereal sign can match here, because the search stopped where
    // the tropical sign is another one.
    const auto sign = static_cast<std::size_t>(astro::normalize360(cusp(4, at) - a) / 30);
    double ruler = 0, rulerDelta = 0, expected = 0;
    ASSERT_TRUE(pointPosition(sidereal, "R1", at, phi, lambdaG, memory, ruler, rulerDelta));
    ASSERT_TRUE(pointPosition(sidereal, std::string(1, modernRulers[sign]), at, phi, lambdaG, memory,
                              expected, rulerDelta));
    EXPECT_EQ(ruler, expected);
}

TEST_F(PointCodes, HeliocentricPlanetsOnly) {
    for (const bool fast : {false, true}) {
        SCOPED_TRACE(fast);
        // Assigning the whole struct also switches heliocentric off again, which the previous turn
        // left on; the reference values below must be geocentric.
        settings = {fast, false, astro::HouseSystem::placidus};
        const char* unchanged[] = {"J", "e", "l", "N", "c", "a", "3", "f", "i"};
        Evaluated geocentric[std::size(unchanged)];
        for (std::size_t k = 0; k < std::size(unchanged); ++k) geocentric[k] = evaluate(unchanged[k]);
        settings.heliocentric = true;
        for (std::size_t k = 0; k < std::size(unchanged); ++k) {
            SCOPED_TRACE(unchanged[k]);
            const Evaluated e = evaluate(unchanged[k]);
            EXPECT_EQ(e.lambda, geocentric[k].lambda);
            EXPECT_EQ(e.delta, geocentric[k].delta);
            // In heliocentric mode the stored latitude is 0 even after the Moon, although its
            // declination is still the geocentric one.
            EXPECT_EQ(memory.lastLatitude, 0);
        }
        for (const char letter : std::string_view("hvmjsunp")) {
            SCOPED_TRACE(letter);
            const astro::BodyPosition body = astro::bodyPosition(fast, letter, D);
            const Evaluated e = evaluate(std::string(1, letter));
            EXPECT_EQ(e.lambda, body.helioLongitude);
            // For the planets the second output carries the heliocentric latitude, not a
            // declination.
            EXPECT_EQ(e.delta, body.helioLatitude);
            EXPECT_EQ(memory.lastLatitude, 0);
        }
    }
}

TEST(Midpoint, ShorterArc) {
    struct Case {
        double a, b, mid;
    };
    // 300 and 100 are 160 degrees apart through 0 Aries, so the midpoint is 300 + 80 = 380, that
    // is 20. For opposite points both arcs are equal, and 0 and 180 give 90 in either order, never
    // 270.
    const Case cases[] = {{350, 10, 0}, {10, 350, 0}, {100, 200, 150}, {0, 180, 90},
                          {180, 0, 90}, {45, 45, 45}, {300, 100, 20}};
    for (const Case& c : cases) EXPECT_EQ(midpoint(c.a, c.b), c.mid) << c.a << " " << c.b;
}

}  // namespace
}  // namespace chart
