// Aspects and orbs: the zones, the orb of each pair and aspect, the deviation's sign, parallels,
// the cells of the aspect grid with their applying and separating marks, and harmonic strength.
#include "chart/aspects.h"

#include "astro/transforms.h"
#include "chartdata/orb_table.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace chart {
namespace {

// The fixture fixes the orb table so that expected orbs can be worked out by hand: the Sun's 6 and
// the Moon's 8 average to 7 degrees, divided by the aspect's factor, which is 1 except for the
// square's 2.
class Aspects : public ::testing::Test {
protected:
    void SetUp() override {
        // Starting from the defaults keeps the fields not overridden below, and the override of
        // the Moon has to come after the fill or it would be lost.
        orbs = chartdata::defaultOrbTable();
        orbs.aspectFactor.fill(1);
        orbs.aspectFactor[8] = 2;  // the square
        orbs.pointOrb.fill(6);
        orbs.pointOrb[moon] = 8;
    }

    // Wide orbs, so that the candidate of the zone is always found.
    void wideOrbs() { orbs.pointOrb.fill(400); }

    // Returns the short code, while the full result stays behind in grid[sun][moon] and the orb
    // applied in allowedOrb, where the tests read them after the call.
    std::string_view test(double lambdaI, double lambdaJ, double divisor = 1) {
        return aspectTest(orbs, sun, moon, divisor, lambdaI, lambdaJ, grid, allowedOrb);
    }

