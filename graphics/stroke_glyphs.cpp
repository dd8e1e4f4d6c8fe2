/*
 * Holds the signs of the wheel as short pen programs and plays them back at any size.
 * strokeGlyphOf finds the program for a glyph number, and runStrokeGlyph carries out its packed
 * pairs as moves, lines and ellipses relative to the current point. The caller therefore has to
 * put the current point at the glyph's centre first. The tables give points measured from that
 * centre, while the pairs are played as steps from one point to the next.
 */
#include "graphics/stroke_glyphs.h"

#include "graphics/drawing.h"
#include "platform/graph.h"

#include <algorithm>
#include <cmath>

namespace graphics {

namespace {

using namespace pen;

// About 16 x 18 world units around the centre, y up.
constexpr StrokeGlyph strokeGlyphs[strokeGlyphCount] = {
    /*  1 Aries       */ strokeGlyph({move(-7, 4), line(-6, 7), line(-4, 8), line(-2, 7), line(0, 3), line(0, -9), move(0, 3), line(2, 7), line(4, 8), line(6, 7), line(7, 4)}),
    /*  2 Taurus      */ strokeGlyph({move(0, -4), ellipse(5, 5), move(-8, 8), line(-6, 4), line(-3, 1), line(3, 1), line(6, 4), line(8, 8)}),
    /*  3 Gemini      */ strokeGlyph({move(-7, 8), line(-4, 6), line(4, 6), line(7, 8), move(-7, -8), line(-4, -6), line(4, -6), line(7, -8), move(-3, 6), line(-3, -6), move(3, 6), line(3, -6)}),
    /*  4 Cancer      */ strokeGlyph({move(-4, 3), ellipse(3, 3), move(-4, 6), line(2, 7), line(8, 5), move(4, -3), ellipse(3, 3), move(4, -6), line(-2, -7), line(-8, -5)}),
    /*  5 Leo         */ strokeGlyph({move(-5, -5), ellipse(3, 3), move(-3, -3), line(-3, 3), line(-1, 7), line(2, 8), line(5, 6), line(5, 2), line(2, -4), line(3, -7), line(6, -8), line(8, -6)}),
    /*  6 Virgo       */ strokeGlyph({move(-8, 6), line(-6, 8), line(-6, -8), move(-6, 6), line(-4, 8), line(-2, 6), line(-2, -8), move(-2, 6), line(0, 8), line(2, 6), line(2, -4), line(4, -1), line(6, 1), line(7, -1), line(5, -5), line(1, -9)}),
    /*  7 Libra       */ strokeGlyph({move(-8, -6), line(8, -6), move(-8, -1), line(-3, -1), line(-4, 2), line(-3, 5), line(0, 6), line(3, 5), line(4, 2), line(3, -1), line(8, -1)}),
    /*  8 Scorpio     */ strokeGlyph({move(-8, 6), line(-6, 8), line(-6, -6), move(-6, 6), line(-4, 8), line(-2, 6), line(-2, -6), move(-2, 6), line(0, 8), line(2, 6), line(2, -6), line(4, -7), line(8, -7), move(6, -5), line(8, -7), line(6, -9)}),
    /*  9 Sagittarius */ strokeGlyph({move(-7, -8), line(7, 8), move(1, 8), line(7, 8), line(7, 2), move(-5, 1), line(1, -5)}),
    /* 10 Capricorn   */ strokeGlyph({move(-8, 7), line(-6, 8), line(-4, 0), line(-2, -8), line(0, 3), line(2, 6), line(3, 3), line(3, -4), line(5, -2), line(7, -3), line(7, -6), line(5, -8), line(3, -7), line(1, -4), line(0, -9)}),
    /* 11 Aquarius    */ strokeGlyph({move(-8, 2), line(-5, 6), line(-2, 2), line(1, 6), line(4, 2), line(8, 6), move(-8, -6), line(-5, -2), line(-2, -6), line(1, -2), line(4, -6), line(8, -2)}),
    /* 12 Pisces      */ strokeGlyph({move(-7, 8), line(-4, 4), line(-3, 0), line(-4, -4), line(-7, -8), move(7, 8), line(4, 4), line(3, 0), line(4, -4), line(7, -8), move(-7, 0), line(7, 0)}),
    /* 13 Node        */ strokeGlyph({move(-5, -5), line(-7, -1), line(-7, 3), line(-5, 6), line(0, 8), line(5, 6), line(7, 3), line(7, -1), line(5, -5), move(-5, -7), ellipse(2, 2), move(5, -7), ellipse(2, 2)}),
    /* 14 Sun         */ strokeGlyph({ellipse(8, 8), ellipse(1, 1)}),
    /* 15 Moon        */ strokeGlyph({move(1, 8), line(-3, 7), line(-6, 4), line(-7, 0), line(-6, -4), line(-3, -7), line(1, -8), line(-1, -5), line(-2, -2), line(-2, 2), line(-1, 5), line(1, 8)}),
    /* 16 Mercury     */ strokeGlyph({move(0, 1), ellipse(4, 4), move(-5, 9), line(-3, 6), line(3, 6), line(5, 9), move(0, -3), line(0, -9), move(-3, -6), line(3, -6)}),
    /* 17 Venus       */ strokeGlyph({move(0, 3), ellipse(5, 5), move(0, -2), line(0, -9), move(-3, -6), line(3, -6)}),
    /* 18 Mars        */ strokeGlyph({move(-2, -2), ellipse(5, 5), move(2, 2), line(7, 7), move(2, 7), line(7, 7), line(7, 2)}),
    /* 19 Jupiter     */ strokeGlyph({move(-7, 6), line(-5, 8), line(-2, 8), line(0, 6), line(0, 3), line(-7, -3), line(7, -3), move(3, 6), line(3, -9)}),
    /* 20 Saturn      */ strokeGlyph({move(-3, 9), line(-3, -4), move(-6, 6), line(0, 6), move(-3, 0), line(0, 3), line(3, 2), line(4, -1), line(2, -5), line(3, -8), line(5, -9)}),
    /* 21 Uranus      */ strokeGlyph({move(-6, 8), line(-6, -2), move(6, 8), line(6, -2), move(-6, 3), line(6, 3), move(0, 8), line(0, -3), move(0, -6), ellipse(3, 3)}),
    /* 22 Neptune     */ strokeGlyph({move(-7, 7), line(-6, 3), line(-3, 0), line(3, 0), line(6, 3), line(7, 7), move(0, 8), line(0, -9), move(-4, -5), line(4, -5)}),
    /* 23 Pluto       */ strokeGlyph({move(0, 5), ellipse(3, 3), move(-7, 7), line(-6, 2), line(-3, -1), line(3, -1), line(6, 2), line(7, 7), move(0, -1), line(0, -9), move(-4, -5), line(4, -5)}),
    /* 24 Ascendant   */ strokeGlyph({move(-8, -7), line(-4, 7), line(0, -7), move(-6, 0), line(-2, 0), move(8, 5), line(6, 7), line(3, 7), line(1, 4), line(1, -4), line(3, -7), line(6, -7), line(8, -5)}),
    /* 25 Midheaven   */ strokeGlyph({move(-8, -7), line(-8, 7), line(-5, 0), line(-2, 7), line(-2, -7), move(8, 5), line(6, 7), line(3, 7), line(1, 4), line(1, -4), line(3, -7), line(6, -7), line(8, -5)}),
};

// Each of the extra points is drawn as its usual sign: a shape above a cross (Lilith's crescent,
// Ceres' sickle, Pallas' lozenge, Juno's star), Chiron's key, Vesta's hearth with its flame.
constexpr StrokeGlyph extraGlyphs[extraGlyphCount] = {
    /* 27 Lilith      */ strokeGlyph({move(3, 9), line(-2, 8), line(-5, 5), line(-4, 1), line(1, -1), line(-1, 2), line(-2, 5), line(-1, 7), line(3, 9), move(0, -1), line(0, -9), move(-3, -5), line(3, -5)}),
    /* 28 Chiron      */ strokeGlyph({move(0, -6), ellipse(3, 3), move(0, -3), line(0, 9), move(5, 9), line(0, 4), line(5, -1)}),
    /* 29 Ceres       */ strokeGlyph({move(-4, 8), line(-1, 9), line(3, 7), line(4, 4), line(2, 1), line(0, 0), line(0, -9), move(-3, -5), line(3, -5)}),
    /* 30 Pallas      */ strokeGlyph({move(0, 9), line(4, 5), line(0, 1), line(-4, 5), line(0, 9), move(0, 1), line(0, -9), move(-3, -5), line(3, -5)}),
    /* 31 Juno        */ strokeGlyph({move(-4, 5), line(4, 5), move(-3, 8), line(3, 2), move(-3, 2), line(3, 8), move(0, 9), line(0, -9), move(-3, -5), line(3, -5)}),
    /* 32 Vesta       */ strokeGlyph({move(-7, 4), line(-4, -6), line(4, -6), line(7, 4), move(-8, -9), line(8, -9), move(0, -2), line(-2, 3), line(0, 8), line(2, 3), line(0, -2)}),
};

}  // namespace

// The extra points have a table of their own, numbered from firstExtraGlyph, while the main table
// counts from 1. By the labels, 14 is entry 13 of the main table, the Sun, and 29 is entry 2 of
// the extra one, Ceres. An index in neither range, zero and negatives included, gives a null
// pointer, which has to be tested before runStrokeGlyph, as that takes a reference. The result
// points into constant tables: it stays valid for the whole run and is not to be freed.
const StrokeGlyph* strokeGlyphOf(int index) {
    if (index >= firstExtraGlyph && index < firstExtraGlyph + extraGlyphCount)
        return &extraGlyphs[index - firstExtraGlyph];
    if (index < 1 || index > strokeGlyphCount) return nullptr;
    return &strokeGlyphs[index - 1];
}

// Nothing here saves or restores the current point, so it ends up wherever the last move or line
// left it; a second glyph needs its centre set again. The scale multiplies steps and radii alike,
// but not the line thickness, which is passed on as given.
void runStrokeGlyph(const StrokeGlyph& glyph, double scale, int thickness) {
    setLineStyle(platform::linestyle::solid, thickness);
    // The count is one more than the number of pairs, so a count of 1 means an empty glyph and 0
    // gives -1, which also skips the loop. The cap keeps the index below maxStrokePairs even if
    // the count is larger.
    const int pairs = std::min<int>(glyph.count, maxStrokePairs + 1) - 1;
    for (int k = 0; k < pairs; ++k) {
        const StrokePair& pair = glyph.pairs[k];
        // The low six bits are the horizontal step and the two above them the operation, so the
        // mask has to come before decoding. Six bits leave 64 values: Libra's move from (8, -6)
        // back to (-8, -1) needs a step of -16. The vertical step has a field to itself.
        const double h = decodeStep(pair.opAndHorizontal & 0x3F) * scale;
        const double v = decodeStep(pair.vertical) * scale;
        switch (pair.opAndHorizontal >> 6) {
            // Radii must not be negative, whatever the sign of the step or the scale. The ellipse
            // is centred on the current point and leaves it in place; the Sun relies on this, with
            // two ellipses and no move between them.
            case strokeEllipse: ellipseHere(std::fabs(h), std::fabs(v)); break;
            case strokeMove: moveRel(h, v); break;
            // Aries starts at (-7, 4) and draws to (-6, 7), a step of 1 across and 3 up, so at
            // scale 2 the line runs 2 across and 6 up.
            case strokeLine: lineRel(h, v); break;
            default: break;
        }
    }
    // The line style stays in force after the call, so without this a bold glyph would thicken
    // whatever is drawn next.
    setLineStyle(platform::linestyle::solid, platform::linestyle::normalWidth);
}

}  // namespace graphics
