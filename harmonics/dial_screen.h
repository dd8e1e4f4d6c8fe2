// The dial on the screens: the figure of a grouping's aspects in a small disc over the wheel, the
// line style of each of its angles, and the trace of the analysis on the text screen.
#pragma once

#include "chart/chart_record.h"
#include "harmonics/dial.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace harmonics {

// The line style and colour of an angle of the figure, by the whole degrees of the angle folded
// to at most 180; aspectColour is the settings' table of aspect colours, ink the Ink slot.
struct HarmonicLine {
    int style = 0;  // BGI line style
    int colour = 0;
};
HarmonicLine harmonicLineStyle(double angle, const std::array<std::uint8_t, 12>& aspectColour,
                               int ink);

struct DialFigure {
    bool fill = true;
    int centreX = 0, centreY = 0;  // device pixels
    int discRadius = 80, lineRadius = 75;
    int displayHarmonic = 1;
    double yscale = 1;  // (maxY + 1) / 480
};
// Lines between every two members of the grouping at the points of the display harmonic, the
// Ascendant on the left; the line style is left solid and one pixel wide.
void drawDialFigure(const DialFigure& figure, const chart::PointTable& longitude,
                    std::string_view zodiacLetters, std::string_view code,
                    const std::array<std::uint8_t, 12>& aspectColour);

// The trace on the text screen, then a key: Space, "S", "s" or Esc go back (the chart view
// switches the trace off again itself); other keys are read and ignored.
void showDialTrace(const DialTrace& trace, GroupingRule rule, const Grouping& best,
                   double sharpness);

}  // namespace harmonics
