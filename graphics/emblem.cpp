/*
 * Holds the emblem's two pixel designs and draws the one that suits the screen, in the ink slot of
 * the current scheme.
 */
#include "graphics/emblem.h"

#include "graphics/graphics_layer.h"

namespace graphics {

namespace {

constexpr BitmapGlyph emblem = bitmapFromRows<7>({
    ".....###.....",
    "...#######...",
    "##.#######.##",
    "..#########..",
    "##.#######.##",
    "...#######...",
    ".....###.....",
});

// The taller design without its first and last rows.
constexpr BitmapGlyph lowResEmblem = bitmapFromRows<5>({
    "...#######...",
    "##.#######.##",
    "..#########..",
    "##.#######.##",
    "...#######...",
});

}  // namespace

const BitmapGlyph& emblemBitmap(bool lowRes) { return lowRes ? lowResEmblem : emblem; }

void drawEmblem(double x, double y) { drawBitmap(x, y, emblemBitmap(screen().lowRes), layer().slots.ink); }

}  // namespace graphics
