// The printed chart: a page with the heading, the wheel (the sign ring with its degree marks,
// the house cusps, the points with their degrees spread apart where they crowd, the aspect lines)
// and the table of positions beside or below it.
//
// A wheel angle is measured from the Ascendant counter-clockwise, with the Ascendant on the left
// as on the screen's wheel; radii are fractions of the wheel's radius.
#pragma once

#include "vectorchart/canvas.h"
#include "vectorchart/chart_picture.h"

#include <vector>

namespace vectorchart {

struct PageSize {
    double width = 0, height = 0;  // points
};
constexpr PageSize a4Page{595.276, 841.89};
constexpr PageSize letterPage{612, 792};
constexpr double pageMargin = 36;

struct Point {
    double x = 0, y = 0;
};

struct WheelGeometry {
    Point centre;
    double radius = 1;
    double ascendant = 0;  // the longitude on the left
};
// The page point at radius fraction r of the longitude.
Point wheelPoint(const WheelGeometry& wheel, double r, double longitude);

// Where the parts of a page go: the heading's first baseline, the wheel, the table's first row;
// the table goes beside the wheel on a page wider than high, else below it.
struct PageLayout {
    Point heading;
    double headingLine = 0;
    WheelGeometry wheel;
    Point table;
    double tableLine = 0;  // the height of a table row
    double tableWidth = 0;
};
constexpr int tableRows = 15;  // a title row, the fourteen points
// rows: the table's, more with the extra points of a chart.
PageLayout layoutPage(PageSize page, double ascendant, int rows = tableRows);

// The angles at which to show marks that belong at `angles` (degrees): every two at least `gap`
// apart around the circle, each crowd spread evenly about the middle of its members, so that a
// mark never strays further than its crowd needs. More marks than fit share the circle evenly.
std::vector<double> spreadMarks(const std::vector<double>& angles, double gap);

// A glyph of the built-in stroke set (1..12 the signs, 13 the node, 14 the Sun ... 23 Pluto, the
// extra points' from 27), centred on (x, y) and `size` points high.
Path strokeGlyphPath(int glyph, double x, double y, double size);

void drawWheel(Canvas& canvas, const ChartPicture& picture, const PaperColours& colours,
               const WheelGeometry& wheel);
// The table's type and columns follow the row height `line`: 29 ems of its type wide.
void drawPositionTable(Canvas& canvas, const ChartPicture& picture, const PaperColours& colours,
                       Point origin, double line);
void drawChartPage(Canvas& canvas, const ChartPicture& picture, const PaperColours& colours, PageSize page);

}  // namespace vectorchart
