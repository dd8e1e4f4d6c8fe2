// The graphics kernel: an indexed framebuffer with a 16-entry palette and the BGI operations the
// programs draw with, with their BGI meaning (device pixels, y down, viewport-relative
// coordinates, clipping, copy and exclusive-or writes, fills up to a border colour).
//
// The display adapter is emulated: VGA unless ORRERY_ADAPTER names another, so that every branch
// of mode selection can run. A backend without a graphics screen makes initGraph fail as a
// driver file that cannot be opened would.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// BGI driver numbers.
namespace driver {
constexpr int detect = 0, cga = 1, mcga = 2, ega = 3, ega64 = 4, egaMono = 5, ibm8514 = 6,
              hercules = 7, att400 = 8, vga = 9, pc3270 = 10;
}

// GraphResult codes.
namespace grapherror {
constexpr int ok = 0, noInitGraph = -1, notDetected = -2, fileNotFound = -3, invalidDriver = -4,
              noLoadMem = -5, noScanMem = -6, noFloodMem = -7, fontNotFound = -8,
              noFontMem = -9, invalidMode = -10, error = -11, ioError = -12, invalidFont = -13,
              invalidFontNum = -14;
}

enum class Adapter { vga, ega, cga, mcga, hercules };

// Line styles, fill styles and write modes as BGI numbers them.
namespace linestyle {
constexpr int solid = 0, dotted = 1, center = 2, dashed = 3, user = 4;
constexpr int normalWidth = 1, thickWidth = 3;
}
namespace fillstyle {
constexpr int empty = 0, solid = 1, line = 2, ltSlash = 3, slash = 4, bkSlash = 5, ltBkSlash = 6,
              hatch = 7, xHatch = 8, interleave = 9, wideDot = 10, closeDot = 11, user = 12;
}
namespace writemode {
constexpr int copy = 0, xorPut = 1;
}
namespace putop {
constexpr int copy = 0, xorPut = 1, orPut = 2, andPut = 3, notPut = 4;
}

struct Point {
    int x, y;
};

using FillPattern = std::array<std::uint8_t, 8>;

// The 16 palette entries map to the 64 EGA colours (setPalette); each of those has a 6-bit
// VGA DAC level per primary (setRGBPalette).
struct Palette {
    std::array<std::uint8_t, 16> entries{};            // EGA colour number 0..63 per entry
    std::array<std::array<std::uint8_t, 3>, 64> dac{};  // red, green, blue 0..63 per EGA colour
};

class Graph {
public:
    Graph();

    // Set by the Platform from ORRERY_ADAPTER and from what the backend can show.
    void setAdapter(Adapter adapter) { adapter_ = adapter; }
    Adapter adapter() const { return adapter_; }
    void setGraphicsAvailable(bool available) { available_ = available; }

    // Modes. detectGraph gives the adapter's driver and its best mode. initGraph with
    // driver::detect takes those; a driver that is not the adapter's fails with notDetected, a
    // backend without a graphics screen with fileNotFound; on failure graphDriver holds the code.
    void detectGraph(int& graphDriver, int& graphMode) const;
    void initGraph(int& graphDriver, int& graphMode, const std::string& driverPath);
    // The code of the last operation that failed since the last call, then ok again. Operations
    // given values they cannot take report error (-11) and change nothing; so does
    // restoreCrtMode while the text screen is already showing.
    int graphResult();
    static std::string graphErrorMsg(int code);
    void closeGraph();
    void setGraphMode(int mode);
    void restoreCrtMode();
    int getGraphMode() const { return mode_; }
    bool isOpen() const { return open_; }
    bool showing() const { return open_ && showing_; }  // graphics, not text, is on the screen

    int getMaxX() const { return width_ - 1; }
    int getMaxY() const { return height_ - 1; }
    int getMaxColor() const { return maxColour_; }
    void clearDevice();

    // Viewport: coordinates of every operation are relative to its corner; clip limits drawing.
    void setViewPort(int x1, int y1, int x2, int y2, bool clip);
    void clearViewPort();

    // Drawing state. Colours are taken modulo the mode's colour count, as the hardware does.
    void setColor(int colour);
    int getColor() const { return colour_; }
    void setBkColor(int colour);  // palette entry 0 shows as entry `colour` does now
    int getBkColor() const { return backColour_; }
    void setLineStyle(int style, std::uint16_t pattern, int thickness);
    void setFillStyle(int pattern, int colour);
    void setFillPattern(const FillPattern& pattern, int colour);
    FillPattern getFillPattern() const { return userPattern_; }
    void setWriteMode(int mode);
    void setPalette(int entry, int egaColour);
    void setRGBPalette(int egaColour, int red, int green, int blue);
    const Palette& getPalette() const { return palette_; }

