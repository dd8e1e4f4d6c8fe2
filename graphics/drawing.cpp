/*
 * Turns world coordinates into kernel drawing calls and keeps the current point and draw colour in
 * the shared layer. Positions stay in world units as doubles and are rounded to pixels only when
 * something is drawn, so a chain of relative moves gathers no pixel rounding. Shapes that take no
 * colour use the one last set.
 */
#include "graphics/drawing.h"

#include "graphics/graphics_layer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace graphics {

namespace {

constexpr std::size_t drawTextLength = 80;
constexpr int largeCircleRadius = 50;

// The pixel offsets a shape is repeated at with thick lines on.
struct Offset {
    int x, y;
};
// Together with the first pass these cover a 2 x 2 pixel block. They are added after conversion,
// so the thickness does not depend on the window's scale.
constexpr Offset thickOffsets[] = {{1, 0}, {0, 1}, {1, 1}};

// Draws once, and a thick line also at the three offsets.
template <typename Draw>
void withThickness(LineWeight weight, Draw draw) {
    draw(0, 0);
    if (weight == LineWeight::thin) return;
    for (Offset offset : thickOffsets) draw(offset.x, offset.y);
}

}  // namespace

void moveTo(double x, double y) {
    layer().cx = x;
    layer().cy = y;
}

void moveRel(double dx, double dy) {
    layer().cx += dx;
    layer().cy += dy;
}

void lineRel(double dx, double dy) {
    Layer& l = layer();
    kernel().line(toDeviceX(l.cx), toDeviceY(l.cy), toDeviceX(l.cx + dx), toDeviceY(l.cy + dy));
    moveRel(dx, dy);
}

void ellipseHere(double rx, double ry) {
    // The vertical scale is negative when the world's y axis points up, while the kernel needs
    // radii that are not negative.
    Layer& l = layer();
    kernel().ellipse(toDeviceX(l.cx), toDeviceY(l.cy), 0, 360, roundHalfEven(std::fabs(l.sx * rx)),
                     roundHalfEven(std::fabs(l.sy * ry)));
}

void drawLine(double x0, double y0, double x1, double y1, int colour, LineWeight weight) {
    setDrawColour(colour);
    const int X0 = toDeviceX(x0), Y0 = toDeviceY(y0), X1 = toDeviceX(x1), Y1 = toDeviceY(y1);
    withThickness(weight,
                  [&](int ox, int oy) { kernel().line(X0 + ox, Y0 + oy, X1 + ox, Y1 + oy); });
    moveTo(x1, y1);
}

void drawCircle(double x, double y, double r, double k, LineWeight weight) {
    Layer& l = layer();
    const int X = toDeviceX(x), Y = toDeviceY(y);
    // k stretches only the vertical radius: r = 100 with k = 0.5 and both scales 1 gives 100 by 50
    // pixels.
    const int rx = std::abs(roundHalfEven(l.sx * r)), ry = std::abs(roundHalfEven(l.sy * k * r));
    withThickness(weight,
                  [&](int ox, int oy) { kernel().ellipse(X + ox, Y + oy, 0, 360, rx, ry); });
    if (rx > largeCircleRadius) l.lastLargeRadius = rx;
}

void drawBox(double x0, double y0, double x1, double y1, int style, int colour, int fillColour) {
    setDrawColour(colour);
    platform::Graph& graph = kernel();
    graph.setFillStyle(style, fillColour);
    const int X0 = toDeviceX(x0), Y0 = toDeviceY(y0), X1 = toDeviceX(x1), Y1 = toDeviceY(y1);
    // A flipped axis can reverse the corners, so they are sorted; depth 0 keeps the bar a flat,
    // outlined rectangle.
    graph.bar3D(std::min(X0, X1), std::min(Y0, Y1), std::max(X0, X1), std::max(Y0, Y1), 0, false);
    moveTo(x1, y1);
}

void drawText(std::string_view text, double x, double y) {
    kernel().outTextXY(toDeviceX(x), toDeviceY(y), text.substr(0, drawTextLength));
    // The current point is the text's starting position, not its end.
    moveTo(x, y);
}

void floodAt(double x, double y, int style, int colour, int border) {
    if (style == 0) return;
    platform::Graph& graph = kernel();
    const platform::FillPattern previous = graph.getFillPattern();
    graph.setFillStyle(style, colour);
    // A style listed in floodPatterns replaces the kernel's built-in pattern, so this has to
    // follow setFillStyle. Afterwards the earlier pattern returns, but in this call's colour.
    for (const FloodPattern& p : floodPatterns)
        if (p.style == style) graph.setFillPattern(p.pattern, colour);
    graph.floodFill(toDeviceX(x), toDeviceY(y), border);
    graph.setFillPattern(previous, colour);
}

void setDrawColour(int colour) {
    kernel().setColor(colour);
    // The copy in the layer matches the kernel only while colour changes go through here.
    layer().drawColour = colour;
}

void setLineStyle(int style, int thickness) {
    // Styles outside the range become centre lines, so the pattern argument can stay 0.
    if (style < platform::linestyle::solid || style > platform::linestyle::dashed)
        style = platform::linestyle::center;
    kernel().setLineStyle(style, 0, thickness);
}

}  // namespace graphics
