/*
 * Two overlays for the wheel are computed and drawn here. findGroupings turns longitudes into
 * chains of neighbouring bodies, and drawGroupings paints each chain as a flood-filled fan.
 * drawHarmonicVectors reads a string of keys, asks harmonicVector for the amplitude and phase of
 * each harmonic, and draws a lobe, petals, marks or pies by the style number. Lines and flood
 * seeds are placed in world units, while marks and pies are sized in device pixels. The drawing
 * colour and fill style are kernel state that outlasts a call; marks and pies leave the fill at
 * solid paper.
 */
#include "graphics/overlays.h"

#include "astro/angles.h"
#include "chart/aspects.h"
#include "graphics/drawing.h"
#include "graphics/graphics_layer.h"
#include "platform/graph.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

namespace graphics {

namespace {

using astro::normalize360;
using chart::PointTable;

constexpr int groupedBodies = chart::computedBodyCount;  // node to Pluto
constexpr double chainGap = 66;     // degrees: a wider step ends a chain
constexpr double nodeOnMoon = 0.001;
constexpr double fanChordDegrees = 5;
// With three chords or more the second joint lies strictly inside the fan, where drawFan puts its
// seeds; with two it would fall on the far edge.
constexpr int fanMinChords = 3;
constexpr double fanFilledSpan = 2;

constexpr double petalReach = 0.95;  // of rOuter, at full strength
// Must stay an odd whole number: drawLobe raises negative cosines to it, so an even power would
// turn the lobe round and a fractional one would give NaN.
constexpr int lobeSharpness = 17;
constexpr double pieReach = 0.92;
constexpr int pieLayers = 17;  // harmonic p's pie has (18 - p) / 17 of the largest radius
constexpr double pieStepDegrees = 5;

// The fill colour of the pies of each harmonic, by the harmonic's family.
enum class PieColour { lightGrey, red, green, cyan, yellow, blue, magenta, ownNumber };
// Indexed by the harmonic itself, so the table has to reach 20, the highest value vectorHarmonicOf
// returns.
constexpr PieColour pieColours[] = {
    PieColour::ownNumber,  // 0, not a harmonic
    PieColour::lightGrey,  // 1
    PieColour::red,        // 2
    PieColour::green,      // 3
    PieColour::red,        // 4
    PieColour::cyan,       // 5
    PieColour::green,      // 6
    PieColour::yellow,     // 7
    PieColour::red,        // 8
    PieColour::blue,       // 9
    PieColour::cyan,       // 10
    PieColour::magenta,    // 11
    PieColour::green,      // 12
    PieColour::magenta,    // 13
    PieColour::yellow,     // 14
    PieColour::cyan,       // 15
    PieColour::red,        // 16
    PieColour::ownNumber,  // 17
    PieColour::ownNumber,  // 18
    PieColour::ownNumber,  // 19
    PieColour::ownNumber,  // 20
};
constexpr int magentaNumber = 5;
constexpr int paletteSize = 16;

int pieColour(int p) {
    const ColourSlots& slots = layer().slots;
    switch (pieColours[p]) {
    case PieColour::lightGrey: return slots.lightGrey;
    case PieColour::red: return slots.red;
    case PieColour::green: return slots.green;
    case PieColour::cyan: return slots.cyan;
    case PieColour::yellow: return slots.yellow;
    case PieColour::blue: return slots.blue;
    case PieColour::magenta: return magentaNumber;
    case PieColour::ownNumber: break;
    }
    // Of the harmonics with their own number only 17 gets this far, as drawPies returns earlier
    // when 18 - p is not positive: 17 % 16 gives colour 1.
    return p % paletteSize;  // the adapter has sixteen colours
}

// The primes among the pie harmonics are checkered; the others solid on a grey or colour
// printer, else dotted.
bool checkeredPie(int p) { return p == 2 || p == 3 || p == 5 || p == 7 || p == 11; }

void setPieFill(int p, int colour, bool solid) {
    platform::Graph& graph = kernel();
    if (checkeredPie(p)) graph.setFillPattern(floodPatterns[1].pattern, colour);
    else graph.setFillStyle(solid ? platform::fillstyle::solid : platform::fillstyle::closeDot,
                            colour);
}

// |dy / dx| of the device images of 100 world units, for marks that look round.
double deviceAspect() {
    // Both ends are rounded to whole pixels, so a long distance keeps the error of the ratio
    // small: 100 pixels across and 73 down give 0.73.
    const double dx = toDeviceX(100) - toDeviceX(0);
    const double dy = toDeviceY(100) - toDeviceY(0);
    return dx == 0 ? 1 : std::fabs(dy / dx);
}

void radialLine(const WheelFrame& frame, double r0, double r1, double angle, int colour) {
    const WorldPoint a = polarPoint(frame, r0, angle), b = polarPoint(frame, r1, angle);
    drawLine(a.x, a.y, b.x, b.y, colour);
}

// The outline comes first and entirely in the border colour, because that is the colour the flood
// stops at; a gap or an edge in another colour would let the fill run out. A lone body with span 0
// has both edges on one line.
void drawFan(const GroupFill& fill, const WheelFrame& frame, double a0, double span) {
    const int border = layer().slots.lightGrey;
    const double a1 = a0 + span;
    radialLine(frame, 0, fanRadius, a0, border);
    radialLine(frame, 0, fanRadius, a1, border);
    // A chord always covers less than 5 degrees: a span of 40 gives 8 + 1 = 9 chords, and a span
    // of 4 gives the minimum of 3.
    const int chords = std::max(fanMinChords, static_cast<int>(span / fanChordDegrees) + 1);
    WorldPoint p = polarPoint(frame, fanRadius, a0);
    for (int n = 1; n <= chords; ++n) {
        const WorldPoint next = polarPoint(frame, fanRadius, a0 + span * n / chords);
        drawLine(p.x, p.y, next.x, next.y, border);
        p = next;
    }
    // At 0.45 of the radius a fan of 2 degrees is only some 3 units wide, so a seed there could
    // land on an edge instead of between the two.
    if (span <= fanFilledSpan) return;
    // Two seeds, outside and inside the ring band that the frame's circles close off.
    const double seedAngle = a0 + 2 * span / chords;
    for (double reach : {0.95, 0.45}) {
        const WorldPoint seed = polarPoint(frame, reach * fanRadius, seedAngle);
        floodAt(seed.x, seed.y, fill.style, fill.colour, border);
    }
}

// A filled mark with paper inside, round on the screen, with the key of its harmonic in style 5.
void drawVectorMark(WorldPoint tip, int radius, double aspect, int colour, char key) {
    platform::Graph& graph = kernel();
    const int X = toDeviceX(tip.x), Y = toDeviceY(tip.y);
    setDrawColour(colour);
    graph.setFillStyle(platform::fillstyle::solid, layer().slots.paper);
    // The radius is in pixels across, so the vertical one is scaled to look round: radius 7 at an
    // aspect of 0.42 becomes 3.
    graph.fillEllipse(X, Y, radius, static_cast<int>(std::lround(radius * aspect)));
    if (key != 0) graph.outTextXY(X - 3, Y - 3, std::string(1, key));
}

// Between 150 and 210 degrees the cosine is negative and the odd power keeps the sign, so rho runs
// from about -0.087 reach through -reach at 180 and back. A negative radius points opposite its
// angle, which puts the tip at direction itself.
void drawLobe(const WheelFrame& frame, double reach, double direction, int colour) {
    WorldPoint previous{};
    for (int K = 150; K <= 210; ++K) {
        const double rho = std::pow(std::cos(astro::degToRad(K)), lobeSharpness) * reach;
        const WorldPoint p = polarPoint(frame, rho, K + direction);
        if (K > 150) drawLine(previous.x, previous.y, p.x, p.y, colour);
        previous = p;
    }
}

// Petal directions k 360 / p + phase / p - turn: rays from the centre (styles 1, 3), the outline
// joining them (2, 3), or marks at the tips (4, 5).
void drawPetals(int style, const WheelFrame& frame, double rOuter, int p, char key,
                const HarmonicVector& vector, double turn, int colour) {
    const double reach = petalReach * rOuter * vector.amplitude;
    const double aspect = deviceAspect();
    // Dividing the phase by p gives one direction, and the others follow at steps of 360 / p: p =
    // 3 with phase 90 gives 30, 150 and 270 before the turn. tip(p) falls on tip(0), which closes
    // the outline.
    auto tip = [&](int k) {
        return polarPoint(frame, reach, k * 360.0 / p + vector.phase / p - turn);
    };
    for (int k = 0; k < p; ++k) {
        const WorldPoint t = tip(k);
        if (style == 1 || style == 3) drawLine(frame.cx, frame.cy, t.x, t.y, colour);
        if (style == 2 || style == 3) {
            const WorldPoint next = tip(k + 1);
            drawLine(t.x, t.y, next.x, next.y, colour);
        }
        if (style == 4) drawVectorMark(t, 4, aspect, colour, 0);
        if (style == 5) drawVectorMark(t, 7, aspect, colour, key);
    }
}

// The pies of harmonic p: one for each of its p directions, as wide as the harmonic is strong,
// the higher harmonics inside the lower ones.
void drawPies(const WheelFrame& frame, double rOuter, int p, const HarmonicVector& vector,
              double turn, bool solid) {
    // The full radius is rounded before it is divided: with rOuter 200 it is 184, so harmonic 2
    // gets 16 / 17 of that, 173. From harmonic 18 on the result is zero or less and nothing is
    // drawn.
    const int radius = static_cast<int>(
        std::lround((18 - p) * static_cast<double>(std::lround(pieReach * rOuter)) / pieLayers));
    if (radius <= 0) return;
    platform::Graph& graph = kernel();
    const Layer& l = layer();
    const int X = toDeviceX(frame.cx), Y = toDeviceY(frame.cy);
    const double rx = radius * std::fabs(l.sx), ry = radius * std::fabs(l.sy) * frame.k;
    const int colour = pieColour(p);
    setDrawColour(colour);
    setPieFill(p, colour, solid);
    // At full strength the pies of a harmonic cover half the circle. For p = 4 and amplitude 0.5
    // the half width is 11.25, so each pie takes 22.5 of the 90 degrees between directions.
    const double halfWidth = vector.amplitude * 0.25 * 360 / p;
    const bool fullScreen = screen().maxX == 639 && screen().maxY == 479;
    for (int i = 0; i < p; ++i) {
        const double centre = normalize360(vector.phase / p + (180 - turn) + i * 360.0 / p);
        const double from = centre - halfWidth, to = centre + halfWidth;
        // sector is given whole degrees, which would distort a narrow pie: 10.6 to 11.4 would
        // round to 11 at both ends. Narrow pies, those that cross 0 degrees and all pies on other
        // screen sizes become polygons, whose sines and cosines accept any angle.
        if (fullScreen && 2 * halfWidth > 3 && from >= 0 && to <= 360) {
            graph.sector(X, Y, static_cast<int>(std::lround(from)),
                         static_cast<int>(std::lround(to)), static_cast<int>(std::lround(rx)),
                         static_cast<int>(std::lround(ry)));
            continue;
        }
        // A pie of 22.5 degrees gets 4 steps; below 10 degrees a single step leaves a triangle.
        const int steps = std::max(1, static_cast<int>(2 * halfWidth / pieStepDegrees));
        std::vector<platform::Point> pie = {{X, Y}};
        for (int n = 0; n <= steps; ++n) {
            const double a = astro::degToRad(from + 2 * halfWidth * n / steps);
            pie.push_back({X + static_cast<int>(std::lround(rx * std::cos(a))),
                           Y - static_cast<int>(std::lround(ry * std::sin(a)))});
        }
        graph.fillPoly(pie);
    }
    graph.setFillStyle(platform::fillstyle::solid, l.slots.paper);
}

}  // namespace

// Starting after the widest gap means that no chain is cut in two by the start of the list. If
// even that gap is below 66 degrees, all bodies form one chain.
std::vector<Grouping> findGroupings(const PointTable& longitude, double harmonic) {
    std::array<double, groupedBodies> v{};
    for (int b = 0; b < groupedBodies; ++b) v[b] = normalize360(harmonic * longitude[b]);
    // The node's own longitude is dropped here. The small offset sorts it just after the Moon, so
    // it joins the Moon's chain and never opens one.
    v[chart::node] = normalize360(v[chart::moon] + nodeOnMoon);

    std::array<int, groupedBodies> order{};
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return v[a] < v[b]; });

    // The widest gap between neighbours, the one across 0 Aries included; the earlier of equals.
    int start = 0;
    double widest = -1;
    for (int i = 0; i < groupedBodies; ++i) {
        const bool wraps = i == groupedBodies - 1;
        // The last body in order is measured to the first one a full turn on: from 350 to 20 the
        // gap is 20 + 360 - 350 = 30.
        const double gap = wraps ? v[order[0]] + 360 - v[order[i]] : v[order[i + 1]] - v[order[i]];
        if (gap > widest) {
            widest = gap;
            start = (i + 1) % groupedBodies;
        }
    }

    std::vector<Grouping> groupings;
    int previous = -1;
    for (int n = 0; n < groupedBodies; ++n) {
        const int body = order[(start + n) % groupedBodies];
        if (previous < 0 || normalize360(v[body] - v[previous]) >= chainGap)
            groupings.push_back({{}, v[body], 0});
        Grouping& current = groupings.back();
        current.bodies.push_back(body);
        // Measured from the chain's first body and normalized, so a chain from 350 to 20 has a
        // span of 30. The last body added leaves the final value.
        current.span = normalize360(v[body] - current.first);
        previous = body;
    }
    return groupings;
}

