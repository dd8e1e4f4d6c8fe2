/*
 * Draws a table of the aspects between two sets of chart points, with the labels in its first row
 * and column. The layout is worked out in device pixels from the screen's height; the rules,
 * labels and cells are then placed from it. Text and rules use device pixels directly, while
 * glyphs and symbols take window coordinates and go through atDevicePoint, so the viewport and
 * window have to be set before anything else. What a cell holds is decided by chart::gridCell; the
 * code here only places and colours it.
 */
#include "graphics/aspect_grid.h"

#include "chart/aspects.h"
#include "graphics/drawing.h"
#include "graphics/glyph_fonts.h"
#include "graphics/graphics_layer.h"
#include "platform/codepage.h"
#include "platform/graph.h"

#include <string>
#include <string_view>

namespace graphics {

namespace {

// One more than the points, for the labels; it counts the rows as well as the columns.
constexpr int gridColumns = gridPoints + 1;
constexpr int cellWidth = 44;
// Added to the point number: point 0 takes glyph 13, point 10 glyph 23.
constexpr int firstPointGlyph = 13;
constexpr int lastGlyphPoint = 10;  // Pluto; the angles are labelled with text
constexpr std::string_view angleLabels[] = {"As", "Mc"};

// The device point of a cell's corner, column and row 0 being the labels.
platform::Point cellCorner(const GridLayout& grid, int column, int row) {
    return {grid.left + column * grid.cellWidth, grid.top + row * grid.cellHeight};
}

// A glyph or symbol centred on a device point.
template <typename Draw>
void atDevicePoint(int x, int y, Draw draw) {
    // Converts back with the mapping in force, so it is right only after drawAspectGrid has set
    // the window.
    draw(fromDeviceX(x), fromDeviceY(y));
}

void drawPointLabel(const GridLayout& grid, int column, int row, int point) {
    const platform::Point corner = cellCorner(grid, column, row);
    const int cx = corner.x + grid.cellWidth / 2, cy = corner.y + grid.cellHeight / 2;
    if (point <= lastGlyphPoint)
        atDevicePoint(cx, cy, [&](double x, double y) { drawGlyph(layer().tableGlyphSet, x, y, point + firstPointGlyph); });
    else
        kernel().outTextXY(cx - 8, cy - 4, angleLabels[point - lastGlyphPoint - 1]);
}

void drawRules(const GridLayout& grid) {
    platform::Graph& graph = kernel();
    setDrawColour(layer().slots.blue);
    const int right = grid.left + gridColumns * grid.cellWidth;
    const int bottom = grid.top + gridColumns * grid.cellHeight;
    // Runs up to and including gridColumns, giving 15 lines each way for 14 cells; the last pair
    // closes the right and bottom edges.
    for (int k = 0; k <= gridColumns; ++k) {
        const int x = grid.left + k * grid.cellWidth, y = grid.top + k * grid.cellHeight;
        graph.line(x, grid.top, x, bottom);
        graph.line(grid.left, y, right, y);
    }
}

// Aspect codes count from 1, parallels from parallelCode. Code 0 would index before the array, so
// only cells that are not empty may come here.
int codeColour(const WheelColours& colours, int code) {
    return code >= chart::parallelCode ? colours.parallel[code - chart::parallelCode]
                                       : colours.aspect[code - 1];
}

// The symbol and the deviation on the cell's upper half, the motion mark below the symbol.
void drawCell(const WheelColours& colours, const GridLayout& grid, int column, int row,
              const chart::GridCell& cell) {
    const platform::Point corner = cellCorner(grid, column, row);
    const int symbolX = corner.x + 10;
    // Multiplied before dividing, as these are integers: a cell 32 high puts the symbol at 32 * 3
    // / 10 + 1 = 10 and the mark at 24.
    const int symbolY = corner.y + grid.cellHeight * 3 / 10 + 1;
    const int markY = corner.y + grid.cellHeight * 3 / 4;
    setDrawColour(codeColour(colours, cell.code));
    atDevicePoint(symbolX, symbolY, [&](double x, double y) { drawSymbol(x, y, cell.glyph); });
    setDrawColour(layer().slots.ink);
    kernel().outTextXY(corner.x + 19, symbolY - 3, cell.deviation);
    if (cell.hasMotionMark)
        atDevicePoint(symbolX, markY, [&](double x, double y) { drawSymbol(x, y, cell.markGlyph); });
}

}  // namespace

GridLayout gridLayout() {
    // A band of a twentieth of the screen for the title, the rest for the rows.
    const int maxY = screen().maxY, top = maxY / 20;
    // The width is fixed for 640 pixels: 14 * 44 = 616 leaves 12 on each side. Only the height
    // adapts: maxY 479 gives top 23 and rows of 456 / 14 = 32, ending at 471.
    return {(640 - gridColumns * cellWidth) / 2, top, cellWidth, (maxY - top) / gridColumns};
}

void drawAspectGrid(const WheelColours& colours, bool synastry, const chartdata::BirthRecord& birth,
                    const chart::ChartRecord& first, const chart::ChartRecord& second,
                    const chartdata::OrbTable& orbs, double orbDivisor) {
    setVirtualViewport(0, 0, 639, 479);
    setWindow(-320, -240, 319, 239);
    const GridLayout grid = gridLayout();
    setDrawColour(layer().slots.ink);
    kernel().outTextXY(grid.left, (grid.top - 8) / 2,
                       platform::cp437("CUADRO DE ASPECTOS  ") + birth.name);
    drawRules(grid);
    setDrawColour(layer().slots.ink);
    for (int point = 0; point < gridPoints; ++point) {
        drawPointLabel(grid, point + 1, 0, point);
        drawPointLabel(grid, 0, point + 1, point);
    }
    // Zeroed for each drawing and handed to every gridCell call of the pass.
    chart::AspectGrid records{};
    for (int i = 0; i < gridPoints; ++i)
        for (int j = 0; j < (synastry ? gridPoints : i); ++j) {
            const chart::GridCell cell =
                chart::gridCell(orbs, first, i, second, j, orbDivisor, records);
            if (!cell.empty) drawCell(colours, grid, j + 1, i + 1, cell);
        }
}

}  // namespace graphics
