// The aspect grid screen ("s"): a table of 13 x 13 cells for the node to the Midheaven, row i for
// point i of the first chart, column j for point j of the second. A cell shows the aspect's
// symbol in its colour, the deviation, and whether the aspect is applying or separating. With one
// chart only the cells below the diagonal are filled.
#pragma once

#include "chart/chart_record.h"
#include "chartdata/birth_record.h"
#include "graphics/drawing_style.h"

namespace graphics {

// Device geometry of the grid on the screen in use: column and row 0 hold the point labels.
struct GridLayout {
    int left, top, cellWidth, cellHeight;
};
GridLayout gridLayout();
constexpr int gridPoints = 13;

// Draws the grid on the cleared graphics screen. synastry: every cell, chart `second` against
// `first`; else the lower triangle of `first` against itself (pass the same chart twice). The
// symbols take the aspect and parallel colours.
void drawAspectGrid(const WheelColours& colours, bool synastry, const chartdata::BirthRecord& birth,
                    const chart::ChartRecord& first, const chart::ChartRecord& second,
                    const chartdata::OrbTable& orbs, double orbDivisor);

}  // namespace graphics
