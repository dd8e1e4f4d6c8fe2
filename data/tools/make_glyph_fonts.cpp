// Draws the bitmap glyph fonts (*.num) from DejaVu Sans.
//
//   g++ -std=c++20 -O2 data/tools/make_glyph_fonts.cpp $(pkg-config --cflags --libs freetype2)
//       -o /tmp/make_glyph_fonts
//   /tmp/make_glyph_fonts /usr/share/fonts/truetype/dejavu data/files
//
// A font file is 26 records of 48 bytes: width, height, then the pixels row by row from the top,
// w pixels per row without padding, bit 0 first, in the 46 bytes that follow (w * h <= 368).
// Each glyph is drawn large, cut to its ink, scaled into its box with the pixel shape of the
// screen it is meant for (a 640 x 200 pixel is 2.4 times as tall as it is wide, a 640 x 350 one
// 1.37 times), and thresholded.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int recordSize = 48;
constexpr int glyphCount = 26;
constexpr int renderSize = 256;  // pixels per em of the large drawing

// What glyphs 1-26 of a font show: the zodiac signs, node, Sun, Moon, Mercury to Pluto, the
// Ascendant and Midheaven (as letters), and the Part of Fortune.
const std::array<std::u32string, glyphCount> planetFont{
    U"\u2648", U"\u2649", U"\u264A", U"\u264B", U"\u264C", U"\u264D", U"\u264E", U"\u264F",
    U"\u2650", U"\u2651", U"\u2652", U"\u2653", U"\u260A", U"\u2609", U"\u263D", U"\u263F",
    U"\u2640", U"\u2642", U"\u2643", U"\u2644", U"\u2645", U"\u2646", U"\u2647", U"AC",
    U"MC",     U"\u2297",
};

// The symbol font of the aspect grid: 1-11 the first eleven signs, 12-22 the aspects in the order
// co tr sx qt bq ss op cu sq sc qn, 23 parallel, 24 contraparallel, 25 applying, 26 separating.
// The font lacks the semisextile, sesquiquadrate and quincunx signs; the closest shapes stand in:
// a V over a bar, a crossed square, and a bar over an inverted V.
const std::array<std::u32string, glyphCount> symbolFont{
    U"\u2648", U"\u2649", U"\u264A", U"\u264B", U"\u264C", U"\u264D", U"\u264E", U"\u264F",
    U"\u2650", U"\u2651", U"\u2652", U"\u260C", U"\u25B3", U"\u2736", U"Q",      U"bQ",
    U"\u22BB", U"\u260D", U"\u25A1", U"\u22A0", U"\u2220", U"\u22BC", U"||", U"#",
    U"A",      U"S",
};

struct FontDesign {
    const char* file;
    const std::array<std::u32string, glyphCount>* glyphs;
    int width, height;
    double pixelAspect;  // height of a screen pixel over its width
    bool bold;
};

const FontDesign fonts[] = {
    // file            glyphs        w   h  aspect bold
    {"nuevahb.num", &planetFont, 16, 12, 1.37, true},
    {"nuevahw.num", &planetFont, 16, 12, 1.37, false},
    {"nuevahs.num", &planetFont, 12, 9, 1.37, false},
    {"nuevavw.num", &planetFont, 18, 18, 1.0, false},
    {"nuevacw.num", &planetFont, 18, 18, 1.0, true},
    {"nuevalb.num", &planetFont, 16, 7, 2.4, true},
    {"nuevalw.num", &planetFont, 16, 7, 2.4, false},
    {"nuevals.num", &planetFont, 14, 6, 2.4, false},
    {"starsh.num", &symbolFont, 14, 10, 1.37, false},
    {"starsl.num", &symbolFont, 12, 5, 2.4, false},
};

struct Canvas {
    int width = 0, height = 0;
    std::vector<std::uint8_t> grey;  // 0..255 coverage
    std::uint8_t at(int x, int y) const { return grey[y * width + x]; }
};

