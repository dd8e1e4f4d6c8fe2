// The graphics screen as terminals receive it: where the picture goes, which kind of graphics a
// terminal is taken to offer, and what a sixel terminal and a terminal of symbols are sent.

#include "platform/backend_terminal.h"
#include "platform/codepage.h"
#include "platform/graph.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace platform {
namespace {

TEST(TerminalGraphicsArea, KeepsTheScreenShapeAndCentres) {
    struct Case {
        TerminalSize size;
        CellArea area;
    };
    const Case cases[] = {
        {{160, 50, 0, 0}, {13, 0, 133, 50}},  // wide: the height sets the size
        {{80, 60, 0, 0}, {0, 15, 80, 30}},    // tall: the width does
        {{100, 40, 10, 20}, {0, 1, 100, 38}},
        {{60, 40, 8, 8}, {3, 0, 53, 40}},     // square cells, told by the terminal
        {{1, 1, 0, 0}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(graphicsArea(c.size), c.area) << c.size.columns << " x " << c.size.rows;
}

TEST(TerminalGraphicsDetection, FromTheEnvironmentAndTheDeviceAttributes) {
    struct Case {
        std::vector<std::string> environment;
        std::string attributes;
        TerminalGraphics expected;
    };
    const Case cases[] = {
        {{"TERM=xterm-256color"}, "", TerminalGraphics::symbols},
        {{"TERM=xterm-256color"}, "\x1b[?63;1;2;4;6;9c", TerminalGraphics::sixel},
        {{"TERM=xterm"}, "\x1b[?4;6c", TerminalGraphics::symbols},  // class 4 (a VT132), no sixel
        {{"TERM=xterm"}, "\x1b[?1;2c", TerminalGraphics::symbols},
        {{"TERM=xterm-kitty"}, "", TerminalGraphics::kitty},
        {{"TERM=mlterm"}, "", TerminalGraphics::sixel},
        // tmux shows no image of the terminal it runs in: only its own answer counts.
        {{"TERM=xterm-kitty", "TMUX=/tmp/tmux-0/default,1,0"}, "\x1b[?1;2c", TerminalGraphics::symbols},
    };
    for (const Case& c : cases)
        EXPECT_EQ(detectTerminalGraphics(c.environment, c.attributes), c.expected)
            << c.environment.front() << " answering " << c.attributes.substr(1);
}

TEST(TerminalGraphicsDetection, ColoursFromColortermAndTerm) {
    EXPECT_EQ(detectTerminalColours({"TERM=xterm-256color", "COLORTERM=truecolor"}), TerminalColours::direct);
    EXPECT_EQ(detectTerminalColours({"TERM=xterm-256color"}), TerminalColours::indexed256);
    EXPECT_EQ(detectTerminalColours({"TERM=linux"}), TerminalColours::sixteen);
}

// A VGA screen, red (colour 4) on its left half and light blue (colour 9) on its right half.
class TwoHalves : public ::testing::Test {
protected:
    void SetUp() override {
        int driver = driver::detect, mode = 0;
        graph.initGraph(driver, mode, "");
        ASSERT_EQ(graph.graphResult(), grapherror::ok);
        graph.setFillStyle(fillstyle::solid, 4);
        graph.bar(0, 0, 319, 479);
        graph.setFillStyle(fillstyle::solid, 9);
        graph.bar(320, 0, 639, 479);
    }
    Graph graph;
};

// What a sixel terminal paints: the picture's size and, pixel by pixel, the colour (percentages)
// of the register that painted it.
struct SixelPicture {
    int width = 0, height = 0;
    std::map<std::pair<int, int>, std::array<int, 3>> painted;
};

int numberAt(const std::string& text, std::size_t& position) {
    int value = 0;
    while (position < text.size() && text[position] >= '0' && text[position] <= '9')
        value = value * 10 + (text[position++] - '0');
    return value;
}

SixelPicture decodeSixel(const std::string& data) {
    SixelPicture picture;
    std::map<int, std::array<int, 3>> registers;
    int current = 0, x = 0, band = 0;
    std::size_t i = data.find('q') + 1;
    while (i < data.size() && data[i] != '\x1b') {
        const char c = data[i++];
        if (c == '"') {
            numberAt(data, ++i);  // aspect numerator ...
            numberAt(data, ++i);  // ... and denominator
            picture.width = numberAt(data, ++i);
            picture.height = numberAt(data, ++i);
        } else if (c == '#') {
            current = numberAt(data, i);
            if (i < data.size() && data[i] == ';') {
                numberAt(data, ++i);  // 2: RGB
                std::array<int, 3> rgb{};
                for (int& primary : rgb) primary = numberAt(data, ++i);
                registers[current] = rgb;
            }
        } else if (c == '$') {
            x = 0;
        } else if (c == '-') {
            x = 0;
            band += 6;
        } else {
            int repeat = 1;
            char bits = c;
            if (c == '!') {
                repeat = numberAt(data, i);
                bits = data[i++];
            }
            for (int n = 0; n < repeat; ++n, ++x)
                for (int bit = 0; bit < 6; ++bit)
                    if ((bits - '?') & (1 << bit)) picture.painted[{x, band + bit}] = registers[current];
        }
    }
    return picture;
}

TEST_F(TwoHalves, ASixelTerminalGetsOneImageAtTheAreaCorner) {
    // 40 x 13 cells of 8 x 16 pixels: the bottom row kept free (an image that reached it would
    // scroll the screen), 32 x 12 cells of picture from column 5, 256 x 192 pixels.
    const std::vector<std::string> pieces =
        renderGraphicsScreen(graph, TerminalGraphics::sixel, TerminalColours::direct, {40, 13, 8, 16});
    ASSERT_EQ(pieces.size(), 1u);
    const std::string& image = pieces[0];
    const std::string start = "\x1b[1;5H\x1bP";
    ASSERT_TRUE(image.starts_with(start)) << image.substr(0, 20);
    EXPECT_TRUE(image.ends_with("\x1b\\"));

    const SixelPicture picture = decodeSixel(image);
    EXPECT_EQ(picture.width, 256);
    EXPECT_EQ(picture.height, 192);
    const std::array<int, 3> red{66, 0, 0}, lightBlue{33, 33, 100};
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{2, 2}, {100, 100}, {120, 190}})
        EXPECT_EQ(picture.painted.at({x, y}), red) << x << "," << y;
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{140, 2}, {200, 100}, {255, 191}})
        EXPECT_EQ(picture.painted.at({x, y}), lightBlue) << x << "," << y;
}

