#include "shell/drawing_preset.h"

#include "chartdata/settings.h"
#include "print/printer_state.h"

namespace shell {

void applyDrawingPreset(bool plain) {
    chartdata::Settings& s = chartdata::settings();
    s.fillSignSectors = false;
    s.glyphBackgroundStyle = 0;
    s.solidFills = true;
    s.solidGlyphBackgrounds = true;
    if (!plain && print::printerState().colourMode > 0) {
        s.fillSignSectors = true;
            s.glyphBackgroundStyle = 1;
    }
}

}  // namespace shell
