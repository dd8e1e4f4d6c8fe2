#include "shell/drawing_preset.h"

namespace shell {

namespace {

graphics::WheelColours wheelColours(const chartdata::Settings& s) {
    graphics::WheelColours colours;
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

}  // namespace

void applyDrawingPreset(chartdata::Settings& s, const print::PrinterState& printer, bool plain) {
    s.fillSignSectors = false;
    s.glyphBackgroundStyle = 0;
    s.solidFills = true;
    s.solidGlyphBackgrounds = true;
    if (!plain && printer.colourMode > 0) {
        s.fillSignSectors = true;
            s.glyphBackgroundStyle = 1;
    }
}

graphics::DrawingStyle drawingStyle(const chartdata::Settings& s, const chartdata::OrbTable& orbs,
                                    const print::PrinterState& printer) {
    graphics::DrawingStyle style;
    style.colours = wheelColours(s);
    style.points = {orbs.drawingSet, orbs.aspectingSet, orbs.partnerSet};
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
