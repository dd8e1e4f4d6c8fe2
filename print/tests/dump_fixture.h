// A chart screen as orrery shows it (640 x 480, 640 x 350 or the two-colour 640 x 200), a printer
// of a chosen family writing to a file, and the screen's pixels as they were before a dump.
#pragma once

#include "chart/chart_computation.h"
#include "chart/chart_record.h"
#include "chartdata/orb_table.h"
#include "chartdata/settings.h"
#include "graphics/drawing_style.h"
#include "graphics/glyph_fonts.h"
#include "graphics/graphics_layer.h"
#include "graphics/wheel.h"
#include "print/colour_sets.h"
#include "print/printer_config.h"
#include "print_fixture.h"
#include "testsupport/reference_birth.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace print {

class ScreenDumpTest : public PrintFixture {
protected:
    // The graphics layer and the chosen colour set are the program's; the next test starts from
    // their defaults.
    void TearDown() override {
        graphics::layer() = graphics::Layer{};
        graphics::screen() = graphics::ScreenDescription{};
        colourSetState() = ColourSetState{};
        PrintFixture::TearDown();
    }

    // The screen of `lines` lines that start-up opens: VGA with a page printer (480), VGA with a
    // 9-pin printer (350), CGA (200, two colours).
    void openScreen(int lines) {
        platform_->graph().setAdapter(lines == 200 ? platform::Adapter::cga : platform::Adapter::vga);
        graphics::layer() = graphics::Layer{};
        graphics::screen() = graphics::ScreenDescription{};
        graphics::initGraphics("", lines == 480 ? family::pagePrinter : family::ibmGraphics);
        ASSERT_EQ(graphics::screen().maxY + 1, lines);
        chartdata::settings().fontDir = std::string(ORRERY_SOURCE_DIR) + "/data/files/";
        graphics::loadGlyphFonts();
        graphics::chooseColourScheme();
        graphics::enterGraphics();
        graphics::clearGraphics();
    }

    // The natal wheel of the reference birth with its side table.
    void showChartScreen(int lines) {
        openScreen(lines);
        chartdata::orbTable() = chartdata::defaultOrbTable();
        const chartdata::BirthRecord birth = testsupport::firstReferenceBirth();
        chart::ChartRecord chart;
        chart::computeChart(birth, chart::chartOptions(chartdata::settings()), chart);
        graphics::drawChartScreen(chartScreenStyle(), true, true, chart, 1.0);
        keepFrame();
    }

    // The colours and points of the settings, with the sign sectors filled, as a colour printer
    // has them.
    static graphics::DrawingStyle chartScreenStyle() {
        const chartdata::Settings& s = chartdata::settings();
        graphics::DrawingStyle style;
        graphics::WheelColours& c = style.colours;
        c.planet = s.planetColour;
        c.planetBack = s.planetBackColour;
        c.signGlyph = s.signGlyphColour;
        c.signFill = s.signFillColour;
        c.ring = s.ringColour, c.ringH4 = s.ringColourH4, c.ringH5 = s.ringColourH5;
        c.ringH7 = s.ringColourH7, c.ringH9 = s.ringColourH9;
        c.cusp = s.cuspColour, c.angle = s.angleColour, c.table = s.tableColour, c.retro = s.retroColour;
        c.aspect = s.aspectColour;
        c.parallel = s.parallelColour;
        const chartdata::OrbTable& orbs = chartdata::orbTable();
        style.points = {orbs.drawingSet, orbs.aspectingSet, orbs.partnerSet};
        style.fillSignSectors = true;
        return style;
    }

    void keepFrame() { frame_ = platform_->graph().pixels(); }
    int maxX() const { return graphics::screen().maxX; }
    int maxY() const { return graphics::screen().maxY; }
    // A pixel of the screen as it was before the dump (device coordinates).
    int before(int x, int y) const {
        if (x < 0 || y < 0 || x > maxX() || y > maxY()) return graphics::layer().slots.paper;
        return frame_[std::size_t(y) * platform_->graph().width() + x];
    }
    bool inkedBefore(int x, int y) const { return before(x, y) != graphics::layer().slots.paper; }
    int rowMap(int virtualRow) const { return (virtualRow * (maxY() + 1) + 239) / 480; }
    bool screenUnchanged() const { return platform_->graph().pixels() == frame_; }

    void usePrinter(std::uint8_t printerFamily, std::uint8_t colourMode = colour::monochrome) {
        PrinterState& state = printerState();
        state.printerFamily = printerFamily;
        state.colourMode = colourMode;
        state.control = controlStringsOf(printerFamily);
        state.hpParams = {0, 100, 225, 90, 3, 1500, 10};
        platform_->printer().close();
        std::filesystem::remove(printerFile());
    }
    std::string printed() const { return readFile(printerFile()); }

    std::vector<std::uint8_t> frame_;
};

// The byte a printer receives for a graphics byte: 26 never goes out.
inline std::uint8_t asSent(std::uint8_t byte) { return byte == 26 ? 18 : byte; }

}  // namespace print
