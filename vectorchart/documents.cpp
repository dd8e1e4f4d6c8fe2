/*
 * Runs page drawings into a PDF, a PNG or an SVG, and turns lines of text into such drawings. A
 * writer lends a canvas to the callbacks, puts the result under a temporary name beside the
 * target, and lets the final status decide between the rename and the removal. The listing
 * functions write no file: they return callbacks that hold their own text, for a writer to run
 * later. Font size, line height and lines per page derive from one width formula.
 */
#include "vectorchart/documents.h"

#include "platform/codepage.h"
#include "vectorchart/cairo_canvas.h"
#include "vectorchart/svg_canvas.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace vectorchart {

namespace {

std::string temporaryName(const std::string& path) { return path + ".tmp"; }

// The rename replaces an earlier file of that name, whose content stays whole until this moment.
// The removal after a failure reuses `error`, which has been tested by then.
std::optional<std::string> moveIntoPlace(const std::string& path) {
    std::error_code error;
    std::filesystem::rename(temporaryName(path), path, error);
    if (!error) return std::nullopt;
    std::filesystem::remove(temporaryName(path), error);
    return "no se puede escribir " + path;
}

std::optional<std::string> failed(const std::string& path, cairo_status_t status) {
    std::error_code ignored;
    std::filesystem::remove(temporaryName(path), ignored);
    return "no se puede escribir " + path + " (" + cairo_status_to_string(status) + ")";
}

// Cairo and fontconfig keep the fonts they found until told otherwise: once a file is written
// they let them go, so that a program ends holding nothing (and the leak check of the sanitizer
// build finds nothing). Called only when no Cairo object is left.
void releaseFontCaches() {
    cairo_debug_reset_static_data();
    FcFini();
}

// A new image surface starts with zero bytes, which in RGB24 is black, so the paper has to be
// painted before the drawing.
void paintWhite(cairo_t* cr) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
}

// The advance of a character of DejaVu Sans Mono: 1233 of its 2048 units to the em.
constexpr double monoAdvance = 1233.0 / 2048;
constexpr double listingLineSpacing = 1.18;

// At 80 columns a line is 80 * 0.602 = 48.16 ems wide, so the size is the width between the
// margins divided by 48.16; 160 columns halve it. `columns` must not be zero.
double listingFontSize(PageSize page, std::size_t columns = listingColumns) {
    return (page.width - 2 * pageMargin) / (static_cast<double>(columns) * monoAdvance);
}

}  // namespace

std::optional<std::string> writePdf(const std::string& path, PageSize page, const std::vector<PageDrawing>& pages) {
    cairo_surface_t* surface = cairo_pdf_surface_create(temporaryName(path).c_str(), page.width, page.height);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "orrery");
    cairo_t* cr = cairo_create(surface);
    for (const PageDrawing& drawing : pages) {
        CairoCanvas canvas(cr);
        drawing(canvas);
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    // Finishing writes out the rest of the PDF, so the status is read after it and before the
    // surface is destroyed. An error on a Cairo surface stays set, so one from the creation or an
    // earlier page still shows here.
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    releaseFontCaches();
    if (status != CAIRO_STATUS_SUCCESS) return failed(path, status);
    return moveIntoPlace(path);
}

std::optional<std::string> writePng(const std::string& path, PageSize page, double pixelsPerPoint,
                                    const PageDrawing& drawing) {
    // Rounded to whole pixels: a page 595 points wide at 150 / 72 gives 1239.58, hence 1240.
    const int width = static_cast<int>(std::lround(page.width * pixelsPerPoint));
    const int height = static_cast<int>(std::lround(page.height * pixelsPerPoint));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    paintWhite(cr);
    cairo_scale(cr, pixelsPerPoint, pixelsPerPoint);
    CairoCanvas canvas(cr);
    drawing(canvas);
    cairo_destroy(cr);
    cairo_status_t status = cairo_surface_status(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_write_to_png(surface, temporaryName(path).c_str());
    cairo_surface_destroy(surface);
    releaseFontCaches();
    if (status != CAIRO_STATUS_SUCCESS) return failed(path, status);
    return moveIntoPlace(path);
}

std::optional<std::string> writeSvg(const std::string& path, PageSize page, const PageDrawing& drawing) {
    SvgCanvas canvas(page.width, page.height);
    drawing(canvas);
    {
        std::ofstream out(temporaryName(path), std::ios::binary);
        out << canvas.document();
        // Closing flushes the buffer, so a full disk may show only now; the test has to follow it.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporaryName(path), ignored);
            return "no se puede escribir " + path;
        }
    }
    return moveIntoPlace(path);
}

// Rounds down, so that the last line stays above the bottom margin. The minimum of 1 keeps the
// page loop in listingPages advancing.
int listingLinesPerPage(PageSize page) {
    const double line = listingFontSize(page) * listingLineSpacing;
    return std::max(1, static_cast<int>((page.height - 2 * pageMargin) / line));
}

std::vector<PageDrawing> listingPages(const std::vector<std::string>& cp437Lines, PageSize page) {
    std::vector<PageDrawing> pages;
    const std::size_t perPage = static_cast<std::size_t>(listingLinesPerPage(page));
    // A wider line than the page's 80 columns makes the type smaller, never cuts the line.
    std::size_t columns = listingColumns;
    // A byte of code page 437 is one column, so the width is measured before the conversion to
    // UTF-8, where an accent takes more bytes.
    for (const std::string& line : cp437Lines) columns = std::max(columns, line.size());
    const double size = listingFontSize(page, columns), line = size * listingLineSpacing;
    for (std::size_t first = 0; first < cp437Lines.size(); first += perPage) {
        std::vector<std::string> lines;
        for (std::size_t k = first; k < std::min(cp437Lines.size(), first + perPage); ++k)
            lines.push_back(platform::utf8(cp437Lines[k]));
        // The lines are captured by copy because the callback runs after this loop's vector is
        // gone.
        pages.push_back([lines, size, line](Canvas& canvas) {
            canvas.beginGroup("listing", {});
            for (std::size_t k = 0; k < lines.size(); ++k)
                canvas.text(pageMargin, pageMargin + size + line * static_cast<double>(k), lines[k],
                            {Face::mono, size}, {0, 0, 0});
            canvas.endGroup();
        });
    }
    return pages;
}

}  // namespace vectorchart
