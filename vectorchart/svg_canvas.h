// A canvas that writes an SVG document: paths as <path>, texts as <text> (so that the texts stay
// texts a reader can find), groups as <g class="..."> with their attributes.
#pragma once

#include "vectorchart/canvas.h"

#include <sstream>
#include <string>

namespace vectorchart {

class SvgCanvas : public Canvas {
public:
    SvgCanvas(double width, double height);
    void stroke(const Path& path, Colour colour, double width, Dash dash) override;
    void fill(const Path& path, Colour colour) override;
    void text(double x, double y, std::string_view utf8, const TextStyle& style, Colour colour) override;
    void beginGroup(std::string_view kind, const Attributes& attributes) override;
    void endGroup() override;
    // The whole document; the groups still open are closed.
    std::string document();

private:
    std::ostringstream body_;
    double width_, height_;
    int openGroups_ = 0;
};

// Text with the characters XML reserves written as entities.
std::string xmlEscaped(std::string_view text);

}  // namespace vectorchart
