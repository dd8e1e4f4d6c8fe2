// The graphics layer: the display mode and the screen description, the world coordinate system
// that makes every screen resolution-independent, the named colour slots with their three
// schemes, the palette, and the switches between the graphics and the text screen.
//
// Every graphic screen draws in world coordinates: by default a virtual 640 x 480 plane with its
// origin in the middle and y growing upward, mapped onto whatever the adapter gives.
#pragma once

#include "graphics/bitmap_glyphs.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Graph;
}

namespace graphics {

// What the adapter gives: filled once by initGraphics, read by every screen and by the dump.
struct ScreenDescription {
    std::int16_t driver = 0, mode = 0;
    std::uint16_t maxX = 639;  // capped at 639
    std::uint16_t maxY = 479;
    std::int16_t maxColour = 15;
    bool lowRes = false;    // 200 lines: the small glyph fonts
    bool mono = false;      // two colours only
    bool hercules = false;  // the Hercules adapter (implies mono)
    bool vgaHigh = false;   // mode 2 (640 x 480 on VGA)
    std::uint8_t heightClass = 4;
    std::string driverPath;  // at most 24 characters
};
ScreenDescription& screen();

// The named colour slots: screens draw these roles through them, never with raw colour numbers.
struct ColourSlots {
    int red = 0, magenta = 0, yellow = 0, green = 0, cyan = 0, blue = 0, brown = 0, lightRed = 0,
        lightGreen = 0, lightGrey = 0, darkGrey = 0;
    int paper = 0;  // background
    int ink = 0;    // foreground
};
// The slots of the colour scheme, in force until a scheme is chosen.
ColourSlots colourSchemeSlots();

// The world-to-device mapping and the drawing state.
struct Layer {
    // World window and device rectangle, and the mapping derived from them.
    double wx0 = -320, wy0 = -240, wx1 = 319, wy1 = 239;
    double dx0 = 0, dy0 = 479, dx1 = 639, dy1 = 0;
    double sx = 1, bx = 320, sy = -1, by = 239;
    double aspect = 1;  // |sy / sx|

    double cx = 0, cy = 0;  // current point, world units
    int drawColour = 15;
    ColourSlots slots = colourSchemeSlots();

    // Glyph sets: 0, 1 the built-in stroke glyphs (1 bold); 2-4 the bitmap font slots 1-3.
    int planetGlyphSet = 3;  // the wheel's planets
    int vectorGlyphSet = 0;  // the wheel drawn for vector output
    int tableGlyphSet = 2;   // side table and aspect grid
    std::array<GlyphFont, 4> fonts{};  // slot 4 is the symbol font of drawSymbol
    int fontVariant = 0;

    double lastLargeRadius = 100;  // device pixels, of the last circle wider than 50 pixels

    // The horizontally wrapping surface of cylinderLine.
    double cylinderMin = 0, cylinderMax = 0, cylinderThreshold = 0;
    double cylinderP = 0, cylinderQ = 0;  // held for the caller
    bool cylinderTrace = false;           // developer aid: show every step on the text screen
};
Layer& layer();

// The graphics kernel of the running platform.
platform::Graph& kernel();
// Reads keys until the space bar.
void waitForSpace();

// Modes.

// Keeps the driver path, installs the exit handler, chooses and opens the mode, describes the
// screen and sets up the default coordinates. The display mode follows the printer family: the
// page printers and 24-pin families (4 and up) get the 480-line VGA mode.
void initGraphics(std::string_view driverPath, int printerFamily);
// The driver and mode asked for on the detected hardware (driver 0 lets the kernel choose).
struct ModeRequest {
    int driver, mode;
};
ModeRequest chooseMode(int detectedDriver, int printerFamily);

// The flags of an accepted mode, or nothing for a mode the layer does not support.
struct ModeFlags {
    bool lowRes, mono, hercules;
};
std::optional<ModeFlags> acceptedMode(int driver, int mode);
// Fills the screen description from the open mode; an unsupported mode shows its notice on the
// text screen and goes on as if accepted.
void describeScreen(int driver, int mode, int maxX, int maxY, int maxColour);
std::uint8_t heightClassOf(int maxY);

void enterGraphics();
void enterText();
void clearGraphics();
// Result check after a mode switch or clear: codes 0 and -11 pass; anything else is shown on the
// text screen under the operation's name and waits for the space bar.
void checkOperation(std::string_view operation);
// The palette of a colour screen: the fixed EGA changes, then the RGB table of the settings.
void applyPalette();

void chooseColourScheme();
void applyColourScheme();
void applyMonoScheme();
void applyInverseScheme();
void resetCircleMetrics();

// Coordinates.
void setWindow(double wx0, double wy0, double wx1, double wy1);
// A device rectangle given in a virtual 640 x 480 screen counted from the bottom.
void setVirtualViewport(int a, int b, int c, int d);
std::int16_t toDeviceX(double x);
std::int16_t toDeviceY(double y);
double fromDeviceX(double deviceX);
double fromDeviceY(double deviceY);
// Round to the nearest integer, an exact half to the even neighbour, held within 16 bits.
std::int16_t roundHalfEven(double value);

}  // namespace graphics