void drawGroupings(const GroupFill& fill, const WheelFrame& frame,
                   const std::vector<Grouping>& groupings) {
    // The rotation is multiplied by the harmonic too, as the positions in first already are.
    const double turn = normalize360(frame.harmonic * frame.rotation);
    for (const Grouping& grouping : groupings)
        drawFan(fill, frame, grouping.first - turn, grouping.span);
}

// The position in the key string plus one: '0' gives 10, 'a' gives 11 and 'j' gives 20. Capitals
// are not keys.
int vectorHarmonicOf(char key) {
    const auto position = vectorKeys.find(key);
    return position == std::string_view::npos ? 0 : static_cast<int>(position) + 1;
}

// Bit b of the mask admits body b, and bits above the last body are ignored. With no body admitted
// the result is amplitude 0 and phase 0.
HarmonicVector harmonicVector(const PointTable& longitude, std::uint16_t bodies, double harmonic,
                              int p) {
    std::vector<double> angles, weights;
    for (int b = 0; b < groupedBodies; ++b) {
        if (!(bodies >> b & 1)) continue;
        const double angle = normalize360(p * harmonic * longitude[b]);
        angles.push_back(angle);
        weights.push_back(vectorWeights[b]);
        if (b != chart::node) continue;
        // The node's axis: its other end counts where the harmonic turns it half round.
        const bool odd = std::fmod(std::trunc(harmonic * p), 2) != 0;
        // Half a turn times an odd multiple is still half a turn, so the two entries oppose and
        // cancel each other; times an even one it is whole turns, and they add up to weight 1.
        angles.push_back(odd ? normalize360(angle + 180) : angle);
        weights.push_back(vectorWeights[b]);
    }
    if (angles.empty()) return {};
    const chart::HarmonicStrength sum = chart::harmonicStrength(angles, weights, 1);
    return {sum.strength, sum.phase};
}

