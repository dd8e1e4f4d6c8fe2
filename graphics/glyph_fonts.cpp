/*
 * Reads the bitmap fonts into the layer's slots and draws glyphs from them or from the built-in
 * strokes. loadGlyphFonts picks file names from the screen description, so graphics must have been
 * initialised before it runs. drawGlyph then chooses the source by set number, and bitmap glyphs
 * take the layer's drawColour.
 */
#include "graphics/glyph_fonts.h"

#include "chartdata/settings.h"
#include "graphics/drawing.h"
#include "graphics/graphics_layer.h"
#include "graphics/stroke_glyphs.h"
#include "platform/dosfile.h"
#include "platform/graph.h"
#include "platform/runtime_error.h"

#include <cstring>

namespace graphics {

namespace {

constexpr std::size_t fontPathLength = 80;
constexpr int strokeSet = 0, boldStrokeSet = 1, firstFontSet = 2, lastFontSet = 4;
constexpr int alternateSlot = 1;  // slot 2
constexpr int symbolSlot = 3;     // slot 4
constexpr double boldOffset = 0.5;

// The alternate font of slot 2 by variant, on VGA's 480-line mode and on the other high
// resolution modes.
constexpr const char* alternateNames[2][2] = {
    // variant 0      variant 1
    {"nuevahw.num", "nuevahb.num"},
    {"nuevavw.num", "nuevacw.num"},
};

// The joined path is silently cut to 80 characters, so a very long fonts directory loses the end
// of the file name.
std::string fontPath(std::string_view fileName) {
    return (chartdata::settings().fontDir + std::string(fileName)).substr(0, fontPathLength);
}

// Glyph numbers start at 1 and the array at 0. A number outside 1-26 gives null, and the callers
// then draw nothing.
const BitmapGlyph* fontGlyph(int slot, int index) {
    if (index < 1 || index > glyphsPerFont) return nullptr;
    return &layer().fonts[slot][index - 1];
}

void drawStrokeGlyph(double x, double y, int index) {
    const StrokeGlyph* glyph = strokeGlyphOf(index);
    if (!glyph) return;
    moveTo(x, y);
    runStrokeGlyph(*glyph, 1, platform::linestyle::normalWidth);
}

}  // namespace

// A low-resolution screen gets names such as nuevalb.num and starsl.num, a high-resolution one
// nuevahb.num and starsh.num. Any variant other than 1 counts as 0.
FontFileNames fontFileNames(bool lowRes, bool vgaHigh, int variant) {
    const std::string r = lowRes ? "l" : "h";
    return {{"nueva" + r + "b.num", "nueva" + r + "w.num", "nueva" + r + "s.num", "stars" + r + ".num"},
            alternateNames[vgaHigh ? 1 : 0][variant == 1 ? 1 : 0]};
}

GlyphFont readGlyphFont(std::string_view dosName) {
    platform::DosFile file;
    file.open(dosName, platform::DosFile::Mode::read);
    GlyphFont font;
    for (BitmapGlyph& glyph : font) {
        std::uint8_t record[bitmapRecordSize];
        // A short read is an error even if part of the record arrived, so no half-filled glyph
        // gets into a font.
        if (file.read(record, sizeof record) != sizeof record)
            platform::runtimeError(platform::runtime::diskRead, dosName);
        glyph.width = record[0];
        glyph.height = record[1];
        std::memcpy(glyph.bits.data(), record + 2, bitmapDataBytes);
    }
    file.close();
    return font;
}

void loadGlyphFonts() {
    const ScreenDescription& s = screen();
    const FontFileNames names = fontFileNames(s.lowRes, s.vgaHigh, chartdata::settings().fontVariant);
    Layer& l = layer();
    for (int slot = 0; slot < 4; ++slot) l.fonts[slot] = readGlyphFont(fontPath(names.slots[slot]));
    // Comes after the loop because on high-resolution screens it replaces the font just read into
    // slot 2.
    loadAlternateFont(chartdata::settings().fontVariant);
    // Set 2 is font slot 1 and set 3 is slot 2, so on high-resolution screens the planets follow
    // the chosen variant.
    l.planetGlyphSet = s.lowRes ? 2 : 3;
    l.vectorGlyphSet = strokeSet;
    l.tableGlyphSet = 2;
}

void loadAlternateFont(int variant) {
    layer().fontVariant = variant;
    const ScreenDescription& s = screen();
    if (s.lowRes) return;
    // The new font is read completely before it is assigned to the slot.
    layer().fonts[alternateSlot] =
        readGlyphFont(fontPath(fontFileNames(s.lowRes, s.vgaHigh, variant).alternate));
}

void drawGlyph(int set, double x, double y, int index) {
    if (set == strokeSet) {
        drawStrokeGlyph(x, y, index);
    } else if (set == boldStrokeSet) {
        // The two passes lie half a unit either side of x, which keeps the bold glyph centred.
        drawStrokeGlyph(x - boldOffset, y, index);
        drawStrokeGlyph(x + boldOffset, y, index);
    } else if (set >= firstFontSet && set <= lastFontSet) {
        if (const BitmapGlyph* glyph = fontGlyph(set - firstFontSet, index))
            drawBitmap(x, y, *glyph, layer().drawColour);
    }
}

void drawExtraPointGlyph(int set, double x, double y, int point) {
    drawGlyph(set == boldStrokeSet ? boldStrokeSet : strokeSet, x, y, firstExtraGlyph + point);
}

void drawSymbol(double x, double y, int index) {
    if (const BitmapGlyph* glyph = fontGlyph(symbolSlot, index))
        drawBitmap(x, y, *glyph, layer().drawColour);
}

}  // namespace graphics
