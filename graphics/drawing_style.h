// How the chart wheel and its sister screens are drawn: the colours, the points shown, the line
// weights, the glyph choice, the fills and the wheel's options. The caller builds it from the settings and hands it
// to every drawing, so that a drawing depends on nothing it is not given.
#pragma once

#include "chartdata/orb_table.h"

#include <array>
#include <cstdint>
#include <string>

namespace graphics {

// BGI colour numbers.
struct WheelColours {
    // Planet rows: node, Sun, Moon, Mercury ... Pluto, Fortune, "Infortunio", Antivertex.
    std::array<std::uint8_t, 16> planet{}, planetBack{};
    std::array<std::uint8_t, 13> signGlyph{}, signFill{};  // 1..12 used
    std::uint8_t ring = 0, ringH4 = 0, ringH5 = 0, ringH7 = 0, ringH9 = 0;
    std::uint8_t cusp = 0, angle = 0, table = 0, retro = 0;
    std::array<std::uint8_t, 12> aspect{};   // by aspect type
    std::array<std::uint8_t, 3> parallel{};  // parallel, contraparallel
};

// Aspect lines drawn by one harmonic instead of by the aspect table.
struct HarmonicAspects {
    bool on = false;
    double harmonic = 7, orb = 15;
    int colour = 15;
};

// Sets of body indices (bit i for body i): the points drawn, and of them those that aspect and
// those that are aspected; and the extra points aspected (bit p for extra point p), which all
// aspect.
struct PointSets {
    std::uint16_t drawn = 0, aspecting = 0, partner = 0;
    std::uint8_t partnerExtras = chartdata::allExtraPoints;
};

// The harmonic vectors: which harmonics, of which bodies, drawn how.
struct VectorStyle {
    bool on = false;
    std::string harmonics;        // keys of "1234567890abcdefghij", harmonics 1-20
    std::uint16_t bodies = 0x07FE;  // bit b: body b (0-10) takes part
    int style = 3;                // 1 rays, 2 outline, 3 both, 4 marks, 5 numbered marks, 6 pies
    // The printer prints grey or colour: the pies of the other harmonics are filled solid, not
    // dotted.
    bool solidPies = false;
};

// The fans of the planetary groupings behind the wheel.
struct GroupFill {
    int style = 10;
    int colour = 8;
};

struct DrawingStyle {
    WheelColours colours;
    PointSets points;
    bool thickLines = false;        // the rotation marker and the extended frame
    bool thickAspectLines = false;
    bool vectorGlyphs = false;      // double density: the wheel in the stroke glyphs
    bool fillSignSectors = false;
    bool solidFills = false;        // else the checkerboard
    bool solidGlyphBackgrounds = false;
    int glyphBackgroundStyle = 0;   // 0 none, 1 ellipse, 2 box
    bool showMotionArcs = false;
    int innerRingReduction = 0;     // world units taken off the inner ring
    int planetRingOffset = 0;       // world units added to the radius of the planet glyphs
    bool extendedFrame = false;
    bool skipNode = false;
    bool applyingOnly = false;
    double orbDivisor = 1;
    chartdata::OrbTable orbs = chartdata::defaultOrbTable();  // the aspect lines are tested with
    HarmonicAspects harmonicAspects;
    VectorStyle vectors;
    GroupFill groupFill;
    // The C-HITO printer's layout: on a low-resolution screen the wheel moves further left to
    // leave room for the side table.
    bool chitoLayout = false;
};

}  // namespace graphics
