// The program's emblem: a small ringed planet in the bitmap glyph format, 13 x 7 pixels
// (13 x 5 on low-resolution screens, whose pixels are twice as tall).
#pragma once

#include "graphics/bitmap_glyphs.h"

namespace graphics {

const BitmapGlyph& emblemBitmap(bool lowRes);
// The emblem centred on (x, y) in the Ink colour.
void drawEmblem(double x, double y);

}  // namespace graphics
