// The transit graph: the longitudes of moving bodies against time over a period, with the natal
// points as horizontal lines, so that a crossing of a curve and a line shows a transit at a
// glance. The longitude axis may show a harmonic of the longitude instead (0..360 of H times it).
#pragma once

#include "chart/transits.h"
#include "graphics/drawing_style.h"

#include <functional>
#include <vector>

namespace graphics {

struct TransitGraph {
    double firstDay = 0, lastDay = 0;  // day numbers, Universal Time
    // The dates along the time axis are local dates: the difference (hours added to local time to
    // give universal time) at a moment of universal time; none for universal time itself.
    std::function<double(double dayNumber)> greenwichDifferenceAt;
    double harmonic = 1;
    std::vector<int> bodies;  // the moving bodies, 0 node .. 10 Pluto
    std::vector<chart::NatalPoint> natalPoints;
    bool trueNode = false;  // the true node's curve, not the mean node's
    astro::Zodiac zodiac{};  // the zodiac of the longitudes, named in the title when sidereal
};

// Where the graph lies on the screen, in device pixels: the plot between left and right, top and
// bottom (longitude 0 at the bottom).
struct GraphFrame {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The frame of the graph on a screen of the given size.
GraphFrame transitGraphFrame(int maxX, int maxY);
// The device column of a day and the device row of a longitude (of H times it) in the frame.
int graphColumn(const GraphFrame& frame, const TransitGraph& graph, double day);
int graphRow(const GraphFrame& frame, const TransitGraph& graph, double longitude);

// Clears the screen and draws the graph: each body's curve in its planet colour, the natal
// points' lines in LightGrey with their names on the right, degrees on the left, dates below.
void drawTransitGraph(const WheelColours& colours, const TransitGraph& graph);

}  // namespace graphics
