/*
 * Checks how the graphics layer picks and describes a screen mode, maps world coordinates to
 * device pixels, sets colours and palette, and reports graphics errors. Most tests open an
 * emulated adapter, which chooses a mode from the adapter and the printer family and fills the
 * global screen description and layer; they then compare that state, pixels read back or rows of
 * the text console. The mode choice, the table of accepted modes and the rounding are tested
 * directly, without a platform. Starting an adapter again replaces the platform and resets the
 * global state, so the cases of a loop don't influence one another.
 */
#include "graphics_fixture.h"

#include "graphics/graphics_layer.h"
#include "platform/graph.h"
#include "ui/prompts.h"

#include <cmath>

namespace graphics::testing {
namespace {

using platform::Adapter;
namespace drv = platform::driver;

// An emulated adapter with a printer family, followed by the screen description expected once the
// session is open.
struct AdapterCase {
    const char* name;
    Adapter adapter;
    int printerFamily;
    int driver, mode, maxX, maxY, maxColour;
    bool lowRes, mono, hercules, vgaHigh;
    // Grows with the number of lines in the cases tested here: 200 lines give 0, 348 give 1, 350
    // give 2, 400 give 3 and 480 give 4.
    int heightClass;
};
// The family matters only for the VGA rows: 0 and 1 open 350 lines, 4 and 6 open 480. The EGA
// stays at 350 lines even with family 4.
constexpr AdapterCase adapterCases[] = {
    // name                adapter             family driver         mode maxX maxY col  low    mono   herc   vgaHigh class
    {"VGA, 9-pin",        Adapter::vga,       1,     drv::vga,      1,   639, 349, 15,  false, false, false, false,  2},
    {"VGA, C-HITO",       Adapter::vga,       0,     drv::vga,      1,   639, 349, 15,  false, false, false, false,  2},
    {"VGA, HP",           Adapter::vga,       4,     drv::vga,      2,   639, 479, 15,  false, false, false, true,   4},
    {"VGA, 24-pin Epson", Adapter::vga,       6,     drv::vga,      2,   639, 479, 15,  false, false, false, true,   4},
    {"EGA",               Adapter::ega,       4,     drv::ega,      1,   639, 349, 15,  false, false, false, false,  2},
    {"CGA",               Adapter::cga,       1,     drv::cga,      4,   639, 199, 1,   true,  true,  false, false,  0},
    {"MCGA",              Adapter::mcga,      1,     drv::mcga,     5,   639, 479, 1,   false, true,  false, false,  4},
    {"Hercules",          Adapter::hercules,  1,     drv::hercules, 0,   639, 347, 1,   false, true,  true,  false,  1},
};

TEST_F(GraphicsTest, EveryEmulatedAdapterOpensAnAcceptedModeAndIsDescribed) {
    for (const AdapterCase& c : adapterCases) {
        SCOPED_TRACE(c.name);
        start(c.adapter, c.printerFamily);
        const ScreenDescription& s = screen();
        EXPECT_EQ(s.driver, c.driver);
        EXPECT_EQ(s.mode, c.mode);
        EXPECT_EQ(s.maxX, c.maxX);
        EXPECT_EQ(s.maxY, c.maxY);
        EXPECT_EQ(s.maxColour, c.maxColour);
        EXPECT_EQ(s.lowRes, c.lowRes);
        EXPECT_EQ(s.mono, c.mono);
        EXPECT_EQ(s.hercules, c.hercules);
        EXPECT_EQ(s.vgaHigh, c.vgaHigh);
        EXPECT_EQ(s.heightClass, c.heightClass);
        // Row 2 of the console is where the notice for an unsupported mode is written, so a blank
        // row means the mode was accepted.
        EXPECT_EQ(consoleRow(2), "") << "no unsupported-screen notice";
    }
}

TEST(ModeChoice, FollowsTheDetectedAdapterAndThePrinterFamily) {
    struct Case {
        int detected, family;
        ModeRequest expected;
    };
    // VGA and CGA get an explicit driver and mode, and the VGA mode changes between families 3 and
    // 4. The others ask for detection with mode 0, which leaves the choice to the graphics
    // library.
    constexpr Case cases[] = {
        {drv::vga, 0, {drv::vga, 1}},      {drv::vga, 1, {drv::vga, 1}},
        {drv::vga, 3, {drv::vga, 1}},      {drv::vga, 4, {drv::vga, 2}},
        {drv::vga, 5, {drv::vga, 2}},      {drv::vga, 6, {drv::vga, 2}},
        {drv::cga, 4, {drv::cga, 4}},      {drv::ega, 4, {drv::detect, 0}},
        {drv::mcga, 1, {drv::detect, 0}},  {drv::hercules, 1, {drv::detect, 0}},
    };
    for (const Case& c : cases) {
        const ModeRequest r = chooseMode(c.detected, c.family);
        EXPECT_EQ(r.driver, c.expected.driver) << c.detected << " family " << c.family;
        EXPECT_EQ(r.mode, c.expected.mode) << c.detected << " family " << c.family;
    }
}

TEST(ModeAcceptance, AcceptsExactlyTheModesOfTheTable) {
    struct Case {
        int driver, mode;
        // The flags default to false so that refused modes can leave them out; they are not
        // compared for those rows.
        bool accepted, lowRes = false, mono = false, hercules = false;
    };
    constexpr Case cases[] = {
        {drv::cga, 4, true, true, true, false},       {drv::mcga, 4, true, true, true, false},
        {drv::mcga, 5, true, false, true, false},     {drv::ega, 0, true, true, false, false},
        {drv::ega, 1, true, false, false, false},     {drv::ega, 3, true, false, true, false},
        {drv::hercules, 0, true, false, true, true},  {drv::vga, 0, true, true, false, false},
        {drv::vga, 1, true, false, false, false},     {drv::vga, 2, true, false, false, false},
        {drv::cga, 0, false},  {drv::mcga, 0, false}, {drv::ega, 2, false},
        {drv::vga, 3, false},  {drv::att400, 0, false}, {drv::ibm8514, 0, false},
        {drv::ega64, 1, false}, {drv::egaMono, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "driver " << c.driver << " mode " << c.mode);
        const auto flags = acceptedMode(c.driver, c.mode);
        ASSERT_EQ(flags.has_value(), c.accepted);
        // A refused mode returns an empty optional, which must not be dereferenced.
        if (!flags) continue;
        EXPECT_EQ(flags->lowRes, c.lowRes);
        EXPECT_EQ(flags->mono, c.mono);
        EXPECT_EQ(flags->hercules, c.hercules);
    }
}

TEST_F(GraphicsTest, AnUnsupportedModeShowsTheNoticeAndGoesOn) {
    // Opened without a graphics session, so that the description can be made by hand for a driver
    // that the emulated adapters above do not produce.
    start(Adapter::vga, 1, false);
    describeScreen(drv::att400, 0, 639, 399, 1);
    EXPECT_EQ(consoleRow(1), "");
    EXPECT_EQ(consoleRow(2), "PANTALLA GRAFICA NO SOPORTADA. CONSULTE AL SUMINISTRADOR");
    EXPECT_EQ(consoleRow(3), "");
    // Below the notice the screen is filled with numbers, ten to a row and eight columns wide. Row
    // 4 starts at 1, so row 24 starts at 20 x 10 + 1 = 201.
    EXPECT_EQ(consoleRow(4), "       1       2       3       4       5       6       7       8       9      10");
    EXPECT_EQ(consoleRow(24), "     201     202     203     204     205     206     207     208     209     210");
    const ScreenDescription& s = screen();
    EXPECT_EQ(s.maxY, 399);
    // The notice does not stop the description: the size is stored and the height class worked out
    // from the 400 lines as for a supported mode.
    EXPECT_EQ(s.heightClass, 3);
    EXPECT_FALSE(s.lowRes || s.mono || s.hercules);
}

TEST_F(GraphicsTest, NoGraphicsScreenEndsWithTheGraphicsErrorReport) {
    // The report ends the process, so the whole sequence, including the start of the platform,
    // runs in a child process whose exit code and message are checked.
    EXPECT_EXIT(
        {
            start(Adapter::vga, 1, false);
            host->graph().setGraphicsAvailable(false);
            initGraphics("", 1);
        },
        ::testing::ExitedWithCode(1), "Graphics error: Device driver file not found");
}

TEST_F(GraphicsTest, DriverPathIsKeptToTwentyFourCharacters) {
    start(Adapter::vga, 1, false);
    initGraphics("C:\\A\\VERY\\LONG\\PATH\\TO\\THE\\DRIVERS\\", 1);
    // The path is cut at the 24th character even in the middle of a name: here only the T of THE
    // is left.
    EXPECT_EQ(screen().driverPath, "C:\\A\\VERY\\LONG\\PATH\\TO\\T");
}

// World to device on the three screen heights, with round-half-even on x (sx is 1 on every
// screen, so half-unit world x falls on exact halves).
struct MappingCase {
    // A world point and the device pixel it must fall on.
    double x, y;
    int deviceX, deviceY;
};
struct ScreenMapping {
    Adapter adapter;
    int printerFamily;
    // The expected vertical scale, (0 - maxY + 1) / 480; it is negative because world y grows
    // upwards and device rows grow downwards.
    double sy;
    std::vector<MappingCase> points;
};

// The default window is 640 x 480 units around the centre. On the 350-line screen y = 200 gives
// 349 - 440 x 0.725 = 30. Because the scale has two lines less than the screen, the top world row
// 239 lands on device row 1 or 2 and not on 0.
TEST_F(GraphicsTest, WorldPointsMapToDevicePixels) {
    const ScreenMapping screens[] = {
        {Adapter::cga, 1, -198.0 / 480,
         {{0, 0, 320, 100}, {-320, -240, 0, 199}, {319, 239, 639, 1}, {0.5, 0, 320, 100},
          {1.5, 0, 322, 100}, {-0.5, 0, 320, 100}, {-2.5, 0, 318, 100}, {100, 100, 420, 59}}},
        {Adapter::vga, 1, -348.0 / 480,
         {{0, 0, 320, 175}, {-320, -240, 0, 349}, {319, 239, 639, 2}, {0, 200, 320, 30},
          {0, -200, 320, 320}, {2.5, 0, 322, 175}}},
        {Adapter::vga, 4, -478.0 / 480,
         {{0, 0, 320, 240}, {-320, -240, 0, 479}, {319, 239, 639, 2}, {0, 96, 320, 144},
          {-160, -96, 160, 336}, {3.5, 0, 324, 240}}},
    };
    for (const ScreenMapping& m : screens) {
        start(m.adapter, m.printerFamily);
        SCOPED_TRACE(::testing::Message() << "maxY " << screen().maxY);
        EXPECT_DOUBLE_EQ(layer().sx, 1.0);
        EXPECT_DOUBLE_EQ(layer().sy, m.sy);
        EXPECT_DOUBLE_EQ(layer().aspect, -m.sy);
        for (const MappingCase& p : m.points) {
            EXPECT_EQ(toDeviceX(p.x), p.deviceX) << "x " << p.x;
            EXPECT_EQ(toDeviceY(p.y), p.deviceY) << "y " << p.y;
            // the inverse maps come back to within half a device pixel
            EXPECT_NEAR(fromDeviceX(p.deviceX), p.x, 0.5);
            // Half a device pixel is more than half a world unit vertically: on the CGA, 0.5 /
            // 0.4125 is about 1.2 units.
            EXPECT_NEAR(fromDeviceY(p.deviceY), p.y, 0.5 / std::fabs(m.sy));
        }
    }
}

// Only exact halves go to the even neighbour; 2.4999 and 2.5001 round to the nearest as usual.
// Values outside the 16-bit range stop at its ends instead of wrapping, and NaN gives 0.
TEST(RoundHalfEven, SendsHalvesToTheEvenNeighbourAndStaysInSixteenBits) {
    const struct {
        double value;
        int rounded;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3},
                 {1e9, 32767}, {-1e9, -32768}, {NAN, 0}};
    for (const auto& c : cases) EXPECT_EQ(roundHalfEven(c.value), c.rounded) << c.value;
}

TEST_F(GraphicsTest, VirtualViewportPlacesTheDeviceRectangle) {
    struct Case {
        Adapter adapter;
        int family;
        // The corners in the virtual 640 x 480 screen, with a and c horizontal and b and d
        // vertical, counted from the bottom. On the CGA, b = 6 scales to 2 and becomes device row
        // 199 - 2 = 197, and d = 18 scales to 8 and becomes row 191.
        int a, b, c, d;
        double dx0, dy0, dx1, dy1;
        MappingCase probe;
    };
    const Case cases[] = {
        // the wheel shifted 60 virtual pixels to the left
        {Adapter::vga, 1, -60, 0, 579, 479, -60, 349, 579, 0, {0, 0, 260, 175}},
        {Adapter::vga, 4, -60, 0, 579, 479, -60, 479, 579, 0, {0, 0, 260, 240}},
        // 200 * 6 / 480 = 2.5 goes to 2, 200 * 18 / 480 = 7.5 to 8
        {Adapter::cga, 1, 0, 6, 639, 18, 0, 197, 639, 191, {-320, -240, 0, 197}},
        // the left half of the virtual screen
        {Adapter::vga, 4, 0, 0, 319, 479, 0, 479, 319, 0, {-320, -240, 0, 479}},
    };
    for (const Case& c : cases) {
        start(c.adapter, c.family);
        SCOPED_TRACE(::testing::Message() << c.a << " " << c.b << " " << c.c << " " << c.d);
        // A small offset viewport is left behind first. If it were still in force, the pixel put
        // at (0, 0) below would land on (10, 10).
        host->graph().setViewPort(10, 10, 20, 20, false);
        setVirtualViewport(c.a, c.b, c.c, c.d);
        const Layer& l = layer();
        // The rectangle is kept as it was worked out, even where it begins off the screen: at dx0
        // = -60, world x = 0 falls on -60 + 320 = 260.
        EXPECT_EQ(l.dx0, c.dx0);
        EXPECT_EQ(l.dy0, c.dy0);
        EXPECT_EQ(l.dx1, c.dx1);
        EXPECT_EQ(l.dy1, c.dy1);
        EXPECT_EQ(toDeviceX(c.probe.x), c.probe.deviceX);
        EXPECT_EQ(toDeviceY(c.probe.y), c.probe.deviceY);
        // the BGI viewport is the whole screen again, clipping on
        host->graph().putPixel(0, 0, 1);
        EXPECT_EQ(pixel(0, 0), 1);
        host->graph().putPixel(-1, 0, 1);  // clipped
        EXPECT_EQ(pixel(-1, 0), 0);
    }
}

TEST_F(GraphicsTest, SetWindowChangesTheMapping) {
    start(Adapter::vga, 4);
    setWindow(0, 0, 63.9, 47.9);  // a tenth of the virtual screen fills the device
    // Both extents count their end points: 640 device columns over 63.9 - 0 + 1 = 64.9 world
    // units, about 9.86 pixels a unit.
    EXPECT_DOUBLE_EQ(layer().sx, 640 / 64.9);
    EXPECT_EQ(toDeviceX(0), 0);
    EXPECT_EQ(toDeviceY(0), 479);
}

// The slots of the three schemes: colour, two-colour and inverse, on a 16-colour screen.
TEST_F(GraphicsTest, ColourSchemesSetTheSlots) {
    start(Adapter::vga, 1);
    // Lists the slots in a fixed order, with dark grey, paper and ink last, so that a scheme can
    // be compared as one list.
    const auto slotsOf = [] {
        const ColourSlots& s = layer().slots;
        return std::vector<int>{s.red, s.magenta, s.yellow, s.green, s.cyan, s.blue, s.brown,
                                s.lightRed, s.lightGreen, s.lightGrey, s.darkGrey, s.paper, s.ink};
    };
    applyMonoScheme();
    // Dark grey goes with the paper in the two-colour schemes, so whatever is drawn in it merges
    // with the background; the other slots take the ink. The inverse scheme swaps the two values.
    EXPECT_EQ(slotsOf(), (std::vector<int>{15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 0, 0, 15}));
    applyInverseScheme();
    EXPECT_EQ(slotsOf(), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 15, 15, 0}));
    EXPECT_EQ(layer().drawColour, 0) << "Ink becomes the drawing colour";
    EXPECT_EQ(host->graph().getColor(), 0);
    applyColourScheme();
    EXPECT_EQ(slotsOf(), (std::vector<int>{4, 5, 14, 2, 3, 1, 6, 12, 10, 7, 8, 0, 15}));
    EXPECT_EQ(layer().drawColour, 15);
    // The prompts keep colours of their own, which each scheme has to update too, or prompts would
    // appear in the colours of the previous scheme.
    const ui::PromptColours& prompt = ui::promptColours();
    EXPECT_EQ(prompt.labelText, 0);
    EXPECT_EQ(prompt.statusText, 14);
    EXPECT_EQ(prompt.paper, 0);
    EXPECT_EQ(prompt.ink, 15);
    applyInverseScheme();
    EXPECT_EQ(ui::promptColours().ink, 0);
    EXPECT_EQ(ui::promptColours().paper, 15);
}

