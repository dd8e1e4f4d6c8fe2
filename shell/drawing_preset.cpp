#include "shell/drawing_preset.h"

#include "chartdata/settings.h"
#include "print/printer_state.h"

namespace shell {

void applyDrawingPreset(bool plain) {
    chartdata::Settings& s = chartdata::settings();
    s.fillSignSectors = false;
    s.presetOptionA = true;
    s.glyphBackgroundStyle = 0;
    s.presetOptionB = 2;
    s.solidFills = true;
    s.solidGlyphBackgrounds = true;
    s.presetOptionC = false;
    if (!plain && print::printerState().colourMode > 0) {
        s.fillSignSectors = true;
        s.presetOptionA = true;
        s.glyphBackgroundStyle = 1;
        s.presetOptionB = 1;
    }
}

}  // namespace shell
