// The bi-wheel: two charts on one wheel, chart 1 inside the zodiac ring's outer edge and chart 2
// outside it, with the aspects from chart 1's points to chart 2's (synastry, or a transit or
// return chart around the natal chart), and the side table of both charts' positions.
#pragma once

#include "chart/chart_record.h"
#include "graphics/drawing_style.h"
#include "graphics/wheel.h"

#include <array>

namespace graphics {

// Wheel radii of the bi-wheel, world units: the ring, chart 1's ticks and glyphs, the circle
// between the charts, chart 2's ticks and glyphs and the end of its cusps.
namespace biwheel {
constexpr double ringOuter = 140, ringInner = 110;
constexpr double glyphs1 = 160;
constexpr double divider = 190;
constexpr double glyphs2 = 210, cuspsOuter2 = 220;
}  // namespace biwheel

// The aspects from chart 1's points first..15 to chart 2's at harmonic H, every ordered pair
// (a point with its own counterpart too); with applying-only, those chart 2 moves away from are
// dropped, chart 1 standing still. A point that a chart without a birth time lacks (the angles
// and the points made from them) has no aspects. lon1 and lon2 carry the calculated points.
chart::AspectGrid interAspects(const DrawingStyle& style, const chart::ChartRecord& chart1,
                               const chart::PointTable& lon1, const chart::ChartRecord& chart2,
                               const chart::PointTable& lon2, double harmonic, int first);

// The bi-wheel screen on the cleared graphics screen; with sideTable the two-chart table beside
// it; with the style's extended frame, chart 1's groupings behind it, as on its own wheel. Its
// aspect table is the inter-aspects'. "SOLO FORMANTES" or "TODOS" goes on the text
// console, saying whether only applying aspects are drawn.
DrawnWheel drawBiWheel(const DrawingStyle& style, bool sideTable, const chart::ChartRecord& chart1,
                       const chart::ChartRecord& chart2, double harmonic);

// The values of the two-chart table, whole arc minutes of the harmonic positions: rows 1..19 are
// cusps 10, 11, 12, 1, 2, 3, the bodies 0..10, Fortune and "Infortunio" (index 0 unused). A body
// whose motion is not direct has its value negative.
using TableMinutes = std::array<long, 20>;
TableMinutes twoChartTableMinutes(const chart::ChartRecord& chart, double harmonic);
void drawTwoChartTable(const DrawingStyle& style, const chart::ChartRecord& chart1,
                       const chart::ChartRecord& chart2, double harmonic);

}  // namespace graphics