// What a kitty terminal receives: the image's bytes, put together from every piece and
// inflated, the number of pieces and whether each but the last says that more follow.
struct KittyImage {
    std::vector<std::uint8_t> pixels;
    int pieces = 0;
    bool marked = true;
};

KittyImage decodeKitty(const std::string& sequence) {
    static const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    KittyImage image;
    std::string data;
    for (std::size_t at = sequence.find("\x1b_G"); at != std::string::npos; at = sequence.find("\x1b_G", at)) {
        const std::size_t semicolon = sequence.find(';', at), end = sequence.find("\x1b\\", at);
        at = end + 2;
        if (semicolon > end) continue;  // a command without data
        ++image.pieces;
        const bool last = sequence.find("\x1b_G", at) == std::string::npos;
        image.marked = image.marked && sequence.compare(semicolon - 3, 3, last ? "m=0" : "m=1") == 0;
        data += sequence.substr(semicolon + 1, end - semicolon - 1);
    }
    std::string bytes;
    for (std::size_t i = 0; i + 3 < data.size(); i += 4) {
        std::uint32_t group = 0;
        for (int k = 0; k < 4; ++k)
            group = group << 6 | static_cast<std::uint32_t>(data[i + k] == '=' ? 0 : digits.find(data[i + k]));
        bytes += static_cast<char>(group >> 16);
        if (data[i + 2] != '=') bytes += static_cast<char>(group >> 8 & 255);
        if (data[i + 3] != '=') bytes += static_cast<char>(group & 255);
    }
    uLongf size = 640 * 480 * 3;
    image.pixels.resize(size);
    if (uncompress(image.pixels.data(), &size, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()) != Z_OK)
        size = 0;
    image.pixels.resize(size);
    return image;
}

