#include "wheel_fixture.h"

#include "chart/aspects.h"
#include "ui/prompts.h"
#include "graphics/drawing.h"
#include "graphics/wheel.h"
#include "platform/backend.h"
#include "testsupport/reference_birth.h"

#include <cmath>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace graphics::testing {
namespace {

// Colours no other part of the screen uses, so that each role can be counted on its own.
constexpr int cuspColour = 11, angleColour = 13, calculatedPointColour = 12, tableColour = 10;
// Planets and aspect lines share this colour, so a count of it cannot tell the two apart.
constexpr int otherColour = 14;

class WheelScreenTest : public WheelTest {
protected:
    void SetUp() override {
        WheelTest::SetUp();
        // The sector fills use colour 12, the same as calculatedPointColour, and would spoil its
        // count.
        style.fillSignSectors = false;
        WheelColours& c = style.colours;
        c.planet.fill(otherColour);
        // Set after the fill, which would otherwise overwrite rows 11 and 12.
        c.planet[11] = c.planet[12] = calculatedPointColour;  // Fortune, "Infortunio"
        c.aspect.fill(otherColour);
        c.cusp = cuspColour;
        c.angle = angleColour;
        c.table = c.retro = tableColour;
    }
    // The wheel's centre on the device, as the last wheel left it.
    int cx() const { return drawn.deviceCentreX; }
    // Like cx, meaningful only once the test has assigned a drawing's result to drawn.
    int cy() const { return drawn.deviceCentreY; }
    // Pixels of the colour within r device pixels of the point.
    int near(int colour, int x, int y, int r = 4) const {
        // The area is a square with both ends included: r = 4 covers 9 x 9 = 81 pixels.
        return countColour(colour, x - r, y - r, x + r, y + r);
    }
    chartdata::BirthRecord birth;

