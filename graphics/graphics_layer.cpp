/*
 * Opens the graphics screen, records what it can do and keeps the colours and the world-to-device
 * mapping that drawings share. initGraphics comes first: it detects the adapter, chooses a mode,
 * fills screen() and sets default coordinates; palette, schemes and viewports all read that
 * description. setWindow and setVirtualViewport each change one side of the mapping and recompute
 * it, and toDeviceX and toDeviceY apply it. The state lives in two objects, returned by reference
 * from screen() and layer(), so a change is seen by every later drawing.
 */
#include "graphics/graphics_layer.h"

#include "astro/angles.h"
#include "chartdata/number_texts.h"
#include "chartdata/settings.h"
#include "platform/codepage.h"
#include "platform/graph.h"
#include "platform/platform.h"
#include "ui/prompts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace graphics {

namespace {

namespace drv = platform::driver;

// The modes the layer knows, with what they mean for drawing.
struct AcceptedMode {
    int driver, mode;
    bool lowRes, mono, hercules;
};
// A driver and mode pair that is not listed makes describeScreen show the notice and go on with
// all three flags false.
constexpr AcceptedMode acceptedModes[] = {
    // driver          mode  lowRes  mono   hercules
    {drv::cga,         4,    true,   true,  false},
    {drv::mcga,        4,    true,   true,  false},
    {drv::mcga,        5,    false,  true,  false},
    {drv::ega,         0,    true,   false, false},
    {drv::ega,         1,    false,  false, false},
    {drv::ega,         3,    false,  true,  false},
    {drv::hercules,    0,    false,  true,  true},
    {drv::vga,         0,    true,   false, false},
    {drv::vga,         1,    false,  false, false},
    {drv::vga,         2,    false,  false, false},
};

constexpr int cgaHighMode = 4;
constexpr int vgaMediumMode = 1, vgaHighMode = 2;
constexpr int highResPrinterFamily = 4;  // HP page printers and the 24-pin families
constexpr std::size_t driverPathLength = 24;

// Palette entries changed on a colour screen, as EGA colour numbers.
struct PaletteChange {
    int entry, egaColour;
};
constexpr PaletteChange paletteChanges[] = {
    {1, 9},
    {6, 52},
    {9, 55},
    {11, 15},
};

// RGB levels given to the hardware colours behind these entries on EGA and VGA.
struct HardwareColour {
    int entry, red, green, blue;
};
constexpr HardwareColour hardwareColours[] = {
    {9, 63, 46, 5},
    {11, 32, 32, 50},
    {14, 54, 55, 0},
    {12, 60, 0, 0},
    {6, 36, 24, 0},
    {4, 52, 0, 25},
};

// The prompts draw their labels, status lines and fields in the slots of the current scheme.
void updatePromptColours() {
    // The prompts hold their own copies of the colour numbers, so setScheme calls this after each
    // change of scheme.
    auto& prompt = ui::promptColours();
    const ColourSlots& slots = layer().slots;
    prompt.labelText = slots.paper;
    prompt.statusText = slots.yellow;
    prompt.paper = slots.paper;
    prompt.ink = slots.ink;
}

// The colour slots in the three schemes: the colour number in the colour scheme, and whether the
// two-colour and the inverse schemes give the slot colour 0 or the highest colour of the mode.
enum class Level { zero, top };
enum class Scheme { colour, twoColour, inverse };
struct SchemeRow {
    // A pointer to member, so that one loop in schemeSlots can fill the slots from the table.
    int ColourSlots::*slot;
    int colour;
    Level twoColour, inverse;
};
constexpr Level zero = Level::zero, top = Level::top;
// The inverse column is the exact opposite of the two-colour one; a new row should keep that, or
// its slot will look the same in both schemes.
constexpr SchemeRow schemeTable[] = {
    // slot                        colour  two-colour  inverse
    {&ColourSlots::red,            4,      top,        zero},
    {&ColourSlots::magenta,        5,      top,        zero},
    {&ColourSlots::yellow,         14,     top,        zero},
    {&ColourSlots::green,          2,      top,        zero},
    {&ColourSlots::cyan,           3,      top,        zero},
    {&ColourSlots::blue,           1,      top,        zero},
    {&ColourSlots::brown,          6,      top,        zero},
    {&ColourSlots::lightRed,       12,     top,        zero},
    {&ColourSlots::lightGreen,     10,     top,        zero},
    {&ColourSlots::lightGrey,      7,      top,        zero},
    {&ColourSlots::darkGrey,       8,      zero,       top},
    {&ColourSlots::paper,          0,      zero,       top},
    {&ColourSlots::ink,            15,     top,        zero},
};

// With a highest colour of 1, the two-colour scheme gives ink 1 on paper 0 and the inverse scheme
// ink 0 on paper 1. The colour scheme ignores maxColour.
ColourSlots schemeSlots(Scheme scheme, int maxColour) {
    ColourSlots slots;
    auto levelColour = [&](Level level) { return level == top ? maxColour : 0; };
    for (const SchemeRow& row : schemeTable)
        slots.*row.slot = scheme == Scheme::colour      ? row.colour
                          : scheme == Scheme::twoColour ? levelColour(row.twoColour)
                                                        : levelColour(row.inverse);
    return slots;
}

void setScheme(Scheme scheme) {
    ColourSlots& slots = layer().slots;
    slots = schemeSlots(scheme, screen().maxColour);
    // The kernel and the layer each keep a current colour: kernel drawing uses the first, bitmap
    // glyphs the second, so both are set together.
    kernel().setColor(slots.ink);
    layer().drawColour = slots.ink;
    updatePromptColours();
}

// Solves device = s * world + b for each axis. A window of -320 to 319 on device columns 0 to 639
// gives sx = 640 / 640 = 1 and bx = 320, so world 0 lands on column 320. The + 1 counts both end
// pixels; wx1 must not be wx0 - 1, nor wy1 be wy0 - 1, as the divisor would be 0.
void recomputeMapping() {
    Layer& l = layer();
    l.sx = (l.dx1 - l.dx0 + 1) / (l.wx1 - l.wx0 + 1);
    l.bx = l.dx0 - l.wx0 * l.sx;
    l.sy = (l.dy1 - l.dy0 + 1) / (l.wy1 - l.wy0 + 1);
    l.by = l.dy0 - l.wy0 * l.sy;
    l.aspect = std::fabs(l.sy / l.sx);
}

void setDefaultCoordinates() {
    Layer& l = layer();
    l.wx0 = -320, l.wy0 = -240, l.wx1 = 319, l.wy1 = 239;
    // The vertical ends are swapped: world y grows upwards while device rows grow downwards, which
    // makes sy negative.
    l.dx0 = 0, l.dy0 = screen().maxY, l.dx1 = screen().maxX, l.dy1 = 0;
    recomputeMapping();
    l.cx = 0, l.cy = 0;
}

void showUnsupportedNotice() {
    auto& console = platform::host().console();
    console.clrScr();
    console.writeLine();
    console.writeLine(platform::cp437("PANTALLA GRAFICA NO SOPORTADA. CONSULTE AL SUMINISTRADOR"));
    console.writeLine();
    for (int n = 1; n <= 210; ++n) console.write(chartdata::integerText(n, 8));
}

// Graphics is closed when the program ends, after whatever ran before (std::atexit calls the
// handlers installed earlier after this one). The backend has already put the display back by
// then, so nothing is presented any more.
void closeGraphicsAtExit() {
    platform::Platform* host = platform::installedPlatform();
    if (!host || !host->graph().isOpen()) return;
    host->graph().onChange = nullptr;
    host->graph().closeGraph();
}

void installExitHandler() {
    // initGraphics can run more than once, but the handler is registered only the first time.
    static bool installed = false;
    if (!installed) std::atexit(closeGraphicsAtExit);
    installed = true;
}

}  // namespace

