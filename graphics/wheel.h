// The chart wheel, the main screen of orrery: the zodiac ring with its signs, the house cusps, the
// planet glyphs spread apart where they crowd, the aspect lines inside the ring, the side table
// of positions, the harmonic label, the emblem and the function-key bar.
//
// A wheel angle is measured from the rotation R (the Ascendant, or 0 Aries when the birth time is
// unknown): a longitude lambda lies at Norm(H lambda) - Norm(H R). Angle 0 is on the left and
// angles grow counter-clockwise, 90 at the bottom. The building blocks take the centre, the
// vertical factor and the rotation in one frame, so that the bi-wheel draws its two rings with
// the same blocks.
#pragma once

#include "chart/aspects.h"
#include "chart/chart_record.h"
#include "chartdata/birth_record.h"
#include "graphics/drawing.h"
#include "graphics/drawing_style.h"

#include <array>
#include <cstdint>
#include <string>

namespace graphics {

// What a wheel leaves for other screens: its aspect table and the device point of its centre
// (the harmonic grouping screen draws around it).
struct DrawnWheel {
    chart::AspectGrid aspects{};
    int deviceCentreX = 320, deviceCentreY = 240;
};

struct WheelFrame {
    double cx = 0, cy = 0;  // centre, world units
    double k = 1;           // vertical stretch of the circles
    double rotation = 0;    // R, degrees
    double harmonic = 1;    // H
};

struct WorldPoint {
    double x = 0, y = 0;
};

// Norm(H lambda) - Norm(H R).
double wheelAngle(const WheelFrame& frame, double longitude);
// The point at radius r and wheel angle theta.
WorldPoint polarPoint(const WheelFrame& frame, double r, double theta);

// Planet rows: rows 0-10 are bodies 0-10, rows 11, 12, 13 Fortune, "Infortunio", Antivertex.
constexpr int planetRowCount = 14;
constexpr int bodyOfRow(int row) { return row <= 10 ? row : row + 2; }

// Near-conjunction flags by body index, [i][j] with j < i.
using NearTable = std::array<std::array<bool, chart::pointCount>, chart::pointCount>;
// Bodies first..last that are both drawn and within 10 degrees of each other in the harmonic.
NearTable nearConjunctions(std::uint16_t drawn, const chart::PointTable& longitude, double harmonic,
                           int first, int last);

// The longitudes a wheel draws: the chart's own, with the Ascendant, the Midheaven, Fortune,
// "Infortunio" and the Antivertex in 11..15.
chart::PointTable wheelLongitudes(const chart::ChartRecord& chart);
// The daily motions by planet row: the bodies', then 1 + the motion of Fortune, of "Infortunio"
// and 1 for the Antivertex (the angles move about a degree a day).
chart::PointTable wheelRowSpeeds(const chart::ChartRecord& chart);

// The glyph set of the wheel's signs and planets.
int wheelGlyphSet(const DrawingStyle& style);

// The ring: three circles, the sign boundaries, the sign glyphs (with the sectors filled when the
// style asks for it on a colour screen). Gives the ring colour used.
int drawZodiacRing(const DrawingStyle& style, const WheelFrame& frame, double rOuter,
                   double rInner, double rCentre);
int ringColourFor(const WheelColours& colours, double harmonic);
// Two short radial lines at `angle` (a longitude) at both edges of the band rInner..rOuter.
void drawRotationMarker(const WheelFrame& frame, double rOuter, double rInner, double angle,
                        int colour, LineWeight weight);
// Cusps 1-12 (index 0 unused) from rFrom - 6 outward; the angles reach 16 further and carry
// their marks. In harmonic charts only the four angles.
void drawHouseCusps(const WheelColours& colours, const WheelFrame& frame, double rFrom, double rTo,
                    const std::array<double, 13>& cusps);

// Where the planet glyphs went: radius and point by row; a row not drawn keeps radius 0.
struct PlanetPlaces {
    std::array<double, planetRowCount> radius{};
    std::array<WorldPoint, planetRowCount> point{};
};
// Ticks at rTick and glyphs from rGlyph outward for rows first..lastRow whose body is drawn;
// a glyph near-conjunct with an earlier one moves outward until they are minDist apart.
// longitude by body index, speed by row.
PlanetPlaces placePlanets(const DrawingStyle& style, int first, int lastRow, const WheelFrame& frame,
                          double rTick, double rGlyph, double minDist,
                          const chart::PointTable& longitude, const chart::PointTable& speed,
                          const NearTable& near);
// The mark of a planet row centred on (x, y): its glyph, or a short text where the glyph set
// has no sign of the point.
void drawRowMark(int glyphSet, int row, double x, double y);
// A tick at `to` from rIn to rOut and `steps` chords along rOut from `from` to `to` (wheel angles).
void drawMotionArc(const WheelFrame& frame, double rIn, double rOut, double from, double to,
                   int steps, int colour);

// Lines inside radius r between points first..last of A (drawn and aspecting) and of B (drawn
// and partner) that the aspect table pairs, or, in the harmonic aspect mode, that lie within the
// mode's orb in its harmonic. symmetric: one chart, each pair once.
void drawAspectLines(const DrawingStyle& style, bool symmetric, const WheelFrame& frame, double r,
                     int first, int last, const chart::PointTable& lonA,
                     const chart::PointTable& lonB, const chart::AspectGrid& aspects);
// An aspect line drawn the same way whichever end comes first: bottom to top when it is taller
// than wide, else left to right.
void drawAspectLine(WorldPoint a, WorldPoint b, int colour, LineWeight weight);

// Fills the aspect table of a wheel for pairs first <= i < j <= last at harmonic H with the
// style's orb divisor; with applying-only a separating aspect is dropped.
void findWheelAspects(const DrawingStyle& style, const chart::PointTable& longitude,
                      const chart::PointTable& speed, double harmonic, int first, int last,
                      chart::AspectGrid& aspects);

// The extra points a chart shows, after the sixteen points' glyphs: ticks at rTick and glyphs
// from rGlyph outward, each moved clear of the glyphs it crowds (of rows first..lastRow, and
// the extra points' before it). longitude by body index, as the wheel draws it.
void placeExtraGlyphs(const DrawingStyle& style, const WheelFrame& frame,
                      const chart::ChartRecord& chart, const chart::PointTable& longitude,
                      const PlanetPlaces& places, int first, int lastRow, double rTick,
                      double rGlyph);
// The extra points' aspect lines inside radius r, by their own orbs: chart a's extra points to
// chart b's points first..last (drawn and aspected; Pluto the last of a chart without a birth
// time) and to b's partner extra points, and, of two charts, a's points (drawn and aspecting) to
// b's partner extra points; while the aspects of one point are shown (it the only partner, of the
// sixteen or of the extra points), only the lines to it. symmetric: one chart (a and b the same),
// each pair once; of two, chart b moves and chart a stands still for the applying-only test.
void drawExtraAspectLines(const DrawingStyle& style, bool symmetric, const WheelFrame& frame,
                          double r, int first, int last, const chart::ChartRecord& a,
                          const chart::PointTable& lonA, const chart::ChartRecord& b,
                          const chart::PointTable& lonB);

// Behind a wheel whose ring lies between rInner and rOuter: the ring's band outlined in light grey
// and the fans of the planetary groupings, which fill up to the band's edges.
void drawExtendedFrame(const DrawingStyle& style, const WheelFrame& frame, double rOuter,
                       double rInner, const chart::PointTable& longitude);

// The wheel of a chart (a private copy is drawn on), centred on the world origin.
DrawnWheel drawWheel(const DrawingStyle& style, const chart::ChartRecord& chart, double harmonic);
// The single-chart screen: the wheel, the emblem, the harmonic label, the side table, the key bar.
DrawnWheel drawChartScreen(const DrawingStyle& style, bool sideTable, bool clear,
                           const chart::ChartRecord& chart, double harmonic);
// The command loop's redraw: graphics on, the wheel of chart 1, or in synastry the bi-wheel of
// chart 1 inside and chart 2 outside. Beyond the polar circles the status line says that chart 1's
// cusps have no answer. The caller clears its own text-screen marker.
DrawnWheel drawChart(const DrawingStyle& style, bool sideTable, bool synastry,
                     const chart::ChartRecord& chart1, const chart::ChartRecord& chart2,
                     double harmonic);

// The line style of an aspect's lines (1..11 as chart::aspects numbers them): the opposition, the
// square and the two semi- and sesquiquadrates dashed, the quincunx dotted, the others solid.
int aspectLineStyle(int aspect);
// "H" and the harmonic with three decimals in 7 columns, trailing zeros and point removed.
std::string harmonicLabel(double harmonic);
// The positions of the harmonic chart beside the wheel: angles and cusps, then the points.
void drawSideTable(const DrawingStyle& style, const chart::ChartRecord& chart, double harmonic);
// The five function-key labels at the top left.
void drawKeyBar();
// The zodiac of a sidereal chart, under the key bar ("Sideral Lahiri"); nothing for a tropical one.
void drawZodiacLabel(const WheelColours& colours, const chart::ChartRecord& chart);

}  // namespace graphics
