/*
 * Builds an SVG document as text: each drawing call appends an element to one body stream, in
 * drawing order, so later elements lie over earlier ones. Coordinates and colours pass through
 * small formatters, and free text through the XML escaping. The size is held back until
 * `document`, which closes the groups still open and wraps the body in its header, so it belongs
 * after the last drawing call.
 */
#include "vectorchart/svg_canvas.h"

#include <cstdio>

namespace vectorchart {

namespace {

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

std::string colourText(Colour c) {
    char text[8];
    // Clamps to 0..1 and rounds: 0.5 gives 128, written as 80. Levels within 0..255 take two
    // digits each, which is what the buffer of 8 holds with the "#" and the final zero.
    auto level = [](double v) { return static_cast<int>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255 + 0.5); };
    std::snprintf(text, sizeof text, "#%02x%02x%02x", level(c.red), level(c.green), level(c.blue));
    return text;
}

std::string pathData(const Path& path) {
    std::string d;
    for (const PathStep& step : path) {
        switch (step.kind) {
        case PathStep::move: d += "M" + number(step.x) + " " + number(step.y) + " "; break;
        case PathStep::line: d += "L" + number(step.x) + " " + number(step.y) + " "; break;
        case PathStep::ellipse: {
            // Two half arcs: an arc from a point to itself draws nothing.
            const std::string radii = number(step.rx) + " " + number(step.ry);
            // For a circle of radius 50 about (100, 100) this starts at (150, 100), goes to (50,
            // 100) and returns. It begins with its own move, so it doesn't depend on the step
            // before.
            d += "M" + number(step.x + step.rx) + " " + number(step.y) + " A" + radii + " 0 1 0 " +
                 number(step.x - step.rx) + " " + number(step.y) + " A" + radii + " 0 1 0 " +
                 number(step.x + step.rx) + " " + number(step.y) + " Z ";
            break;
        }
        }
    }
    if (!d.empty()) d.pop_back();
    return d;
}

// Indexed by the value of Face, so the order must follow that enum. Bold is no family of its own;
// `text` adds it as a weight.
constexpr const char* families[] = {"DejaVu Sans", "DejaVu Sans", "DejaVu Sans Mono"};

}  // namespace

// Works byte by byte on UTF-8, since the bytes of its longer characters are never equal to these
// ASCII ones. The quotes matter because the result also goes inside attributes.
std::string xmlEscaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

SvgCanvas::SvgCanvas(double width, double height) : width_(width), height_(height) {}

void SvgCanvas::stroke(const Path& path, Colour colour, double width, Dash dash) {
    body_ << "<path d=\"" << pathData(path) << "\" fill=\"none\" stroke=\"" << colourText(colour)
          << "\" stroke-width=\"" << number(width) << "\" stroke-linecap=\"round\"";
    // The pattern grows with the line: at width 0.5 it is 2 on and 1.5 off. The round caps add
    // half a width to both ends of a dash, so the visible gap is one width shorter.
    if (dash == Dash::dashed) body_ << " stroke-dasharray=\"" << number(4 * width) << " " << number(3 * width) << "\"";
    if (dash == Dash::dotted) body_ << " stroke-dasharray=\"" << number(width) << " " << number(2.5 * width) << "\"";
    body_ << "/>\n";
}

void SvgCanvas::fill(const Path& path, Colour colour) {
    body_ << "<path d=\"" << pathData(path) << "\" fill=\"" << colourText(colour) << "\" stroke=\"none\"/>\n";
}

void SvgCanvas::text(double x, double y, std::string_view utf8, const TextStyle& style, Colour colour) {
    static constexpr const char* anchors[] = {"start", "middle", "end"};
    body_ << "<text x=\"" << number(x) << "\" y=\"" << number(y) << "\" font-family=\""
          << families[static_cast<int>(style.face)] << "\" font-size=\"" << number(style.size) << "\"";
    if (style.face == Face::sansBold) body_ << " font-weight=\"bold\"";
    if (style.align != Align::left) body_ << " text-anchor=\"" << anchors[static_cast<int>(style.align)] << "\"";
    if (style.middle) body_ << " dominant-baseline=\"central\"";
    // Turns about the text's own anchor, so (x, y) stays where it is; in SVG a positive angle is
    // clockwise.
    if (style.angle != 0)
        body_ << " transform=\"rotate(" << number(style.angle) << " " << number(x) << " " << number(y) << ")\"";
    // Without xml:space="preserve" runs of blanks would collapse and the columns of a listing
    // would shift.
    body_ << " fill=\"" << colourText(colour) << "\" xml:space=\"preserve\">" << xmlEscaped(utf8) << "</text>\n";
}

void SvgCanvas::beginGroup(std::string_view kind, const Attributes& attributes) {
    body_ << "<g class=\"" << xmlEscaped(kind) << "\"";
    // Values are escaped but names are written as they come, so a name must be a valid XML one.
    for (const auto& [name, value] : attributes) body_ << " " << name << "=\"" << xmlEscaped(value) << "\"";
    body_ << ">\n";
    ++openGroups_;
}

void SvgCanvas::endGroup() {
    // An end without a begin is ignored; its tag would make the document malformed.
    if (openGroups_ == 0) return;
    body_ << "</g>\n";
    --openGroups_;
}

// Closing the groups changes the canvas, so anything drawn afterwards would fall outside them. The
// viewBox repeats the size in points, which makes one drawing unit one point.
std::string SvgCanvas::document() {
    while (openGroups_ > 0) endGroup();
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << number(width_) << "pt\" height=\""
        << number(height_) << "pt\" viewBox=\"0 0 " << number(width_) << " " << number(height_) << "\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n"
        << body_.str() << "</svg>\n";
    return out.str();
}

}  // namespace vectorchart
