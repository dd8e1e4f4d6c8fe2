#include "wheel_fixture.h"

#include "graphics/overlays.h"
#include "graphics/wheel.h"

#include <cmath>
#include <string>
#include <vector>

namespace graphics::testing {
namespace {

chart::PointTable bodiesAt(const std::vector<double>& positions) {
    chart::PointTable lon{};
    for (std::size_t b = 0; b < positions.size(); ++b) lon[b] = positions[b];
    return lon;
}

TEST(FindGroupings, ChainsStartAfterTheWidestGapAndBreakAtSixtySixDegrees) {
    struct Case {
        const char* name;
        std::vector<double> positions;  // node to Pluto
        double harmonic;
        std::vector<std::vector<int>> groupings;
        std::vector<double> spans;
    };
    // Every 32.7 degrees: the node goes with the Moon, so ten places remain, nine steps of 32.7
    // from the Sun to Pluto across the widest gap (Pluto to the Sun, 65.7).
    std::vector<double> even(11);
    for (int b = 0; b <= 10; ++b) even[b] = 32.7 * b;
    const Case cases[] = {
        {"evenly spread", even, 1, {{1, 2, 0, 3, 4, 5, 6, 7, 8, 9, 10}}, {294.3}},
        {"70 degrees apart",
         {0, 0, 70, 140, 210, 280, 0, 70, 140, 210, 280},
         1,
         {{1, 6}, {2, 7, 0}, {3, 8}, {4, 9}, {5, 10}},
         {0, 0.001, 0, 0, 0}},
        // A chain across 0 Aries starts after the widest gap, not at the smallest position.
        {"across Aries",
         {0, 350, 10, 30, 100, 200, 200, 200, 200, 200, 200},
         1,
         {{1, 2, 0, 3}, {4}, {5, 6, 7, 8, 9, 10}},
         {40, 0, 0}},
        // In the harmonic the positions multiply: 100 and 220 fall together at H 3 (300, 300).
        {"harmonic three",
         {0, 100, 220, 100, 100, 100, 100, 100, 100, 100, 100},
         3,
         {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}},
         {0.001}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Grouping> found = findGroupings(bodiesAt(c.positions), c.harmonic);
        ASSERT_EQ(found.size(), c.groupings.size());
        for (std::size_t g = 0; g < found.size(); ++g) {
            EXPECT_EQ(found[g].bodies, c.groupings[g]) << g;
            EXPECT_NEAR(found[g].span, c.spans[g], 1e-9) << g;
        }
    }
}

class OverlayTest : public WheelTest {
protected:
    static constexpr int fillColour = 9, vectorColour = 12;
    // Device point at world radius r and wheel angle a on the unrotated frame.
    std::pair<int, int> devicePoint(double r, double a) const {
        const WorldPoint p = polarPoint(wheel, r, a);
        return {toDeviceX(p.x), toDeviceY(p.y)};
    }
    int colourNear(int colour, double r, double a, int reach = 2) const {
        const auto [x, y] = devicePoint(r, a);
        return countColour(colour, x - reach, y - reach, x + reach, y + reach);
    }
    WheelFrame wheel{0, 0, 1, 0, 1};
};

TEST_F(OverlayTest, WideGroupingsAreFilledFansAndSingleBodiesAreLines) {
    const GroupFill fill{1, fillColour};  // solid, so that every filled pixel counts
    struct Case {
        const char* name;
        Grouping grouping;
        bool filled;
    };
    const Case cases[] = {
        {"a chain of 60 degrees", {{1, 2}, 30, 60}, true},
        {"one body", {{1}, 30, 0}, false},
        {"two bodies 2 degrees apart", {{1, 2}, 30, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearGraphics();
        setDrawColour(layer().slots.lightGrey);
        drawCircle(0, 0, 160, 1);
        drawCircle(0, 0, 130, 1);
        drawGroupings(fill, wheel, {c.grouping});
        EXPECT_GT(colourNear(layer().slots.lightGrey, fanRadius, 30), 0) << "the fan's edge";
        const double middle = 30 + c.grouping.span / 2;
        EXPECT_EQ(colourNear(fillColour, 190, middle) > 0, c.filled) << "outside the band";
        EXPECT_EQ(colourNear(fillColour, 60, middle) > 0, c.filled) << "inside the band";
        EXPECT_EQ(colourNear(fillColour, 145, middle), 0) << "the ring's band stays";
        EXPECT_EQ(colourNear(fillColour, 190, middle + 90), 0) << "beyond the fan";
    }
}

TEST_F(OverlayTest, TheWheelShowsGroupingsWithItsExtendedFrameAndTheVectorsWhenAsked) {
    style.fillSignSectors = false;
    style.groupFill = {1, fillColour};
    style.colours.planet.fill(15);
    style.vectors.harmonics = "2";
    style.vectors.style = 1;
    struct Case {
        bool extendedFrame, vectors;
    };
    for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.extendedFrame);
        style.extendedFrame = c.extendedFrame;
        style.vectors.on = c.vectors;
        clearGraphics();
        drawWheel(style, spreadChart(), 1);
        EXPECT_EQ(countInFrame(fillColour) > 0, c.extendedFrame);
        // Harmonic 2's two rays, in ink, from the centre.
        const int centre = countColour(layer().slots.ink, 320 - 30, 240 - 30, 320 + 30, 240 + 30);
        EXPECT_EQ(centre > 20, c.vectors) << centre;
    }
}

TEST(HarmonicVector, TheNodeCountsTwiceAsAnAxis) {
    // The node alone: at odd harmonics its two ends cancel, at even ones they add.
    chart::PointTable lon{};
    lon[0] = 40;
    struct Case {
        int p;
        double amplitude;
    };
    for (Case c : {Case{1, 0}, Case{2, 1}, Case{3, 0}, Case{4, 1}}) {
        SCOPED_TRACE(c.p);
        EXPECT_NEAR(harmonicVector(lon, 0b1, 1, c.p).amplitude, c.amplitude, 1e-12);
    }
    // The Sun and the Moon opposite: nothing at harmonic 1, full strength at 2, in their direction.
    lon[1] = 10;
    lon[2] = 190;
    EXPECT_NEAR(harmonicVector(lon, 0b110, 1, 1).amplitude, 0, 1e-12);
    const HarmonicVector second = harmonicVector(lon, 0b110, 1, 2);
    EXPECT_NEAR(second.amplitude, 1, 1e-12);
    EXPECT_NEAR(astro::normalize360(second.phase), 20, 1e-9);
    // Bodies outside the mask take no part: the Moon's weight pulls only when it is in.
    lon[2] = 100;
    EXPECT_NEAR(harmonicVector(lon, 0b10, 1, 1).phase, 10, 1e-9);
    EXPECT_GT(harmonicVector(lon, 0b110, 1, 1).phase, 10);
}

// All bodies but the node together at 60: every harmonic at full strength, phase p 60.
chart::PointTable bunchedChart() {
    chart::PointTable lon{};
    for (int b = 1; b <= 10; ++b) lon[b] = 60;
    return lon;
}

TEST_F(OverlayTest, HarmonicsOneAndThreeDrawALobeAndThreePetals) {
    VectorStyle vectors;
    vectors.on = true;
    vectors.style = 1;
    const double rOuter = 130, reach = 0.95 * rOuter;
    struct Case {
        const char* harmonics;
        bool lobe, petals;
    };
    for (Case c : {Case{"1", true, false}, Case{"3", false, true}, Case{"13", true, true}}) {
        SCOPED_TRACE(c.harmonics);
        vectors.harmonics = c.harmonics;
        clearGraphics();
        drawHarmonicVectors(vectors, wheel, rOuter, bunchedChart(), vectorColour, true);
        // Harmonic 1 points at 60; harmonic 3 at 60 (phase 180 / 3), 180 and 300.
        EXPECT_GT(colourNear(vectorColour, 0.97 * rOuter, 60), 0) << "the tick at 60";
        EXPECT_EQ(colourNear(vectorColour, reach, 60) > 0, true);
        for (double petal : {180.0, 300.0}) {
            EXPECT_EQ(colourNear(vectorColour, 0.97 * rOuter, petal) > 0, c.petals) << petal;
            EXPECT_EQ(colourNear(vectorColour, reach / 2, petal) > 0, c.petals) << petal;
        }
        // The lobe's edge 10 degrees off its axis lies at cos(10)^17 of its reach.
        EXPECT_EQ(colourNear(vectorColour, 0.7708 * reach, 60 + 10, 3) > 0, c.lobe);
        EXPECT_EQ(colourNear(vectorColour, reach / 2, 240), 0) << "nothing opposite";
    }
}

TEST_F(OverlayTest, EachStyleDrawsItsOwnPicture) {
    VectorStyle vectors;
    vectors.on = true;
    vectors.harmonics = "3";
    std::vector<std::vector<std::uint8_t>> pictures;
    for (int look = 1; look <= 6; ++look) {
        SCOPED_TRACE(look);
        vectors.style = look;
        clearGraphics();
        drawHarmonicVectors(vectors, wheel, 130, bunchedChart(), vectorColour, true);
        for (const auto& other : pictures) EXPECT_NE(frame(), other);
        pictures.push_back(frame());
    }
    // Style 6 draws harmonic 3's pies in green, checkered: a third of the 120-degree-wide pie
    // around 60 (half-width 0.25 of 120) in green, none where no pie lies.
    EXPECT_GT(colourNear(layer().slots.green, 60, 60, 3), 10);
    EXPECT_LT(colourNear(layer().slots.green, 60, 60, 3), 49);
    EXPECT_EQ(colourNear(layer().slots.green, 60, 120, 3), 0);
    // Without pies allowed, style 6 leaves the screen alone.
    clearGraphics();
    drawHarmonicVectors(vectors, wheel, 130, bunchedChart(), vectorColour, false);
    EXPECT_EQ(countInFrame(layer().slots.green) + countInFrame(vectorColour), 0);
}

TEST_F(OverlayTest, MarksAreRoundOnTheScreenAndKeysOutsideTheListAreIgnored) {
    VectorStyle vectors;
    vectors.on = true;
    vectors.style = 4;
    vectors.harmonics = "2?";
    for (platform::Adapter adapter : {platform::Adapter::vga, platform::Adapter::ega}) {
        start(adapter, adapter == platform::Adapter::vga ? 4 : 1);
        chooseColourScheme();
        clearGraphics();
        drawHarmonicVectors(vectors, wheel, 130, bunchedChart(), vectorColour, true);
        const auto [x, y] = devicePoint(0.95 * 130, 60);
        // Radius 4 across; up and down 4 times the screen's aspect.
        const int vertical = static_cast<int>(std::lround(4 * layer().aspect));
        EXPECT_EQ(pixel(x + 4, y), vectorColour);
        EXPECT_EQ(pixel(x, y - vertical), vectorColour);
        EXPECT_EQ(pixel(x, y), layer().slots.paper);
    }
}

}  // namespace
}  // namespace graphics::testing
