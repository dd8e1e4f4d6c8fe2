// The graphics screen the drawing benchmarks draw on: a headless VGA platform in the 480-line mode,
// the shipped glyph fonts, the default settings and orb table.
#pragma once

#include "chartdata/orb_table.h"
#include "chartdata/settings.h"
#include "graphics/glyph_fonts.h"
#include "graphics/graphics_layer.h"
#include "platform/graph.h"
#include "platform/platform.h"

namespace bench {

inline void openWheelScreen(platform::Platform& host) {
    host.graph().setAdapter(platform::Adapter::vga);
    platform::install(&host);
    chartdata::loadSettingsDefaults();
    graphics::initGraphics("", 4);  // a page printer: the 480-line mode
    chartdata::settings().fontDir = ORRERY_SOURCE_DIR "/data/files/";
    graphics::loadGlyphFonts();
    graphics::chooseColourScheme();
    graphics::enterGraphics();
    chartdata::orbTable() = chartdata::defaultOrbTable();
}

}  // namespace bench
