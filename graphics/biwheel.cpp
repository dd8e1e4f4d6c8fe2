/*
 * Draws two charts on one zodiac wheel, finds the aspects between them and can print both sets of
 * positions in a table. drawBiWheel sets the coordinates, then paints the ring, chart 1, the
 * dividing circle, chart 2 and the aspect lines. interAspects fills the grid that the line drawing
 * reads and the caller gets back. twoChartTableMinutes turns a chart into signed arc minutes,
 * which drawTwoChartTable prints. The drawing colour and the mapping are shared state of the
 * graphics layer, so a step that depends on them has to set them first.
 */
#include "graphics/biwheel.h"

#include "astro/angles.h"
#include "chart/aspects.h"
#include "chart/listings.h"
#include "graphics/drawing.h"
#include "graphics/emblem.h"
#include "graphics/graphics_layer.h"
#include "graphics/overlays.h"
#include "platform/graph.h"
#include "platform/platform.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace graphics {

namespace {

using astro::normalize360;
using chart::ChartRecord;
using chart::PointTable;

constexpr int lastPoint = 15;
constexpr int lastUntimedPoint = 10;  // Pluto: without a birth time there are no angles
constexpr int lastTimedRow = 13, lastUntimedRow = 10;
constexpr double centreCircle = 4, glyphSpacing = 20;

// The side table: its rows, the cusp labels of rows 1-6 and where the columns stand.
constexpr int tableRows = 19;
// Row 7 is body 0, the node, so row 17 is body 10 and the two computed points follow directly.
constexpr int firstBodyRow = 7, nodeRow = 7, fortuneRow = 18, infortunioRow = 19;
constexpr std::string_view cuspLabels[] = {"Mc", "11", "12", "As", " 2", " 3"};
// Runs parallel to cuspLabels: row r uses entry r - 1 of both, so row 4 is labelled "As" and shows
// cusp 1.
constexpr int tableCusps[] = {10, 11, 12, 1, 2, 3};
constexpr double labelX = 199, markX = 207, firstColumnX = 225, columnStep = 47;
constexpr double headerX = 169, headerY = 216;

bool inSet(std::uint16_t set, int body) { return set >> body & 1; }

// The planet row a row of the side table shows: the bodies, then Fortune and "Infortunio".
int planetRowOfTableRow(int row) { return row - firstBodyRow; }

std::string twoDigits(long value, bool leadingZero) {
    char text[8];
    std::snprintf(text, sizeof text, leadingZero ? "%02ld" : "%2ld", value);
    return text;
}

// Prints degrees within the sign and minutes, without naming the sign: 2730 minutes are 45 degrees
// 30, shown as 15:30. A value rounded up to 21600 shows as 0:00.
void drawMinutes(const DrawingStyle& style, long value, int row, double x, double y) {
    // The node is left out although its value can be negative as well. A body at exactly 0 minutes
    // cannot carry a sign and so stays unmarked.
    const bool marked = value < 0 && row > nodeRow;
    if (marked) {
        // A solid bar in the retrograde colour under the text, which takes the paper colour.
        const int m = screen().lowRes ? 1 : 3;
        const int X = toDeviceX(x - 3), Y = toDeviceY(y);
        platform::Graph& graph = kernel();
        graph.setFillStyle(platform::fillstyle::solid, style.colours.retro);
        graph.bar(X, Y - m, X + 42, Y + m + 6);
        graph.setFillStyle(platform::fillstyle::solid, layer().slots.paper);
    }
    setDrawColour(marked ? layer().slots.paper : style.colours.table);
    const long minutes = std::labs(value);
    drawText(twoDigits(minutes / 60 % 30, false), x, y);
    drawText(":", x + 15, y);
    drawText(twoDigits(minutes % 60, true), x + 22, y);
}

void drawBiWheelHarmonicLabel(double harmonic) {
    char text[16];
    std::snprintf(text, sizeof text, "H%3.0f", harmonic);
    setDrawColour(layer().slots.ink);
    drawText(text, -210, -207);
}

// One chart's points around the ring: ticks at rTick, glyphs from rGlyph outward.
void placeChart(const DrawingStyle& style, const WheelFrame& frame, const ChartRecord& chart,
                const PointTable& longitude, int first, double rTick, double rGlyph) {
    const bool uncertain = chart.timeUncertain;
    // Conjunctions are looked for up to point 15, but glyph rows end at 13; without a birth time
    // both end at 10. placePlanets needs this table, and placeExtraGlyphs needs the places it
    // returns, which fixes the order.
    const NearTable near = nearConjunctions(style.points.drawn, longitude, frame.harmonic, first,
                                            uncertain ? lastUntimedPoint : lastPoint);
    const int lastRow = uncertain ? lastUntimedRow : lastTimedRow;
    const PlanetPlaces places = placePlanets(style, first, lastRow, frame, rTick, rGlyph,
                                             glyphSpacing, longitude, wheelRowSpeeds(chart), near);
    placeExtraGlyphs(style, frame, chart, longitude, places, first, lastRow, rTick, rGlyph);
}

}  // namespace

