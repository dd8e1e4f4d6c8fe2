/*
 * Builds the paths of a line, a circle and a rectangle; the rectangle runs clockwise on the page
 * and ends with a line back to its first corner.
 */
#include "vectorchart/canvas.h"

namespace vectorchart {

Path linePath(double x0, double y0, double x1, double y1) {
    return {{PathStep::move, x0, y0}, {PathStep::line, x1, y1}};
}

Path circlePath(double cx, double cy, double r) { return {{PathStep::ellipse, cx, cy, r, r}}; }

Path rectanglePath(double x, double y, double width, double height) {
    return {{PathStep::move, x, y},
            {PathStep::line, x + width, y},
            {PathStep::line, x + width, y + height},
            {PathStep::line, x, y + height},
            {PathStep::line, x, y}};
}

}  // namespace vectorchart
