#include "platform/graph.h"

#include "platform/font8x8.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>

namespace platform {

namespace {

// The modes each emulated adapter offers; the last mode of an adapter is its best.
struct ModeInfo {
    Adapter adapter;
    int driver, mode, width, height, colours;
};

constexpr ModeInfo modeTable[] = {
    // adapter          driver             mode width height colours
    {Adapter::vga,      driver::vga,       0,   640,  200,   16},
    {Adapter::vga,      driver::vga,       1,   640,  350,   16},
    {Adapter::vga,      driver::vga,       2,   640,  480,   16},
    {Adapter::ega,      driver::ega,       0,   640,  200,   16},
    {Adapter::ega,      driver::ega,       1,   640,  350,   16},
    {Adapter::cga,      driver::cga,       0,   320,  200,   4},
    {Adapter::cga,      driver::cga,       1,   320,  200,   4},
    {Adapter::cga,      driver::cga,       2,   320,  200,   4},
    {Adapter::cga,      driver::cga,       3,   320,  200,   4},
    {Adapter::cga,      driver::cga,       4,   640,  200,   2},
    {Adapter::mcga,     driver::mcga,      0,   320,  200,   4},
    {Adapter::mcga,     driver::mcga,      1,   320,  200,   4},
    {Adapter::mcga,     driver::mcga,      2,   320,  200,   4},
    {Adapter::mcga,     driver::mcga,      3,   320,  200,   4},
    {Adapter::mcga,     driver::mcga,      4,   640,  200,   2},
    {Adapter::mcga,     driver::mcga,      5,   640,  480,   2},
    {Adapter::hercules, driver::hercules,  0,   720,  348,   2},
};

const ModeInfo* findMode(int driverNumber, int mode) {
    for (const ModeInfo& info : modeTable)
        if (info.driver == driverNumber && info.mode == mode) return &info;
    return nullptr;
}

const ModeInfo& bestMode(Adapter adapter) {
    const ModeInfo* best = nullptr;
    for (const ModeInfo& info : modeTable)
        if (info.adapter == adapter) best = &info;
    return *best;
}

// Palette entries (EGA colour numbers) a mode starts with: the EGA default for 16 colours, the
// four CGA palettes C0..C3 for the 4-colour modes 0..3, black and white for two colours.
constexpr std::array<std::uint8_t, 16> egaDefaultPalette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                            56, 57, 58, 59, 60, 61, 62, 63};
constexpr std::array<std::uint8_t, 4> cgaPalettes[] = {
    {0, 58, 60, 62},  // C0: light green, light red, yellow
    {0, 59, 61, 63},  // C1: light cyan, light magenta, white
    {0, 2, 4, 20},    // C2: green, red, brown
    {0, 3, 5, 7},     // C3: cyan, magenta, light grey
};

Palette defaultPalette(const ModeInfo& info) {
    Palette palette;
    palette.entries = egaDefaultPalette;
    if (info.colours == 4) std::copy_n(cgaPalettes[info.mode].begin(), 4, palette.entries.begin());
    if (info.colours == 2) palette.entries[1] = 63;
    // The DAC starts with the EGA colours: bits 0-2 are blue, green, red at two thirds of full
    // level, bits 3-5 the same primaries at one third.
    for (int c = 0; c < 64; ++c) {
        auto level = [c](int highBit, int lowBit) {
            return static_cast<std::uint8_t>(42 * ((c >> highBit) & 1) + 21 * ((c >> lowBit) & 1));
        };
        palette.dac[c] = {level(2, 5), level(1, 4), level(0, 3)};
    }
    return palette;
}

// The standard fill patterns, one row per byte from the top, bit 7 the leftmost pixel.
constexpr FillPattern standardFills[] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // empty
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // solid
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // line
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // light slash
    {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70},  // slash
    {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1},  // backslash
    {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B},  // light backslash
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // hatch
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // cross hatch
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // interleave
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // wide dot
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // close dot
};

const FillPattern& fillPattern(int style, const FillPattern& user) {
    return style == fillstyle::user ? user : standardFills[style];
}

// The predefined line styles, 16 pixels a period, bit 15 first.
constexpr std::uint16_t linePatterns[] = {
    0xFFFF,  // solid
    0xCCCC,  // dotted
    0xFC78,  // center: long dash, gap, short dash, gap
    0xF8F8,  // dashed
};

// Images larger than this cannot be held (a whole Hercules screen is 250 560 pixels).
constexpr long maxImagePixels = 1L << 22;
// Lines longer than this are cut to the screen first, so that no coordinate makes a long loop.
constexpr long longLine = 1L << 16;

