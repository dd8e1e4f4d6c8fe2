/*
 * Reads the screen into an image of one colour number per pixel and encodes such an image as a
 * PNG. screenImage fills the pixels and the palette; pngBytes packs the pixels two to a byte,
 * wraps the rows in a zlib stream and puts the parts into chunks, each with its own CRC. The
 * result is a string of bytes, and no file is touched.
 */
#include "print/png_file.h"

#include "print/dump_screen.h"
#include "platform/graph.h"
#include "platform/platform.h"

#include <array>
#include <string_view>

namespace print {

namespace {

// Built at compile time: entry n is byte n after eight one-bit steps, so crc32 can take a whole
// byte per step.
constexpr std::array<std::uint32_t, 256> crcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

std::uint32_t crc32(std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (char b : bytes) c = crcTable[(c ^ std::uint8_t(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t adler32(std::string_view bytes) {
    std::uint32_t a = 1, b = 0;
    for (char byte : bytes) {
        // Reducing after each byte keeps both sums below 65521, so each fits its 16 bits of the
        // result.
        a = (a + std::uint8_t(byte)) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

std::string bigEndian(std::uint32_t value) {
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

std::string chunk(std::string_view type, const std::string& data) {
    const std::string typed = std::string(type) + data;
    return bigEndian(std::uint32_t(data.size())) + typed + bigEndian(crc32(typed));
}

// A zlib stream of stored deflate blocks: no compression, so nothing to get wrong.
std::string zlibStored(const std::string& data) {
    constexpr std::size_t blockLimit = 65535;
    std::string stream = "\x78\x01";
    std::size_t at = 0;
    // Runs at least once, so empty data still gives a final block. The 154080 bytes of a 640 x 480
    // screen give blocks of 65535, 65535 and 23010, the last one flagged.
    do {
        const std::size_t length = std::min(blockLimit, data.size() - at);
        const bool last = at + length == data.size();
        stream += char(last);
        stream += {char(length), char(length >> 8), char(~length), char(~length >> 8)};
        stream.append(data, at, length);
        at += length;
    } while (at < data.size());
    return stream + bigEndian(adler32(data));
}

}  // namespace

std::string pngBytes(const IndexedImage& image) {
    constexpr std::uint8_t bitDepth = 4, indexedColour = 3;
    std::string header = bigEndian(std::uint32_t(image.width)) + bigEndian(std::uint32_t(image.height));
    header += {char(bitDepth), char(indexedColour), 0, 0, 0};
    std::string palette;
    for (const auto& rgb : image.palette) palette += {char(rgb[0]), char(rgb[1]), char(rgb[2])};
    std::string rows;
    for (int y = 0; y < image.height; ++y) {
        rows += '\0';  // no filter
        for (int x = 0; x < image.width; x += 2) {
            const std::size_t at = std::size_t(y) * image.width + x;
            // An odd width leaves the low half of the last byte 0; pixels 3 and 10 pack into 0x3A.
            const std::uint8_t right = x + 1 < image.width ? image.pixels[at + 1] : 0;
            rows += char(image.pixels[at] << 4 | (right & 15));
        }
    }
    return "\x89PNG\r\n\x1a\n" + chunk("IHDR", header) + chunk("PLTE", palette) +
           chunk("IDAT", zlibStored(rows)) + chunk("IEND", "");
}

IndexedImage screenImage() {
    // A new DumpScreen knows of no mark, so a line shown by another one would be read as picture:
    // call this with none shown.
    const DumpScreen screen;
    const platform::Graph& graph = platform::host().graph();
    IndexedImage image;
    image.width = screen.maxX() + 1;
    image.height = screen.maxY() + 1;
    for (int colour = 0; colour < 16; ++colour) image.palette.push_back(graph.rgbOf(colour));
    for (int y = 0; y <= screen.maxY(); ++y)
        for (int x = 0; x <= screen.maxX(); ++x) image.pixels.push_back(std::uint8_t(screen.colourAt(x, y) & 15));
    return image;
}

}  // namespace print
