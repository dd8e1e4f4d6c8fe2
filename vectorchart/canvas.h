// What a vector drawing draws on: paths stroked or filled, texts, and named groups that mark the
// parts of a drawing. Page units are points (1/72 inch), x to the right and y downward. The
// drawings of this library know nothing but this interface and the values they are given; a PDF,
// PNG or SVG file is only a canvas of another kind.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vectorchart {

struct Colour {
    double red = 0, green = 0, blue = 0;  // 0..1
    bool operator==(const Colour&) const = default;
};

struct PathStep {
    enum Kind { move, line, ellipse } kind = move;
    double x = 0, y = 0;    // the point to move or draw to; an ellipse's centre
    double rx = 0, ry = 0;  // an ellipse's radii
};
using Path = std::vector<PathStep>;

enum class Dash { solid, dashed, dotted };
enum class Face { sans, sansBold, mono };
enum class Align { left, centre, right };

struct TextStyle {
    Face face = Face::sans;
    double size = 10;  // points
    Align align = Align::left;
    bool middle = false;  // y is the middle of the text's height, not its baseline
    double angle = 0;     // degrees, clockwise on the page, around (x, y)
};

using Attributes = std::vector<std::pair<std::string, std::string>>;

class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void stroke(const Path& path, Colour colour, double width, Dash dash = Dash::solid) = 0;
    virtual void fill(const Path& path, Colour colour) = 0;
    // UTF-8 text at (x, y).
    virtual void text(double x, double y, std::string_view utf8, const TextStyle& style, Colour colour) = 0;
    // A part of the drawing: an SVG keeps it as a group with the class and attributes given, so
    // that a reader finds each point of the chart; a PDF has no use for it.
    virtual void beginGroup(std::string_view kind, const Attributes& attributes) = 0;
    virtual void endGroup() = 0;
};

// Paths of the shapes the drawings use.
Path linePath(double x0, double y0, double x1, double y1);
Path circlePath(double cx, double cy, double r);
Path rectanglePath(double x, double y, double width, double height);

}  // namespace vectorchart