// Whether `angle` (degrees) lies on the arc from `start` counter-clockwise to `end`, within
// `slack` degrees.
bool onArc(double angle, double start, double end, double slack) {
    if (end - start >= 360.0) return true;
    double from = std::fmod(start, 360.0);
    if (from < 0) from += 360.0;
    double span = std::fmod(end - start, 360.0);
    if (span < 0) span += 360.0;
    double offset = std::fmod(angle - from + slack, 360.0);
    if (offset < 0) offset += 360.0;
    return offset <= span + 2 * slack;
}

// The angle of an offset from the centre as the ellipse's own parameter, so that the points at
// the start and end angles are (xr cos a, -yr sin a).
double parameterAngle(int dx, int dy, int xRadius, int yRadius) {
    if (dx == 0 && dy == 0) return 0.0;
    double angle = std::atan2(-static_cast<double>(dy) / std::max(yRadius, 1),
                              static_cast<double>(dx) / std::max(xRadius, 1)) *
                   180.0 / std::numbers::pi;
    return angle < 0 ? angle + 360.0 : angle;
}

// Columns of one row of an ellipse, relative to its centre.
struct Columns {
    int first, last;
};

// The direction of one of a pie's edges in the ellipse's own parameter space.
struct Ray {
    double cosine, sine;
    explicit Ray(int angle)
        : cosine(std::cos(angle * std::numbers::pi / 180.0)),
          sine(std::sin(angle * std::numbers::pi / 180.0)) {}
};

// Where a pie's edge may cross row dy: a few columns around the point where the ray meets the
// row (the centre on the centre row); none when the ray never reaches the row.
std::optional<Columns> rayCrossing(Ray ray, int dy, int xRadius, int yRadius) {
    if (dy == 0) return Columns{-1, 1};
    const double v = -static_cast<double>(dy) / std::max(yRadius, 1);
    if (v * ray.sine <= 0) return std::nullopt;
    const double dx = v * ray.cosine / ray.sine * std::max(xRadius, 1);
    if (std::fabs(dx) > 2.0 * std::max(xRadius, 1) + 2) return std::nullopt;  // past the ellipse
    return Columns{static_cast<int>(std::floor(dx)) - 1, static_cast<int>(std::ceil(dx)) + 1};
}

// The pie from `start` to `end` (degrees, counter-clockwise) of an ellipse.
struct Pie {
    int start, end, xRadius, yRadius;
    Ray from{start}, to{end};

    bool contains(int dx, int dy) const {
        return (dx == 0 && dy == 0) || onArc(parameterAngle(dx, dy, xRadius, yRadius), start, end, 0);
    }
};

// The columns of row dy, from `left` to `right`, inside the pie, as runs. A row crosses the
// pie's edge only where one of the two boundary rays meets it: there each pixel is tested, and
// in the stretches between all pixels lie on one side, so that the first one decides.
template <typename Fill>
void pieRow(const Pie& pie, int dy, int left, int right, Fill fill) {
    std::array<Columns, 2> edges{};
    int edgeCount = 0;
    for (Ray ray : {pie.from, pie.to})
        if (const auto crossing = rayCrossing(ray, dy, pie.xRadius, pie.yRadius))
            edges[edgeCount++] = *crossing;
    if (edgeCount == 2 && edges[1].first < edges[0].first) std::swap(edges[0], edges[1]);
    int runStart = 0;
    bool inRun = false;
    auto take = [&](int from, bool inside) {
        if (inside && !inRun) runStart = from;
        if (!inside && inRun) fill(runStart, from - 1);
        inRun = inside;
    };
    auto stretch = [&](int from, int to) {
        if (from <= to) take(from, pie.contains(from, dy));
    };
    int dx = left;
    for (int e = 0; e < edgeCount; ++e) {
        const int first = std::max(edges[e].first, dx), last = std::min(edges[e].last, right);
        if (first > last) continue;
        stretch(dx, first - 1);
        for (int px = first; px <= last; ++px) take(px, pie.contains(px, dy));
        dx = last + 1;
    }
    stretch(dx, right);
    if (inRun) fill(runStart, right);
}

Point arcPoint(int angle, int xRadius, int yRadius) {
    double radians = angle * std::numbers::pi / 180.0;
    return {static_cast<int>(std::lround(xRadius * std::cos(radians))),
            static_cast<int>(std::lround(-yRadius * std::sin(radians)))};
}