TEST_F(GraphicsTest, TwoColourScreensNeverGetTheColourScheme) {
    struct Case {
        Adapter adapter;
        int chosenInk, colourSchemeInk;  // after chooseColourScheme, after applyColourScheme
    };
    const Case cases[] = {
        {Adapter::vga, 15, 15},
        {Adapter::cga, 1, 0},       // mono: two-colour chosen; the colour scheme falls back to inverse
        {Adapter::hercules, 1, 0},  // Hercules is mono too
    };
    for (const Case& c : cases) {
        // These adapters open with the default family, and on the last two the highest colour is
        // 1, hence an ink of 1 instead of 15.
        start(c.adapter);
        chooseColourScheme();
        EXPECT_EQ(layer().slots.ink, c.chosenInk);
        applyColourScheme();
        EXPECT_EQ(layer().slots.ink, c.colourSchemeInk);
    }
}

TEST_F(GraphicsTest, EnteringGraphicsSetsThePaletteOnColourScreens) {
    start(Adapter::vga, 1);
    // The setting has to be changed before graphics mode is entered, since that is when the
    // palette is sent to the screen.
    chartdata::settings().paletteRgb[9] = {1, 2, 3};
    enterText();
    EXPECT_FALSE(host->graph().showing());
    enterGraphics();
    EXPECT_TRUE(host->graph().showing());
    const platform::Palette& p = host->graph().getPalette();
    EXPECT_EQ(p.entries[1], 9);
    EXPECT_EQ(p.entries[6], 52);
    EXPECT_EQ(p.entries[9], 55);
    EXPECT_EQ(p.entries[11], 15);
    for (int entry = 0; entry < 16; ++entry) {
        const auto& rgb = chartdata::settings().paletteRgb[entry];
        // The colours are reached in two steps: a palette entry names a DAC register, and that
        // register holds the RGB value. Colour 9 with {1, 2, 3} is therefore found in register 55,
        // not in register 9.
        const auto& dac = p.dac[p.entries[entry]];
        EXPECT_EQ(std::vector<int>(dac.begin(), dac.end()), std::vector<int>(rgb.begin(), rgb.end()))
            << "entry " << entry;
    }

    start(Adapter::cga);
    // A copy taken before entering graphics, so that the comparison shows whether the call changed
    // the entries.
    const platform::Palette before = host->graph().getPalette();
    enterGraphics();
    EXPECT_EQ(host->graph().getPalette().entries, before.entries) << "no palette on two colours";
}

