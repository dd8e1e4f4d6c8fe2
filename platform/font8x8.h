// The 8 x 8 code page 437 font of the graphics screen: all 256 characters, the control range
// shown as the PC shows it (faces, card suits, arrows).
#pragma once

#include <array>
#include <cstdint>

namespace platform {

// One character: eight rows from the top, bit 7 the leftmost pixel.
using Glyph8x8 = std::array<std::uint8_t, 8>;

extern const std::array<Glyph8x8, 256> font8x8;

}  // namespace platform
