// The output paths of the screen dump, one per printer family and way of printing; printScreen
// chooses among them.
#pragma once

#include <string_view>

namespace print {

// 9-pin printers (families 0-3): the screen turned by 90 degrees, or upright.
void dumpNinePinTurned();
void dumpNinePinUpright();
// 24-pin printers (families 5 and 6), upright.
void dumpTwentyFourPin();
// Page printers (family 4): half a sheet upright, a full sheet turned, grey shades turned, and
// the DeskJet 500C in colour.
void dumpPageHalf();
void dumpPageTurned();
void dumpPageGrey();
void dumpDeskJetColour();

}  // namespace print
