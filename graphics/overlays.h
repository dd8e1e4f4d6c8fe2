// What the wheel can show behind and over itself: the planetary groupings, grey fans that show
// which planets form chains in the harmonic, and the harmonic vectors, the strength and direction
// of chosen harmonics of the chart drawn as stars, marks or pies.
#pragma once

#include "chart/chart_record.h"
#include "graphics/drawing_style.h"
#include "graphics/wheel.h"

#include <array>
#include <vector>

namespace graphics {

// A chain of bodies (0-10) in zodiac order, each less than 66 degrees from the one before.
struct Grouping {
    std::vector<int> bodies;
    double first = 0;  // harmonic position of the first body, degrees
    double span = 0;   // degrees from the first body to the last
};

// The chains of the bodies 0-10 at harmonic H, starting after the widest gap. The node goes with
// the Moon, so that it never breaks a chain.
std::vector<Grouping> findGroupings(const chart::PointTable& longitude, double harmonic);
// Each grouping as a fan from the centre to radius 205, filled in the style's fill when it is
// wider than 2 degrees, else left as a line.
void drawGroupings(const GroupFill& fill, const WheelFrame& frame,
                   const std::vector<Grouping>& groupings);
constexpr double fanRadius = 205;

// The weight of each body in the vector sum, node to Pluto. The lights weigh most; the personal
// planets more than the social ones, and these more than the slow planets that a whole generation
// shares. The node is an axis, not a body: it enters twice with half a weight each time.
inline constexpr std::array<double, chart::computedBodyCount> vectorWeights = {
    0.5,                 // node, each of its two entries
    2.0, 2.0,            // Sun, Moon
    1.5, 1.5, 1.5,       // Mercury, Venus, Mars
    1.0, 1.0,            // Jupiter, Saturn
    0.75, 0.75, 0.75,    // Uranus, Neptune, Pluto
};

// The keys of the vector harmonics: key k stands for harmonic k.
inline constexpr std::string_view vectorKeys = "1234567890abcdefghij";
// The harmonic of a key, or 0 for a character that is no key.
int vectorHarmonicOf(char key);

// Amplitude (0..1) and phase (degrees) of harmonic p of the chart at harmonic H, over the bodies
// of the mask.
struct HarmonicVector {
    double amplitude = 0;
    double phase = 0;
};
HarmonicVector harmonicVector(const chart::PointTable& longitude, std::uint16_t bodies,
                              double harmonic, int p);

// The vectors of the style's harmonics, in the given colour, reaching 0.95 rOuter at full
// strength, with a tick on the ring for each direction. Without pies allowed, style 6 draws
// nothing.
void drawHarmonicVectors(const VectorStyle& vectors, const WheelFrame& frame, double rOuter,
                         const chart::PointTable& longitude, int colour, bool piesAllowed);

}  // namespace graphics
