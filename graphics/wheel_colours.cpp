/*
 * Copies each colour from the settings field by field into the record that the drawing code takes,
 * checking no value on the way, so a colour added to that record needs its own line here.
 */
#include "graphics/wheel_colours.h"

namespace graphics {

WheelColours wheelColoursOf(const chartdata::Settings& s) {
    WheelColours colours;
    colours.planet = s.planetColour;
    colours.planetBack = s.planetBackColour;
    colours.signGlyph = s.signGlyphColour;
    colours.signFill = s.signFillColour;
    colours.ring = s.ringColour;
    colours.ringH4 = s.ringColourH4;
    colours.ringH5 = s.ringColourH5;
    colours.ringH7 = s.ringColourH7;
    colours.ringH9 = s.ringColourH9;
    colours.cusp = s.cuspColour;
    colours.angle = s.angleColour;
    colours.table = s.tableColour;
    colours.retro = s.retroColour;
    colours.aspect = s.aspectColour;
    colours.parallel = s.parallelColour;
    return colours;
}

}  // namespace graphics
