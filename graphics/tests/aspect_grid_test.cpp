#include "wheel_fixture.h"

#include "chart/aspects.h"
#include "graphics/aspect_grid.h"
#include "platform/backend.h"
#include "testsupport/reference_birth.h"

#include <filesystem>

namespace graphics::testing {
namespace {

constexpr int applyingGlyph = 25, separatingGlyph = 26;

// Symbols as blocks whose size tells them apart: the aspect and parallel signs 4 x 4, the
// two motion marks 3 x 3 (25) and 5 x 5 (26).
std::vector<BitmapGlyph> sizedSymbols() {
    std::vector<BitmapGlyph> font = solidFont(4, 4);
    font[applyingGlyph - 1] = solidFont(3, 3, 1)[0];
    font[separatingGlyph - 1] = solidFont(5, 5, 1)[0];
    return font;
}

class AspectGridTest : public WheelTest {
protected:
    void SetUp() override {
        WheelTest::SetUp();
        writeFontFile(fonts.path / "starsh.num", sizedSymbols());
        layer().fonts[3] = readGlyphFont(fonts.dosDirectory() + "starsh.num");
        style.colours.aspect.fill(9);
    }
    // Pixels of the colour in the cell of chart point i (row) and j (column).
    int inCell(int colour, int i, int j) const {
        const GridLayout grid = gridLayout();
        const int x = grid.left + (j + 1) * grid.cellWidth, y = grid.top + (i + 1) * grid.cellHeight;
        return countColour(colour, x + 1, y + 1, x + grid.cellWidth - 1, y + grid.cellHeight - 1);
    }
    // The motion mark's area: below the symbol, left of the deviation text.
    int markPixels(int i, int j) const {
        const GridLayout grid = gridLayout();
        const int x = grid.left + (j + 1) * grid.cellWidth, y = grid.top + (i + 1) * grid.cellHeight;
        return countColour(layer().slots.ink, x + 4, y + grid.cellHeight / 2 + 1, x + 16,
                           y + grid.cellHeight - 1);
    }
    TemporaryDirectory fonts;
    chartdata::BirthRecord birth;
};

TEST_F(AspectGridTest, OneChartFillsTheLowerTriangleWithSymbolsDeviationsAndMotionMarks) {
    chart::ChartRecord chart = spreadChart();
    for (int b = 0; b < chart::pointCount; ++b) chart.declination[b] = -21 + 3.3 * b;
    // The Sun (made to move backward, so that the second point of a cell closes in on one aspect
    // and draws away from another) squares the Moon and is conjunct the node.
    chart.longitude[1] = 0, chart.speed[1] = -1;
    chart.longitude[2] = 88, chart.speed[2] = 13;
    chart.longitude[3] = 95, chart.speed[3] = 1.5;
    drawAspectGrid(style.colours, false, birth, chart, chart, chartdata::defaultOrbTable(), 1.0);
    chart::AspectGrid records{};
    int marksSeen[2] = {0, 0};
    for (int i = 0; i < gridPoints; ++i)
        for (int j = 0; j < gridPoints; ++j) {
            SCOPED_TRACE(::testing::Message() << i << " " << j);
            const chart::GridCell cell =
                chart::gridCell(chartdata::defaultOrbTable(), chart, i, chart, j, 1.0, records);
            const bool shown = j < i && !cell.empty;
            EXPECT_EQ(inCell(9, i, j) > 0, shown && cell.code <= chart::aspectCount);
            EXPECT_EQ(inCell(layer().slots.ink, i, j) > 0, shown) << "deviation";
            if (!shown) continue;
            const int expectedMark = !cell.hasMotionMark ? 0 : cell.markGlyph == applyingGlyph ? 9 : 25;
            EXPECT_EQ(markPixels(i, j), expectedMark);
            if (cell.hasMotionMark) ++marksSeen[cell.markGlyph - applyingGlyph];
        }
    EXPECT_GT(marksSeen[0], 0);
    EXPECT_GT(marksSeen[1], 0);
}

TEST_F(AspectGridTest, SynastryFillsEveryCell) {
    chart::ChartRecord first = spreadChart(), second = spreadChart();
    drawAspectGrid(style.colours, true, birth, first, second, chartdata::defaultOrbTable(), 1.0);
    // Every point is conjunct its own counterpart: the diagonal and the upper triangle are used.
    for (int i = 0; i <= 10; ++i) EXPECT_GT(inCell(9, i, i), 0) << i;
}

TEST_F(AspectGridTest, ReferencePicture) {
    style = shippedLookStyle();
    chartdata::settings().fontDir = std::string(ORRERY_SOURCE_DIR) + "/data/files/";
    loadGlyphFonts();
    const chartdata::BirthRecord reference = testsupport::firstReferenceBirth();
    chart::ChartRecord chart;
    chart::computeChart(reference, chart::chartOptions(chartdata::settings()), chart);
    clearGraphics();
    drawAspectGrid(style.colours, false, reference, chart, chart, chartdata::defaultOrbTable(),
                   1.0);
    ASSERT_TRUE(platform::writeSnapshot({&host->console(), &host->graph()}, ORRERY_BINARY_DIR,
                                        "aspect_grid_reference"));
}

}  // namespace
}  // namespace graphics::testing
