// The colours of the wheel and its sister screens as the settings hold them, for the screen's
// drawing style and for the printed chart alike.
#pragma once

#include "chartdata/settings.h"
#include "graphics/drawing_style.h"

namespace graphics {

WheelColours wheelColoursOf(const chartdata::Settings& settings);

}  // namespace graphics
