/*
 * Paints a static screen from cleared graphics and, if asked, blocks until an accepted key
 * arrives. The palette row and the planet row share one column grid, so bars, labels and glyphs
 * line up. Drawing colour and fill style are state kept between calls, so each step sets its own
 * before drawing.
 */
#include "graphics/title_screen.h"

#include "graphics/drawing.h"
#include "graphics/drawing_style.h"
#include "graphics/emblem.h"
#include "graphics/glyph_fonts.h"
#include "graphics/graphics_layer.h"
#include "platform/codepage.h"
#include "platform/graph.h"
#include "platform/platform.h"

#include <string_view>

namespace graphics {

namespace {

// The three bits of an EGA colour number, red, green and blue, as a label.
constexpr std::string_view rgbLabels[8] = {"...", "..B", ".G.", ".GB", "R..", "R.B", "RG.", "RGB"};
constexpr int planetRows = 13;
constexpr int firstPlanetGlyph = 13;
constexpr std::string_view titleKeys = "\x1b PVWpvw";

// The column of colour c: a bar from x = 16 + 38c to 36 + 38c.
int columnX(int c) { return 16 + 38 * c; }

void solidBar(int x0, int y0, int x1, int y1, int colour) {
    kernel().setFillStyle(platform::fillstyle::solid, colour);
    kernel().bar(x0, y0, x1, y1);
}

void drawPaletteRow() {
    platform::Graph& graph = kernel();
    const auto entries = graph.getPalette().entries;
    for (int c = 0; c < 16; ++c) {
        solidBar(columnX(c), 10, columnX(c) + 20, 25, c);
        graph.setColor(c);
        // The upper three bits of the entry go above the lower three: entry 20 gives 20 / 8 % 8 =
        // 2, ".G.", over 20 % 8 = 4, "R..".
        graph.outTextXY(columnX(c), 30, rgbLabels[entries[c] / 8 % 8]);
        graph.outTextXY(columnX(c), 40, rgbLabels[entries[c] % 8]);
    }
}

void drawPlanetRow(const WheelColours& colours, double glyphY) {
    for (int r = 0; r < planetRows; ++r) {
        solidBar(columnX(r), 60, columnX(r) + 20, 75, colours.planet[r]);
        setDrawColour(colours.planet[r]);
        // The bar's centre, 26 + 38r, less 320: -294 for the first planet, 162 for the last.
        drawGlyph(layer().planetGlyphSet, 38 * r - 294, glyphY, r + firstPlanetGlyph);
    }
}

char readTitleKey() {
    auto& keyboard = platform::host().keyboard();
    for (;;) {
        char key = static_cast<char>(keyboard.readKey());
        if (key == 0) {
            // A zero announces an extended key, whose code follows; unread, Down's 80 would pass
            // for "P".
            keyboard.readKey();
            continue;
        }
        if (titleKeys.find(key) != std::string_view::npos) return key;
    }
}

}  // namespace

char showTitleScreen(bool wait, const WheelColours& colours) {
    clearGraphics();
    drawPaletteRow();
    const double glyphY = screen().lowRes ? 0 : 85;
    drawPlanetRow(colours, glyphY);
    drawEmblem(200, glyphY);
    setDrawColour(layer().slots.ink);
    kernel().outTextXY(16, screen().maxY - 38, platform::cp437("Pulse <espacio> para continuar"));
    return wait ? readTitleKey() : ' ';
}

}  // namespace graphics
