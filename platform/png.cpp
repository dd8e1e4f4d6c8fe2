/*
 * Encodes the graphics framebuffer as an RGB PNG in memory. Colour indexes are first expanded
 * through the palette into three bytes a pixel, then libpng writes the picture to a string.
 */
#include "platform/png.h"

#include "platform/graph.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace platform {

std::string pngBytes(const Graph& graph) {
    const int width = graph.width(), height = graph.height();
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    std::array<std::array<std::uint8_t, 3>, 256> colours{};
    // The table covers all 256 byte values so that any pixel can index it; 17 shows as colour 1.
    for (int i = 0; i < 256; ++i) colours[i] = graph.rgbOf(i & 15);
    const auto& pixels = graph.pixels();
    // The second test stops at the end of rgb; picture positions without a pixel stay black.
    for (std::size_t i = 0; i < pixels.size() && i * 3 + 2 < rgb.size(); ++i)
        std::copy(colours[pixels[i]].begin(), colours[pixels[i]].end(), rgb.begin() + i * 3);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // The first call measures, the second writes.
    png_alloc_size_t size = 0;
    std::string bytes;
    if (png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), width * 3, nullptr) != 0) {
        bytes.resize(size);
        if (png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), width * 3, nullptr) == 0)
            bytes.clear();
        else
            bytes.resize(size);
    }
    png_image_free(&image);
    return bytes;
}

}  // namespace platform
