// A canvas on a Cairo context: the PDF and PNG files of the drawings. Texts are set in the
// DejaVu fonts through fontconfig.
#pragma once

#include "vectorchart/canvas.h"

typedef struct _cairo cairo_t;

namespace vectorchart {

class CairoCanvas : public Canvas {
public:
    explicit CairoCanvas(cairo_t* context) : cr_(context) {}
    void stroke(const Path& path, Colour colour, double width, Dash dash) override;
    void fill(const Path& path, Colour colour) override;
    void text(double x, double y, std::string_view utf8, const TextStyle& style, Colour colour) override;
    void beginGroup(std::string_view, const Attributes&) override {}
    void endGroup() override {}

private:
    void trace(const Path& path);
    cairo_t* cr_;
};

}  // namespace vectorchart
