/*
 * Checks glyph drawing from the records up to the screen: stroke records are walked as data, then
 * strokes, bitmaps and font glyphs are drawn and their pixels read back. The drawing tests run on
 * an emulated VGA opened with printer family 4, which gives the 640 x 480 screen the pixel scan
 * assumes. The font tests write solid blocks of different widths into a temporary directory, point
 * the font directory setting at it and only then load, so a width read from a slot or a count of
 * lit pixels tells which file ended up there. Layer, screen description and platform are shared
 * global state, which opening an adapter starts afresh.
 */
#include "graphics_fixture.h"

#include "graphics/drawing.h"
#include "graphics/emblem.h"
#include "graphics/glyph_fonts.h"
#include "graphics/stroke_glyphs.h"
#include "platform/graph.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace graphics::testing {
namespace {

using platform::Adapter;

// The six bits of a step hold the 64 values from -31 to 32. Byte 40 decodes to 32 - 40 = -8, and
// -8 encodes back to 32 + 8 = 40; 32 itself stays positive, so the sign changes between 32 and 33.
TEST(StrokeSteps, DecodeAboveThirtyTwoAsNegative) {
    const struct {
        int byte, step;
    } cases[] = {{0, 0}, {1, 1}, {31, 31}, {32, 32}, {33, -1}, {40, -8}, {63, -31}};
    for (const auto& c : cases) {
        EXPECT_EQ(decodeStep(c.byte), c.step) << c.byte;
        EXPECT_EQ(decodeStep(encodeStep(c.step)), c.step) << c.step;
    }
}

// The glyph table and the extra points' glyphs after it: well-formed records, centred and about
// 16 x 18 units.
TEST(StrokeGlyphs, AreWellFormedRecordsOfTheRightSize) {
    std::vector<int> indices;
    for (int index = 1; index <= strokeGlyphCount; ++index) indices.push_back(index);
    for (int k = 0; k < extraGlyphCount; ++k) indices.push_back(firstExtraGlyph + k);
    for (const int index : indices) {
        SCOPED_TRACE(index);
        const StrokeGlyph* glyph = strokeGlyphOf(index);
        ASSERT_NE(glyph, nullptr);
        ASSERT_GE(glyph->count, 2);
        ASSERT_LE(glyph->count, 26);
        EXPECT_EQ(glyph->reserved, 0);
        // The count is one more than the number of pairs, so the last used pair is count - 2 and
        // the unused tail starts at count - 1.
        for (int k = glyph->count - 1; k < maxStrokePairs; ++k) {
            EXPECT_EQ(glyph->pairs[k].opAndHorizontal, 0);
            EXPECT_EQ(glyph->pairs[k].vertical, 0);
        }
        // The box starts as the single point (0, 0), so the glyph's centre is part of the measured
        // extent even when no stroke touches it.
        double x = 0, y = 0, left = 0, right = 0, bottom = 0, top = 0;
        bool draws = false;
        for (int k = 0; k < glyph->count - 1; ++k) {
            const int op = glyph->pairs[k].opAndHorizontal >> 6;
            const int h = decodeStep(glyph->pairs[k].opAndHorizontal & 63);
            const int v = decodeStep(glyph->pairs[k].vertical);
            ASSERT_NE(op, strokeNone);
            if (op == strokeEllipse) {
                // An ellipse widens the box by its radii around the current point but leaves that
                // point where it is, hence the continue before the step is added.
                left = std::min(left, x - std::abs(h)), right = std::max(right, x + std::abs(h));
                bottom = std::min(bottom, y - std::abs(v)), top = std::max(top, y + std::abs(v));
                draws = true;
                continue;
            }
            // Steps are relative, so the position accumulates. A move widens the box as well,
            // although it draws nothing, so a design may not wander outside the limits between
            // strokes.
            x += h, y += v;
            if (op == strokeLine) draws = true;
            left = std::min(left, x), right = std::max(right, x);
            bottom = std::min(bottom, y), top = std::max(top, y);
        }
        EXPECT_TRUE(draws);
        EXPECT_GE(left, -9);
        EXPECT_LE(right, 9);
        EXPECT_GE(bottom, -10);
        EXPECT_LE(top, 10);
        EXPECT_GE(right - left, 8) << "not a sliver";
        EXPECT_GE(top - bottom, 12);
    }
    EXPECT_EQ(strokeGlyphOf(0), nullptr);
    // Index 26 lies between the 25 table glyphs and the extra ones starting at 27; 27 + 6 = 33 is
    // the first index past the extras.
    EXPECT_EQ(strokeGlyphOf(26), nullptr);
    EXPECT_EQ(strokeGlyphOf(firstExtraGlyph + extraGlyphCount), nullptr);
}

class GlyphTest : public GraphicsTest {
protected:
    // Printer family 4 selects the 480-line VGA mode; with family 1 the same adapter would open
    // with 350 lines and the device coordinates expected below would be wrong.
    void SetUp() override {
        GraphicsTest::SetUp();
        start(Adapter::vga, 4);
    }
    // The scan goes row by row from the top and left to right within a row, so a list compared
    // with the result must be in that order.
    std::vector<std::pair<int, int>> pixelsOf(int colour) const {
        std::vector<std::pair<int, int>> found;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (pixel(x, y) == colour) found.emplace_back(x, y);
        return found;
    }
};

TEST_F(GlyphTest, StrokeGlyphRunsMovesLinesAndEllipses) {
    StrokeGlyph glyph;
    glyph.count = 4;
    // 40 is the encoded form of -8. From the centre, device (320, 240), the line ends at world
    // (-8, 32), which is device (312, 208) because world y grows upwards.
    glyph.pairs[0] = {strokeLine << 6 | 40, 32};   // line by (-8, 32)
    glyph.pairs[1] = {strokeEllipse << 6 | 3, 3};  // circle of radius 3, point unchanged
    glyph.pairs[2] = {strokeMove << 6 | 5, 0};     // move by (5, 0)
    glyph.pairs[3] = {strokeLine << 6 | 9, 9};     // beyond the count: never run
    // The vertical scale is (0 - 479 + 1) / (238 + 239 + 1) = -478 / 478, so world (0, 0) falls on
    // device (320, 240) and one unit is one pixel.
    setWindow(-320, -239, 319, 238);               // sy = -1: world units are pixels
    setDrawColour(11);
    // Set dashed and thick on purpose: the run has to override both with its own solid style and
    // thickness, and leave solid and thin behind.
    setLineStyle(platform::linestyle::dashed, 3);
    moveTo(0, 0);
    runStrokeGlyph(glyph, 1, 1);
    // The line ends at x = -8, the ellipse does not move the point and the move adds 5, giving -3.
    // Had the pair beyond the count run, x would be 6 and y 41.
    EXPECT_EQ(layer().cx, -3);
    EXPECT_EQ(layer().cy, 32);
    EXPECT_EQ(pixel(320, 240), 11);
    EXPECT_EQ(pixel(312, 208), 11);
    EXPECT_EQ(pixel(316, 224), 11) << "solid, not dashed";
    EXPECT_EQ(pixel(312 + 3, 208), 11) << "the ellipse";
    // This is where the move ends, world (-3, 32); it stays black because a move puts no pixel.
    EXPECT_EQ(pixel(317, 208), 0);
    // line style back to solid and thin
    clearGraphics();
    drawLine(-320, 0, 319, 0, 11);
    // Three rows are counted for a line on row 240: 640 pixels means unbroken and one pixel thick,
    // since dashes would give fewer and a thick line more.
    EXPECT_EQ(countColour(11, 0, 239, 639, 241), 640);
}

TEST_F(GlyphTest, BoldStrokeSetDrawsTwiceHalfAUnitApart) {
    setDrawColour(13);
    drawGlyph(0, 0, 0, 17);  // Venus
    const auto thin = pixelsOf(13);
    clearGraphics();
    setDrawColour(13);
    drawGlyph(1, 0, 0, 17);
    const auto bold = pixelsOf(13);
    EXPECT_GT(thin.size(), 20u);
    EXPECT_GT(bold.size(), thin.size());
    // The bold set has to cover the thin drawing completely and add to it, which a drawing merely
    // shifted sideways would not do.
    for (auto p : thin) EXPECT_NE(std::find(bold.begin(), bold.end(), p), bold.end());
    clearGraphics();
    drawGlyph(5, 0, 0, 17);
    EXPECT_TRUE(pixelsOf(13).empty()) << "no such set";
}

// A 5 x 3 glyph: bits 0-4 of the first data byte are row 0; bits 5-7 of it and bits 0-1 of the
// next are row 1.
TEST_F(GlyphTest, BitmapPixelsRunRowByRowFromBitZero) {
    BitmapGlyph glyph;
    glyph.width = 5, glyph.height = 3;
    // Pixel k is at column k % 5 and row k / 5, with no padding at the end of a row. Bit 4 of the
    // second byte is k = 12, hence row 2, x = 2.
    glyph.bits[0] = 0b0010'0101;  // row 0: x = 0, 2; row 1: x = 0
    glyph.bits[1] = 0b0001'0010;  // row 1: x = 4; row 2: x = 2
    setWindow(-320, -239, 319, 238);  // sy = -1
    drawBitmap(0, 0, glyph, 10);
    // top-left: (toDeviceX(0 - 2), toDeviceY(0 + 1)) = (318, 239)
    const std::vector<std::pair<int, int>> expected{{318, 239}, {320, 239}, {318, 240}, {322, 240}, {320, 241}};
    EXPECT_EQ(pixelsOf(10), expected);
    EXPECT_EQ(layer().cx, 0);
}

TEST_F(GlyphTest, ClearBitsLeaveTheScreenAsItIs) {
    host->graph().setFillStyle(platform::fillstyle::solid, 2);
    host->graph().bar(300, 200, 340, 280);
    BitmapGlyph glyph;
    glyph.width = 3, glyph.height = 3;
    glyph.bits[0] = 0b1'0000'0000 >> 4;  // only the centre pixel (k = 4)
    drawBitmap(0, 0, glyph, 10);
    EXPECT_EQ(pixelsOf(10).size(), 1u);
    // The bar includes both its edges, 41 x 81 pixels. Losing exactly one shows that clear bits
    // are skipped rather than painted in a background colour.
    EXPECT_EQ(countColour(2, 300, 200, 340, 280), 41 * 81 - 1);
}

TEST_F(GlyphTest, OversizeRecordsAreDrawnAsSevenBySixAndNeverReadPastTheData) {
    // The size in the record, the size expected from drawnSize, and the number of pixels lit when
    // each data bit is set.
    struct Case {
        int width, height;
        int drawnWidth, drawnHeight, pixelsDrawn;
    };
    const Case cases[] = {
        {20, 20, 7, 6, 42},    // 50 bytes asked: the guard
        {48, 9, 7, 6, 42},     // 54 bytes
        {47, 8, 47, 8, 368},   // 376 pixels, 47 bytes: drawn, but only the 368 of the record
        {46, 8, 46, 8, 368},   // exactly the record
        {255, 2, 7, 6, 42},
        {0, 9, 0, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        clearGraphics();
        BitmapGlyph glyph;
        glyph.width = static_cast<std::uint8_t>(c.width), glyph.height = static_cast<std::uint8_t>(c.height);
        // With the data all ones, the lit pixels equal the area drawn, so the 47 x 8 case shows
        // its last 8 pixels, those beyond bit 367, staying dark.
        glyph.bits.fill(0xFF);
        const BitmapSize size = drawnSize(glyph);
        EXPECT_EQ(size.width, c.drawnWidth);
        EXPECT_EQ(size.height, c.drawnHeight);
        drawBitmap(0, 0, glyph, 9);
        const auto drawn = pixelsOf(9);
        EXPECT_EQ(static_cast<int>(drawn.size()), c.pixelsDrawn);
    }
}

TEST_F(GlyphTest, EmblemIsDrawnInInkCentredOnThePoint) {
    applyInverseScheme();  // Ink 0 ...
    clearGraphics();
    // The inverse scheme draws in colour 0, which could not be told from a black screen, so the
    // screen is filled with 15 first.
    host->graph().setFillStyle(platform::fillstyle::solid, 15);
    host->graph().bar(0, 0, 639, 479);
    drawEmblem(0, 0);
    const BitmapGlyph& emblem = emblemBitmap(false);
    EXPECT_EQ(emblem.width, 13);
    EXPECT_EQ(emblem.height, 7);
    EXPECT_EQ(emblemBitmap(true).height, 5);
    int set = 0;
    for (int k = 0; k < 13 * 7; ++k) set += bitmapPixel(emblem, k);
    EXPECT_EQ(countColour(0, 0, 0, 639, 479), set);
    // The same count over the whole screen and within columns 314-326 and rows 237-243 means that
    // nothing falls outside the box: 320 - 6 to 320 + 6, 240 - 3 to 240 + 3.
    EXPECT_EQ(countColour(0, 314, 237, 326, 243), set) << "13 x 7 around (320, 240)";
}

// Font files in a temporary directory: every file a solid block of its own width, so that the
// slot shows which file it came from.
class FontTest : public GlyphTest {
protected:
    // Each name is paired with the block width of its glyphs; the height is 2, so a drawn glyph
    // lights width x 2 pixels. Nothing is loaded here: the caller does that afterwards, once the
    // directory is set.
    void writeFonts(const std::vector<std::pair<std::string, int>>& files) {
        for (const auto& [name, width] : files) writeFontFile(fonts.path / name, solidFont(width, 2));
        chartdata::settings().fontDir = fonts.dosDirectory();
    }
    TemporaryDirectory fonts;
};

TEST(FontFileNames, FollowTheScreenAndTheVariant) {
    struct Case {
        bool lowRes, vgaHigh;
        int variant;
        const char* slots[4];
        const char* alternate;
    };
    const Case cases[] = {
        {false, false, 0, {"nuevahb.num", "nuevahw.num", "nuevahs.num", "starsh.num"}, "nuevahw.num"},
        {false, false, 1, {"nuevahb.num", "nuevahw.num", "nuevahs.num", "starsh.num"}, "nuevahb.num"},
        {false, true, 0, {"nuevahb.num", "nuevahw.num", "nuevahs.num", "starsh.num"}, "nuevavw.num"},
        {false, true, 1, {"nuevahb.num", "nuevahw.num", "nuevahs.num", "starsh.num"}, "nuevacw.num"},
        {true, false, 0, {"nuevalb.num", "nuevalw.num", "nuevals.num", "starsl.num"}, nullptr},
    };
    // The variant affects only the alternate name, never the four slots, and the 480-line VGA has
    // alternates of its own.
    for (const Case& c : cases) {
        const FontFileNames names = fontFileNames(c.lowRes, c.vgaHigh, c.variant);

        for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(names.slots[slot], c.slots[slot]);
        if (c.alternate) {  // only high resolution has one
            EXPECT_EQ(names.alternate, c.alternate);
        }
    }
}

TEST_F(FontTest, LoadingFillsTheSlotsAndTheGlyphSetDefaults) {
    writeFonts({{"NUEVAHB.NUM", 1}, {"nuevahw.num", 2}, {"nuevahs.num", 3}, {"starsh.num", 4},
                {"nuevavw.num", 5}, {"nuevacw.num", 6}});
    loadGlyphFonts();
    EXPECT_EQ(layer().fonts[0][0].width, 1) << "names are found without regard to case";
    // Slots count from 0 here, so fonts[1] is slot 2. Its regular file has width 2; finding 5
    // means the alternate has taken its place.
    EXPECT_EQ(layer().fonts[1][25].width, 5) << "slot 2 from the alternate of the 480-line VGA";
    EXPECT_EQ(layer().fonts[2][0].width, 3);
    EXPECT_EQ(layer().fonts[3][0].width, 4);
    EXPECT_EQ(layer().planetGlyphSet, 3);
    EXPECT_EQ(layer().vectorGlyphSet, 0);
    EXPECT_EQ(layer().tableGlyphSet, 2);
    // Loading variant 1 replaces slot 2 again, now with the block of width 6, and records the
    // variant.
    loadAlternateFont(1);
    EXPECT_EQ(layer().fonts[1][0].width, 6);
    EXPECT_EQ(layer().fontVariant, 1);
}

TEST_F(FontTest, LowResolutionScreensUseTheSmallFontsAndNoAlternate) {
    // Replaces the VGA that SetUp opened; starting again also resets the layer, so no slot or
    // glyph set is left from before.
    start(Adapter::cga);
    writeFonts({{"nuevalb.num", 1}, {"nuevalw.num", 2}, {"nuevals.num", 3}, {"starsl.num", 4}});
    loadGlyphFonts();
    EXPECT_EQ(layer().fonts[1][0].width, 2);
    EXPECT_EQ(layer().planetGlyphSet, 2);
    loadAlternateFont(1);  // nothing to load on 200 lines
    EXPECT_EQ(layer().fonts[1][0].width, 2);
}

TEST_F(FontTest, GlyphsAndSymbolsDrawFromTheirSlots) {
    writeFonts({{"nuevahb.num", 1}, {"nuevahw.num", 2}, {"nuevahs.num", 3}, {"starsh.num", 4},
                {"nuevavw.num", 5}});
    loadGlyphFonts();
    const struct {
        int set, width;
    } sets[] = {{2, 1}, {3, 5}, {4, 3}};
    // Sets 2, 3 and 4 draw from slots 1, 2 and 3. Set 3 shows width 5 because slot 2 holds the
    // alternate font on this screen.
    for (const auto& s : sets) {
        clearGraphics();
        setDrawColour(7);
        drawGlyph(s.set, 0, 0, 26);
        EXPECT_EQ(static_cast<int>(pixelsOf(7).size()), s.width * 2) << "set " << s.set;
    }
    clearGraphics();
    drawGlyph(4, 0, 0, 27);
    EXPECT_TRUE(pixelsOf(7).empty());
    drawSymbol(0, 0, 1);
    // Symbols come from the fourth slot, whose blocks are 4 x 2 = 8 pixels.
    EXPECT_EQ(pixelsOf(7).size(), 8u);
}

TEST_F(FontTest, AMissingFontFileStopsWithFileNotFound) {
    writeFonts({{"nuevahb.num", 1}, {"nuevahs.num", 3}, {"starsh.num", 4}});
    // The load ends the process, so it runs in a child process, where the exit code and the
    // message can be checked.
    EXPECT_EXIT(loadGlyphFonts(), ::testing::ExitedWithCode(2), "Runtime error 2: .*nuevahw.num");
}

TEST_F(FontTest, AShortFontFileStopsWithADiskReadError) {
    writeFonts({{"nuevahb.num", 1}, {"nuevahw.num", 2}, {"nuevahs.num", 3}, {"nuevavw.num", 5}});
    // 25 records are one short of a full font. The other files are complete, so the failure can
    // only come from this one.
    writeFontFile(fonts.path / "starsh.num", solidFont(4, 2, 25));
    EXPECT_EXIT(loadGlyphFonts(), ::testing::ExitedWithCode(100), "Runtime error 100: .*starsh.num");
}

TEST_F(FontTest, RecordsBeyondTheTwentySixthAreIgnored) {
    std::vector<BitmapGlyph> records = solidFont(3, 3, 30);
    // The 27th record is made different, so reading one record too far would show as width 9 in
    // the last glyph.
    records[26].width = 9;
    writeFontFile(fonts.path / "big.num", records);
    const GlyphFont font = readGlyphFont(fonts.dosDirectory() + "big.num");
    EXPECT_EQ(font[25].width, 3);
}

}  // namespace
}  // namespace graphics::testing