chart::AspectGrid interAspects(const DrawingStyle& style, const ChartRecord& chart1,
                               const PointTable& lon1, const ChartRecord& chart2,
                               const PointTable& lon2, double harmonic, int first) {
    chart::AspectGrid aspects{};
    // The two limits are separate, so one untimed chart shortens only its own side of the grid.
    // Entries past a limit keep their empty initial value.
    const int last1 = chart1.timeUncertain ? lastUntimedPoint : lastPoint;
    const int last2 = chart2.timeUncertain ? lastUntimedPoint : lastPoint;
    for (int i = first; i <= last1; ++i)
        for (int j = first; j <= last2; ++j) {
            const double p1 = normalize360(harmonic * lon1[i]);
            const double p2 = normalize360(harmonic * lon2[j]);
            int m = 0;  // the aspect's harmonic, given as its line colour
            chart::aspectTestLong(style.orbs, i, j, style.orbDivisor, p1, p2, aspects, m);
            if (!style.applyingOnly) continue;
            // Rate of change of cos(m * (p1 - p2)) as chart 2 moves, up to a constant factor; it
            // is positive while the aspect closes. With m = 4, speed 1 and harmonic 1, a
            // separation of 92 degrees gives about +0.56 and is kept, while 88 gives -0.56 and is
            // dropped.
            const double v =
                -m * std::sin(m * astro::degToRad(p1 - p2)) * harmonic * -chart2.speed[j];
            // Zero counts as not applying: this covers a conjunction with p1 equal to p2, a chart
            // 2 point with speed 0, and a pair for which m stayed 0.
            if (v <= 0) aspects[i][j] = chart::AspectRecord{};
        }
    return aspects;
}

TableMinutes twoChartTableMinutes(const ChartRecord& c, double harmonic) {
    // A chart that could not be computed (NaN positions) shows 0 rather than an undefined
    // conversion.
    auto minutes = [&](double value) {
        // Rounds to the nearest minute after the harmonic is applied: 45.5 degrees at harmonic 1
        // gives 2730.4999, cut to 2730.
        const double rounded = std::trunc(normalize360(harmonic * value) * 60 + 0.4999);
        return std::isfinite(rounded) ? static_cast<long>(rounded) : 0L;
    };
    TableMinutes values{};
    for (int row = 1; row < firstBodyRow; ++row) values[row] = minutes(c.cusp[tableCusps[row - 1]]);
    for (int body = 0; body <= 10; ++body) {
        const long v = minutes(c.longitude[body]);
        // A speed of exactly 0 also gives the negative value, so a stationary body is marked like
        // a retrograde one.
        values[firstBodyRow + body] = c.speed[body] > 0 ? v : -v;
    }
    // The sum may leave the circle, since minutes() normalises it after multiplying. Cusp 1 at 10,
    // Moon at 20 and Sun at 300 make -270, which becomes 90 degrees, or 5400 minutes.
    values[fortuneRow] = minutes(c.cusp[1] + c.longitude[chart::moon] - c.longitude[chart::sun]);
    values[infortunioRow] =
        minutes(c.cusp[1] + c.longitude[chart::mars] - c.longitude[chart::saturn]);
    return values;
}

void drawTwoChartTable(const DrawingStyle& style, const ChartRecord& chart1,
                       const ChartRecord& chart2, double harmonic) {
    const int glyphSet = layer().tableGlyphSet;
    // A scratch record that only feeds modeTag: the header shows a mode when either chart has it.
    ChartRecord flags;
    flags.simplified = chart1.simplified || chart2.simplified;
    flags.heliocentric = chart1.heliocentric || chart2.heliocentric;
    setDrawColour(style.colours.table);
    drawText(chart::modeTag(flags), headerX, headerY);

    const TableMinutes columns[] = {twoChartTableMinutes(chart1, harmonic),
                                    twoChartTableMinutes(chart2, harmonic)};
    for (int row = 1; row <= tableRows; ++row) {
        // Row 1 stands at 216, level with the header, and row 19 at -216.
        const double y = 240 - 24 * row;
        // Text hangs down from y but a glyph is centred on its point, so the glyph is lowered to
        // line up with the numbers.
        const double glyphY = y - (screen().lowRes ? 8 : 4);
        setDrawColour(style.colours.table);
        if (row < firstBodyRow) {
            drawText(cuspLabels[row - 1], labelX, y);
        } else {
            const int planetRow = planetRowOfTableRow(row);
            // A skipped row leaves a gap, because y comes from the row number and not from a count
            // of printed rows.
            if (!inSet(style.points.drawn, bodyOfRow(planetRow))) continue;
            drawRowMark(glyphSet, planetRow, markX, glyphY);
        }
        for (int c = 0; c < 2; ++c)
            drawMinutes(style, columns[c][row], row, firstColumnX + columnStep * c, y);
    }
}