    DrawnWheel drawn;
};

TEST_F(WheelScreenTest, UnknownBirthTimeDrawsNoHousesFromAriesOnTheLeft) {
    struct Case {
        double timeError;
        bool houses;
    };
    for (Case c : {Case{0, true}, Case{12, false}}) {
        SCOPED_TRACE(c.timeError);
        clearGraphics();
        chart::ChartRecord chart = spreadChart();
        // The two errors stand on either side of the limit: 0 leaves the time certain, 12 marks it
        // uncertain and the houses must vanish.
        chart.timeUncertain = c.timeError > chart::unknownTimeError;
        drawn = drawChart(style, true, false, chart, chart, 1);
        EXPECT_EQ(countInFrame(cuspColour) > 0, c.houses);
        EXPECT_EQ(countInFrame(angleColour) > 0, c.houses);
        EXPECT_EQ(countInFrame(calculatedPointColour) > 0, c.houses) << "Fortune and Infortunio";
        EXPECT_EQ(countColour(tableColour, 470, 20, 639, 160) > 0, c.houses) << "cusp rows of the table";
        EXPECT_GT(countColour(tableColour, 470, 165, 639, 479), 0) << "the bodies' rows";
        // 0 Aries, a sign boundary, lies on the left only when the Ascendant (20) does not.
        EXPECT_EQ(pixel(cx() - 145, cy()) == style.colours.ring, !c.houses);
    }
}

// Beyond a polar circle the cusps are stand-ins, or Porphyry's in the systems that fall back to
// them, and the status line at the top right says which.
TEST_F(WheelScreenTest, CuspsWithoutAnswerAreNamedOnTheStatusLine) {
    constexpr int statusColour = 9;
    // The prompt colours are shared beyond this fixture, so they are saved here and restored at
    // the end. The checks in between are EXPECT, which carry on after a failure, so the restore is
    // still reached.
    const ui::PromptColours saved = ui::promptColours();
    ui::promptColours().statusText = statusColour;
    struct Case {
        bool undefined;
        astro::HouseSystem system;
    };
    std::vector<int> standIns, porphyry;
    for (const Case c : {Case{false, astro::HouseSystem::placidus},
                         Case{false, astro::HouseSystem::campanus},
                         Case{true, astro::HouseSystem::placidus},
                         Case{true, astro::HouseSystem::campanus}}) {
        SCOPED_TRACE(c.undefined);
        clearGraphics();
        chart::ChartRecord chart = spreadChart();
        chart.cuspsUndefined = c.undefined;
        chart.houseSystem = c.system;
        drawChart(style, true, false, chart, chart, 1);
        EXPECT_EQ(countColour(statusColour, 320, 0, 639, 15) > 0, c.undefined);
        std::vector<int>& status = c.system == astro::HouseSystem::placidus ? standIns : porphyry;
        // Records the top 16 rows as flags, 640 x 16 = 10240 for each drawing. Both systems get a
        // defined chart and then an undefined one, so the two lists line up pixel by pixel and
        // differ when the status texts do.
        for (int x = 0; x < 640; ++x)
            for (int y = 0; y < 16; ++y) status.push_back(pixel(x, y) == statusColour);
    }
    EXPECT_NE(standIns, porphyry);
    ui::promptColours() = saved;
}

TEST_F(WheelScreenTest, HarmonicChartsTakeTheirRingColourTheAnglesOnlyAndTheirLabel) {
    style.colours.ring = 7;
    style.colours.ringH4 = 2;
    style.colours.ringH5 = 9;
    struct Case {
        double harmonic;
        int ring;
    };
    for (Case c : {Case{1, 7}, Case{5, 9}, Case{4, 2}, Case{1.5, 7}}) {
        SCOPED_TRACE(c.harmonic);
        clearGraphics();
        drawChartScreen(style, true, true, spreadChart(), c.harmonic);
        for (int ring : {7, 2, 9}) EXPECT_EQ(countInFrame(ring) > 0, ring == c.ring) << ring;
        EXPECT_EQ(countInFrame(cuspColour) > 0, c.harmonic == 1) << "intermediate cusps";
        EXPECT_GT(countInFrame(angleColour), 0);
        // "H" and the number at world (-210, -182): device (50, 421) with the wheel's shift.
        EXPECT_EQ(countColour(layer().slots.ink, 45, 415, 95, 432) > 0, c.harmonic != 1);
    }
}

TEST(HarmonicLabel, KeepsTheFieldsBlanksAndDropsTrailingZeros) {
    struct Case {
        double harmonic;
        const char* label;
    };
    // The whole part is padded to three places: 5 gets two blanks, 10 gets one and 120 none.
    // Decimals follow it without changing that padding.
    for (Case c : {Case{5, "H  5"}, Case{1.5, "H  1.5"}, Case{2.25, "H  2.25"}, Case{10, "H 10"},
                   Case{0.125, "H  0.125"}, Case{120, "H120"}})
        EXPECT_EQ(harmonicLabel(c.harmonic), c.label) << c.harmonic;
}

TEST_F(WheelScreenTest, EqualHouseChartFromCuspFourAtOneHundredDegrees) {
    // Cusp IV at 100 gives the Midheaven at 280 and the Ascendant at 10: cusp i at 10 + 30 (i - 1).
    chart::ChartRecord chart = spreadChart();
    // Only the cusps change. Points 11 and 12 keep the 20 and 290 that spreadChart gave them, so
    // angle lines at 10 and 280 can only come from the cusp table.
    for (int h = 1; h <= 12; ++h) chart.cusp[h] = astro::normalize360(10 + 30.0 * (h - 1));
    drawn = drawChartScreen(style, true, true, chart, 1);
    // The angles end 216 units out: Ascendant left, Midheaven top, IV bottom, VII right.
    const int reach = 216;
    EXPECT_GT(near(angleColour, cx() - reach, cy()), 0) << "Ascendant";
    EXPECT_GT(near(angleColour, cx(), cy() - reach + 1), 0) << "Midheaven";
    EXPECT_GT(near(angleColour, cx(), cy() + reach - 1), 0) << "IV";
    EXPECT_GT(near(angleColour, cx() + reach, cy()), 0) << "VII";
    // Cusp II at 40 lies 30 degrees below the left, drawn to 200.
    const double a = astro::degToRad(30 + 180);
    // At 210 degrees the offsets are 199 x -0.866 = -172 and 198 x -0.5 = -99. Device rows grow
    // downward, so the sine is subtracted and the probe lands 172 left of the centre and 99 below
    // it.
    EXPECT_GT(near(cuspColour, cx() + static_cast<int>(std::lround(199 * std::cos(a))),
                   cy() - static_cast<int>(std::lround(198 * std::sin(a)))),
              0);
}

// Sun, Moon and Mercury at the given longitudes, the other points far from them and each other.
chart::PointTable placementLongitudes(std::initializer_list<double> crowded) {
    chart::PointTable lon{};
    // Each point first gets a default 11 degrees from its neighbours; the given longitudes then
    // replace those from row 1 on. With two given, row 3 stays at 233.
    for (int b = 0; b < chart::pointCount; ++b) lon[b] = 200 + 11.0 * b;
    int body = 1;
    for (double l : crowded) lon[body++] = l;
    return lon;
}

// In the Morinus, meridian, equal and whole-sign houses cusps I and X are not the angles: the
// Ascendant's and the Midheaven's marks stand on the angles all the same.
TEST_F(WheelTest, TheAnglesMarksStandOnTheAnglesNotOnCuspsOneAndTen) {
    chart::ChartRecord c = spreadChart();
    c.longitude[chart::ascendant] = 107.5;
    c.longitude[chart::midheaven] = 12.25;
    const chart::PointTable lon = wheelLongitudes(c);
    ASSERT_NE(c.cusp[1], 107.5);
    EXPECT_EQ(lon[chart::ascendant], 107.5);
    EXPECT_EQ(lon[chart::midheaven], 12.25);
}

TEST_F(WheelTest, CrowdedGlyphsMoveOutwardOnlyWhenNearConjunct) {
    struct Case {
        const char* name;
        std::initializer_list<double> longitudes;
        double minDist;
        bool pushed;
    };
    // At radius 180, 12 degrees is a chord of 2 x 180 x sin 6 = 37.6 and 9 degrees one of 28.2,
    // both under the minimum of 60. Distance alone would push both pairs, so the difference has to
    // come from the near table, which must mark the closer pair and not the wider one.
    const Case cases[] = {
        {"three within 2 degrees", {100, 101, 102}, 20, true},
        {"12 degrees apart, touching", {100, 112}, 60, false},
        {"9 degrees apart, touching", {100, 109}, 60, true},
    };
    const WheelFrame frame{0, 0, 1, 30, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const chart::PointTable lon = placementLongitudes(c.longitudes);
        const NearTable near = nearConjunctions(style.points.drawn, lon, 1, 0, 15);
        const PlanetPlaces places = placePlanets(style, 0, 13, frame, 160, 180, c.minDist, lon, {}, near);
        const int n = static_cast<int>(c.longitudes.size());
        EXPECT_DOUBLE_EQ(places.radius[1], 180) << "the first row stays";
        for (int row = 2; row <= n; ++row) EXPECT_EQ(places.radius[row] > 180, c.pushed) << row;
        for (int row = 1; row <= n; ++row)
            for (int other = 1; other < row; ++other) {
                // Pairs that are not near may overlap, as the one 12 degrees apart does, so no
                // distance is required of them.
                if (!near[row][other]) continue;
                const WorldPoint p = places.point[row], q = places.point[other];
                EXPECT_GE(std::hypot(p.x - q.x, p.y - q.y), c.minDist - 1e-9) << row << " " << other;
            }
        for (int row : {0, 4, 11, 13}) EXPECT_DOUBLE_EQ(places.radius[row], 180) << "far row " << row;
    }
}

TEST_F(WheelTest, ApplyingOnlyDropsSeparatingAspects) {
    // Sun at 0 and the faster Moon near the square: short of it the orb closes, past it it widens.
    struct Case {
        double moon;
        bool applyingOnly;
        bool square;
    };
    constexpr int squareKind = 8;  // cu
    // The Moon gains 12 degrees a day. At 272 the angle is 88 and shrinking, so the square is
    // already past; at 268 it is 92 and shrinking towards 90, so the aspect applies. The orb is 2
    // degrees in each case, and only the direction decides.
    for (Case c : {Case{88, true, true}, Case{92, true, false}, Case{92, false, true},
                   Case{272, true, false}, Case{268, true, true}}) {
        SCOPED_TRACE(c.moon);
        style.applyingOnly = c.applyingOnly;
        chart::ChartRecord chart = spreadChart();
        chart.longitude[1] = 0;
        chart.longitude[2] = c.moon;
        chart.speed[1] = 1;
        chart.speed[2] = 13;
        chart::AspectGrid aspects;
        findWheelAspects(style, chart.longitude, chart.speed, 1, 0, 15, aspects);
        EXPECT_EQ(aspects[1][2].kind == squareKind, c.square);
        EXPECT_EQ(aspects[2][1], aspects[1][2]);
        // The wheel finds its aspects itself from the chart and the style, and its table must
        // agree with the one filled above.
        const DrawnWheel wheel = drawWheel(style, chart, 1);
        EXPECT_EQ(wheel.aspects[1][2].kind == squareKind, c.square) << "the wheel's table";
    }
}

// Thick lines reach the rotation marker and the extended frame only; thick aspect lines the
// aspect lines only. The ring, the cusps and the planets stay thin either way (a thick marker may
// cover a few pixels of the ring). The thin frame lies under the ring's own circles.
TEST_F(WheelTest, EachLineWeightThickensItsOwnLines) {
    constexpr int frameColour = 7, ring = 2, cusp = 5, angle = 13, planet = 9, aspect = 12,
                  marker = 14;
    ASSERT_EQ(layer().slots.lightGrey, frameColour);
    ASSERT_EQ(layer().slots.yellow, marker);
    style.fillSignSectors = false;
    style.extendedFrame = true;
    WheelColours& c = style.colours;
    c.ring = ring, c.cusp = cusp, c.angle = angle;
    c.planet.fill(planet);
    c.aspect.fill(aspect);
    const chart::ChartRecord chart = spreadChart();
    const int colours[] = {frameColour, ring, cusp, angle, planet, aspect, marker};
    auto drawnCounts = [&](bool thickLines, bool thickAspectLines) {
        style.thickLines = thickLines;
        style.thickAspectLines = thickAspectLines;
        clearGraphics();
        drawWheel(style, chart, 1);
        std::map<int, int> counts;
        for (int colour : colours) counts[colour] = countInFrame(colour);
        return counts;
    };
    const std::map<int, int> thin = drawnCounts(false, false);
    for (int colour : colours) {
        if (colour == frameColour) continue;
        EXPECT_GT(thin.at(colour), 0) << colour;
    }
    struct Case {
        bool thickLines, thickAspectLines;
        std::set<int> thicker;
    };
    for (const Case& w : {Case{true, false, {frameColour, marker}}, Case{false, true, {aspect}}}) {
        SCOPED_TRACE(w.thickLines);
        const std::map<int, int> thick = drawnCounts(w.thickLines, w.thickAspectLines);
        for (int colour : colours) {
            if (w.thicker.contains(colour)) {
                EXPECT_GT(thick.at(colour), thin.at(colour)) << colour;
            } else {
                EXPECT_LE(thick.at(colour), thin.at(colour)) << colour;
            }
        }
    }
}

TEST_F(WheelTest, PatternedAspectLinesLookTheSameWhicheverEndComesFirst) {
    struct Segment {
        WorldPoint a, b;
    };
    // The sides measure 180 x 89, 50 x 230 and 180 x 180, which makes the longer side horizontal,
    // then vertical, then neither.
    const Segment segments[] = {
        {{-100, -37}, {80, 52}},  // wider than tall
        {{30, 120}, {-20, -110}},  // taller than wide
        {{-90, 90}, {90, -90}},    // square
    };
    for (int lineStyle : {platform::linestyle::dashed, platform::linestyle::dotted}) {
        for (const Segment& s : segments) {
            SCOPED_TRACE(s.a.x);
            clearGraphics();
            setLineStyle(lineStyle, 1);
            drawAspectLine(s.a, s.b, 15, LineWeight::thin);
            const auto forward = frame();
            clearGraphics();
            setLineStyle(lineStyle, 1);
            drawAspectLine(s.b, s.a, 15, LineWeight::thin);
            // Dashes counted from the opposite end could fall on other pixels, so whole frames are
            // compared, not totals.
            EXPECT_EQ(frame(), forward);
            // Two blank frames would agree as well; this rules them out.
            EXPECT_GT(countInFrame(15), 20);
        }
    }
}

TEST_F(WheelTest, AspectLinesTakeTheirTypesStyleAndColour) {
    style.colours.aspect.fill(9);
    // Colours are indexed by kind less one: kind 8 reads aspect[7].
    style.colours.aspect[7] = 12;  // the square, dashed
    chart::AspectGrid aspects{};
    aspects[1][2].kind = aspects[2][1].kind = 8;
    chart::PointTable lon{};
    lon[1] = 0;
    lon[2] = 90;
    drawAspectLines(style, true, WheelFrame{0, 0, 1, 0, 1}, 130, 0, 15, lon, lon, aspects);
    // From (-124, 0) to (0, -124): a dashed line leaves gaps along its 124 pixels.
    const int drawn = countInFrame(12);
    // A solid diagonal would set about 125 pixels, one in each column. The upper bound therefore
    // proves the gaps, and the lower one that a line is there at all.
    EXPECT_GT(drawn, 40);
    EXPECT_LT(drawn, 120);
    EXPECT_EQ(countInFrame(9), 0);
}

// The aspects of one point alone ("a"): an extra point focused has its lines to the aspecting
// points and the other extra points, and no other line is drawn; one of the sixteen focused takes
// the extra points' lines to it alone. The Sun opposes Lilith and squares Chiron, which squares
// Lilith.
TEST_F(WheelTest, TheAspectsOfOnePointReachAndComeFromTheExtraPoints) {
    style.orbs = chartdata::defaultOrbTable();
    style.colours.aspect.fill(9);
    style.colours.aspect[7 - 1] = 12;  // the opposition
    style.colours.aspect[8 - 1] = 13;  // the square
    chart::ChartRecord c;
    c.longitude[chart::sun] = 0;
    c.extra[chart::lilith] = {.shown = true, .longitude = 180};
    c.extra[chart::chiron] = {.shown = true, .longitude = 90};
    const auto sun = static_cast<std::uint16_t>(1u << chart::sun);
    const auto only = [](int p) { return static_cast<std::uint8_t>(1u << p); };
    struct Case {
        const char* focus;
        std::uint16_t partner;
        std::uint8_t partnerExtras;
        bool opposition;
        int squares;
    };
    const Case cases[] = {
        {"all", sun, chartdata::allExtraPoints, true, 2},
        {"Chiron", 0, only(chart::chiron), false, 2},
        {"Lilith", 0, only(chart::lilith), true, 1},
        {"Sun", sun, 0, true, 1},
    };
    int twoSquares = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.focus);
        clearGraphics();
        style.points = {sun, sun, k.partner, k.partnerExtras};
        drawExtraAspectLines(style, true, WheelFrame{0, 0, 1, 0, 1}, 130, 0, 15, c, c.longitude, c,
                             c.longitude);
        EXPECT_EQ(countInFrame(12) > 0, k.opposition);
        const int squares = countInFrame(13);
        if (twoSquares == 0) twoSquares = squares;  // the first case draws both
        EXPECT_NEAR(squares, twoSquares * k.squares / 2, twoSquares / 8);
        EXPECT_EQ(countInFrame(9), 0);
    }
    EXPECT_GT(twoSquares, 100);
}

