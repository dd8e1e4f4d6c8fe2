#include "platform/font8x16.h"

#include "platform/font8x8.h"

namespace platform {

namespace {

bool isShadeOrBlock(int c) {
    return (c >= 176 && c <= 178) || (c >= 219 && c <= 223);
}

bool isBoxDrawing(int c) {
    return c >= 179 && c <= 218;
}

// Each 8 x 8 row becomes two. The lower copy is the row itself; the upper copy keeps only the
// pixels that continue a stroke from the row above (straight or diagonally), so that vertical
// and slanted strokes stay whole while horizontal strokes stay one pixel thin. Box drawing
// continues its lines through the top edge; shades and blocks are simply doubled.
Glyph8x16 stretch(int c, const Glyph8x8& glyph) {
    Glyph8x16 tall{};
    for (int row = 0; row < 8; ++row) {
        const int above = row > 0 ? glyph[row - 1] : isBoxDrawing(c) ? glyph[0] : 0;
        const int reach = (above | above << 1 | above >> 1) & 0xFF;
        tall[2 * row] = static_cast<std::uint8_t>(isShadeOrBlock(c) ? glyph[row] : glyph[row] & reach);
        tall[2 * row + 1] = glyph[row];
    }
    return tall;
}

std::array<Glyph8x16, 256> stretchAll() {
    std::array<Glyph8x16, 256> tall{};
    for (int c = 0; c < 256; ++c) tall[c] = stretch(c, font8x8[c]);
    return tall;
}

}  // namespace

// Safe at start-up: the 8 x 8 font is a constant, set before any code runs.
const std::array<Glyph8x16, 256> font8x16 = stretchAll();

}  // namespace platform