// Whether every pixel of the image is the screen's, in the screen's colours.
bool showsTheScreen(const KittyImage& image, const Graph& graph) {
    if (image.pixels.size() != graph.pixels().size() * 3) return false;
    for (std::size_t i = 0; i < graph.pixels().size(); ++i) {
        const auto rgb = graph.rgbOf(graph.pixels()[i] & 15);
        if (!std::equal(rgb.begin(), rgb.end(), image.pixels.begin() + static_cast<std::ptrdiff_t>(i * 3)))
            return false;
    }
    return true;
}

TEST_F(TwoHalves, AKittyTerminalGetsTheScreenDeflated) {
    const std::vector<std::string> pieces =
        renderGraphicsScreen(graph, TerminalGraphics::kitty, TerminalColours::direct, {40, 13, 8, 16});
    ASSERT_EQ(pieces.size(), 1u);
    // The images kitty holds go first; then the picture at the area's corner, at the screen's
    // own size, to be scaled by the terminal to 32 x 12 cells.
    const std::string start = "\x1b_Ga=d,d=A\x1b\\\x1b[1;5H\x1b_Ga=T,f=24,o=z,q=2,s=640,v=480,c=32,r=12,m=";
    ASSERT_TRUE(pieces[0].starts_with(start)) << pieces[0].substr(0, 80);
    const KittyImage image = decodeKitty(pieces[0]);
    EXPECT_TRUE(image.marked);
    EXPECT_TRUE(showsTheScreen(image, graph));
    // Two flat halves deflate far below the 1.2 MB of the plain pixels in base64.
    EXPECT_LT(pieces[0].size(), 20000u);
}

TEST_F(TwoHalves, AKittyImageOfManyPiecesComesBackWhole) {
    std::uint32_t noise = 12345;
    for (int y = 0; y < 480; y += 2)
        for (int x = 0; x < 640; ++x) {
            noise = noise * 1103515245u + 12345u;
            graph.putPixel(x, y, static_cast<int>(noise >> 16 & 15));
        }
    const KittyImage image =
        decodeKitty(renderGraphicsScreen(graph, TerminalGraphics::kitty, TerminalColours::direct, {40, 13, 8, 16})[0]);
    EXPECT_GT(image.pieces, 10);
    EXPECT_TRUE(image.marked);
    EXPECT_TRUE(showsTheScreen(image, graph));
}

// The characters of a row of symbols, without its escape sequences.
std::u32string symbolsOf(const std::string& row) {
    std::u32string symbols;
    for (std::size_t i = 0; i < row.size();) {
        if (row[i] == '\x1b') {
            while (i < row.size() && !(row[i] >= 'A' && row[i] <= 'z' && row[i] != '[')) ++i;
            ++i;
            continue;
        }
        symbols += nextCodePoint(row, i);
    }
    return symbols;
}

TEST_F(TwoHalves, SymbolsComeRowByRowInTheColoursOfTheScreen) {
    const std::vector<std::string> rows =
        renderGraphicsScreen(graph, TerminalGraphics::symbols, TerminalColours::direct, {40, 12, 0, 0});
    ASSERT_EQ(rows.size(), 12u);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        EXPECT_TRUE(rows[y].starts_with("\x1b[" + std::to_string(y + 1) + ";5H")) << y;
        EXPECT_EQ(symbolsOf(rows[y]).size(), 32u) << y;
        EXPECT_NE(rows[y].find("2;170;0;0"), std::string::npos) << y;
        EXPECT_NE(rows[y].find("2;85;85;255"), std::string::npos) << y;
    }
    const std::vector<std::string> sixteen =
        renderGraphicsScreen(graph, TerminalGraphics::symbols, TerminalColours::sixteen, {40, 12, 0, 0});
    EXPECT_EQ(sixteen[0].find(";2;"), std::string::npos) << "no direct colours on a terminal of sixteen";
}

TEST(TerminalGraphicsSymbols, ABlankScreenIsBlanks) {
    Graph graph;
    int driver = driver::detect, mode = 0;
    graph.initGraph(driver, mode, "");
    for (const std::string& row :
         renderGraphicsScreen(graph, TerminalGraphics::symbols, TerminalColours::sixteen, {40, 12, 0, 0}))
        EXPECT_EQ(symbolsOf(row), std::u32string(32, U' '));
}

}  // namespace
}  // namespace platform