TEST_F(WheelTest, HarmonicAspectModeJoinsPointsWithinItsOrbWhateverTheTable) {
    style.harmonicAspects.on = true;
    style.harmonicAspects.colour = 12;
    style.colours.aspect.fill(9);
    chart::AspectGrid aspects{};
    aspects[1][3].kind = aspects[3][1].kind = 1;  // a conjunction the mode does not look at
    chart::PointTable lon{};
    for (int b = 0; b < chart::pointCount; ++b) lon[b] = 300 + 0.5 * b;  // crowded, far off
    lon[1] = 10;
    // Septiles 14 degrees wide and 12 degrees short in the seventh harmonic; 2 and 3 are 26 apart.
    lon[2] = 10 + (360.0 + 14) / 7;
    // Seven times the distance is 374 for 1-2, which is 14 past a full circle, and 708 for 1-3, 12
    // short of two circles. For 2-3 it is 334, 26 short of one.
    lon[3] = 10 + (720.0 - 12) / 7;
    // Bits 1 to 3 admit these three points alone and keep the crowd near 300 out of the count.
    style.points.aspecting = style.points.partner = 0b1110;
    drawAspectLines(style, true, WheelFrame{0, 0, 1, 0, 1}, 130, 0, 15, lon, lon, aspects);
    const int twoLines = countInFrame(12);
    EXPECT_GT(twoLines, 100) << "1-2 and 1-3";
    EXPECT_EQ(countInFrame(9), 0);
    // Without this the lines of the first drawing would be counted again.
    clearGraphics();
    style.harmonicAspects.orb = 13;
    drawAspectLines(style, true, WheelFrame{0, 0, 1, 0, 1}, 130, 0, 15, lon, lon, aspects);
    const int oneLine = countInFrame(12);
    EXPECT_GT(oneLine, 50);
    EXPECT_LT(oneLine, twoLines) << "only 1-3 within 13 degrees";
}

