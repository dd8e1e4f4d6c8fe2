/*
 * Builds the client document in memory and writes it out as a PDF. The document holds at most one
 * wheel and a list of text listings, and its number decides the file name. A wheel starts a fresh
 * document, while a listing joins the current one or opens one without a wheel. Writing turns the
 * contents into page drawings, the wheel first and the listings in the order they were added.
 */
#include "shell/client_pdf.h"

#include "graphics/wheel_colours.h"
#include "platform/runtime_error.h"
#include "print/pcx_file.h"
#include "shell/chart_export.h"
#include "vectorchart/documents.h"

#include <cstdio>

namespace shell {

std::string clientFileName(int number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", number);
    return "carta" + std::string(digits) + ".pdf";
}

vectorchart::ChartPicture clientPicture(const chartdata::BirthRecord& birth, const chart::ChartRecord& chart,
                                        const chartdata::OrbTable& orbs) {
    vectorchart::ChartPicture picture = vectorchart::pictureOf(exportedChart(birth, chart), orbs);
    // Without a birth time the wheel has no houses, as on the screen.
    if (chart.timeUncertain) picture.cuspsKnown = false, picture.cusp = {};
    return picture;
}

void startClientDocument(ClientDocument& document, vectorchart::ChartPicture wheel) {
    document.number = print::nextNumberedFile("carta", ".pdf", document.number);
    document.wheel = std::move(wheel);
    document.listings.clear();
}

void addClientListing(ClientDocument& document, const std::string& paperText) {
    // Number 0 means no document has been started, so a listing can come first; the wheel then
    // stays unset and the PDF has text pages alone.
    if (document.number == 0) document.number = print::nextNumberedFile("carta", ".pdf", 0);
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Empty lines inside the text are kept, but a final line end adds none: "a\r\n\r\nb\r\n" gives
    // "a", "" and "b". Empty text gives a listing without lines.
    while (start < paperText.size()) {
        std::size_t end = paperText.find('\n', start);
        if (end == std::string::npos) end = paperText.size();
        std::string line = paperText.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    document.listings.push_back(std::move(lines));
}

void writeClientDocument(const ClientDocument& document, const chartdata::Settings& settings) {
    const vectorchart::PageSize page = vectorchart::a4Page;
    std::vector<vectorchart::PageDrawing> pages;
    if (document.wheel) {
        const vectorchart::PaperColours colours =
            vectorchart::paperColours(graphics::wheelColoursOf(settings), settings.paletteRgb);
        // The drawing runs later, inside writePdf, after this block's colours are gone, so it
        // captures its data by value.
        pages.push_back([picture = *document.wheel, colours, page](vectorchart::Canvas& canvas) {
            vectorchart::drawChartPage(canvas, picture, colours, page);
        });
    }
    for (const std::vector<std::string>& listing : document.listings)
        for (vectorchart::PageDrawing& drawing : vectorchart::listingPages(listing, page)) pages.push_back(std::move(drawing));
    const std::string name = clientFileName(document.number);
    // A true result from writePdf means failure.
    if (vectorchart::writePdf(name, page, pages)) platform::runtimeError(platform::runtime::diskWrite, name);
}

}  // namespace shell
