// The orb table editor: a grid of orbs in degrees and minutes, one row per body and one column
// per aspect, over a model row whose conjunction orb sets the proportion of every aspect.
#pragma once

#include "chartdata/orb_table.h"

#include <string>

namespace orrcfg {

inline constexpr int aspectColumns = 11;
inline constexpr double startingModelOrb = 10.0;

// What the editor holds while one file is open. The flags of the grid are the two sets of the
// table: a body marked "♦" is in aspectingSet, one marked "■" in drawingSet.
struct OrbEditor {
    std::string programName;  // the file is programName + ".orb"
    chartdata::OrbTable table;
    double modelOrb = startingModelOrb;
    int column = 1;  // 1..11
    int row = 1;     // 0..15, the Sun first
    bool changed = false;
};

// An orb as the grid shows it: the whole degrees in 2, ":", the minutes rounded as two digits;
// a rounding to 60 minutes carries into the degrees. Five characters below 100 degrees.
std::string orbText(double degrees);

// The value of an orb typed as degrees, minutes and seconds in the form gg.mmss (2.30 is 2° 30′).
double typedOrb(double number);

// The main menu's orb task: the choice of a program by its orb file, and the editor on each
// file chosen, until the user leaves the list.
void configureOrbs();

// Opens the editor on programName + ".orb". A file that cannot be read shows what is wrong and
// waits for a key; nothing is written then.
void editOrbFile(const std::string& programName);

}  // namespace orrcfg
