// A picture of the screen in a file format of today: an indexed-colour PNG of the framebuffer's
// 16 colours as the palette shows them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace print {

struct IndexedImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // colour numbers 0..15, row by row
    std::vector<std::array<std::uint8_t, 3>> palette;  // red, green, blue of each colour number
};

// The bytes of a PNG file holding the image, 4 bits per pixel, the picture data stored
// uncompressed.
std::string pngBytes(const IndexedImage& image);

// The graphics screen through its palette.
IndexedImage screenImage();

}  // namespace print
