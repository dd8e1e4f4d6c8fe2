/*
 * Draws the wheel of one fixed birth in the style that drawingStyle makes from the global
 * settings, orb table and printer state, and judges it by the colours counted in the frame or by
 * the fields of the style. The chart is computed during set-up, so a test that changes the
 * settings afterwards alters the drawing and not the chart. The style is made anew at each call,
 * so globals have to be changed before style() or drawWheelScreen() is called.
 */
#include "shell/drawing_preset.h"

#include "chart/chart_computation.h"
#include "graphics/glyph_fonts.h"
#include "graphics/tests/wheel_fixture.h"
#include "graphics/wheel.h"
#include "testsupport/reference_birth.h"

namespace shell {
namespace {

// The wheel of the first reference birth drawn in the style of the program's settings, orb table
// and printer state.
class DrawingStyleTest : public graphics::testing::WheelTest {
protected:
    void SetUp() override {
        WheelTest::SetUp();
        print::printerState() = {};
        chart::computeChart(birth, chart::chartOptions(chartdata::settings()), chart);
    }
    void TearDown() override {
        // The printer state is global: clearing it again here keeps a colour mode or printer
        // family set by one test from reaching tests of other fixtures.
        print::printerState() = {};
        WheelTest::TearDown();
    }
    // The style of the program's settings, orb table and printer state.
    static graphics::DrawingStyle style() {
        return drawingStyle(chartdata::settings(), chartdata::orbTable(), print::printerState());
    }
    graphics::DrawnWheel drawWheelScreen() {
        // Without clearing, colours of the previous wheel would still be counted, and the Sun
        // taken out of the drawing set would seem to be drawn.
        graphics::clearGraphics();
        return graphics::drawChartScreen(style(), true, false, chart, 1);
    }
    const chartdata::BirthRecord birth = testsupport::firstReferenceBirth();
    chart::ChartRecord chart;
};

// Colours of the shipped settings that only the sign sectors take.
constexpr int sectorColours[] = {12, 2, 6};
constexpr int backgroundColour = 10;  // no other part of the wheel takes it

TEST_F(DrawingStyleTest, ThePresetFillsTheSignsAndBacksTheGlyphsOnlyForAColourPrinter) {
    struct Case {
        bool plain;
        int colourMode;
        bool filled;
    };
    // The first case shows that plain wins over a colour mode that would fill; the others, that
    // mode 0 fills nothing while 1 and 2 both do.
    for (const Case& c : {Case{true, 2, false}, Case{false, 0, false}, Case{false, 1, true},
                          Case{false, 2, true}}) {
        SCOPED_TRACE(testing::Message() << c.plain << " " << c.colourMode);
        // The preset writes into the settings, so each case starts again from the defaults; the
        // background colour has to follow, or loading would overwrite it.
        chartdata::loadSettingsDefaults();
        chartdata::settings().planetBackColour.fill(backgroundColour);
        print::printerState().colourMode = static_cast<std::uint8_t>(c.colourMode);
        applyDrawingPreset(chartdata::settings(), print::printerState(), c.plain);
        drawWheelScreen();
        // Comparing truth values tests both directions: over 1000 pixels where filled, at most
        // 1000 where not, so a few thin strokes don't pass for a filled sector.
        for (int colour : sectorColours) EXPECT_EQ(countInFrame(colour) > 1000, c.filled) << colour;
        EXPECT_EQ(countInFrame(backgroundColour) > 0, c.filled) << "glyph backgrounds";
    }
}

TEST_F(DrawingStyleTest, SettingsColoursAndPointSetsReachTheWheel) {
    chartdata::Settings& s = chartdata::settings();
    s.fillSignSectors = false;  // colours 12 and 10 are then free for the Sun and the ring
    s.planetColour[1] = 12;
    s.ringColour = 10;
    drawWheelScreen();
    EXPECT_GT(countInFrame(10), 1000) << "the ring";
    EXPECT_GT(countInFrame(12), 0) << "the Sun";
    // Clears bit 1, the Sun's index in planetColour too, and leaves the other points in the set.
    chartdata::orbTable().drawingSet &= std::uint16_t(~(1u << 1));
    drawWheelScreen();
    EXPECT_EQ(countInFrame(12), 0) << "the Sun no longer drawn";
}

TEST_F(DrawingStyleTest, DoubleDensityDrawsTheWheelInTheStrokeGlyphs) {
    EXPECT_EQ(graphics::wheelGlyphSet(style()), graphics::layer().planetGlyphSet);
    print::printerState().doubleDensity = true;
    EXPECT_EQ(graphics::wheelGlyphSet(style()), graphics::layer().vectorGlyphSet);
}

TEST_F(DrawingStyleTest, VectorPiesAreSolidOnlyForAGreyOrColourPrinter) {
    chartdata::Settings& s = chartdata::settings();
    s.harmonicVectors = true;
    s.vectorHarmonics = "3a";
    s.vectorStyle = 6;
    for (const auto mode : {print::colour::monochrome, print::colour::greyDither,
                            print::colour::colourPrinting}) {
        SCOPED_TRACE(int{mode});
        print::printerState().colourMode = mode;
        const graphics::VectorStyle vectors = style().vectors;
        EXPECT_TRUE(vectors.on);
        EXPECT_EQ(vectors.harmonics, "3a");
        EXPECT_EQ(vectors.style, 6);
        EXPECT_EQ(vectors.solidPies, mode != print::colour::monochrome);
    }
}

TEST_F(DrawingStyleTest, TheChitoPrinterMovesTheWheelFurtherLeftOnALowResolutionScreen) {
    struct Case {
        platform::Adapter adapter;
        int shift;  // device columns between the wheels with the C-HITO and another printer
    };
    for (const Case& c : {Case{platform::Adapter::cga, 20}, Case{platform::Adapter::vga, 0}}) {
        start(c.adapter);
        graphics::loadGlyphFonts();
        graphics::chooseColourScheme();
        print::printerState().printerFamily = print::family::epson;
        const int other = drawWheelScreen().deviceCentreX;
        print::printerState().printerFamily = print::family::chito;
        // A positive difference means that the C-HITO wheel lies further left.
        EXPECT_EQ(other - drawWheelScreen().deviceCentreX, c.shift);
    }
}

}  // namespace
}  // namespace shell