// The pixels of a whole ellipse outline around (0, 0), each once: the midpoint method on one
// quadrant, mirrored.
std::vector<Point> ellipseOutline(int xRadius, int yRadius) {
    std::vector<Point> quadrant;
    if (xRadius == 0 || yRadius == 0) {
        for (int x = 0; x <= xRadius; ++x) quadrant.push_back({x, 0});
        for (int y = 0; y <= yRadius; ++y) quadrant.push_back({0, y});
    } else {
        const long long a2 = 1LL * xRadius * xRadius, b2 = 1LL * yRadius * yRadius;
        long long x = 0, y = yRadius;
        // Region 1: the slope is shallower than -1, step in x.
        long long d = 4 * b2 - 4 * a2 * yRadius + a2;
        while (b2 * x <= a2 * y) {
            quadrant.push_back({static_cast<int>(x), static_cast<int>(y)});
            if (d >= 0) {
                d += 8 * b2 * x + 12 * b2 - 8 * a2 * y + 8 * a2;
                --y;
            } else {
                d += 8 * b2 * x + 12 * b2;
            }
            ++x;
        }
        // Region 2: step in y.
        d = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
        while (y >= 0) {
            quadrant.push_back({static_cast<int>(x), static_cast<int>(y)});
            if (d <= 0) {
                d += 8 * b2 * x + 8 * b2 - 8 * a2 * y + 12 * a2;
                ++x;
            } else {
                d += -8 * a2 * y + 12 * a2;
            }
            --y;
        }
    }
    std::vector<Point> outline;
    outline.reserve(quadrant.size() * 4);
    for (Point p : quadrant)
        for (int sx : {1, -1})
            for (int sy : {1, -1}) outline.push_back({p.x * sx, p.y * sy});
    std::sort(outline.begin(), outline.end(),
              [](Point a, Point b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    outline.erase(std::unique(outline.begin(), outline.end(),
                              [](Point a, Point b) { return a.x == b.x && a.y == b.y; }),
                  outline.end());
    return outline;
}

// For each row of an outline sorted by rows, its leftmost and rightmost pixel.
struct RowSpan {
    int y, left, right;
};

std::vector<RowSpan> rowSpans(const std::vector<Point>& outline) {
    std::vector<RowSpan> spans;
    for (Point p : outline) {
        if (spans.empty() || spans.back().y != p.y)
            spans.push_back({p.y, p.x, p.x});
        else
            spans.back().right = p.x;
    }
    return spans;
}

// Cuts the line to the box grown by a margin (Liang-Barsky); false when nothing is left.
bool cutToBox(double& x1, double& y1, double& x2, double& y2, double left, double top,
              double right, double bottom) {
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {x1 - left, right - x1, y1 - top, bottom - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
    const double ox = x1, oy = y1;
    x1 = ox + t0 * dx;
    y1 = oy + t0 * dy;
    x2 = ox + t1 * dx;
    y2 = oy + t1 * dy;
    return true;
}

}  // namespace

Graph::Graph() {
    selectMode(driver_, mode_);
}

// ---- Modes ----

void Graph::selectMode(int driverNumber, int mode) {
    const ModeInfo& info = *findMode(driverNumber, mode);
    driver_ = info.driver;
    mode_ = info.mode;
    width_ = info.width;
    height_ = info.height;
    maxColour_ = info.colours - 1;
    pixels_.assign(static_cast<std::size_t>(width_) * height_, 0);
    graphDefaults();
}

void Graph::graphDefaults() {
    palette_ = defaultPalette(*findMode(driver_, mode_));
    viewLeft_ = 0;
    viewTop_ = 0;
    viewRight_ = width_ - 1;
    viewBottom_ = height_ - 1;
    clip_ = true;
    colour_ = maxColour_;
    backColour_ = 0;
    lineStyle_ = linestyle::solid;
    linePattern_ = linePatterns[linestyle::solid];
    thickness_ = linestyle::normalWidth;
    fillStyle_ = fillstyle::solid;
    fillColour_ = maxColour_;
    userPattern_.fill(0xFF);
    writeMode_ = writemode::copy;
    cursorX_ = cursorY_ = 0;
}

void Graph::detectGraph(int& graphDriver, int& graphMode) const {
    const ModeInfo& best = bestMode(adapter_);
    graphDriver = best.driver;
    graphMode = best.mode;
}

// Nothing is loaded from the driver directory: every driver is built in.
void Graph::initGraph(int& graphDriver, int& graphMode, const std::string& /*driverPath*/) {
    if (graphDriver == driver::detect) detectGraph(graphDriver, graphMode);
    int code = grapherror::ok;
    if (graphDriver < driver::detect || graphDriver > driver::pc3270)
        code = grapherror::invalidDriver;
    else if (!available_)
        code = grapherror::fileNotFound;
    else if (graphDriver != bestMode(adapter_).driver)
        code = grapherror::notDetected;
    else if (!findMode(graphDriver, graphMode))
        code = grapherror::invalidMode;
    result_ = code;
    if (code != grapherror::ok) {
        graphDriver = code;
        return;
    }
    selectMode(graphDriver, graphMode);
    open_ = showing_ = true;
    changed();
}

int Graph::graphResult() {
    const int code = result_;
    result_ = grapherror::ok;
    return code;
}

std::string Graph::graphErrorMsg(int code) {
    switch (code) {
    case grapherror::ok: return "No error";
    case grapherror::noInitGraph: return "(BGI) graphics not installed";
    case grapherror::notDetected: return "Graphics hardware not detected";
    case grapherror::fileNotFound: return "Device driver file not found";
    case grapherror::invalidDriver: return "Invalid device driver file";
    case grapherror::noLoadMem: return "Not enough memory to load driver";
    case grapherror::noScanMem: return "Out of memory in scan fill";
    case grapherror::noFloodMem: return "Out of memory in flood fill";
    case grapherror::fontNotFound: return "Font file not found";
    case grapherror::noFontMem: return "Not enough memory to load font";
    case grapherror::invalidMode: return "Invalid graphics mode for selected driver";
    case grapherror::error: return "Graphics error";
    case grapherror::ioError: return "Graphics I/O error";
    case grapherror::invalidFont: return "Invalid font file";
    case grapherror::invalidFontNum: return "Invalid font number";
    default: return "Graphics error #" + std::to_string(code);
    }
}

void Graph::closeGraph() {
    if (!open_) return;
    open_ = showing_ = false;
    changed();
}

void Graph::setGraphMode(int mode) {
    if (!open_) {
        result_ = grapherror::noInitGraph;
        return;
    }
    if (!findMode(driver_, mode)) {
        result_ = grapherror::invalidMode;
        return;
    }
    selectMode(driver_, mode);
    showing_ = true;
    changed();
}

void Graph::restoreCrtMode() {
    if (!open_) {
        result_ = grapherror::noInitGraph;
        return;
    }
    if (!showing_) {
        result_ = grapherror::error;
        return;
    }
    showing_ = false;
    changed();
}

void Graph::clearDevice() {
    if (!open_) {
        result_ = grapherror::noInitGraph;
        return;
    }
    std::fill(pixels_.begin(), pixels_.end(), 0);
    cursorX_ = cursorY_ = 0;
    changed();
}

// ---- Viewport and state ----

void Graph::setViewPort(int x1, int y1, int x2, int y2, bool clip) {
    if (x1 < 0 || y1 < 0 || x2 >= width_ || y2 >= height_ || x1 > x2 || y1 > y2) {
        result_ = grapherror::error;
        return;
    }
    viewLeft_ = x1;
    viewTop_ = y1;
    viewRight_ = x2;
    viewBottom_ = y2;
    clip_ = clip;
    cursorX_ = cursorY_ = 0;
}

void Graph::clearViewPort() {
    for (int y = viewTop_; y <= viewBottom_; ++y)
        std::fill_n(pixels_.begin() + static_cast<long>(y) * width_ + viewLeft_,
                    viewRight_ - viewLeft_ + 1, 0);
    cursorX_ = cursorY_ = 0;
    changed();
}

void Graph::setColor(int colour) {
    colour_ = colour & maxColour_;
}

void Graph::setBkColor(int colour) {
    backColour_ = colour & maxColour_;
    palette_.entries[0] = palette_.entries[backColour_];
    changed();
}

void Graph::setLineStyle(int style, std::uint16_t pattern, int thickness) {
    if (style < linestyle::solid || style > linestyle::user ||
        (thickness != linestyle::normalWidth && thickness != linestyle::thickWidth)) {
        result_ = grapherror::error;
        return;
    }
    lineStyle_ = style;
    linePattern_ = style == linestyle::user ? pattern : linePatterns[style];
    thickness_ = thickness;
}

void Graph::setFillStyle(int pattern, int colour) {
    if (pattern < fillstyle::empty || pattern > fillstyle::user) {
        result_ = grapherror::error;
        return;
    }
    fillStyle_ = pattern;
    fillColour_ = colour & maxColour_;
}

void Graph::setFillPattern(const FillPattern& pattern, int colour) {
    userPattern_ = pattern;
    fillStyle_ = fillstyle::user;
    fillColour_ = colour & maxColour_;
}

void Graph::setWriteMode(int mode) {
    if (mode == writemode::copy || mode == writemode::xorPut) writeMode_ = mode;
}

void Graph::setPalette(int entry, int egaColour) {
    if (entry < 0 || entry > maxColour_ || egaColour < 0 || egaColour > 63) {
        result_ = grapherror::error;
        return;
    }
    palette_.entries[entry] = static_cast<std::uint8_t>(egaColour);
    changed();
}

// Only the VGA has a DAC behind its palette; the DAC keeps the low six bits of each level.
void Graph::setRGBPalette(int egaColour, int red, int green, int blue) {
    if (adapter_ != Adapter::vga || egaColour < 0 || egaColour > 63) {
        result_ = grapherror::error;
        return;
    }
    palette_.dac[egaColour] = {static_cast<std::uint8_t>(red & 63),
                               static_cast<std::uint8_t>(green & 63),
                               static_cast<std::uint8_t>(blue & 63)};
    changed();
}

std::array<std::uint8_t, 3> Graph::rgbOf(int colour) const {
    const auto& levels = palette_.dac[palette_.entries[colour & 15] & 63];
    std::array<std::uint8_t, 3> rgb{};
    for (int i = 0; i < 3; ++i) rgb[i] = static_cast<std::uint8_t>((levels[i] * 255 + 31) / 63);
    return rgb;
}

// ---- Pixels ----

Graph::ClipBox Graph::clipBox() const {
    if (!clip_) return {0, 0, width_ - 1, height_ - 1};
    return {viewLeft_, viewTop_, viewRight_, viewBottom_};
}

void Graph::plot(int x, int y, int colour) {
    if (!clipBox().contains(x, y)) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = static_cast<std::uint8_t>(colour);
}

void Graph::plotLinePixel(int x, int y) {
    if (!clipBox().contains(x, y)) return;
    std::uint8_t& pixel = pixels_[static_cast<std::size_t>(y) * width_ + x];
    pixel = static_cast<std::uint8_t>(writeMode_ == writemode::xorPut ? (pixel ^ colour_) & maxColour_
                                                                      : colour_);
}

void Graph::putPixel(int x, int y, int colour) {
    plot(x + viewLeft_, y + viewTop_, colour & maxColour_);
    changed();
}

int Graph::getPixel(int x, int y) const {
    x += viewLeft_;
    y += viewTop_;
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

bool Graph::fillBit(int x, int y) const {
    return (fillPattern(fillStyle_, userPattern_)[y & 7] >> (7 - (x & 7))) & 1;
}

// The pattern's row is looked up once for the whole span.
void Graph::fillSpan(int y, int x1, int x2) {
    const ClipBox box = clipBox();
    if (y < box.top || y > box.bottom) return;
    const unsigned bits = fillPattern(fillStyle_, userPattern_)[y & 7];
    std::uint8_t* row = pixels_.data() + static_cast<std::size_t>(y) * width_;
    const int from = std::max(x1, box.left), to = std::min(x2, box.right);
    if (from > to) return;
    // A row of the pattern all set or all clear (the solid and empty fills, the clears) is one block.
    if (bits == 0 || bits == 0xFF) {
        std::fill(row + from, row + to + 1, static_cast<std::uint8_t>(bits ? fillColour_ : 0));
        return;
    }
    for (int x = from; x <= to; ++x)
        row[x] = static_cast<std::uint8_t>((bits >> (7 - (x & 7))) & 1 ? fillColour_ : 0);
}

// ---- Lines ----

// Bresenham's line, the style pattern starting afresh at the first pixel; a thick line adds the
// pixels on either side across its main direction.
void Graph::drawLine(int x1, int y1, int x2, int y2, LineEnds ends) {
    if (std::max(std::abs(static_cast<long>(x2) - x1), std::abs(static_cast<long>(y2) - y1)) > longLine) {
        double ax = x1, ay = y1, bx = x2, by = y2;
        if (!cutToBox(ax, ay, bx, by, -2, -2, width_ + 1, height_ + 1)) return;
        x1 = static_cast<int>(std::lround(ax));
        y1 = static_cast<int>(std::lround(ay));
        x2 = static_cast<int>(std::lround(bx));
        y2 = static_cast<int>(std::lround(by));
    }
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int stepX = x1 < x2 ? 1 : -1, stepY = y1 < y2 ? 1 : -1;
    const bool alongX = dx >= dy;
    const int steps = std::max(dx, dy);
    int error = (alongX ? dx : dy) / 2;
    int x = x1, y = y1;
    for (int i = 0; i <= steps; ++i) {
        const bool skipped = (i == 0 && ends.skipFirst) || (i == steps && ends.skipLast);
        if (!skipped && ((linePattern_ >> (15 - (i & 15))) & 1)) {
            plotLinePixel(x, y);
            if (thickness_ == linestyle::thickWidth) {
                plotLinePixel(alongX ? x : x - 1, alongX ? y - 1 : y);
                plotLinePixel(alongX ? x : x + 1, alongX ? y + 1 : y);
            }
        }
        if (alongX) {
            x += stepX;
            error -= dy;
            if (error < 0) {
                y += stepY;
                error += dx;
            }
        } else {
            y += stepY;
            error -= dx;
            if (error < 0) {
                x += stepX;
                error += dy;
            }
        }
    }
}

// In exclusive-or mode a joint belongs to one segment only, so that it shows and a second
// drawing still takes every pixel away.
void Graph::drawPolyline(const std::vector<Point>& points, bool closed) {
    const bool joinOnce = writeMode_ == writemode::xorPut;
    const std::size_t segments = closed ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const Point a = points[i], b = points[(i + 1) % points.size()];
        LineEnds ends{false, false};
        ends.skipFirst = joinOnce && i > 0;
        ends.skipLast = joinOnce && closed && i + 1 == segments;
        drawLine(a.x, a.y, b.x, b.y, ends);
    }
}

void Graph::moveTo(int x, int y) {
    cursorX_ = x;
    cursorY_ = y;
}

void Graph::line(int x1, int y1, int x2, int y2) {
    drawLine(x1 + viewLeft_, y1 + viewTop_, x2 + viewLeft_, y2 + viewTop_);
    changed();
}

void Graph::lineTo(int x, int y) {
    line(cursorX_, cursorY_, x, y);
    moveTo(x, y);
}

void Graph::rectangle(int x1, int y1, int x2, int y2) {
    x1 += viewLeft_;
    x2 += viewLeft_;
    y1 += viewTop_;
    y2 += viewTop_;
    drawPolyline({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}, true);
    changed();
}

// ---- Fills ----

void Graph::fillRect(int left, int top, int right, int bottom) {
    const ClipBox box = clipBox();
    for (int y = std::max(top, box.top); y <= std::min(bottom, box.bottom); ++y) fillSpan(y, left, right);
}

void Graph::bar(int x1, int y1, int x2, int y2) {
    fillRect(std::min(x1, x2) + viewLeft_, std::min(y1, y2) + viewTop_, std::max(x1, x2) + viewLeft_,
             std::max(y1, y2) + viewTop_);
    changed();
}

// The front face filled and outlined; the depth goes up and to the right, with the top face
// when asked (bars stacked on each other leave it out).
void Graph::bar3D(int x1, int y1, int x2, int y2, int depth, bool top) {
    const int left = std::min(x1, x2) + viewLeft_, right = std::max(x1, x2) + viewLeft_;
    const int upper = std::min(y1, y2) + viewTop_, lower = std::max(y1, y2) + viewTop_;
    fillRect(left, upper, right, lower);
    drawPolyline({{left, upper}, {right, upper}, {right, lower}, {left, lower}}, true);
    if (depth != 0) {
        const bool once = writeMode_ == writemode::xorPut;
        const Point backTop{right + depth, upper - depth};
        if (top) {
            drawLine(left, upper, left + depth, upper - depth, {once, false});
            drawLine(left + depth, upper - depth, backTop.x, backTop.y, {once, false});
        }
        drawLine(right, upper, backTop.x, backTop.y, {once, once && top});
        drawLine(backTop.x, backTop.y, backTop.x, lower - depth, {once, false});
        drawLine(backTop.x, lower - depth, right, lower, {once, once});
    }
    changed();
}

// Scan conversion by the even-odd rule across pixel centres, then the outline on top.
void Graph::fillPoly(const std::vector<Point>& points) {
    if (points.size() < 2) return;
    std::vector<Point> device;
    for (Point p : points) device.push_back({p.x + viewLeft_, p.y + viewTop_});
    if (device.size() > 2 && device.front().x == device.back().x && device.front().y == device.back().y)
        device.pop_back();
    const ClipBox box = clipBox();
    int low = device[0].y, high = device[0].y;
    for (Point p : device) {
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    std::vector<double> crossings;
    for (int y = std::max(low, box.top); y <= std::min(high, box.bottom); ++y) {
        crossings.clear();
        for (std::size_t i = 0; i < device.size(); ++i) {
            const Point a = device[i], b = device[(i + 1) % device.size()];
            if (a.y == b.y || y < std::min(a.y, b.y) || y >= std::max(a.y, b.y)) continue;
            const double along = (static_cast<double>(y) - a.y) / (static_cast<double>(b.y) - a.y);
            crossings.push_back(a.x + along * (static_cast<double>(b.x) - a.x));
        }
        std::sort(crossings.begin(), crossings.end());
        auto column = [&box](double x) {
            return static_cast<int>(std::lround(std::clamp(x, box.left - 1.0, box.right + 1.0)));
        };
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
            fillSpan(y, column(crossings[i]), column(crossings[i + 1]));
    }
    drawPolyline(device, true);
    changed();
}

// Every pixel reachable from the seed through pixels not of the border colour, side by side
// (not corner to corner), inside the clipping box; it is found first and painted after, so that
// the painted colours cannot steer the search.
void Graph::floodFill(int x, int y, int border) {
    x += viewLeft_;
    y += viewTop_;
    border &= maxColour_;
    const ClipBox box = clipBox();
    auto at = [this](int px, int py) { return static_cast<std::size_t>(py) * width_ + px; };
    if (!box.contains(x, y) || pixels_[at(x, y)] == border) return;
    std::vector<bool> inside(pixels_.size(), false);
    auto open = [&](int px, int py) {
        return box.contains(px, py) && !inside[at(px, py)] && pixels_[at(px, py)] != border;
    };
    // The region is found first and painted afterwards, so that a pattern's clear bits (painted
    // in colour 0) cannot open a way through the border. Only the runs found are painted.
    struct Run {
        int y, left, right;
    };
    std::vector<Run> runs;
    std::vector<Point> pending{{x, y}};
    while (!pending.empty()) {
        Point seed = pending.back();
        pending.pop_back();
        if (!open(seed.x, seed.y)) continue;
        int left = seed.x, right = seed.x;
        while (open(left - 1, seed.y)) --left;
        while (open(right + 1, seed.y)) ++right;
        for (int px = left; px <= right; ++px) inside[at(px, seed.y)] = true;
        runs.push_back({seed.y, left, right});
        for (int row : {seed.y - 1, seed.y + 1}) {
            bool runOpen = false;
            for (int px = left; px <= right; ++px) {
                const bool here = open(px, row);
                if (here && !runOpen) pending.push_back({px, row});
                runOpen = here;
            }
        }
    }
    for (const Run& run : runs)
        for (int px = run.left; px <= run.right; ++px)
            pixels_[at(px, run.y)] = static_cast<std::uint8_t>(fillBit(px, run.y) ? fillColour_ : 0);
    changed();
}

// ---- Ellipses ----

// Circles are round on a 4:3 screen: the vertical radius follows the pixels' shape.
void Graph::circle(int x, int y, int radius) {
    const int yRadius = static_cast<int>(std::lround(radius * 4.0 * height_ / (3.0 * width_)));
    ellipse(x, y, 0, 360, radius, yRadius);
}

// Radii are 16-bit quantities on the original; beyond that nothing could be seen anyway.
int Graph::clampRadius(int value) {
    return std::min(std::abs(value), 0x7FFF);
}

void Graph::drawArc(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius) {
    const int rings = thickness_ == linestyle::thickWidth ? 1 : 0;
    for (int ring = -rings; ring <= rings; ++ring) {
        const int rx = std::max(xRadius + ring, 0), ry = std::max(yRadius + ring, 0);
        const double slack = 90.0 / std::numbers::pi / std::max({rx, ry, 1});  // half a pixel
        for (Point p : ellipseOutline(rx, ry))
            if (onArc(parameterAngle(p.x, p.y, rx, ry), startAngle, endAngle, slack))
                plot(x + p.x, y + p.y, colour_);
    }
}

void Graph::ellipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius) {
    drawArc(x + viewLeft_, y + viewTop_, startAngle, endAngle, clampRadius(xRadius), clampRadius(yRadius));
    changed();
}

void Graph::fillEllipse(int x, int y, int xRadius, int yRadius) {
    x += viewLeft_;
    y += viewTop_;
    xRadius = clampRadius(xRadius);
    yRadius = clampRadius(yRadius);
    for (const RowSpan& span : rowSpans(ellipseOutline(xRadius, yRadius)))
        fillSpan(y + span.y, x + span.left, x + span.right);
    drawArc(x, y, 0, 360, xRadius, yRadius);
    changed();
}

// A pie slice: the part of the ellipse between the two angles, filled, with its arc and the
// two radii to the arc's ends as the outline.
void Graph::sector(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius) {
    x += viewLeft_;
    y += viewTop_;
    xRadius = clampRadius(xRadius);
    yRadius = clampRadius(yRadius);
    const ClipBox box = clipBox();
    const Pie pie{startAngle, endAngle, xRadius, yRadius};
    for (const RowSpan& span : rowSpans(ellipseOutline(xRadius, yRadius))) {
        if (y + span.y < box.top || y + span.y > box.bottom) continue;
        const int left = std::max(span.left, box.left - x), right = std::min(span.right, box.right - x);
        if (left > right) continue;
        pieRow(pie, span.y, left, right,
               [&](int from, int to) { fillSpan(y + span.y, x + from, x + to); });
    }
    drawArc(x, y, startAngle, endAngle, xRadius, yRadius);
    const std::uint16_t pattern = linePattern_;
    const int mode = writeMode_;
    linePattern_ = linePatterns[linestyle::solid];
    writeMode_ = writemode::copy;
    for (int angle : {startAngle, endAngle}) {
        const Point end = arcPoint(angle, xRadius, yRadius);
        drawLine(x, y, x + end.x, y + end.y);
    }
    linePattern_ = pattern;
    writeMode_ = mode;
    changed();
}

// ---- Text and images ----

void Graph::outTextXY(int x, int y, std::string_view cp437) {
    x += viewLeft_;
    y += viewTop_;
    for (unsigned char c : cp437) {
        const Glyph8x8& glyph = font8x8[c];
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 8; ++column)
                if ((glyph[row] >> (7 - column)) & 1) plot(x + column, y + row, colour_);
        x += 8;
    }
    changed();
}

unsigned Graph::imageSize(int x1, int y1, int x2, int y2) const {
    const long width = std::abs(static_cast<long>(x2) - x1) + 1;
    const long height = std::abs(static_cast<long>(y2) - y1) + 1;
    if (width * height > maxImagePixels) return 0;
    return static_cast<unsigned>(4 + width * height);
}

std::vector<std::uint8_t> Graph::getImage(int x1, int y1, int x2, int y2) const {
    if (imageSize(x1, y1, x2, y2) == 0) return {};
    const int left = std::min(x1, x2), top = std::min(y1, y2);
    const int width = std::max(x1, x2) - left + 1, height = std::max(y1, y2) - top + 1;
    std::vector<std::uint8_t> image;
    image.reserve(imageSize(x1, y1, x2, y2));
    for (int value : {width - 1, height - 1}) {
        image.push_back(static_cast<std::uint8_t>(value & 0xFF));
        image.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) image.push_back(static_cast<std::uint8_t>(getPixel(x, y)));
    return image;
}

void Graph::putImage(int x, int y, const std::vector<std::uint8_t>& image, int op) {
    if (image.size() < 4 || op < putop::copy || op > putop::notPut) {
        result_ = grapherror::error;
        return;
    }
    const int width = (image[0] | image[1] << 8) + 1, height = (image[2] | image[3] << 8) + 1;
    if (image.size() < 4 + static_cast<std::size_t>(width) * height) {
        result_ = grapherror::error;
        return;
    }
    x += viewLeft_;
    y += viewTop_;
    const ClipBox box = clipBox();
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const int px = x + column, py = y + row;
            if (!box.contains(px, py)) continue;
            const int source = image[4 + static_cast<std::size_t>(row) * width + column] & maxColour_;
            std::uint8_t& pixel = pixels_[static_cast<std::size_t>(py) * width_ + px];
            switch (op) {
            case putop::copy: pixel = static_cast<std::uint8_t>(source); break;
            case putop::xorPut: pixel = static_cast<std::uint8_t>(pixel ^ source); break;
            case putop::orPut: pixel = static_cast<std::uint8_t>(pixel | source); break;
            case putop::andPut: pixel = static_cast<std::uint8_t>(pixel & source); break;
            case putop::notPut: pixel = static_cast<std::uint8_t>(~source & maxColour_); break;
            }
        }
    changed();
}

void Graph::changed() {
    if (onChange) onChange();
}

}  // namespace platform
