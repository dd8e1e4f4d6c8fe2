// The charts and figures the module makes from the chart slots, each command in a file of its own:
// the composite and Davison charts ("C"), the Arabic parts ("x"), the midpoint dial ("M"), the
// harmonic midpoint table ("@"), the domal chart ("K"), a sign enlarged ("G") and the longitude and
// declination graph ("L"). Each leaves the command that does nothing.
#pragma once

#include "extended/resident_interface.h"

#include <functional>
#include <string>
#include <vector>

namespace extended {

void relationshipChart(char& pending, char& extendedCode);
void arabicParts(char& pending, char& extendedCode);
void midpointDial(char& pending, char& extendedCode);
void harmonicMidpointTable(char& pending, char& extendedCode);
void domalChart(char& pending, char& extendedCode);
void signEnlarged(char& pending, char& extendedCode);
void declinationGraph(char& pending, char& extendedCode);

// What a figure does with a key of its own.
enum class FigureKey { ignored, drawAgain, leave };

// Keeps a figure on the graphics screen until Esc, which brings the chart back: "p" dumps the
// screen, and any other key goes to onKey, which may show something else (the figure is then
// drawn again) or leave.
void holdFigure(const std::function<void()>& draw,
                const std::function<FigureKey(char key)>& onKey = {});

// A key read and dropped, after a text screen the user reads.
void waitForKey();

// The short names of the chart points 0..12 (node .. Midheaven), UTF-8.
std::string pointName(int body);
// "Sol" or, in a figure of two charts, "Sol1" and "Sol2".
std::string pointLabel(int chartNumber, int body, bool twoCharts);

// The points 0..12 of the slot that have a meaning: without a birth time not the angles.
std::vector<int> meaningfulPoints(const chart::ChartRecord& chart);

}  // namespace extended
