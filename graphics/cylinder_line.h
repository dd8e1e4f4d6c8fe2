// Lines on a surface that wraps horizontally (a map of longitudes, a strip of the zodiac): a line
// whose ends lie more than the threshold apart is drawn the short way round, in two pieces through
// the right and the left edges.
#pragma once

#include "graphics/drawing.h"

namespace graphics {

// The surface runs from xmin to xmax (swapped when given the other way); p and q are kept for the
// caller. Switches the step trace off.
void setCylinder(double xmin, double xmax, double threshold, double p, double q);
void cylinderLine(double x0, double y0, double x1, double y1, int colour,
                  LineWeight weight = LineWeight::thin);
// Developer aid: show the values of every step of cylinderLine on the text screen and wait for
// the space bar.
void traceCylinder(bool on);

}  // namespace graphics