TEST_F(WheelTest, MotionArcsFollowTheDailyMotion) {
    style.colours.planet.fill(12);
    chart::PointTable lon{}, speed{};
    lon[1] = 40;
    style.points.drawn = 0b10;  // the Sun alone
    const WheelFrame frame{0, 0, 1, 0, 1};
    int previous = 0;
    for (double motion : {0.0, 8.0, 30.0}) {
        SCOPED_TRACE(motion);
        clearGraphics();
        // Without motion the arc is off, so the first count is a baseline of what is drawn anyway,
        // and it must itself exceed 0.
        style.showMotionArcs = motion != 0;
        speed[1] = motion;
        placePlanets(style, 0, 13, frame, 160, 180, 20, lon, speed, {});
        const int drawn = countInFrame(12);
        EXPECT_GT(drawn, previous);
        previous = drawn;
    }
}

TEST_F(WheelTest, SignSectorsAreFilledUpToTheRingAsAWholeScreenFloodWould) {
    const WheelColours& colours = style.colours;
    for (bool solid : {false, true}) {
        SCOPED_TRACE(solid);
        style.solidFills = solid;
        const WheelFrame wheel{-40, 10, 1, 77, 3};
        clearGraphics();
        style.fillSignSectors = true;
        const int ring = drawZodiacRing(style, wheel, 160, 130, 4);
        const auto filled = frame();
        clearGraphics();
        style.fillSignSectors = false;
        drawZodiacRing(style, wheel, 160, 130, 4);
        for (int sign = 1; sign <= 12; ++sign) {
            // In harmonic 3 the turn of 77 becomes 231, so sign 1 starts at -231 and its middle
            // lies at -216.
            const double b = 30.0 * sign - 30 - astro::normalize360(3 * 77.0);
            // Radius 145 is halfway across the band from 130 to 160, which puts the flood's start
            // inside the sector.
            const WorldPoint p = polarPoint(wheel, 145, b + 15);
            floodAt(p.x, p.y, solid ? 1 : 10, colours.signFill[sign], ring);
            // The glyph stands where the flood starts, so it has to be drawn after it, on top of
            // the fill.
            setDrawColour(colours.signGlyph[sign]);
            drawGlyph(layer().planetGlyphSet, p.x, p.y, sign);
        }
        EXPECT_EQ(frame(), filled);
        // Signs 1, 5 and 9 share this colour, so the count covers three sectors. It rules out two
        // frames that agree because neither was filled.
        EXPECT_GT(countInFrame(colours.signFill[1]), 1000);
    }
}