// The colour scheme does not use the highest colour, so 0 will do, and the result does not depend
// on a screen having been opened.
ColourSlots colourSchemeSlots() { return schemeSlots(Scheme::colour, 0); }

ScreenDescription& screen() {
    static ScreenDescription description;
    return description;
}

Layer& layer() {
    static Layer state;
    return state;
}

platform::Graph& kernel() { return platform::host().graph(); }

// Other keys are read and thrown away.
void waitForSpace() {
    auto& keyboard = platform::host().keyboard();
    while (keyboard.readKey() != platform::key::space) {
    }
}

// Limits the value before the cast, since converting a double outside the integer range is
// undefined: 40000 becomes 32767. Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
// NaN is caught first because clamp would let it through.
std::int16_t roundHalfEven(double value) {
    constexpr double low = std::numeric_limits<std::int16_t>::min();
    constexpr double high = std::numeric_limits<std::int16_t>::max();
    if (std::isnan(value)) return 0;
    return static_cast<std::int16_t>(astro::roundHalfEven(std::clamp(value, low, high)));
}

// For VGA the printer decides: family 4 and above gets mode 2, lower ones mode 1.
ModeRequest chooseMode(int detectedDriver, int printerFamily) {
    if (detectedDriver == drv::cga) return {drv::cga, cgaHighMode};
    if (detectedDriver == drv::vga)
        return {drv::vga, printerFamily >= highResPrinterFamily ? vgaHighMode : vgaMediumMode};
    return {drv::detect, 0};  // every other adapter: the kernel picks its best mode
}

