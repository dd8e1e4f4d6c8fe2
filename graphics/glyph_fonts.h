// The astrological glyphs: the glyph sets, the bitmap glyph fonts read from *.NUM files, and the
// operations that draw a glyph of a set or a symbol of the symbol font.
//
// Sets 0 and 1 are the built-in stroke glyphs (1 drawn twice, half a world unit apart, for a
// bold stroke); sets 2-4 are font slots 1-3. Font slot 4 holds the symbols of drawSymbol.
#pragma once

#include "graphics/bitmap_glyphs.h"

#include <string>
#include <string_view>

namespace graphics {

// The font files of the four slots and the alternate font of slot 2, as the screen asks for them.
struct FontFileNames {
    std::string slots[4];
    std::string alternate;
};
FontFileNames fontFileNames(bool lowRes, bool vgaHigh, int variant);

// The first 26 records of a font file. A missing file or one shorter than 26 records stops the
// program with the run-time error of the failed read.
GlyphFont readGlyphFont(std::string_view dosName);

// Loads the four slots from the fonts directory and the alternate font, then sets the glyph sets
// of the screen.
void loadGlyphFonts();
// Remembers the variant; on high-resolution screens slot 2 is reloaded from its alternate file.
void loadAlternateFont(int variant);

// Glyph `index` (1-26) of glyph set `set`, centred on (x, y) in the current colour. The stroke
// sets leave the current point where their strokes end, the bitmap sets at (x, y).
void drawGlyph(int set, double x, double y, int index);
// The glyph of the chart's extra point `point` (0 Lilith ... 5 Vesta), which the font files lack:
// the built-in stroke design (stroke_glyphs.h), bold in the bold stroke set, in every set.
void drawExtraPointGlyph(int set, double x, double y, int point);
// Glyph `index` (1-26) of the symbol font, centred on (x, y) in the current colour.
void drawSymbol(double x, double y, int index);

}  // namespace graphics