TEST_F(WheelTest, ReferenceBirthPictures) {
    const chartdata::BirthRecord birth = testsupport::firstReferenceBirth();
    chart::ChartRecord chart;
    chart::computeChart(birth, chart::chartOptions(chartdata::settings()), chart);
    for (double harmonic : {1.0, 5.0}) {
        drawChart(style, true, false, chart, chart, harmonic);
        const std::string name = "wheel_reference_h" + std::to_string(static_cast<int>(harmonic));
        ASSERT_TRUE(platform::writeSnapshot({&host->console(), &host->graph()}, ORRERY_BINARY_DIR, name));
        EXPECT_GT(countInFrame(layer().slots.ink), 500);
    }
    // On a two-colour screen every glyph, line and text shows in ink.
    start(platform::Adapter::cga);
    loadGlyphFonts();
    chooseColourScheme();
    drawChart(style, true, false, chart, chart, 1);
    ASSERT_TRUE(platform::writeSnapshot({&host->console(), &host->graph()}, ORRERY_BINARY_DIR,
                                        "wheel_reference_two_colour"));
    const int glyphRows = screen().maxY + 1;
    EXPECT_GT(countColour(1, 0, 0, 639, glyphRows - 1), 3000);
}

}  // namespace
}  // namespace graphics::testing
