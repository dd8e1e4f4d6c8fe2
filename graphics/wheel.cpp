/*
 * Draws a chart as a wheel with a side table of positions. drawChart enters graphics mode if
 * needed and goes to the bi-wheel or to drawChartScreen, which sets the viewport and window and
 * then calls drawWheel for the ring, cusps, planets and aspect lines. Angles pass from wheelAngle
 * to polarPoint, and the places that placePlanets returns are needed by placeExtraGlyphs, so the
 * planets come first. Some tables are indexed by body and others by planet row, with bodyOfRow
 * leading from row to body. Colour, line style and fill style are shared state of the drawing
 * layer, so helpers that change the line or fill style set a plain one again before they return.
 */
#include "graphics/wheel.h"

#include "astro/angles.h"
#include "astro/time.h"
#include "chart/chart_computation.h"
#include "chart/listings.h"
#include "graphics/biwheel.h"
#include "graphics/drawing.h"
#include "graphics/emblem.h"
#include "graphics/glyph_fonts.h"
#include "graphics/graphics_layer.h"
#include "graphics/overlays.h"
#include "platform/codepage.h"
#include "platform/graph.h"
#include "ui/prompts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

namespace graphics {

namespace {

using astro::normalize360;
using chart::AspectGrid;
using chart::ChartRecord;
using chart::PointTable;

// The last index of the tables kept by body, while the next two constants are used as last planet
// rows. Without a birth time lastUntimedRow serves as both limits.
constexpr int lastBody = 15;
constexpr int lastTimedRow = 13;
constexpr int lastUntimedRow = 10;  // Pluto: without a birth time the calculated points go too
constexpr int antivertexRow = 13;
constexpr int firstPlanetGlyph = 13;
constexpr int fortuneGlyph = 26;   // the Part of Fortune of the bitmap fonts
constexpr int nearOrb = 10;        // degrees within which two glyphs may crowd
// Bounds the loop in clearRadius, so that placing a glyph ends even when each push outward brings
// it near another one.
constexpr int maxPlacementPasses = 1000;

// Wheel radii, world units.
constexpr double ringOuter = 160, ringInner = 130, centreCircle = 4;
constexpr double cuspOuter = 200, glyphRadius = 180, glyphSpacing = 20;

// The checkerboard of the sector fills and glyph backgrounds when solid fills are off: the
// pattern of the flood fill's style 10.
constexpr platform::FillPattern checkerboard = floodPatterns[1].pattern;
// drawZodiacRing passes this entry's style number to the flood fill, while glyph backgrounds use
// its pattern directly. The check keeps the two looking alike if the table is reordered.
static_assert(floodPatterns[1].style == 10);

// The ring colour of the harmonics that have one of their own.
struct HarmonicRing {
    // Compared for exact equality in ringColourFor, so a harmonic of 4.5 gets the ordinary ring
    // colour.
    double harmonic;
    std::uint8_t WheelColours::*colour;
};
constexpr HarmonicRing harmonicRings[] = {
    {4, &WheelColours::ringH4},
    {5, &WheelColours::ringH5},
    {7, &WheelColours::ringH7},
    {9, &WheelColours::ringH9},
};

// The cusp and angle labels of the side table's first six rows, with the cusp they show.
struct CuspRow {
    std::string_view label;
    int cusp;
};
constexpr CuspRow cuspRows[] = {
    {"Mc", 10}, {"11", 11}, {"12", 12}, {"As", 1}, {" 2", 2}, {" 3", 3},
};

// The shift binds tighter than the &, so this reads bit number `body` of the set. With 16 bits the
// set covers bodies 0 to 15, which is the whole range up to lastBody.
bool inSet(std::uint16_t set, int body) { return set >> body & 1; }
constexpr int firstBitmapSet = 2;

// How a planet row is marked: a glyph of the set, or a short text where the glyph fonts
// have no sign of the point. The Ascendant and Midheaven glyphs (24, 25) would name Fortune and
// "Infortunio" wrongly, so these two get their own marks.
struct RowMark {
    // Zero means that the row has no glyph and that `text` is to be drawn instead, so callers test
    // this field first.
    int glyph = 0;
    std::string_view text;
};
RowMark rowMark(int glyphSet, int row) {
    if (row <= 10) return {row + firstPlanetGlyph, {}};
    if (row == 11 && glyphSet >= firstBitmapSet) return {fortuneGlyph, {}};
    if (row == 11) return {0, "Fo"};
    if (row == 12) return {0, "In"};
    return {0, "AX"};
}

// Device half-size of a planet glyph, for its background.
struct HalfSize {
    int w, h;
};
// The size follows the height of the screen in pixels, with flatter boxes where there are fewer
// rows. With maxY 349 the half-size is 11 by 8, so a box reaches 11 pixels to either side of the
// glyph's centre and 8 above and below.
HalfSize glyphHalfSize() {
    const int maxY = screen().maxY;
    if (maxY < 300) return {12, 5};
    if (maxY < 400) return {11, 8};
    return {11, 11};
}

void drawGlyphBackground(const DrawingStyle& s, int row, WorldPoint p) {
    platform::Graph& graph = kernel();
    const int colour = s.colours.planetBack[row];
    setDrawColour(colour);
    if (s.solidGlyphBackgrounds) graph.setFillStyle(platform::fillstyle::solid, colour);
    else graph.setFillPattern(checkerboard, colour);
    const HalfSize half = glyphHalfSize();
    const int X = toDeviceX(p.x), Y = toDeviceY(p.y);
    // Style 2 is a box and other styles give an ellipse. Style 0, no background at all, has to be
    // ruled out by the caller, as placePlanets does.
    if (s.glyphBackgroundStyle == 2) graph.bar(X - half.w, Y - half.h, X + half.w, Y + half.h);
    else graph.fillEllipse(X, Y, half.w + 1, half.h + 1);
    // The fill style outlives this call, so it goes back to solid paper, or later fills would come
    // out in this planet's background colour.
    graph.setFillStyle(platform::fillstyle::solid, layer().slots.paper);
}

// The radius at which a glyph at wheel angle a clears the glyphs already placed that it crowds.
double clearRadius(const WheelFrame& frame, double a, double rGlyph, double minDist,
                   const std::vector<WorldPoint>& crowded) {
    // The glyph starts at its normal radius and only ever moves outward along its own angle, while
    // the glyphs already placed stay where they are.
    double rho = rGlyph;
    for (int pass = 0; pass < maxPlacementPasses; ++pass) {
        const WorldPoint p = polarPoint(frame, rho, a);
        double push = 0;
        for (WorldPoint q : crowded) {
            // The push is the other leg of a right triangle whose hypotenuse is minDist, as if the
            // move were square to the gap. With minDist 20 and a gap of 12 it is sqrt(400 - 144) =
            // 16. The largest push of the pass wins, and the next pass measures all distances
            // again.
            const double delta = std::hypot(p.x - q.x, p.y - q.y);
            if (delta < minDist) push = std::max(push, std::sqrt(minDist * minDist - delta * delta));
        }
        if (push == 0) break;
        rho += push;
    }
    return rho;
}

// Here e is the outer end of the cusp line and a its wheel angle. As polarPoint adds 180 degrees,
// direction a runs from e back to the centre: the barbs of house 1 make an arrowhead pointing
// outward, and those of house 7, turned by 180, spread outward like a tail. The marks of houses 4
// and 10 are not rotated with the cusp.
void drawCuspMark(int house, WorldPoint e, double a, double k) {
    // The arrow barbs: sqrt(377) long, at atan(11/16) either side of the cusp's direction.
    static const double barb = std::sqrt(377.0), spread = astro::radToDeg(std::atan2(11.0, 16.0));
    auto drawBarbs = [&](double direction) {
        for (double side : {-spread, spread}) {
            const double t = astro::degToRad(direction + side);
            drawLine(e.x, e.y, e.x + barb * std::cos(t), e.y + k * barb * std::sin(t), layer().drawColour);
        }
    };
    // The marks have no colour argument and take the draw colour that is current when the function
    // is called.
    const int colour = layer().drawColour;
    switch (house) {
    case 1: drawBarbs(a); break;
    case 7: drawBarbs(a + 180); break;
    case 4:
        drawLine(e.x - 12, e.y, e.x + 12, e.y, colour);
        drawLine(e.x - 12, e.y - 6, e.x + 12, e.y - 6, colour);
        break;
    case 10:
        drawLine(e.x - 24, e.y + 12, e.x - 12, e.y + 3, colour);
        drawLine(e.x - 12, e.y + 3, e.x, e.y, colour);
        drawLine(e.x, e.y, e.x + 12, e.y + 3, colour);
        drawLine(e.x + 12, e.y + 3, e.x + 24, e.y + 12, colour);
        break;
    default: break;
    }
}

bool angularHouse(int house) { return house == 1 || house == 4 || house == 7 || house == 10; }

void drawHarmonicLabel(double harmonic) {
    setDrawColour(layer().slots.ink);
    drawText(harmonicLabel(harmonic), -210, screen().maxY >= 440 ? -182 : -163);
}

// Degrees and minutes of the zodiacal text: characters 1-3, four blanks, characters 9-12.
std::string sideTableText(double v) {
    // The four blanks leave room for the sign glyph that drawTableValue puts there at x 259. The
    // full text must have at least eight characters, since substr throws when its start lies
    // beyond the end.
    const std::string text = astro::zodiacalText(v);
    return text.substr(0, 3) + "    " + text.substr(8, 4);
}

struct TableRowY {
    double text, glyph;
};
TableRowY tableRowY(int row) {
    // Rows are 24 units apart: row 1 lies at 216, row 10 at 0 and row 19 at -216. Glyphs take
    // their own y, 4 units less than the text's, or 8 on a low-resolution screen.
    const double y = 240 - 24 * row;
    return {y, y - (screen().lowRes ? 8 : 4)};
}

// The value must already be reduced to 0..360, because v / 30 + 1 picks the sign glyph: 95.5 gives
// 4. Callers multiply by the harmonic and normalise before they call.
void drawTableValue(double v, double y, double glyphY) {
    drawText(sideTableText(v), 219, y);
    // A position that could not be computed (NaN) has no sign to show.
    if (std::isfinite(v)) drawGlyph(layer().tableGlyphSet, 259, glyphY, static_cast<int>(v / 30) + 1);
}


// In the applying-only mode a separating aspect (m its line colour) is dropped.
bool keptAspect(const DrawingStyle& s, int m, double pi, double pj, double harmonic,
                double speedI, double speedJ) {
    if (!s.applyingOnly) return true;
    // This has the sign of the rate of change of cos(m * (pi - pj)), which grows while m times the
    // separation nears a multiple of 360. With m = 1, pi = 10, pj = 15 and only the first point
    // moving forward the result is positive and the aspect stays; with pi = 20 it is negative.
    // Equal speeds, m = 0 or an exactly complete aspect give no positive value, so those are
    // dropped too.
    return -m * std::sin(m * astro::degToRad(pi - pj)) * harmonic * (speedI - speedJ) > 0;
}

// The line between two wheel points of longitudes lambdaA and lambdaB: in the harmonic aspect
// mode when they lie within its orb, else when they are in aspect (kind 1..11), in the aspect's
// colour and style. Whether a line was drawn.
bool drawPairLine(const DrawingStyle& s, const WheelFrame& frame, WorldPoint a, WorldPoint b,
                  double lambdaA, double lambdaB, int kind) {
    const HarmonicAspects& mode = s.harmonicAspects;
    int colour = 0;
    if (mode.on) {
        // The separation is multiplied first and the orb applied afterwards, so the orb is
        // measured on the harmonic circle. For longitudes 10 and 132 with harmonic 3 on an H1
        // wheel, -122 becomes 238, then 714, then 354, and finally -6: two degrees from a trine
        // count as six. `kind` plays no part in this mode.
        double d = normalize360(normalize360(lambdaA - lambdaB) * (mode.harmonic * frame.harmonic));
        if (d > 180) d -= 360;
        if (std::fabs(d) > mode.orb) return false;
        colour = mode.colour;
    } else {
        // This test must come before the colour lookup, which uses kind - 1 as its index.
        if (kind == chart::noAspect) return false;
        setLineStyle(aspectLineStyle(kind), platform::linestyle::normalWidth);
        colour = s.colours.aspect[kind - 1];
    }
    drawAspectLine(a, b, colour, weightOf(s.thickAspectLines));
    // Back to a solid line, so that the dashes of one aspect do not carry over into whatever is
    // drawn next.
    setLineStyle(platform::linestyle::solid, platform::linestyle::normalWidth);
    return true;
}
}  // namespace

// A text mark goes a little up and to the left, so that it sits on the point.
void drawRowMark(int glyphSet, int row, double x, double y) {
    const RowMark mark = rowMark(glyphSet, row);
    if (mark.glyph != 0) drawGlyph(glyphSet, x, y, mark.glyph);
    else drawText(mark.text, x - 8, y + 8);
}

// Adds the points that the wheel works out itself: entries 13 and 14 are the first cusp plus the
// difference of two bodies, and 15 is the antivertex. With cusp 100, longitude[2] = 50 and
// longitude[1] = 200 the sum is -50, which becomes 310. The source entries 1, 2, 5 and 7 stay
// untouched.
PointTable wheelLongitudes(const ChartRecord& c) {
    // The marks of the Ascendant and the Midheaven stand on the angles, which in some systems are
    // not cusps I and X.
    PointTable lon = c.longitude;
    lon[13] = normalize360(c.cusp[1] + c.longitude[2] - c.longitude[1]);
    lon[14] = normalize360(c.cusp[1] + c.longitude[5] - c.longitude[7]);
    lon[15] = c.antivertex;
    return lon;
}

// The result is indexed by planet row, as placePlanets reads it, and not by body like the
// longitudes. Rows 11 and 12 follow the sums of wheelLongitudes with the first cusp taken to move
// at 1: speeds of 13 and 1 give 1 + 13 - 1 = 13.
PointTable wheelRowSpeeds(const ChartRecord& c) {
    PointTable speed = c.speed;
    speed[11] = 1 + c.speed[2] - c.speed[1];
    speed[12] = 1 + c.speed[5] - c.speed[7];
    speed[13] = 1;
    return speed;
}

void drawExtendedFrame(const DrawingStyle& s, const WheelFrame& frame, double rOuter,
                       double rInner, const PointTable& longitude) {
    setDrawColour(layer().slots.lightGrey);
    drawCircle(frame.cx, frame.cy, rOuter, frame.k, weightOf(s.thickLines));
    drawCircle(frame.cx, frame.cy, rInner, frame.k, weightOf(s.thickLines));
    drawGroupings(s.groupFill, frame, findGroupings(longitude, frame.harmonic));
}

int wheelGlyphSet(const DrawingStyle& style) {
    return style.vectorGlyphs ? layer().vectorGlyphSet : layer().planetGlyphSet;
}

// The two terms are normalised separately and their difference is not, so the result lies between
// -360 and 360. Longitude 10 with rotation 350 gives -340, the same direction as 20. That is
// enough for polarPoint, but callers must not compare such angles directly.
double wheelAngle(const WheelFrame& frame, double longitude) {
    return normalize360(frame.harmonic * longitude) - normalize360(frame.harmonic * frame.rotation);
}

WorldPoint polarPoint(const WheelFrame& frame, double r, double theta) {
    // The half turn puts wheel angle 0 on the left, at cx - r, so the longitude the frame is
    // rotated to stands there. The factor k stretches only the vertical direction.
    const double t = astro::degToRad(theta + 180);
    return {frame.cx + r * std::cos(t), frame.cy + frame.k * r * std::sin(t)};
}

NearTable nearConjunctions(std::uint16_t drawn, const PointTable& longitude, double harmonic,
                           int first, int last) {
    NearTable near{};
    for (int i = first; i <= last; ++i)
        for (int j = first; j < i; ++j) {
            // Only entries with the larger index first are filled, so a reader has to ask for
            // near[max][min], as placePlanets does. Points that are not drawn never count as near,
            // so they push no glyph aside.
            if (!inSet(drawn, i) || !inSet(drawn, j)) continue;
            const double d = normalize360(harmonic * longitude[i] - harmonic * longitude[j]);
            // The second test catches pairs on either side of 0: longitudes 359 and 3 in H1 differ
            // by 356 or by 4, depending on their order, and both count as near.
            near[i][j] = d < nearOrb || d > 360 - nearOrb;
        }
    return near;
}

int ringColourFor(const WheelColours& colours, double harmonic) {
    for (const HarmonicRing& ring : harmonicRings)
        if (harmonic == ring.harmonic) return colours.*ring.colour;
    return colours.ring;
}

int drawZodiacRing(const DrawingStyle& s, const WheelFrame& frame, double rOuter, double rInner,
                   double rCentre) {
    const double h = normalize360(frame.harmonic * frame.rotation);
    const int ring = ringColourFor(s.colours, frame.harmonic);
    setDrawColour(ring);
    for (double r : {rOuter, rInner, rCentre}) drawCircle(frame.cx, frame.cy, r, frame.k);
    // All the dividing lines are drawn before the first sector is filled. The flood stops at the
    // ring colour, so with a divider still missing it would run on into the neighbouring sector.
    for (int sign = 1; sign <= 12; ++sign) {
        const double b = 30.0 * sign - 30 - h;
        const WorldPoint from = polarPoint(frame, rInner, b), to = polarPoint(frame, rOuter, b);
        drawLine(from.x, from.y, to.x, to.y, ring);
    }
    const bool fill = !screen().mono && s.fillSignSectors;
    for (int sign = 1; sign <= 12; ++sign) {
        const double b = 30.0 * sign - 30 - h;
        const WorldPoint p = polarPoint(frame, (rOuter + rInner) / 2, b + 15);
        // The flood starts at the very point where the sign glyph goes, in the middle of the
        // sector, so it has to come before the glyph is drawn.
        if (fill)
            floodAt(p.x, p.y, s.solidFills ? floodPatterns[0].style : floodPatterns[1].style,
                    s.colours.signFill[sign], ring);
        setDrawColour(s.colours.signGlyph[sign]);
        drawGlyph(wheelGlyphSet(s), p.x, p.y, sign);
    }
    kernel().setFillStyle(platform::fillstyle::solid, layer().slots.paper);
    return ring;
}

void drawRotationMarker(const WheelFrame& frame, double rOuter, double rInner, double angle,
                        int colour, LineWeight weight) {
    const double a = wheelAngle(frame, angle);
    auto radial = [&](double r0, double r1) {
        const WorldPoint p0 = polarPoint(frame, r0, a), p1 = polarPoint(frame, r1, a);
        drawLine(p0.x, p0.y, p1.x, p1.y, colour, weight);
    };
    // Two short strokes, each 15 percent of the band's width, leave its middle free for the sign
    // glyphs. Between radii 130 and 160 they run from 130 to 134.5 and from 155.5 to 160.
    radial(rInner, 0.85 * rInner + 0.15 * rOuter);
    radial(0.15 * rInner + 0.85 * rOuter, rOuter);
}

void drawHouseCusps(const WheelColours& colours, const WheelFrame& frame, double rFrom, double rTo,
                    const std::array<double, 13>& cusps) {
    for (int house = 1; house <= 12; ++house) {
        const bool angular = angularHouse(house);
        // On a harmonic wheel only cusps 1, 4, 7 and 10 are drawn.
        if (frame.harmonic != 1 && !angular) continue;
        const double a = wheelAngle(frame, cusps[house]);
        const WorldPoint p0 = polarPoint(frame, rFrom - 6, a);
        // Angular cusps reach 16 units further out, and their marks are set at that end. On the
        // single wheel ordinary lines run from radius 154 to 200 and angular ones to 216.
        const WorldPoint e = polarPoint(frame, angular ? rTo + 16 : rTo, a);
        drawLine(p0.x, p0.y, e.x, e.y, angular ? colours.angle : colours.cusp);
        drawCuspMark(house, e, a, frame.k);
    }
}

PlanetPlaces placePlanets(const DrawingStyle& s, int first, int lastRow, const WheelFrame& frame,
                          double rTick, double rGlyph, double minDist, const PointTable& longitude,
                          const PointTable& speed, const NearTable& near) {
    const int glyphSet = wheelGlyphSet(s);
    PlanetPlaces places;
    for (int row = first; row <= lastRow; ++row) {
        // Longitudes, the drawn set and `near` go by body, while colours, speeds and the returned
        // places go by row. Mixing the two picks the wrong point where bodyOfRow changes the
        // number.
        const int body = bodyOfRow(row);
        if (!inSet(s.points.drawn, body)) continue;
        const double a = wheelAngle(frame, longitude[body]);
        const int tickColour =
            s.glyphBackgroundStyle != 0 ? s.colours.planetBack[row] : s.colours.planet[row];
        const WorldPoint t0 = polarPoint(frame, rTick - 4, a), t1 = polarPoint(frame, rTick + 6, a);
        drawLine(t0.x, t0.y, t1.x, t1.y, tickColour);
        if (s.showMotionArcs) {
            // The arc runs from the point's place to where its speed would carry it in one unit of
            // time. A speed of 13 in H1 gives 13 / 4 + 2 = 5 steps, so each chord spans less than
            // 4 degrees.
            const double a2 = a + frame.harmonic * speed[row];
            drawMotionArc(frame, rTick - 4, rTick + 6, a, a2,
                          static_cast<int>(std::fabs(a2 - a) / 4) + 2, tickColour);
        }
        std::vector<WorldPoint> crowded;
        for (int q = first; q < row; ++q) {
            const int other = bodyOfRow(q);
            // Only earlier rows are looked at, so the order of rows decides who yields: the first
            // glyph keeps its radius and later ones move out. A radius above 0 marks a row that
            // has been placed.
            if (places.radius[q] > 0 && near[std::max(body, other)][std::min(body, other)])
                crowded.push_back(places.point[q]);
        }
        const double rho = clearRadius(frame, a, rGlyph, minDist, crowded);
        const WorldPoint p = polarPoint(frame, rho, a);
        places.radius[row] = rho;
        places.point[row] = p;
        if (row == antivertexRow) {
            setDrawColour(layer().slots.ink);
            drawRowMark(glyphSet, row, p.x, p.y);
            continue;
        }
        if (!screen().mono && s.glyphBackgroundStyle != 0) drawGlyphBackground(s, row, p);
        setDrawColour(s.colours.planet[row]);
        drawRowMark(glyphSet, row, p.x, p.y);
    }
    return places;
}

void drawMotionArc(const WheelFrame& frame, double rIn, double rOut, double from, double to,
                   int steps, int colour) {
    const WorldPoint t0 = polarPoint(frame, rIn, to), t1 = polarPoint(frame, rOut, to);
    drawLine(t0.x, t0.y, t1.x, t1.y, colour);
    WorldPoint p = polarPoint(frame, rOut, from);
    for (int step = 1; step <= steps; ++step) {
        const WorldPoint next = polarPoint(frame, rOut, from + (to - from) * step / steps);
        drawLine(p.x, p.y, next.x, next.y, colour);
        p = next;
    }
}

void drawAspectLine(WorldPoint a, WorldPoint b, int colour, LineWeight weight) {
    const bool tall = std::fabs(b.y - a.y) > std::fabs(b.x - a.x);
    // Orders the ends along the longer direction, so a pair gives the same line, pixel for pixel
    // and dash for dash, whichever of its points comes first.
    if (tall ? b.y < a.y : b.x < a.x) std::swap(a, b);
    drawLine(a.x, a.y, b.x, b.y, colour, weight);
}

void drawAspectLines(const DrawingStyle& s, bool symmetric, const WheelFrame& frame, double r,
                     int first, int last, const PointTable& lonA, const PointTable& lonB,
                     const AspectGrid& aspects) {
    const std::uint16_t sideA = s.points.drawn & s.points.aspecting;
    const std::uint16_t sideB = s.points.drawn & s.points.partner;
    // Within one chart a pair turns up as (i, j) and as (j, i), and marking both entries keeps it
    // from being drawn twice. Both orders must still be tried, since perhaps only one of the
    // points may aspect and only the other be a partner. Between two charts they are different
    // pairs.
    std::array<std::array<bool, chart::pointCount>, chart::pointCount> drawn{};
    setLineStyle(platform::linestyle::solid, platform::linestyle::normalWidth);
    for (int i = first; i <= last; ++i) {
        if (!(sideA >> i & 1)) continue;
        const WorldPoint pi = polarPoint(frame, r - 6, wheelAngle(frame, lonA[i]));
        for (int j = first; j <= last; ++j) {
            if (!(sideB >> j & 1) || drawn[i][j]) continue;
            // A line from a point to itself would only be a dot.
            if (s.harmonicAspects.on && symmetric && i == j) continue;
            const WorldPoint pj = polarPoint(frame, r - 6, wheelAngle(frame, lonB[j]));
            if (!drawPairLine(s, frame, pi, pj, lonA[i], lonB[j], aspects[i][j].kind)) continue;
            drawn[i][j] = true;
            if (symmetric) drawn[j][i] = true;
        }
    }
}

void findWheelAspects(const DrawingStyle& s, const PointTable& longitude, const PointTable& speed,
                      double harmonic, int first, int last, AspectGrid& aspects) {
    aspects = AspectGrid{};
    for (int i = first; i <= last; ++i)
        for (int j = i + 1; j <= last; ++j) {
            // The longitudes are multiplied before the test, so orbs apply on the harmonic circle:
            // 5 degrees apart in the chart are 20 in H4.
            const double pi = normalize360(harmonic * longitude[i]);
            const double pj = normalize360(harmonic * longitude[j]);
            // Where no aspect sets m it stays 0, and keptAspect then rejects the pair in the
            // applying-only mode.
            int m = 0;
            chart::aspectTestLong(s.orbs, i, j, s.orbDivisor, pi, pj, aspects, m);
            if (!keptAspect(s, m, pi, pj, harmonic, speed[i], speed[j]))
                aspects[i][j] = chart::AspectRecord{};
            // The test runs once for each pair, but drawAspectLines reads the grid in both orders,
            // so the record is mirrored after any dropping.
            aspects[j][i] = aspects[i][j];
        }
}

void placeExtraGlyphs(const DrawingStyle& s, const WheelFrame& frame, const ChartRecord& c,
                      const PointTable& longitude, const PlanetPlaces& places, int first,
                      int lastRow, double rTick, double rGlyph) {
    const int glyphSet = wheelGlyphSet(s);
    const int colour = layer().slots.ink;
    // The same nearness rule as in nearConjunctions, applied to longitudes directly because extra
    // points have no entry in that table.
    const auto crowds = [&](double a, double b) {
        const double d = normalize360(frame.harmonic * a - frame.harmonic * b);
        return d < nearOrb || d > 360 - nearOrb;
    };
    std::vector<std::pair<int, WorldPoint>> placed;  // extra point, glyph
    for (const int p : chart::shownExtraPoints(c)) {
        const double lambda = c.extra[p].longitude;
        const double a = wheelAngle(frame, lambda);
        const WorldPoint t0 = polarPoint(frame, rTick - 4, a), t1 = polarPoint(frame, rTick + 6, a);
        drawLine(t0.x, t0.y, t1.x, t1.y, colour);
        std::vector<WorldPoint> crowded;
        // Extra points yield to the planets already placed and to the extra points before them,
        // and nothing placed earlier is moved.
        for (int row = first; row <= lastRow; ++row)
            if (places.radius[row] > 0 && crowds(lambda, longitude[bodyOfRow(row)]))
                crowded.push_back(places.point[row]);
        for (const auto& [q, glyph] : placed)
            if (crowds(lambda, c.extra[q].longitude)) crowded.push_back(glyph);
        const WorldPoint g =
            polarPoint(frame, clearRadius(frame, a, rGlyph, glyphSpacing, crowded), a);
        setDrawColour(colour);
        drawExtraPointGlyph(glyphSet, g.x, g.y, p);
        placed.emplace_back(p, g);
    }
}

void drawExtraAspectLines(const DrawingStyle& s, bool symmetric, const WheelFrame& frame,
                          double r, int first, int last, const ChartRecord& a,
                          const PointTable& lonA, const ChartRecord& b, const PointTable& lonB) {
    const chartdata::OrbTable& orbs = s.orbs;
    // One chart moves with its own motions; of two, chart b moves and chart a stands still.
    const auto line = [&](double lambdaI, double orbI, double speedI, double lambdaJ, double orbJ,
                          double speedJ) {
        const double pi = normalize360(frame.harmonic * lambdaI);
        const double pj = normalize360(frame.harmonic * lambdaJ);
        double allowed = 0;
        int kind = chart::aspectOfOrbs(orbs, orbI, orbJ, s.orbDivisor, pi, pj, allowed).kind;
        if (!keptAspect(s, chart::aspects[kind].lineColour, pi, pj, frame.harmonic,
                        symmetric ? speedI : 0, speedJ))
            kind = chart::noAspect;
        drawPairLine(s, frame, polarPoint(frame, r - 6, wheelAngle(frame, lambdaI)),
                     polarPoint(frame, r - 6, wheelAngle(frame, lambdaJ)), lambdaI, lambdaJ, kind);
    };
    // Chart a's points aspect (every extra point does) and chart b's are aspected: its partners
    // and partner extra points; one chart takes both sides. While the aspects of one point are
    // shown ("a"), that point is the only partner.
    const std::uint16_t partners = s.points.drawn & s.points.partner;
    const std::uint16_t aspecting = s.points.drawn & s.points.aspecting;
    const auto partnerExtra = [&](int p) { return chart::contains(s.points.partnerExtras, p); };
    // A chart without a birth time has no angles, nor the points made from them.
    const auto lastOf = [&](const ChartRecord& c) {
        return c.timeUncertain ? std::min(last, static_cast<int>(chart::pluto)) : last;
    };
    for (const int p : chart::shownExtraPoints(a)) {
        const chart::ExtraPlace& e = a.extra[p];
        // In one chart the line is drawn if either side is the partner: body j, or the extra point
        // p with j aspecting. The two conditions share one test, so a pair that meets both still
        // gets a single line.
        for (int j = first; j <= lastOf(b); ++j)
            if ((partners >> j & 1) || (symmetric && partnerExtra(p) && (aspecting >> j & 1)))
                line(e.longitude, orbs.extraOrb[p], e.speed, lonB[j], orbs.pointOrb[j], b.speed[j]);
        for (const int q : chart::shownExtraPoints(b)) {
            // Takes each pair of extra points once and skips a point with itself. Leaving the loop
            // here relies on shownExtraPoints listing the points in rising order.
            if (symmetric && q >= p) break;
            if (!partnerExtra(q) && !(symmetric && partnerExtra(p))) continue;
            const chart::ExtraPlace& f = b.extra[q];
            line(e.longitude, orbs.extraOrb[p], e.speed, f.longitude, orbs.extraOrb[q], f.speed);
        }
    }
    // For one chart the loops above have already paired its bodies with its extra points in both
    // roles; only two charts need chart a's bodies set against chart b's extra points.
    if (symmetric) return;
    for (int i = first; i <= lastOf(a); ++i)
        if (aspecting >> i & 1)
            for (const int q : chart::shownExtraPoints(b)) {
                if (!partnerExtra(q)) continue;
                const chart::ExtraPlace& f = b.extra[q];
                line(lonA[i], orbs.pointOrb[i], a.speed[i], f.longitude, orbs.extraOrb[q], f.speed);
            }
}

DrawnWheel drawWheel(const DrawingStyle& s, const ChartRecord& original, double harmonic) {
    ChartRecord c = original;
    DrawnWheel drawn;
    const bool uncertain = c.timeUncertain;
    // The first cusp goes to the left of the wheel. Without a birth time there is no such cusp to
    // use, and longitude 0 stands there instead.
    const WheelFrame frame{0, 0, 1, uncertain ? 0 : c.cusp[1], harmonic};
    const double inner = ringInner - s.innerRingReduction;

    if (s.extendedFrame) {
        // The sign sectors are filled first, so that the fans stay out of the ring's band.
        if (s.fillSignSectors) drawZodiacRing(s, frame, ringOuter, inner, centreCircle);
        drawExtendedFrame(s, frame, ringOuter, ringInner, c.longitude);
    }
    drawZodiacRing(s, frame, ringOuter, inner, centreCircle);
    // The centre is converted to pixels here, while the viewport and window of this wheel are
    // still in force; drawChartScreen changes the viewport afterwards.
    drawn.deviceCentreX = toDeviceX(0);
    drawn.deviceCentreY = toDeviceY(0);
    drawRotationMarker(frame, ringOuter, inner, c.cycleAngle, layer().slots.yellow,
                       weightOf(s.thickLines));
    if (!uncertain) drawHouseCusps(s.colours, frame, ringOuter, cuspOuter, c.cusp);

    const int lastAspecting = uncertain ? lastUntimedRow : lastBody;
    const int first = s.skipNode ? 1 : 0;
    // From here on the table holds the wheel's own points too, which the aspects, nearness and
    // placing need. The groupings of the extended frame were found earlier, from the chart's table
    // as it came.
    c.longitude = wheelLongitudes(c);

    AspectGrid& aspects = drawn.aspects;
    findWheelAspects(s, c.longitude, c.speed, harmonic, first, lastAspecting, aspects);
    const NearTable near =
        nearConjunctions(s.points.drawn, c.longitude, harmonic, first, lastAspecting);

    const int lastRow = uncertain ? lastUntimedRow : lastTimedRow;
    const PlanetPlaces places =
        placePlanets(s, first, lastRow, frame, ringOuter, glyphRadius + s.planetRingOffset,
                     glyphSpacing, c.longitude, wheelRowSpeeds(c), near);
    drawAspectLines(s, true, frame, inner, first, lastAspecting, c.longitude, c.longitude, aspects);
    placeExtraGlyphs(s, frame, c, c.longitude, places, first, lastRow, ringOuter,
                     glyphRadius + s.planetRingOffset);
    drawExtraAspectLines(s, true, frame, inner, first, lastAspecting, c, c.longitude, c,
                         c.longitude);
    if (s.vectors.on)
        drawHarmonicVectors(s.vectors, frame, ringOuter, c.longitude, layer().slots.ink, true);
    return drawn;
}

int aspectLineStyle(int aspect) {
    // Aspects as the aspect records number them.
    constexpr int firstDashed = 7, lastDashed = 10, dotted = 11;
    if (aspect >= firstDashed && aspect <= lastDashed) return platform::linestyle::dashed;
    if (aspect == dotted) return platform::linestyle::dotted;
    return platform::linestyle::solid;
}

std::string harmonicLabel(double harmonic) {
    char field[32];
    // The field is padded to seven characters, so 4 becomes "H  4" and 2.5 becomes "H  2.5".
    // Stripping zeros stops at the decimal point, which goes last, so 10.000 keeps the zero of its
    // 10.
    std::snprintf(field, sizeof field, "%7.3f", harmonic);
    std::string text = field;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return "H" + text;
}

DrawnWheel drawChartScreen(const DrawingStyle& style, bool sideTable, bool clear,
                           const ChartRecord& chart, double harmonic) {
    if (clear) clearGraphics();
    int shift = 0;
    // A negative shift moves the wheel to the left and makes room for the side table on the right.
    if (sideTable) shift = screen().lowRes && style.chitoLayout ? -80 : -60;
    setVirtualViewport(shift, 0, shift + 639, 479);
    setWindow(-320, -240, 319, 239);
    const DrawnWheel drawn = drawWheel(style, chart, harmonic);
    drawEmblem(200, -196);
    if (harmonic != 1) drawHarmonicLabel(harmonic);
    // The shift applied only to the wheel, its emblem and its harmonic label. The table and the
    // zodiac label are placed on the unshifted screen, so the viewport has to be reset before they
    // are drawn.
    setVirtualViewport(0, 0, 639, 479);
    if (sideTable) drawSideTable(style, chart, harmonic);
    drawKeyBar();
    drawZodiacLabel(style.colours, chart);
    return drawn;
}

DrawnWheel drawChart(const DrawingStyle& style, bool sideTable, bool synastry, const ChartRecord& chart1,
                     const ChartRecord& chart2, double harmonic) {
    if (!kernel().showing()) enterGraphics();
    const DrawnWheel drawn = synastry ? drawBiWheel(style, sideTable, chart1, chart2, harmonic)
                                      : drawChartScreen(style, sideTable, true, chart1, harmonic);
    // The message appears only for a chart with a birth time, since no houses are drawn without
    // one.
    if (chart1.cuspsUndefined && !chart1.timeUncertain)
        ui::showStatus(platform::cp437(astro::fallsBackToPorphyry(chart1.houseSystem)
                                           ? "Sin solución en esta latitud: casas de Porfirio"
                                           : "Casas sin solución en esta latitud"));
    return drawn;
}

void drawSideTable(const DrawingStyle& style, const ChartRecord& original, double harmonic) {
    const WheelColours& colours = style.colours;
    ChartRecord c = original;
    const int glyphSet = layer().tableGlyphSet;
    // In this copy entries 11 and 12 take the two calculated points, which wheelLongitudes keeps
    // in 13 and 14, so that the loop below can index by planet row.
    c.longitude[11] = c.cusp[1] + c.longitude[2] - c.longitude[1];
    c.longitude[12] = c.cusp[1] + c.longitude[5] - c.longitude[7];
    // Saved first, because the next line overwrites speed[11] while the line after it still needs
    // the old value.
    const double angleSpeed = c.speed[11];
    c.speed[11] = angleSpeed + c.speed[2] - c.speed[1];
    c.speed[12] = angleSpeed + c.speed[5] - c.speed[7];

    setDrawColour(colours.table);
    drawText(chart::modeTag(c), 171, 216);
    for (int row = 7; row <= 19; ++row) {
        // lon[0..12], with Fortune and "Infortunio" in 11 and 12: the planet rows 0..12
        const int point = row - 7, planetRow = point;
        if (!inSet(style.points.drawn, bodyOfRow(planetRow))) continue;
        // Row 7 holds point 0, the node, which is left out of the retrograde marking whatever its
        // speed.
        const bool retrograde = row >= 8 && c.speed[point] < 0;
        const TableRowY y = tableRowY(row);
        setDrawColour(retrograde ? colours.retro : colours.table);
        const RowMark mark = rowMark(glyphSet, planetRow);
        if (mark.glyph != 0) drawGlyph(glyphSet, 209, y.glyph, mark.glyph);
        else drawText(mark.text, 201, y.text);
        drawTableValue(normalize360(harmonic * c.longitude[point]), y.text, y.glyph);
        if (retrograde) drawText("r", 187, y.text);
    }
    if (c.timeUncertain) return;
    setDrawColour(colours.table);
    for (int row = 1; row <= 6; ++row) {
        const CuspRow& cusp = cuspRows[row - 1];
        const TableRowY y = tableRowY(row);
        drawText(cusp.label, 201, y.text);
        drawTableValue(normalize360(harmonic * c.cusp[cusp.cusp]), y.text, y.glyph);
    }
}

void drawZodiacLabel(const WheelColours& colours, const ChartRecord& chart) {
    if (!chart.zodiac.sidereal()) return;
    setDrawColour(colours.table);
    drawText(chart::zodiacLabel(chart.zodiac), -318, 172);
}

void drawKeyBar() {
    static constexpr std::string_view keys[] = {
        " F9 - Interpretar ", " F7 - Imprimir ", " F5 - Datos  ", " F3 - Menu  ", " F1 - Ayuda ",
    };
    ui::PromptState& prompts = ui::promptState();
    const bool buttonStyle = prompts.buttonStyle;
    // The button style is shared with the other prompts, so it is switched on just for these
    // labels and then given back its former value.
    prompts.buttonStyle = true;
    for (int row = 1; row <= 5; ++row) ui::drawLabel(true, 1, row, keys[row - 1]);
    prompts.buttonStyle = buttonStyle;
}

}  // namespace graphics
