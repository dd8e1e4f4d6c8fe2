// Drawing in world coordinates. Thick lines and circles are drawn four times, offset by one device
// pixel right, down and diagonally.
#pragma once

#include "platform/graph.h"

#include <string_view>

namespace graphics {

void moveTo(double x, double y);
void moveRel(double dx, double dy);
// In the current colour from the current point, which moves to the line's end.
void lineRel(double dx, double dy);
// A full ellipse at the current point, radii in world units.
void ellipseHere(double rx, double ry);

enum class LineWeight { thin, thick };
constexpr LineWeight weightOf(bool thick) { return thick ? LineWeight::thick : LineWeight::thin; }

void drawLine(double x0, double y0, double x1, double y1, int colour,
              LineWeight weight = LineWeight::thin);
// A full ellipse of world radius r; k stretches the vertical radius.
void drawCircle(double x, double y, double r, double k, LineWeight weight = LineWeight::thin);
// A flat bar with its outline between the corners, filled in (style, fillColour).
void drawBox(double x0, double y0, double x1, double y1, int style, int colour, int fillColour);
// The text (code page 437, at most 80 characters drawn) with its top-left corner at (x, y).
void drawText(std::string_view text, double x, double y);
// Flood fill up to the border colour; style 0 does nothing. The fill pattern in effect before is
// put back afterwards.
void floodAt(double x, double y, int style, int colour, int border);

void setDrawColour(int colour);
// Styles outside 0-3 draw as style 2 (centre line).
void setLineStyle(int style, int thickness);

// The 8 x 8 patterns of floodAt's solid (1), checkerboard (10) and sparse (11) styles.
struct FloodPattern {
    int style;
    platform::FillPattern pattern;
};
constexpr FloodPattern floodPatterns[] = {
    {1,  {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    {10, {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}},
    {11, {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00}},
};

}  // namespace graphics
