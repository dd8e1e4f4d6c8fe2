// orrdraw, the quality-drawing program: draws a chart export of orrery ("!", fNNNN.cht) as
// vectors, on an A4 or Letter page or a size of the user's, to PDF, SVG or PNG.
#pragma once

#include "vectorchart/wheel_page.h"

#include <string>
#include <variant>
#include <vector>

namespace orrdraw {

enum class Format { pdf, svg, png };

struct DrawRequest {
    std::string input, output;
    Format format = Format::pdf;
    vectorchart::PageSize page = vectorchart::a4Page;
    bool pixelSize = false;  // a PNG of the size asked for in pixels, not a page at 150 dots per inch
};

// What the command line asks: a drawing, or an answer to print (usage, version, a mistake) with
// its exit code.
struct CommandReply {
    int exitCode = 0;
    std::string output, errors;
};
std::variant<DrawRequest, CommandReply> readCommandLine(const std::vector<std::string>& arguments);

// Draws the request; the exit code: 0 drawn, 1 the export refused or the output not written, or
// the run-time error of an input file that cannot be read.
int draw(const DrawRequest& request);

int runOrrdraw(const std::vector<std::string>& arguments);

}  // namespace orrdraw
