// The title screen: the sixteen palette colours with their EGA values, the planet colours with
// their glyphs, the emblem and the invitation to go on.
#pragma once

#include "graphics/drawing_style.h"

namespace graphics {

// Draws the title screen. With wait false it returns a blank at once; with wait true it reads keys
// until Esc, space, "P", "V", "W" or their small letters, and returns that key. The planets are
// shown in their wheel colours.
char showTitleScreen(bool wait, const WheelColours& colours);

}  // namespace graphics