    // Drawing. Only lines, rectangles and outlines of polygons and bars follow the write mode;
    // the line style applies to those, the line thickness to arcs too. Fills are opaque: clear
    // bits of the pattern paint the background colour 0. Patterns are aligned to the screen.
    void putPixel(int x, int y, int colour);
    int getPixel(int x, int y) const;  // 0 off the screen
    void moveTo(int x, int y);
    void line(int x1, int y1, int x2, int y2);
    void lineTo(int x, int y);
    void rectangle(int x1, int y1, int x2, int y2);
    void bar(int x1, int y1, int x2, int y2);
    void bar3D(int x1, int y1, int x2, int y2, int depth, bool top);
    void circle(int x, int y, int radius);  // round on the 4:3 screen: y radius follows the pixels
    // Angles in degrees, counter-clockwise from the right; radii in pixels. fillEllipse and
    // sector outline in the current colour and fill inside in the fill style.
    void ellipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius);
    void fillEllipse(int x, int y, int xRadius, int yRadius);
    void sector(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius);
    void fillPoly(const std::vector<Point>& points);  // closed; even-odd interior
    // Fills from the seed through side-by-side neighbours up to the border colour, inside the
    // clipping box; a seed on the border fills nothing.
    void floodFill(int x, int y, int border);
    void outTextXY(int x, int y, std::string_view cp437);  // 8 x 8 font, top-left justified

    // Images: a header of width-1 and height-1 (16 bits each, low byte first) and one byte per
    // pixel, row by row. imageSize is 0 for a region too large to hold (getImage then gives an
    // empty image); putImage clips, and refuses a malformed image or operation with error.
    unsigned imageSize(int x1, int y1, int x2, int y2) const;
    std::vector<std::uint8_t> getImage(int x1, int y1, int x2, int y2) const;
    void putImage(int x, int y, const std::vector<std::uint8_t>& image, int op);

    // The framebuffer itself, one colour index per pixel, row by row.
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // The RGB colour (8 bits per primary) a colour index shows as through the palette.
    std::array<std::uint8_t, 3> rgbOf(int colour) const;

    // Called after every change; the Platform wires it to present().
    std::function<void()> onChange;

private:
    struct ClipBox {
        int left, top, right, bottom;  // device pixels, inclusive
        bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    };
    // What a line leaves out where a polyline joins it, so that exclusive-or joints are drawn once.
    struct LineEnds {
        bool skipFirst, skipLast;
    };

    void graphDefaults();
    void selectMode(int driver, int mode);
    ClipBox clipBox() const;
    // Device coordinates from here on; each helper clips to clipBox().
    void plot(int x, int y, int colour);  // a plain copy
    void plotLinePixel(int x, int y);     // the current colour with the write mode
    void drawLine(int x1, int y1, int x2, int y2, LineEnds ends = {false, false});
    void drawPolyline(const std::vector<Point>& points, bool closed);
    void drawArc(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius);
    void fillSpan(int y, int x1, int x2);  // in the fill style
    void fillRect(int left, int top, int right, int bottom);
    static int clampRadius(int value);
    bool fillBit(int x, int y) const;
    void changed();

    Adapter adapter_ = Adapter::vga;
    bool available_ = true;
    bool open_ = false, showing_ = false;
    int driver_ = driver::vga, mode_ = 2, result_ = grapherror::ok;
    int width_ = 640, height_ = 480, maxColour_ = 15;
    std::vector<std::uint8_t> pixels_;
    Palette palette_;
    int viewLeft_ = 0, viewTop_ = 0, viewRight_ = 639, viewBottom_ = 479;
    bool clip_ = true;
    int colour_ = 15, backColour_ = 0;
    int lineStyle_ = linestyle::solid, thickness_ = linestyle::normalWidth;
    std::uint16_t linePattern_ = 0xFFFF;
    int fillStyle_ = fillstyle::solid, fillColour_ = 15;
    FillPattern userPattern_{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    int writeMode_ = writemode::copy;
    int cursorX_ = 0, cursorY_ = 0;
};

}  // namespace platform
