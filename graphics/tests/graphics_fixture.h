// A headless platform with the graphics layer opened on an emulated adapter, for the tests.
#pragma once

#include "chartdata/settings.h"
#include "graphics/bitmap_glyphs.h"
#include "graphics/graphics_layer.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "testsupport/fixed_clock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace graphics::testing {

class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override { chartdata::loadSettingsDefaults(); }
    void TearDown() override { platform::install(nullptr); }

    // A fresh platform on the adapter; with open, the layer's graphics session as at start-up.
    void start(platform::Adapter adapter, int printerFamily = 1, bool open = true) {
        platform::install(nullptr);
        host = testsupport::headlessPlatform("", ".");
        host->graph().setAdapter(adapter);
        platform::install(host.get());
        layer() = Layer{};
        screen() = ScreenDescription{};
        if (open) initGraphics("", printerFamily);
    }

    int pixel(int x, int y) const { return host->graph().getPixel(x, y); }
    // Pixels of the colour within the device rectangle (inclusive).
    int countColour(int colour, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) n += pixel(x, y) == colour;
        return n;
    }
    // Text row (1-based) of the console, without trailing blanks.
    std::string consoleRow(int row) const {
        std::string text;
        for (const platform::Cell& cell : host->console().cells()[row - 1])
            text += static_cast<char>(cell.character);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
    void pushKeys(std::string_view keys) {
        for (char k : keys) host->keyboard().pushKey(static_cast<std::uint8_t>(k));
    }

    std::unique_ptr<platform::Platform> host;
};

// A temporary directory of the test's own, removed afterwards.
struct TemporaryDirectory {
    TemporaryDirectory() {
        path = std::filesystem::temp_directory_path() /
               ("graphics_tests_" + std::to_string(::getpid()) + "_" + std::to_string(counter()++));
        std::filesystem::create_directories(path);
    }
    ~TemporaryDirectory() { std::filesystem::remove_all(path); }
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::string dosDirectory() const { return path.string() + "/"; }
    std::filesystem::path path;
};

// A font file of `count` records, record i taking the glyph's bytes.
inline void writeFontFile(const std::filesystem::path& file, const std::vector<BitmapGlyph>& records) {
    std::ofstream out(file, std::ios::binary);
    for (const BitmapGlyph& glyph : records) {
        out.put(static_cast<char>(glyph.width));
        out.put(static_cast<char>(glyph.height));
        out.write(reinterpret_cast<const char*>(glyph.bits.data()), glyph.bits.size());
    }
}

// A font whose every glyph is a solid block of width w and height h.
inline std::vector<BitmapGlyph> solidFont(int w, int h, int count = glyphsPerFont) {
    BitmapGlyph glyph;
    glyph.width = static_cast<std::uint8_t>(w);
    glyph.height = static_cast<std::uint8_t>(h);
    for (int k = 0; k < w * h && k < bitmapDataBytes * 8; ++k) glyph.bits[k / 8] = static_cast<std::uint8_t>(glyph.bits[k / 8] | 1 << (k % 8));
    return std::vector<BitmapGlyph>(count, glyph);
}

}  // namespace graphics::testing