DrawnWheel drawBiWheel(const DrawingStyle& style, bool sideTable, const ChartRecord& chart1,
                       const ChartRecord& chart2, double harmonic) {
    clearGraphics();
    int shift = 0;
    // Makes room for the table: the outermost wheel radius, 220, then ends at x = 160 of the
    // unshifted window, left of the header at 169. Unshifted, it would run over the labels at 199.
    if (sideTable) shift = screen().lowRes && style.chitoLayout ? -80 : -60;
    setVirtualViewport(shift, 0, shift + 639, 479);
    setWindow(-320, -240, 319, 239);

    // Both charts share chart 1's cusp 1 as reference, so chart 2's points can be read against
    // chart 1's houses. An untimed chart 1 has no usable cusp, hence 0.
    const WheelFrame frame{0, 0, 1, chart1.timeUncertain ? 0 : chart1.cusp[1], harmonic};
    const PointTable lon1 = wheelLongitudes(chart1), lon2 = wheelLongitudes(chart2);
    if (style.extendedFrame) {
        // With both options on, the ring is drawn here and again below, where it goes over what
        // the extended frame painted.
        if (style.fillSignSectors)
            drawZodiacRing(style, frame, biwheel::ringOuter, biwheel::ringInner, centreCircle);
        drawExtendedFrame(style, frame, biwheel::ringOuter, biwheel::ringInner, lon1);
    }
    const int ring =
        drawZodiacRing(style, frame, biwheel::ringOuter, biwheel::ringInner, centreCircle);
    DrawnWheel drawn;
    // Must be taken while the shifted viewport is in force: on a 640-pixel screen with a shift of
    // -60 it is 260, but after the reset below it would be 320.
    drawn.deviceCentreX = toDeviceX(0);
    drawn.deviceCentreY = toDeviceY(0);
    const ColourSlots& slots = layer().slots;
    drawRotationMarker(frame, biwheel::ringOuter, biwheel::ringInner, chart1.cycleAngle,
                       slots.yellow, weightOf(style.thickLines));
    drawRotationMarker(frame, biwheel::ringOuter, biwheel::ringInner, chart2.cycleAngle,
                       slots.green, weightOf(style.thickLines));

    const int first = style.skipNode ? 1 : 0;
    if (!chart1.timeUncertain)
        drawHouseCusps(style.colours, frame, biwheel::ringOuter, biwheel::divider, chart1.cusp);
    placeChart(style, frame, chart1, lon1, first, biwheel::ringOuter, biwheel::glyphs1);
    // Placing chart 1 changes the drawing colour, so the divider asks for the ring's colour again.
    setDrawColour(ring);
    drawCircle(0, 0, biwheel::divider, 1);
    if (!chart2.timeUncertain)
        drawHouseCusps(style.colours, frame, biwheel::divider, biwheel::cuspsOuter2, chart2.cusp);
    placeChart(style, frame, chart2, lon2, first, biwheel::divider, biwheel::glyphs2);

    platform::host().console().writeLine(style.applyingOnly ? "SOLO FORMANTES" : "TODOS");
    drawn.aspects = interAspects(style, chart1, lon1, chart2, lon2, harmonic, first);
    // Running to point 15 is right for untimed charts too: interAspects left the entries of their
    // absent points empty.
    drawAspectLines(style, false, frame, biwheel::ringInner, first, lastPoint, lon1, lon2,
                    drawn.aspects);
    drawExtraAspectLines(style, false, frame, biwheel::ringInner, first, lastPoint, chart1, lon1,
                         chart2, lon2);

    if (style.vectors.on) {
        drawHarmonicVectors(style.vectors, frame, biwheel::ringOuter, lon1, slots.ink, false);
        drawHarmonicVectors(style.vectors, frame, biwheel::ringOuter, lon2, slots.yellow, true);
    }
    if (harmonic != 1) drawBiWheelHarmonicLabel(harmonic);
    drawEmblem(203, -207);
    // The table's coordinates are for the unshifted screen, so the viewport is put back first; the
    // wheel must be complete by then.
    setVirtualViewport(0, 0, 639, 479);
    if (sideTable) drawTwoChartTable(style, chart1, chart2, harmonic);
    drawZodiacLabel(style.colours, chart1);
    return drawn;
}

}  // namespace graphics