// Lays the characters side by side on a large grey canvas.
Canvas drawLarge(FT_Face face, const std::u32string& text, bool bold) {
    const int margin = renderSize / 4;
    Canvas canvas;
    canvas.width = renderSize * static_cast<int>(text.size()) + 2 * margin;
    canvas.height = renderSize * 2;
    canvas.grey.assign(canvas.width * canvas.height, 0);
    int penX = margin;
    const int baseline = renderSize * 3 / 2;
    for (char32_t ch : text) {
        FT_UInt index = FT_Get_Char_Index(face, ch);
        if (index == 0) throw std::runtime_error("character missing from the font");
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING)) throw std::runtime_error("load");
        if (bold) FT_Outline_Embolden(&face->glyph->outline, renderSize * 64 / 14);
        if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL)) throw std::runtime_error("render");
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row)
            for (unsigned col = 0; col < bitmap.width; ++col) {
                int x = penX + face->glyph->bitmap_left + static_cast<int>(col);
                int y = baseline - face->glyph->bitmap_top + static_cast<int>(row);
                if (x >= 0 && x < canvas.width && y >= 0 && y < canvas.height)
                    canvas.grey[y * canvas.width + x] = std::max(
                        canvas.grey[y * canvas.width + x], bitmap.buffer[row * bitmap.pitch + col]);
            }
        penX += static_cast<int>(face->glyph->advance.x >> 6) * 9 / 10;
    }
    return canvas;
}

// Scales the ink of the canvas into a w x h box of screen pixels and thresholds it.
std::vector<bool> fitIntoBox(const Canvas& canvas, const FontDesign& design) {
    int left = canvas.width, right = -1, top = canvas.height, bottom = -1;
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x)
            if (canvas.at(x, y) > 64) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    std::vector<bool> pixels(design.width * design.height, false);
    if (right < 0) return pixels;
    const double inkWidth = right - left + 1, inkHeight = bottom - top + 1;
    // Canvas units per screen pixel, the same in both directions once the pixel shape is kept.
    const double scale = std::max(inkWidth / design.width, inkHeight / (design.height * design.pixelAspect));
    const double stepX = scale, stepY = scale * design.pixelAspect;
    const double originX = left + inkWidth / 2 - design.width * stepX / 2;
    const double originY = top + inkHeight / 2 - design.height * stepY / 2;
    for (int py = 0; py < design.height; ++py)
        for (int px = 0; px < design.width; ++px) {
            double sum = 0;
            int count = 0;
            for (double y = originY + py * stepY; y < originY + (py + 1) * stepY; y += 1)
                for (double x = originX + px * stepX; x < originX + (px + 1) * stepX; x += 1) {
                    int ix = static_cast<int>(x), iy = static_cast<int>(y);
                    if (ix >= 0 && ix < canvas.width && iy >= 0 && iy < canvas.height)
                        sum += canvas.at(ix, iy);
                    ++count;
                }
            pixels[py * design.width + px] = count > 0 && sum / count >= (design.bold ? 70 : 85);
        }
    return pixels;
}

std::array<std::uint8_t, recordSize> record(const std::vector<bool>& pixels, int width, int height) {
    std::array<std::uint8_t, recordSize> bytes{};
    bytes[0] = static_cast<std::uint8_t>(width);
    bytes[1] = static_cast<std::uint8_t>(height);
    for (int k = 0; k < width * height; ++k)
        if (pixels[k]) bytes[2 + k / 8] |= static_cast<std::uint8_t>(1u << (k % 8));
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_glyph_fonts <dejavu font folder> <output folder>\n");
        return 2;
    }
    FT_Library library;
    FT_Face face;
    const std::string fontPath = std::string(argv[1]) + "/DejaVuSans.ttf";
    if (FT_Init_FreeType(&library) || FT_New_Face(library, fontPath.c_str(), 0, &face)) {
        std::fprintf(stderr, "cannot open %s\n", fontPath.c_str());
        return 1;
    }
    FT_Set_Pixel_Sizes(face, 0, renderSize);
    for (const FontDesign& design : fonts) {
        if (design.width * design.height > 368) throw std::logic_error("glyph box too large");
        const std::string path = std::string(argv[2]) + "/" + design.file;
        std::FILE* out = std::fopen(path.c_str(), "wb");
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        for (const std::u32string& text : *design.glyphs) {
            auto bytes = record(fitIntoBox(drawLarge(face, text, design.bold), design), design.width, design.height);
            std::fwrite(bytes.data(), 1, bytes.size(), out);
        }
        std::fclose(out);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return 0;
}
