// Draws every glyph of every font file of the data set, at the resolution each is made for, and
// writes the sheets as PNG snapshots: glyphs-high.png (640 x 350 and 640 x 480 fonts) and
// glyphs-low.png (640 x 200 fonts).
//
//   glyph_sheet <folder of the font files> <folder for the PNGs>
#include "graphics/bitmap_glyphs.h"
#include "graphics/drawing.h"
#include "graphics/glyph_fonts.h"
#include "graphics/graphics_layer.h"
#include "platform/backend.h"
#include "platform/codepage.h"
#include "platform/graph.h"
#include "platform/platform.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Sheet {
    const char* snapshot;
    platform::Adapter adapter;
    int printerFamily;  // picks the VGA mode: 640 x 350 below 4, 640 x 480 from 4 on
    std::vector<const char*> fonts;
};

const Sheet sheets[] = {
    {"glyphs-high", platform::Adapter::vga, 4,
     {"nuevahb.num", "nuevahw.num", "nuevahs.num", "nuevavw.num", "nuevacw.num", "starsh.num"}},
    {"glyphs-low", platform::Adapter::cga, 1, {"nuevalb.num", "nuevalw.num", "nuevals.num", "starsl.num"}},
};

void drawSheet(const Sheet& sheet, const std::string& fontDir, const std::string& outDir) {
    auto host = std::make_unique<platform::Platform>(platform::makeHeadlessBackend("", outDir));
    host->graph().setAdapter(sheet.adapter);
    platform::install(host.get());
    graphics::initGraphics("", sheet.printerFamily);
    graphics::clearGraphics();
    graphics::chooseColourScheme();
    const int ink = graphics::layer().slots.ink;
    // One row per font: its name, then glyphs 1-26, 22 world units apart.
    double y = 220;
    const double rowStep = 440.0 / static_cast<double>(sheet.fonts.size());
    for (const char* name : sheet.fonts) {
        graphics::drawText(platform::cp437(name), -316, y + 4);
        const graphics::GlyphFont font = graphics::readGlyphFont(fontDir + name);
        for (int index = 1; index <= graphics::glyphsPerFont; ++index)
            graphics::drawBitmap(-196 + 19.0 * index, y - 16, font[index - 1], ink);
        y -= rowStep;
    }
    host->present();
    platform::writeSnapshot({&host->console(), &host->graph()}, outDir, sheet.snapshot);
    platform::install(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: glyph_sheet <font folder> <output folder>\n");
        return 2;
    }
    std::string fontDir = argv[1];
    if (!fontDir.empty() && fontDir.back() != '/') fontDir += '/';
    for (const Sheet& sheet : sheets) drawSheet(sheet, fontDir, argv[2]);
    return 0;
}
