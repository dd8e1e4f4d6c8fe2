#include "shell/resident_parts.h"

#include "chartdata/prompts.h"
#include "graphics/glyph_fonts.h"
#include "graphics/graphics_layer.h"
#include "graphics/title_screen.h"
#include "platform/codepage.h"
#include "platform/platform.h"
#include "print/printer_output.h"
#include "shell/command_loop.h"

#include <string>

namespace shell {

void sayNotAvailable() { chartdata::showStatus(platform::cp437("Opción no disponible")); }

// Connection point of the chart wheel: until it is drawn, the graphics screen stays empty.
void redraw() {
    graphicsMode();
    graphics::clearGraphics();
    sayNotAvailable();
}

// Connection point of the chart computation.
void computeChart(int) {}

// Connection point of the single-chart screen.
void drawEqualHouseChart(const std::array<double, 12>&) { sayNotAvailable(); }

// Connection point of the aspect grid.
void drawAspectGrid() { sayNotAvailable(); }

// Connection points of the listings.
bool chartDataListing(Destination) {
    sayNotAvailable();
    return false;
}
bool coefficientsAndMajorities(Destination) {
    sayNotAvailable();
    return false;
}

bool printerReady() { return print::printerReady(); }

void printEmptyLines(int count) {
    for (int n = 0; n < count; ++n) platform::host().printer().write("\r\n");
}

// Connection point of the screen dump.
void printScreen() { sayNotAvailable(); }

// Connection point of the chart export.
bool exportChart() {
    sayNotAvailable();
    return false;
}

// Connection point of the harmonic grouping search.
void harmonicGroupingSearch() { sayNotAvailable(); }

char showTitleScreen(bool wait) { return graphics::showTitleScreen(wait); }

void loadGlyphFonts() { graphics::loadGlyphFonts(); }

// The pager's own start, until the pager takes the pool over itself.
void startPager(LinePool& pool) {
    platform::Console& console = platform::host().console();
    console.writeLine("MAXLIN " + std::to_string(pool.maxLines()) + "  ");
    platform::host().delay(1000);
}

}  // namespace shell
