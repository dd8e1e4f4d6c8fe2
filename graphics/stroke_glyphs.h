// The built-in stroke glyphs: the twelve signs, the node, the Sun to Pluto, the Ascendant and the
// Midheaven, drawn as a handful of lines and ellipses so that they scale with the world window
// (they are what the vector output of the wheel uses).
//
// A glyph is a 52-byte record: N (the number of stroke pairs plus one), a 0 byte, N - 1 stroke
// pairs, zeros. A pair holds an operation in bits 7-6 of its first byte and a horizontal step in
// bits 5-0, and a vertical step in its second byte. A step above 32 means 32 - v (33-63 are -1 to
// -31). Operations: 0 an ellipse around the current point with radii |h| and |v|, 1 move by
// (h, v), 2 line by (h, v), 3 nothing. Strokes start at the glyph's centre.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

namespace graphics {

constexpr int strokeGlyphCount = 25;
constexpr int maxStrokePairs = 25;

enum StrokeOp : std::uint8_t { strokeEllipse = 0, strokeMove = 1, strokeLine = 2, strokeNone = 3 };

struct StrokePair {
    std::uint8_t opAndHorizontal = 0;
    std::uint8_t vertical = 0;
};

struct StrokeGlyph {
    std::uint8_t count = 1;  // pairs + 1
    std::uint8_t reserved = 0;
    std::array<StrokePair, maxStrokePairs> pairs{};
};
static_assert(sizeof(StrokeGlyph) == 52);

// A step value of the record as a signed step: 0-32 as they are, above 32 means 32 - v.
constexpr int decodeStep(int v) { return v > 32 ? 32 - v : v; }
constexpr std::uint8_t encodeStep(int step) {
    if (step < -31 || step > 32) throw "stroke step out of range";
    return static_cast<std::uint8_t>(step >= 0 ? step : 32 - step);
}

// Glyph designs are written as pen commands in absolute world units around the centre; the
// record holds them as the relative steps of the format.
struct PenCommand {
    StrokeOp op;
    int x, y;  // the point to move or draw to; for an ellipse its radii
};
namespace pen {
constexpr PenCommand move(int x, int y) { return {strokeMove, x, y}; }
constexpr PenCommand line(int x, int y) { return {strokeLine, x, y}; }
constexpr PenCommand ellipse(int rx, int ry) { return {strokeEllipse, rx, ry}; }
}  // namespace pen

constexpr StrokeGlyph strokeGlyph(std::initializer_list<PenCommand> commands) {
    if (commands.size() > maxStrokePairs) throw "too many strokes";
    StrokeGlyph glyph;
    glyph.count = static_cast<std::uint8_t>(commands.size() + 1);
    int penX = 0, penY = 0, k = 0;
    for (const PenCommand& c : commands) {
        int h = c.x, v = c.y;
        if (c.op != strokeEllipse) {
            h = c.x - penX, v = c.y - penY;
            penX = c.x, penY = c.y;
        }
        glyph.pairs[k++] = {static_cast<std::uint8_t>(c.op << 6 | encodeStep(h)), encodeStep(v)};
    }
    return glyph;
}

// The extra points' glyphs follow the fonts' 26 (26 is the bitmap fonts' Fortune): 27 Lilith,
// 28 Chiron, 29 Ceres, 30 Pallas, 31 Juno, 32 Vesta, built in for every glyph set.
constexpr int firstExtraGlyph = 27;
constexpr int extraGlyphCount = 6;

// Glyph index 1-25 (1-12 Aries to Pisces, 13 node, 14 Sun ... 23 Pluto, 24 Ascendant,
// 25 Midheaven) or an extra point's; nullptr for any other index.
const StrokeGlyph* strokeGlyphOf(int index);

// Runs the glyph's strokes from the current point with solid lines of the given thickness,
// steps multiplied by scale; the line style is solid and thin afterwards.
void runStrokeGlyph(const StrokeGlyph& glyph, double scale, int thickness);

}  // namespace graphics
