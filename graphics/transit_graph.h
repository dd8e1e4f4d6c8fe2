// The transit graph: the longitudes of moving bodies against time over a period, with the natal
// points as horizontal lines, so that a crossing of a curve and a line shows a transit at a
// glance. The longitude axis may show a harmonic of the longitude instead (0..360 of H times it).
#pragma once

#include "chart/transits.h"
#include "graphics/drawing_style.h"

#include <functional>
#include <string>
#include <vector>

namespace graphics {

struct TransitGraph {
    double firstDay = 0, lastDay = 0;  // day numbers, Universal Time
    // The dates along the time axis are local dates: the difference (hours added to local time to
    // give universal time) at a moment of universal time; none for universal time itself.
    std::function<double(double dayNumber)> greenwichDifferenceAt;
    double harmonic = 1;
    std::vector<int> bodies;  // the moving bodies, 0 node .. 10 Pluto, and extra points by index
    std::vector<chart::NatalPoint> natalPoints;
    // Aspects (2..11, as chart::aspects numbers them) whose lines are drawn beside the natal
    // points' own, where the curves meet them in that aspect.
    std::vector<int> aspects;
    bool trueNode = false;  // the true node's curve, not the mean node's
    astro::Zodiac zodiac{};  // the zodiac of the longitudes, named in the title when sidereal
};

// Where the graph lies on the screen, in device pixels: the plot between left and right, top and
// bottom (longitude 0 at the bottom).
struct GraphFrame {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The frame of the graph on a screen of the given size, with room on the right for the given
// number of columns of labels.
GraphFrame transitGraphFrame(int maxX, int maxY, int labelColumns = 1);
// The device column of a day and the device row of a longitude (of H times it) in the frame.
int graphColumn(const GraphFrame& frame, const TransitGraph& graph, double day);
int graphRow(const GraphFrame& frame, const TransitGraph& graph, double longitude);

// The name of a line on the right of the plot: its text and colour, the row of its line, and its
// box (device pixels, inclusive). A label that would overlap another is moved off its line's row
// (`moved`), and a leader line joins it to its line.
struct GraphLabel {
    std::string text;
    int colour = 0;
    int lineRow = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    bool moved = false;
};

// Where the graph and its labels go on a screen of the given size: the frame, and the labels of
// the natal points' lines and of their aspects' lines, no two overlapping. Where more labels come
// than one column beside the plot holds they take further columns, and the plot narrows.
struct GraphLayout {
    GraphFrame frame;
    std::vector<GraphLabel> labels;
};
GraphLayout transitGraphLayout(int maxX, int maxY, const WheelColours& colours,
                               const TransitGraph& graph);

// Clears the screen and draws the graph: each body's curve in its planet colour (an extra point's
// in ink, as the wheel draws it, and only over the days its table reaches), the natal
// points' lines in LightGrey and their aspects' lines in the aspect colours and line styles, each
// named on the right, degrees on the left, dates below.
void drawTransitGraph(const WheelColours& colours, const TransitGraph& graph);

}  // namespace graphics
