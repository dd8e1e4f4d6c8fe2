/*
 * Gathers what the wheel drawing needs into one DrawingStyle, from the settings, the orb table's
 * point sets and the printer state. The preset only rewrites settings, so a style built before it
 * keeps the former look and drawingStyle has to be called again afterwards. The session overload
 * adds nothing of its own and passes the session's three parts on.
 */
#include "shell/drawing_preset.h"

#include "graphics/wheel_colours.h"

namespace shell {

void applyDrawingPreset(chartdata::Settings& s, const print::PrinterState& printer, bool plain) {
    s.fillSignSectors = false;
    s.glyphBackgroundStyle = 0;
    s.solidFills = true;
    s.solidGlyphBackgrounds = true;
    // The plain values are set first and overridden here, so nothing of an earlier filled look
    // survives a plain call. Solid fills stay on either way.
    if (!plain && printer.colourMode > 0) {
        s.fillSignSectors = true;
            s.glyphBackgroundStyle = 1;
    }
}

graphics::DrawingStyle drawingStyle(const chartdata::Settings& s, const chartdata::OrbTable& orbs,
                                    const print::PrinterState& printer) {
    graphics::DrawingStyle style;
    style.colours = graphics::wheelColoursOf(s);
    // Filled by position: the order of the four sets must follow the member order in DrawingStyle.
    style.points = {orbs.drawingSet, orbs.aspectingSet, orbs.partnerSet, orbs.partnerExtras};
    style.thickLines = s.thickLines;
    style.thickAspectLines = s.thickAspectLines;
    style.vectorGlyphs = printer.doubleDensity;
    style.fillSignSectors = s.fillSignSectors;
    style.solidFills = s.solidFills;
    style.solidGlyphBackgrounds = s.solidGlyphBackgrounds;
    style.glyphBackgroundStyle = s.glyphBackgroundStyle;
    style.showMotionArcs = s.showMotionArcs;
    style.innerRingReduction = s.innerRingReduction;
    style.planetRingOffset = s.planetRingOffset;
    style.extendedFrame = s.extendedFrame;
    style.skipNode = s.skipNode;
    style.applyingOnly = s.applyingOnly;
    style.orbDivisor = s.orbDivisor;
    style.orbs = orbs;
    style.harmonicAspects = {s.harmonicAspectMode, s.harmonicAspectHarmonic, s.harmonicAspectOrb,
                             s.harmonicAspectColour};
    // The last value tests for two named colour modes, not for any mode above 0 as the preset
    // does.
    style.vectors = {s.harmonicVectors, s.vectorHarmonics, s.vectorMask, s.vectorStyle,
                     printer.colourMode == print::colour::greyDither ||
                         printer.colourMode == print::colour::colourPrinting};
    style.groupFill = {s.groupFillStyle, s.groupFillColour};
    style.chitoLayout = printer.printerFamily == print::family::chito;
    return style;
}

graphics::DrawingStyle drawingStyle(const Session& session) {
    return drawingStyle(session.settings, session.orbs, session.printer);
}

}  // namespace shell
