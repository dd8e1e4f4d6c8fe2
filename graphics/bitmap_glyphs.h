// Bitmap glyphs: the 48-byte records of the *.NUM font files and the built-in emblem.
// A record is a width and a height in device pixels, then 46 bytes of pixels row by row from the
// top, rows not padded: pixel k is bit (k mod 8) of data byte k div 8. A set bit is drawn, a
// clear bit leaves the screen as it is.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace graphics {

constexpr int bitmapRecordSize = 48;
constexpr int bitmapDataBytes = bitmapRecordSize - 2;
constexpr int glyphsPerFont = 26;

struct BitmapGlyph {
    std::uint8_t width = 0;
    std::uint8_t height = 0;
    std::array<std::uint8_t, bitmapDataBytes> bits{};
};
static_assert(sizeof(BitmapGlyph) == bitmapRecordSize);

using GlyphFont = std::array<BitmapGlyph, glyphsPerFont>;

// The size a record is drawn at: a record that claims more than 48 bytes of pixels is drawn as
// 7 x 6, the largest near-square that fits.
struct BitmapSize {
    int width, height;
};
BitmapSize drawnSize(const BitmapGlyph& glyph);

// Pixel k of the record; pixels beyond the 46 data bytes are clear.
bool bitmapPixel(const BitmapGlyph& glyph, int k);

// Draws the glyph centred on the world point (x, y) in the colour; the current point becomes
// (x, y).
void drawBitmap(double x, double y, const BitmapGlyph& glyph, int colour);

// A bitmap from rows of '#' (set) and '.' (clear), for the built-in designs.
template <std::size_t Rows>
constexpr BitmapGlyph bitmapFromRows(const std::array<std::string_view, Rows>& rows) {
    BitmapGlyph glyph;
    glyph.width = static_cast<std::uint8_t>(rows[0].size());
    glyph.height = static_cast<std::uint8_t>(Rows);
    int k = 0;
    for (std::string_view row : rows) {
        if (row.size() != rows[0].size() || row.size() * Rows > bitmapDataBytes * 8)
            throw "bitmap rows of unequal width or too large";
        for (char pixel : row) {
            if (pixel == '#') glyph.bits[k / 8] |= static_cast<std::uint8_t>(1u << (k % 8));
            ++k;
        }
    }
    return glyph;
}

}  // namespace graphics
