/*
 * Checks the title screen by counting pixels of its bars, glyphs, emblem and prompt, and then the
 * keys that end its wait. Each test first calls open, which writes block-shaped fonts to a
 * temporary directory and loads them, so that glyph sizes are known beforehand. With false as its
 * first argument showTitleScreen returns without waiting; with true it reads the host's keyboard
 * queue.
 */
#include "graphics_fixture.h"

#include "graphics/emblem.h"
#include "graphics/glyph_fonts.h"
#include "graphics/title_screen.h"
#include "platform/backend.h"
#include "platform/graph.h"

#include <filesystem>

namespace graphics::testing {
namespace {

using platform::Adapter;

class TitleScreenTest : public GraphicsTest {
protected:
    // The session of start-up, with fonts whose glyphs are solid 5 x 4 blocks and planet colours
    // 1-13 by row.
    void open(Adapter adapter, int printerFamily) {
        start(adapter, printerFamily);
        const char r = screen().lowRes ? 'l' : 'h';
        // Each name is a copy because its X gives way to the resolution letter: nuevaXb.num
        // becomes nuevahb.num, or nuevalb.num when lowRes is set. The files must exist before
        // loadGlyphFonts runs.
        for (std::string name : {"nuevaXb.num", "nuevaXw.num", "nuevaXs.num", "starsX.num"}) {
            name[name.find('X')] = r;
            writeFontFile(fonts.path / name, solidFont(5, 4));
        }
        writeFontFile(fonts.path / "nuevavw.num", solidFont(5, 4));
        chartdata::settings().fontDir = fonts.dosDirectory();
        for (int row = 0; row < 16; ++row) colours.planet[row] = static_cast<std::uint8_t>(row + 1);
        clearGraphics();
        loadGlyphFonts();
        chooseColourScheme();
    }
    // A member, not a local of open, so that the directory lasts until the test ends.
    TemporaryDirectory fonts;
    WheelColours colours;
};

TEST_F(TitleScreenTest, DrawsThePaletteThePlanetColoursAndTheEmblem) {
    open(Adapter::vga, 1);
    EXPECT_EQ(showTitleScreen(false, colours), ' ');
    for (int c = 0; c < 16; ++c) {
        SCOPED_TRACE(c);
        const int left = 16 + 38 * c;
        // Both ends count: 21 columns by 16 rows, 336 pixels.
        EXPECT_EQ(countColour(c, left, 10, left + 20, 25), 21 * 16) << "palette bar";
        if (c > 0) {
            EXPECT_EQ(pixel(left - 1, 17), 0);
            EXPECT_EQ(pixel(left + 21, 17), 0);
            EXPECT_GT(countColour(c, left, 30, left + 23, 47), 0) << "the two labels";
        }
        const bool planetRow = c < 13;
        EXPECT_EQ(countColour(c + 1, left, 60, left + 20, 75), planetRow ? 21 * 16 : 0) << "planet bar";
        // glyph r + 13 of set 3 at world (38r - 294, 85): device x 26 + 38r, rows 112-115
        if (planetRow) {
            EXPECT_EQ(countColour(c + 1, left + 8, 112, left + 12, 115), 20) << "glyph";
        }
    }
    // the emblem at world (200, 85) in Ink
    const BitmapGlyph& emblem = emblemBitmap(false);
    int emblemPixels = 0;
    for (int k = 0; k < emblem.width * emblem.height; ++k) emblemPixels += bitmapPixel(emblem, k);
    // The tight box must hold the whole emblem; the same count in the larger box shows that no Ink
    // lies around it.
    EXPECT_EQ(countColour(15, 514, 110, 526, 116), emblemPixels);
    EXPECT_EQ(countColour(15, 500, 100, 540, 130), emblemPixels);
    // "Pulse <espacio> para continuar" at (16, maxY - 38), 30 characters
    EXPECT_GT(countColour(15, 16, 311, 16 + 8 * 30 - 1, 318), 100);
    EXPECT_EQ(countColour(15, 16 + 8 * 30, 300, 639, 330), 0);

    platform::writeSnapshot(platform::Screens{&host->console(), &host->graph()}, ORRERY_BINARY_DIR,
                            "graphics_title_screen");
    EXPECT_TRUE(std::filesystem::exists(std::string(ORRERY_BINARY_DIR) + "/graphics_title_screen.png"));
}

TEST_F(TitleScreenTest, LowResolutionPutsTheGlyphsOnTheMiddleRow) {
    open(Adapter::cga, 1);
    // Must follow open, which numbers the rows' colours from 1 up.
    colours.planet.fill(1);  // two colours
    showTitleScreen(false, colours);
    // world y 0 is device row 100; 5 x 4 glyphs of font set 2 at x = 26 + 38r
    for (int r = 0; r < 13; ++r) {
        const int x = 26 + 38 * r;
        EXPECT_EQ(countColour(1, x - 2, 94, x + 2, 105), 20) << r;
        EXPECT_EQ(countColour(1, x - 2, 80, x + 2, 93), 0) << r;
    }
}

TEST_F(TitleScreenTest, WaitsForOneOfItsKeys) {
    open(Adapter::vga, 4);
    host->keyboard().pushExtended(59);  // F1: both bytes read and ignored
    pushKeys("xqW");
    EXPECT_EQ(showTitleScreen(true, colours), 'W');
    // W was queued last, so an empty queue shows that F1, x and q were taken off before it.
    EXPECT_TRUE(host->keyboard().keyPressed() == false);
    for (char key : {'\x1b', ' ', 'p', 'P', 'v', 'V', 'w'}) {
        pushKeys(std::string(1, key));
        EXPECT_EQ(showTitleScreen(true, colours), key);
    }
}

}  // namespace
}  // namespace graphics::testing