TEST_F(GraphicsTest, ClearGraphicsBlanksTheWholeScreen) {
    start(Adapter::vga, 1);
    host->graph().setColor(5);
    host->graph().line(0, 0, 639, 349);
    clearGraphics();
    // The diagonal in colour 5 gives the clearing something to remove; afterwards each of the 640
    // x 350 pixels must be 0.
    EXPECT_EQ(countColour(0, 0, 0, 639, 349), 640 * 350);
}

TEST_F(GraphicsTest, AFailedOperationIsReportedAndWaitsForTheSpaceBar) {
    start(Adapter::vga, 1);
    // The failed call leaves its error code in the graphics system, and checkOperation picks it up
    // later and reports it under the name it is given.
    host->graph().setGraphMode(7);  // no such VGA mode
    // The x must be read and ignored, and the space then ends the wait. If any key were enough,
    // the space would still be waiting at the end.
    pushKeys("x ");
    checkOperation("HIRES");
    EXPECT_EQ(consoleRow(1), "HIRES Invalid graphics mode for selected driver code -10. Pulse <espacio>");
    EXPECT_FALSE(host->keyboard().keyPressed()) << "both keys read";

    // -11 passes silently: no text and no key read (an empty script would end the test)
    start(Adapter::ega, 1);
    host->graph().setRGBPalette(1, 0, 0, 0);  // the EGA has no DAC: "Graphics error"
    checkOperation("CLEAR");
    EXPECT_EQ(consoleRow(1), "");
}

TEST_F(GraphicsTest, CircleMetricsReset) {
    start(Adapter::vga, 1);
    // Both values differ from their reset state beforehand: the radius is set to 7 here, and the
    // aspect is 348 / 480 = 0.725 from opening the 350-line screen.
    layer().lastLargeRadius = 7;
    resetCircleMetrics();
    EXPECT_EQ(layer().lastLargeRadius, 100);
    EXPECT_EQ(layer().aspect, 1);
}

}  // namespace
}  // namespace graphics::testing