std::optional<ModeFlags> acceptedMode(int driver, int mode) {
    for (const AcceptedMode& m : acceptedModes)
        if (m.driver == driver && m.mode == mode) return ModeFlags{m.lowRes, m.mono, m.hercules};
    return std::nullopt;
}

// Any height not listed falls into class 2, among them the 350-line modes, whose highest row is
// 349. applyPalette sets RGB levels for classes 2 and 4 only.
std::uint8_t heightClassOf(int maxY) {
    switch (maxY) {
        case 199: return 0;
        case 347: return 1;
        case 399: return 3;
        case 479: return 4;
        default: return 2;
    }
}

void describeScreen(int driver, int mode, int maxX, int maxY, int maxColour) {
    ScreenDescription& s = screen();
    s.driver = static_cast<std::int16_t>(driver);
    s.mode = static_cast<std::int16_t>(mode);
    s.maxColour = static_cast<std::int16_t>(maxColour);
    // Caps the width at 640 columns, the width the virtual coordinates assume; a 720-column
    // Hercules screen is used only up to column 639.
    s.maxX = static_cast<std::uint16_t>(std::min(maxX, 639));
    s.maxY = static_cast<std::uint16_t>(maxY);
    s.heightClass = heightClassOf(maxY);
    // Tests the mode number alone, which is enough for the accepted modes: number 2 occurs there
    // only with VGA.
    s.vgaHigh = mode == vgaHighMode;
    std::optional<ModeFlags> flags = acceptedMode(driver, mode);
    if (!flags) showUnsupportedNotice();
    // An unknown mode is treated from here on as a high-resolution colour screen.
    ModeFlags f = flags.value_or(ModeFlags{false, false, false});
    s.lowRes = f.lowRes, s.mono = f.mono, s.hercules = f.hercules;
}

void initGraphics(std::string_view driverPath, int printerFamily) {
    screen().driverPath = std::string(driverPath.substr(0, driverPathLength));
    installExitHandler();

    platform::Graph& graph = kernel();
    int detectedDriver = drv::detect, detectedMode = 0;
    graph.detectGraph(detectedDriver, detectedMode);
    ModeRequest request = chooseMode(detectedDriver, printerFamily);
    // Closes a screen left open by an earlier call before the new mode is started.
    if (graph.isOpen()) graph.closeGraph();
    graph.initGraph(request.driver, request.mode, screen().driverPath);
    // Reading the result resets it in BGI, so it is read once and kept for both the test and the
    // message.
    int result = graph.graphResult();
    if (result != platform::grapherror::ok) {
        std::string report = "Graphics error: " + platform::Graph::graphErrorMsg(result);
        platform::host().console().writeLine(report);
        std::fprintf(stderr, "%s\n", report.c_str());
        platform::terminate(1);
    }
    // When detection was requested, BGI's initGraph puts the driver and mode it chose into its
    // arguments, so these are the real ones and can be looked up in acceptedModes.
    describeScreen(request.driver, request.mode, graph.getMaxX(), graph.getMaxY(),
                   graph.getMaxColor());
    // Needs maxX and maxY, so it has to follow describeScreen.
    setDefaultCoordinates();
}

// Reports a failed kernel call and waits for the space bar, after which the program carries on.
// The general error code is passed over without a message, just like success.
void checkOperation(std::string_view operation) {
    int result = kernel().graphResult();
    if (result == platform::grapherror::ok || result == platform::grapherror::error) return;
    auto& console = platform::host().console();
    console.write(operation);
    console.write(" " + platform::Graph::graphErrorMsg(result) + " code " +
                  chartdata::integerText(result) + ". Pulse <espacio>");
    console.writeLine();
    waitForSpace();
}

