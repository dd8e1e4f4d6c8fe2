/*
 * Draws packed one-bit glyphs pixel by pixel around a world point, first settling a size that
 * stands in for implausible record headers.
 */
#include "graphics/bitmap_glyphs.h"

#include "graphics/drawing.h"
#include "graphics/graphics_layer.h"
#include "platform/graph.h"

namespace graphics {

namespace {

constexpr BitmapSize oversizeFallback{7, 48 / 7};  // Round(sqrt(48)) wide

}  // namespace

BitmapSize drawnSize(const BitmapGlyph& glyph) {
    const int w = glyph.width, h = glyph.height;
    // A 20 x 20 header needs 50 bytes and falls back, while 19 x 20 needs 48 and passes; its
    // pixels from 368 on read as clear.
    if ((w * h + 7) / 8 > bitmapRecordSize) return oversizeFallback;
    return {w, h};
}

bool bitmapPixel(const BitmapGlyph& glyph, int k) {
    if (k < 0 || k >= bitmapDataBytes * 8) return false;
    return (glyph.bits[k / 8] >> (k % 8)) & 1;
}

void drawBitmap(double x, double y, const BitmapGlyph& glyph, int colour) {
    moveTo(x, y);
    const auto [w, h] = drawnSize(glyph);
    const Layer& l = layer();
    const int left = toDeviceX(x - (w - 1) * 0.5 / l.sx);
    const int top = toDeviceY(y - (h - 1) * 0.5 / l.sy);
    platform::Graph& graph = kernel();
    for (int k = 0; k < w * h; ++k)
        if (bitmapPixel(glyph, k)) graph.putPixel(left + k % w, top + k / w, colour);
}

}  // namespace graphics
