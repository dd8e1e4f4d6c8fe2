// The 8 x 16 code page 437 font of the text screen, drawn from the 8 x 8 font at double height.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

// One character: sixteen rows from the top, bit 7 the leftmost pixel.
using Glyph8x16 = std::array<std::uint8_t, 16>;

extern const std::array<Glyph8x16, 256> font8x16;

}  // namespace platform
