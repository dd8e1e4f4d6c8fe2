// The files of the drawings: a PDF of one or more pages, a PNG or an SVG of one page, and the
// pages of a text listing set in a monospaced font. A file is written under a temporary name and
// renamed into place when complete, so that a failure never leaves half a file.
#pragma once

#include "vectorchart/canvas.h"
#include "vectorchart/wheel_page.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vectorchart {

using PageDrawing = std::function<void(Canvas&)>;

// Each answers nothing on success, else what went wrong (UTF-8).
std::optional<std::string> writePdf(const std::string& path, PageSize page, const std::vector<PageDrawing>& pages);
// The page at `pixelsPerPoint` (150 dots per inch is 150 / 72), on white.
std::optional<std::string> writePng(const std::string& path, PageSize page, double pixelsPerPoint,
                                    const PageDrawing& drawing);
std::optional<std::string> writeSvg(const std::string& path, PageSize page, const PageDrawing& drawing);

// The pages of a listing of code page 437 lines: 80 columns (or the longest line's) to the width
// of the page, as many lines as 80 columns let fit its height, the box characters and the accents
// as the screen shows them.
std::vector<PageDrawing> listingPages(const std::vector<std::string>& cp437Lines, PageSize page);
constexpr int listingColumns = 80;
int listingLinesPerPage(PageSize page);

}  // namespace vectorchart
