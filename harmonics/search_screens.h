// The screens of the harmonic grouping search: the menu that starts a search or loads a .ZI file,
// the search with its line per moment, the browser of the records found and the chart view of a
// record with its grouping's codes and dial figure.
#pragma once

#include "chart/chart_record.h"
#include "chartdata/birth_record.h"
#include "graphics/drawing_style.h"
#include "harmonics/search.h"

#include <functional>
#include <string>

namespace harmonics {

// What the program hands over: the chart slot that the charts of the records overwrite, the wheel
// style, and its own switches of the screen and its screen dump.
struct SearchSession {
    chartdata::BirthRecord& birth;
    chart::ChartRecord& chart;
    graphics::DrawingStyle style;
    bool sideTable = true;
    std::function<void()> textMode, graphicsMode, printScreen;
};

// From the menu to the browser's Esc; nothing of it stays but the chart slot and the files.
void harmonicGroupingSearch(const SearchSession& session);

// The line of one moment: date, phase, strength of harmonic 1, value and a bar of up to 40
// characters.
std::string searchLine(const SearchStep& step);
// The first row of the browser (without its padding and counter).
std::string browserTitle(char mode, int harmonic);

// The harmonic the chart view starts in: the file's for mode "A", otherwise 1.
int initialDisplayHarmonic(char mode, int harmonic);

// The selected record s and the first record shown, both within 1..count (1 in an empty table).
struct BrowserPosition {
    int s = 1, top = 1;
};
inline constexpr int browserRows = 20;
// Home, End, Up, Down, PgUp, PgDn by scan code; then the first record shown follows s.
void moveSelection(BrowserPosition& position, int scanCode, int count);

}  // namespace harmonics
