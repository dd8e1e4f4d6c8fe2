// A 640 x 480 colour screen with the shipped glyph fonts, the default orb table and a chart made
// by hand, for the wheel and the aspect grid.
#pragma once

#include "graphics_fixture.h"

#include "astro/angles.h"
#include "chart/chart_computation.h"
#include "chart/chart_record.h"
#include "chartdata/orb_table.h"
#include "graphics/drawing_style.h"
#include "graphics/glyph_fonts.h"
#include "platform/graph.h"

#include <string>
#include <vector>

namespace graphics::testing {

class WheelTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        start(platform::Adapter::vga, 4);  // a page printer: the 480-line mode
        chartdata::settings().fontDir = std::string(ORRERY_SOURCE_DIR) + "/data/files/";
        loadGlyphFonts();
        clearGraphics();
        chooseColourScheme();
        chartdata::orbTable() = chartdata::defaultOrbTable();
    }

    // A style of the shipped look: the sign sectors filled in colours that no ring takes.
    static DrawingStyle shippedLookStyle() {
        DrawingStyle style;
        WheelColours& c = style.colours;
        c.planet.fill(15);
        c.planetBack.fill(1);
        c.signGlyph.fill(15);
        c.signFill = {0, 12, 2, 6, 9, 12, 2, 6, 9, 12, 2, 6, 9};
        c.ring = 7, c.ringH4 = 4, c.ringH5 = 3, c.ringH7 = 14, c.ringH9 = 1;
        c.cusp = 7, c.angle = 15, c.table = 7, c.retro = 5;
        c.aspect.fill(11);
        c.parallel = {15, 15, 0};
        style.points = {chartdata::defaultDrawingSet, chartdata::defaultAspectingSet,
                        chartdata::defaultAspectingSet};
        style.fillSignSectors = true;
        return style;
    }

    // Bodies 33 degrees apart from 5 Aries on, direct, with equal houses from 20 Aries.
    static chart::ChartRecord spreadChart() {
        chart::ChartRecord c;
        for (int b = 0; b <= 10; ++b) {
            c.longitude[b] = 5 + 33.0 * b;
            c.speed[b] = 0.5;
        }
        for (int h = 1; h <= 12; ++h) c.cusp[h] = astro::normalize360(20 + 30.0 * (h - 1));
        c.longitude[11] = c.cusp[1];
        c.longitude[12] = c.cusp[10];
        c.speed[11] = c.speed[12] = 1;
        return c;
    }

    std::vector<std::uint8_t> frame() const { return host->graph().pixels(); }
    int countInFrame(int colour) const { return countColour(colour, 0, 0, 639, 479); }

    DrawingStyle style = shippedLookStyle();
};

}  // namespace graphics::testing
