/*
 * Draws paths and texts on a Cairo context that the caller owns. stroke and fill pass their path
 * to trace, which replaces the context's current path, and then paint it in their own colour. text
 * works between a save and a restore, so its font, shift and rotation do not reach later drawing.
 * The pen settings of stroke stay on the context, except for the dash, which is cleared.
 */
#include "vectorchart/cairo_canvas.h"

#include <cairo.h>

#include <cmath>
#include <numbers>
#include <string>

namespace vectorchart {

void CairoCanvas::trace(const Path& path) {
    cairo_new_path(cr_);
    for (const PathStep& step : path) {
        switch (step.kind) {
        case PathStep::move: cairo_move_to(cr_, step.x, step.y); break;
        case PathStep::line: cairo_line_to(cr_, step.x, step.y); break;
        case PathStep::ellipse:
            // Scaling by zero would put the context in an error state, and nothing after it would
            // be drawn.
            if (step.rx <= 0 || step.ry <= 0) break;
            // Without a new sub-path Cairo would join the previous point to the start of the arc
            // with a line.
            cairo_new_sub_path(cr_);
            cairo_save(cr_);
            cairo_translate(cr_, step.x, step.y);
            cairo_scale(cr_, step.rx, step.ry);
            cairo_arc(cr_, 0, 0, 1, 0, 2 * std::numbers::pi);
            // The scale is undone before the path is stroked, so the pen keeps an even width
            // around the ellipse.
            cairo_restore(cr_);
            cairo_close_path(cr_);
            break;
        }
    }
}

void CairoCanvas::stroke(const Path& path, Colour colour, double width, Dash dash) {
    trace(path);
    cairo_set_source_rgb(cr_, colour.red, colour.green, colour.blue);
    cairo_set_line_width(cr_, width);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    // The round caps add half a width at each end: at width 2 a dash of 8 and gap of 6 show as 10
    // and 4.
    const double dashed[] = {4 * width, 3 * width}, dotted[] = {width, 2.5 * width};
    if (dash == Dash::dashed) cairo_set_dash(cr_, dashed, 2, 0);
    else if (dash == Dash::dotted) cairo_set_dash(cr_, dotted, 2, 0);
    else cairo_set_dash(cr_, nullptr, 0, 0);
    cairo_stroke(cr_);
    cairo_set_dash(cr_, nullptr, 0, 0);
}

void CairoCanvas::fill(const Path& path, Colour colour) {
    trace(path);
    cairo_set_source_rgb(cr_, colour.red, colour.green, colour.blue);
    cairo_fill(cr_);
}

void CairoCanvas::text(double x, double y, std::string_view utf8, const TextStyle& style, Colour colour) {
    // Cairo needs a terminating null, which a string_view does not promise.
    const std::string text(utf8);
    cairo_save(cr_);
    cairo_select_font_face(cr_, style.face == Face::mono ? "DejaVu Sans Mono" : "DejaVu Sans",
                           CAIRO_FONT_SLANT_NORMAL,
                           style.face == Face::sansBold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, style.size);
    cairo_translate(cr_, x, y);
    cairo_rotate(cr_, style.angle * std::numbers::pi / 180);
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, text.c_str(), &extents);
    double dx = 0, dy = 0;
    if (style.align == Align::centre) dx = -extents.x_advance / 2;
    if (style.align == Align::right) dx = -extents.x_advance;
    if (style.middle) {
        cairo_font_extents_t font;
        cairo_font_extents(cr_, &font);
        // With ascent 9 and descent 3 the baseline goes 3 below y, and the text reaches 6 to
        // either side.
        dy = (font.ascent - font.descent) / 2;
    }
    cairo_move_to(cr_, dx, dy);
    cairo_set_source_rgb(cr_, colour.red, colour.green, colour.blue);
    cairo_show_text(cr_, text.c_str());
    cairo_restore(cr_);
}

}  // namespace vectorchart