void drawHarmonicVectors(const VectorStyle& vectors, const WheelFrame& frame, double rOuter,
                         const PointTable& longitude, int colour, bool piesAllowed) {
    for (const char key : vectors.harmonics) {
        const int p = vectorHarmonicOf(key);
        if (p == 0) continue;
        const HarmonicVector vector = harmonicVector(longitude, vectors.bodies, frame.harmonic, p);
        const double turn = normalize360(frame.harmonic * p * frame.rotation);
        if (vectors.style == 6) {
            if (piesAllowed) drawPies(frame, rOuter, p, vector, turn, vectors.solidPies);
            continue;
        }
        // With a single direction tip(1) equals tip(0), so an outline would have no length; styles
        // 1 to 3 therefore share the lobe. Styles 4 and 5 go on to an ordinary mark.
        if (p == 1 && vectors.style <= 3) {
            drawLobe(frame, petalReach * rOuter * vector.amplitude, vector.phase - turn, colour);
            radialLine(frame, petalReach * rOuter, rOuter, vector.phase - turn, colour);
            continue;
        }
        // The ticks first: a mark at full strength sits on its tick and covers its start.
        for (int k = 0; k < p; ++k)
            radialLine(frame, petalReach * rOuter, rOuter, k * 360.0 / p + vector.phase / p - turn,
                       colour);
        drawPetals(vectors.style, frame, rOuter, p, key, vector, turn, colour);
    }
}

}  // namespace graphics