    chartdata::OrbTable orbs;
    AspectGrid grid;
    double allowedOrb = 0;
};

TEST_F(Aspects, ZonesFollowTheWholeDegreesOfDistance) {
    // One letter per whole degree, 'a'..'k' for aspects 1..11 and '@' for none.
    std::string letters;
    // The runs read as distances: 'a' covers 0 to 25, 'f' 26 to 34, the gap 35 to 39, 'j' 40 to
    // 49, 'c' 50 to 67, 'd' 68 to 75, 'h' 76 to 105, 'b' 106 to 131, 'i' 132 to 139, 'e' 140 to
    // 146, 'k' 147 to 153 and 'g' 154 to 180.
    for (const auto& [count, letter] : std::array<std::pair<int, char>, 12>{{{26, 'a'},
                                                                             {9, 'f'},
                                                                             {5, '@'},
                                                                             {10, 'j'},
                                                                             {18, 'c'},
                                                                             {8, 'd'},
                                                                             {30, 'h'},
                                                                             {26, 'b'},
                                                                             {8, 'i'},
                                                                             {7, 'e'},
                                                                             {7, 'k'},
                                                                             {27, 'g'}}})
        letters.append(count, letter);
    // The loop indexes letters from 0 to 180, so a miscounted run has to stop the test here.
    ASSERT_EQ(letters.size(), 181u);
    for (int degree = 0; degree <= 180; ++degree) {
        const int expected = letters[degree] == '@' ? 0 : letters[degree] - 'a' + 1;
        EXPECT_EQ(candidateAspect(degree), expected) << degree;
        // The fraction must not matter: 25.999 is still zone 'a', and 180.999 is still an
        // opposition.
        EXPECT_EQ(candidateAspect(degree + 0.999), expected) << degree;
    }
    // Plain truncation would turn -0.5 into 0 and call it a conjunction, so negative distances
    // have to be refused before the whole degree is taken.
    EXPECT_EQ(candidateAspect(-0.5), 0);
    EXPECT_EQ(candidateAspect(181), 0);
}

// The zone is chosen before the orb is looked at: 25.9 degrees is a conjunction 25.9 past exact,
// while 26.0 is a semisextile 4 short of 30, although 25.9 lies far nearer to 30 than to 0.
TEST_F(Aspects, BoundaryBetweenConjunctionAndSemisextile) {
    wideOrbs();
    EXPECT_EQ(test(100, 125.9), "co ");
    EXPECT_EQ(grid[sun][moon].kind, 1);
    EXPECT_NEAR(grid[sun][moon].deviation, -25.9, 1e-9);
    EXPECT_EQ(test(100, 126.0), "ss ");
    EXPECT_EQ(grid[sun][moon].kind, 6);
    EXPECT_NEAR(grid[sun][moon].deviation, 4.0, 1e-9);
}

TEST_F(Aspects, NoAspectBetweenThirtyFiveAndFortyDegrees) {
    wideOrbs();
    // With orbs of 400 degrees no orb can cause a miss, so the empty result comes from the gap
    // between the zones. Both directions are tried because the zone depends on the distance alone.
    for (const double distance : {35.0, 37.5, 39.999}) {
        for (const double sign : {1.0, -1.0}) {
            EXPECT_EQ(test(200, 200 + sign * distance), " . ") << distance;
            EXPECT_EQ(grid[sun][moon], AspectRecord{}) << distance;
        }
    }
    EXPECT_EQ(test(200, 240), "sc ");
}

TEST_F(Aspects, SquareOrbIsTheMeanPointOrbOverItsFactor) {
    // (6 + 8) / 2 / 2 = 3.5 degrees; reached exactly it still counts.
    struct Case {
        double lambdaJ, divisor;
        std::string_view result;
    };
    // From 10 the exact square is at 100, so 103.5 and 96.5 lie at the limit on either side. With
    // divisor 2 the limit is 1.75 and 101.75 reaches it. These values are exact in binary, so the
    // test of the limit itself does not hang on rounding.
    for (const Case c : {Case{103.5, 1, "cu "}, Case{96.5, 1, "cu "}, Case{103.5000001, 1, " . "},
                         Case{96.4999999, 1, " . "}, Case{101.75, 2, "cu "},
                         Case{101.76, 2, " . "}}) {
        EXPECT_EQ(test(10, c.lambdaJ, c.divisor), c.result) << c.lambdaJ << " / " << c.divisor;
        // The orb is reported for misses as well as for hits.
        EXPECT_DOUBLE_EQ(allowedOrb, 3.5 / c.divisor);
    }
    // The distance is 96.4, which belongs to the square's zone, and 6.4 degrees exceeds the 3.5
    // allowed. A candidate that fails its orb is not replaced by a neighbouring aspect.
    EXPECT_EQ(test(10, 106.4), " . ");  // the trine's zone starts at 106
}

// An extra point takes aspects by its own orb: Lilith's default 3 with the Moon's 8 gives a
// square of (3 + 8) / 2 / 2 = 2.75 degrees, where the Sun's 6 would give 3.5.
TEST_F(Aspects, AnExtraPointsAspectTakesItsOwnOrb) {
    const double lilithOrb = chartdata::defaultOrbTable().extraOrb[lilith];
    // The limits in the cases below are worked out from this default, so a change to it has to be
    // seen here first.
    ASSERT_EQ(lilithOrb, chartdata::defaultExtraOrb);
    struct Case {
        double lambdaJ;
        int kind;
        double deviation;
    };
    // The limit of 2.75 is reached exactly on both sides and still counts. A miss carries a
    // deviation of 180 rather than 0, so that it cannot be read as an exact aspect.
    for (const Case c : {Case{102.75, 8, -2.75}, Case{97.25, 8, 2.75}, Case{103, noAspect, 180},
                         Case{190, 7, 0}}) {
        SCOPED_TRACE(c.lambdaJ);
        const AspectRecord found =
            aspectOfOrbs(orbs, lilithOrb, orbs.pointOrb[moon], 1, 10, c.lambdaJ, allowedOrb);
        EXPECT_EQ(found.kind, c.kind);
        EXPECT_DOUBLE_EQ(found.deviation, c.deviation);
    }
    // The same 93 degrees is a square for the Sun and the Moon, whose orb is 3.5.
    EXPECT_EQ(test(10, 103), "cu ");
}

TEST_F(Aspects, DeviationIsPositiveWhenTheSecondPointIsShortOfTheExactAngle) {
    struct Case {
        double lambdaI, lambdaJ, deviation;
    };
    // The sign follows increasing longitude, not the shorter arc. A second point at 272 is 88
    // degrees away, yet it has passed the exact place at 270 by 2, which gives -2. At 268 it is 2
    // short, which gives 2.
    for (const Case c : {Case{0, 88, 2}, Case{0, 92, -2}, Case{0, 272, -2}, Case{0, 268, 2},
                         Case{350, 78, 2}, Case{10, 8, 2}, Case{10, 12, -2}, Case{0, 178, 2},
                         Case{0, 182, -2}}) {
        // An aspect must be found first, since the deviation checked next is that of the recorded
        // aspect.
        EXPECT_NE(test(c.lambdaI, c.lambdaJ), " . ") << c.lambdaI << " " << c.lambdaJ;
        EXPECT_NEAR(grid[sun][moon].deviation, c.deviation, 1e-9) << c.lambdaI << " " << c.lambdaJ;
    }
}

TEST_F(Aspects, EveryAspectAtItsExactAngleWithItsCodesAndColour) {
    struct Case {
        int k;
        double angle;
        std::string_view shortCode, longCode;
        int colour;
    };
    for (const Case c : {Case{1, 0, "co ", "con  ", 1}, Case{2, 120, "tr ", "tri  ", 3},
                         Case{3, 60, "sx ", "sex  ", 6}, Case{4, 72, "qt ", "qtl  ", 5},
                         Case{5, 144, "bq ", "biq  ", 5}, Case{6, 30, "ss ", "ssx  ", 12},
                         Case{7, 180, "op ", "op   ", 2}, Case{8, 90, "cu ", "cu   ", 4},
                         Case{9, 135, "sq ", "sqc  ", 8}, Case{10, 45, "sc ", "smc  ", 8},
                         Case{11, 150, "qn ", "qnc  ", 12}}) {
        // 300 plus the angle can exceed 360, as with 420 for the trine, so longitudes need not be
        // reduced beforehand. The long form below measures the same angle backwards, with results
        // filed under the first body, then the second.
        EXPECT_EQ(test(300, 300 + c.angle), c.shortCode);
        EXPECT_EQ(grid[sun][moon].kind, c.k);
        // Starting from -1, which no case expects, shows that the call itself sets the colour.
        int colour = -1;
        EXPECT_EQ(aspectTestLong(orbs, mars, venus, 1, 300, 300 - c.angle, grid, colour),
                  c.longCode);
        EXPECT_EQ(colour, c.colour);
        EXPECT_EQ(grid[mars][venus].kind, c.k);
        // The header gives each aspect three characters, its two letters beginning at 3k - 1:
        // position 2 for aspect 1 and 32 for aspect 11.
        EXPECT_EQ(gridHeader.substr(3 * c.k - 1, 2), c.shortCode.substr(0, 2));
    }
    int colour = -1;
    // 37 degrees lies in the gap between zones, where the colour must be set to 0 and not left as
    // it was.
    EXPECT_EQ(aspectTestLong(orbs, mars, venus, 1, 0, 37, grid, colour), " .   ");
    EXPECT_EQ(colour, 0);
}

// A mean orb of 0 over a factor of 0 is NaN in floating point. One degree lies in the
// conjunction's zone, so the orb alone has to reject it.
TEST_F(Aspects, ZeroFactorInTheOrbFileFindsNoAspectForPointsWithoutOrb) {
    orbs.aspectFactor[1] = 0;
    orbs.pointOrb[sun] = orbs.pointOrb[moon] = 0;
    EXPECT_EQ(test(10, 11), " . ");
}

TEST_F(Aspects, ParallelWinsOverContraparallel) {
    struct Case {
        double delta1, delta2;
        std::string_view text;
        double ratio, absoluteDeviation;
    };
    // The value named ratio is the signed difference of the declinations for a parallel and their
    // sum for a contraparallel: 10 - 10.5 = -0.5 and 10 - 10.3 = -0.3. For 0.2 and 0.3 both would
    // fit, and the parallel is taken. A difference of exactly 1 already misses, and a miss gives
    // 23.45 in both outputs.
    for (const Case c : {Case{10, 10.5, "pr ", -0.5, 0.5}, Case{-10, -9.8, "pr ", -0.2, 0.2},
                         Case{10, -10.3, "ap ", -0.3, 0.3}, Case{0.2, 0.3, "pr ", -0.1, 0.1},
                         Case{10, 11, "     ", 23.45, 23.45},
                         Case{10, -11, "     ", 23.45, 23.45}}) {
        double ratio = 0, absoluteDeviation = 0;
        EXPECT_EQ(parallelTest(c.delta1, c.delta2, 1.0, ratio, absoluteDeviation), c.text)
            << c.delta1 << " " << c.delta2;
        EXPECT_NEAR(ratio, c.ratio, 1e-9);
        EXPECT_NEAR(absoluteDeviation, c.absoluteDeviation, 1e-9);
    }
}

TEST_F(Aspects, DeviationTextInMinutesBelowOneDegree) {
    struct Case {
        double deviation;
        std::string_view text;
    };
    // Below one degree the text is in minutes, 0.05 * 60 = 3, but exactly 0 is written without the
    // minute mark. Degrees are rounded to two places, so 99.6, which would round to 100, becomes "
    // W".
    for (const Case c : {Case{0.5, "30'"}, Case{0.05, " 3'"}, Case{0, " 0"}, Case{2.4, " 2"},
                         Case{12.6, "13"}, Case{99.4, "99"}, Case{99.6, " W"}, Case{150, " W"}})
        EXPECT_EQ(deviationText(c.deviation), c.text) << c.deviation;
}

// Charts built point by point, with declinations from their ecliptic positions.
class AspectGridCells : public Aspects {
protected:
    // The declination follows from the longitude at latitude 0 with the record's own obliquity, so
    // equal or mirrored longitudes give equal or opposite declinations.
    static void place(ChartRecord& chart, int body, double longitude, double speed) {
        chart.longitude[body] = longitude;
        chart.speed[body] = speed;
        astro::eclipticToEquatorial(longitude, 0, astro::Obliquity(chart.obliquity),
                                    chart.rightAscension[body], chart.declination[body]);
    }
    // The two bodies stand in separate records, and the result is also filed in grid[sun][body].
    // The body passed in is the one whose motion decides the mark; the Sun's speed of 1 does not
    // enter the expected results.
    GridCell cellFor(double sunLongitude, int body, double longitude, double speed) {
        ChartRecord first, second;
        place(first, sun, sunLongitude, 1);
        place(second, body, longitude, speed);
        return gridCell(orbs, first, sun, second, body, 1.0, grid);
    }
};

TEST_F(AspectGridCells, ApplyingAndSeparatingMarks) {
    // Orb 6 for the trine; Mars is taken a fifth of a day later.
    struct Case {
        double mars, speed;
        bool applying;
        int markGlyph;
    };
    // Mars at 118 moving 0.5 a day reaches 118.1, so the 2 degrees shrink to 1.9 and it applies.
    // The last case goes from 0.05 short to 0.05 past exact and still applies. The mark's glyph
    // follows the sign of the speed, 26 forwards and 25 backwards, whether applying or not.
    for (const Case c : {Case{118, 0.5, true, 26},    // short of exact, closing in
                         Case{122, -0.5, true, 25},   // past exact, moving back to it
                         Case{122, 0.5, false, 26},   // past exact, moving away
                         Case{118, -0.5, false, 25},  // short of exact, moving away
                         Case{119.95, 0.5, true, 26}}) {
        const GridCell cell = cellFor(0, mars, c.mars, c.speed);
        ASSERT_FALSE(cell.empty) << c.mars;
        EXPECT_EQ(cell.code, 2);
        EXPECT_EQ(cell.glyph, 13);
        EXPECT_TRUE(cell.hasMotionMark);
        EXPECT_EQ(cell.applying, c.applying) << c.mars << " " << c.speed;
        EXPECT_EQ(cell.markGlyph, c.markGlyph) << c.mars << " " << c.speed;
    }
    EXPECT_EQ(cellFor(0, mars, 118, 0.5).deviation, " 2");
    EXPECT_EQ(cellFor(0, mars, 119.5, 0.5).deviation, "30'");
}

TEST_F(AspectGridCells, MarkOnlyWhenTheLaterTestFindsTheSameAspect) {
    // The Moon is taken 1/120 day later: 5.9 + 0.11 leaves the conjunction's orb of 7.
    const GridCell leaving = cellFor(0, moon, 6.99, 13.2);
    // 6.99 is inside the orb of 7, so the cell shows the conjunction, but 6.99 + 13.2 / 120 = 7.10
    // is outside and leaves nothing to compare.
    EXPECT_EQ(leaving.code, 1);
    EXPECT_FALSE(leaving.hasMotionMark);
    // Here the later place is 6.61, still a conjunction.
    EXPECT_TRUE(cellFor(0, moon, 6.5, 13.2).hasMotionMark);
}

TEST_F(AspectGridCells, ParallelsWhenNoAspectAndEmptyOtherwise) {
    // 10 and 170 degrees share a declination, 10 and 350 mirror it; neither is an aspect here.
    const GridCell parallel = cellFor(10, venus, 170, 1.2);
    // The points are 160 degrees apart, in the opposition's zone but 20 from exact, so the orb of
    // 6 leaves room for the parallel.
    EXPECT_EQ(parallel.code, parallelCode);
    EXPECT_EQ(parallel.glyph, 23);
    const GridCell contraparallel = cellFor(10, venus, 350, 1.2);
    EXPECT_EQ(contraparallel.code, contraparallelCode);
    EXPECT_EQ(contraparallel.glyph, 24);
    // 37 degrees apart falls between the zones, and the declinations differ widely as well.
    const GridCell empty = cellFor(10, venus, 47, 1.2);
    EXPECT_TRUE(empty.empty);
    EXPECT_EQ(empty.code, 0);
    EXPECT_EQ(grid[sun][venus], AspectRecord{});
    // An aspect wins over a parallel.
    EXPECT_EQ(cellFor(10, venus, 190, 1.2).code, 7);
}

TEST(HarmonicStrength, CoincidentPointsHaveFullStrengthInBothModes) {
    const std::array<double, 5> positions = {123.4, 123.4, 123.4, 123.4, 123.4};
    const std::array<double, 5> weights = {1, 2, 0.5, 1, 1};
    // 0 selects the measure by spread and the others the sum of weighted vectors. Coincident
    // vectors add up to the sum of the weights, here 5.5 of 5.5, whatever the harmonic.
    for (const double x : {0.0, 1.0, 5.0}) {
        const HarmonicStrength h = harmonicStrength(positions, weights, x);
        EXPECT_NEAR(h.strength, 1, 1e-12) << x;
    }
    EXPECT_NEAR(harmonicStrength(positions, weights, 1).phase, 123.4, 1e-9);
    // The spread measure has no direction, so its phase is 0.
    EXPECT_EQ(harmonicStrength(positions, weights, 0).phase, 0);
}

TEST(HarmonicStrength, SpreadAndVectorMeasures) {
    const std::array<double, 2> opposite = {10, 190};
    const std::array<double, 2> equal = {1, 1};
    EXPECT_NEAR(harmonicStrength(opposite, equal, 0).strength, 0, 1e-12);
    EXPECT_NEAR(harmonicStrength(opposite, equal, 1).strength, 0, 1e-12);
    // Doubled, 10 and 190 become 20 and 380, the same direction. The phase is therefore 20, an
    // angle on the multiplied circle and not a longitude.
    EXPECT_NEAR(harmonicStrength(opposite, equal, 2).strength, 1, 1e-12);
    EXPECT_NEAR(harmonicStrength(opposite, equal, 2).phase, 20, 1e-9);
    // Four points on a cross spread as far as four can: Trunc(16 / 4) = 4 half circles.
    const std::array<double, 4> cross = {0, 90, 180, 270};
    const std::array<double, 4> ones = {1, 1, 1, 1};
    // The six distances are four of 90 and two of 180, together 720 degrees or 4 half circles, the
    // largest spread, hence strength 0. In the fourth harmonic all four points fall on 0.
    EXPECT_NEAR(harmonicStrength(cross, ones, 0).strength, 1 - 4.0 / 4, 1e-12);
    EXPECT_NEAR(harmonicStrength(cross, ones, 4).strength, 1, 1e-12);
    // Weights that cancel give no strength rather than a division by zero.
    const std::array<double, 2> cancelling = {1, -1};
    EXPECT_EQ(harmonicStrength(opposite, cancelling, 1).strength, 0);
    // No positions at all count as full strength in the spread measure, even with weights
    // supplied.
    EXPECT_EQ(harmonicStrength(std::span<const double>{}, ones, 0).strength, 1);
}

}  // namespace
}  // namespace chart