void applyPalette() {
    const ScreenDescription& s = screen();
    if (s.mono || s.hercules) return;
    platform::Graph& graph = kernel();
    // Must come before the RGB levels: they are set by hardware colour, and this loop decides
    // which one an entry uses. Entry 6 is moved to colour 52, so its levels go to 52.
    for (const PaletteChange& change : paletteChanges) graph.setPalette(change.entry, change.egaColour);
    if (s.heightClass != 2 && s.heightClass != 4) return;
    auto hardwareColourOf = [&](int entry) { return graph.getPalette().entries[entry]; };
    for (const HardwareColour& c : hardwareColours)
        graph.setRGBPalette(hardwareColourOf(c.entry), c.red, c.green, c.blue);
    // Written last and for all 16 entries, so the levels from the settings win over those of
    // hardwareColours.
    const auto& table = chartdata::settings().paletteRgb;
    for (int entry = 0; entry < 16; ++entry)
        graph.setRGBPalette(hardwareColourOf(entry), table[entry][0], table[entry][1], table[entry][2]);
}

// Setting the mode brings back BGI's default palette, so the program's own is applied again on
// each entry.
void enterGraphics() {
    kernel().setGraphMode(screen().mode);
    checkOperation("HIRES");
    applyPalette();
}

void enterText() {
    kernel().restoreCrtMode();
    checkOperation("LOWRES");
    platform::host().console().normalVideo();
}

void clearGraphics() {
    platform::Graph& graph = kernel();
    graph.clearDevice();
    checkOperation("CLEAR");
    // Leaves the fill style at solid colour 0, so a caller that wants another fill must set it
    // after clearing.
    graph.setFillStyle(platform::fillstyle::solid, 0);
    graph.bar(0, 0, screen().maxX, screen().maxY);
}

// A monochrome screen cannot show the colour scheme and gets the inverse one; chooseColourScheme
// gives it the two-colour scheme instead.
void applyColourScheme() {
    if (screen().mono || screen().hercules)
        applyInverseScheme();
    else
        setScheme(Scheme::colour);
}
void applyMonoScheme() { setScheme(Scheme::twoColour); }
void applyInverseScheme() { setScheme(Scheme::inverse); }

void chooseColourScheme() {
    if (screen().mono)
        applyMonoScheme();
    else if (screen().hercules)
        applyInverseScheme();
    else
        applyColourScheme();
}

// The aspect of 1 lasts only until the next setWindow or setVirtualViewport, which computes it
// afresh.
void resetCircleMetrics() {
    layer().lastLargeRadius = 100;
    layer().aspect = 1;
}

// Changes only the world side; the device rectangle stays as it was, so this and
// setVirtualViewport may be called in either order.
void setWindow(double wx0, double wy0, double wx1, double wy1) {
    Layer& l = layer();
    l.wx0 = wx0, l.wy0 = wy0, l.wx1 = wx1, l.wy1 = wy1;
    recomputeMapping();
}

// Takes edges on a virtual 640 x 480 screen, with b and d measured up from the bottom, and scales
// them to the real one. On 640 x 350, b = 0 gives row 349 and d = 479 gives row 0.
void setVirtualViewport(int a, int b, int c, int d) {
    const ScreenDescription& s = screen();
    const double width = s.maxX + 1, height = s.maxY + 1;
    Layer& l = layer();
    l.dx0 = roundHalfEven(a * width / 640);
    l.dy0 = s.maxY - roundHalfEven(height * b / 480);
    l.dx1 = roundHalfEven(c * width / 640);
    l.dy1 = s.maxY - roundHalfEven(height * d / 480);
    // The kernel's viewport stays the whole screen, with clipping. A shift exists only in the
    // mapping, so edges may lie off the screen, such as a = -60.
    kernel().setViewPort(0, 0, s.maxX, s.maxY, true);
    recomputeMapping();
}

std::int16_t toDeviceX(double x) { return roundHalfEven(layer().sx * x + layer().bx); }
std::int16_t toDeviceY(double y) { return roundHalfEven(layer().sy * y + layer().by); }
// The inverse works without rounding: going to device pixels and back returns a point within half
// a pixel of where it began, as long as toDeviceX did not have to clamp it.
double fromDeviceX(double deviceX) { return (deviceX - layer().bx) / layer().sx; }
double fromDeviceY(double deviceY) { return (deviceY - layer().by) / layer().sy; }

}  // namespace graphics
