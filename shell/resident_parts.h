// The operations of the other modules that start-up and the command loop call, in one place, on
// the chart slots. Where the module behind one is not part of the program yet, the operation is a
// connection point: it changes nothing and says on the status line that the command is not
// available.
#pragma once

#include "chart/listings.h"
#include "shell/session.h"
#include "shell/startup.h"

#include <array>
#include <string_view>

namespace shell {

// A word on the status line of the screen that is showing, until the next command:
// takeBackStatusWord, as the next command key comes, puts back what it covered (unless something
// else has drawn on the screen since).
void sayUntilNextCommand(Session& session, std::string_view cp437Text);
void takeBackStatusWord(Session& session);
// "Opción no disponible", so.
void sayNotAvailable(Session& session);

// The chart wheel of slot #1 (with slot #2 in synastry) at the current harmonic.
void redraw(Session& session);
// The chart record of slot 1 or 2 from its birth record.
void computeChart(Session& session, int slot);
// The single-chart screen of a copy of chart #1 with the given cusps, labelled "CASAS IGUALES".
void drawEqualHouseChart(Session& session, const std::array<double, 12>& cusps);
// The single-chart screen of any chart, with a label (code page 437) at the top.
void drawLabelledChart(const Session& session, const chart::ChartRecord& chart,
                       std::string_view label);
void drawAspectGrid(Session& session);
// A return chart in slot #2 with the natal chart of slot #1.
void drawReturnChart(Session& session);

using chart::Destination;
// The listings of slot #1: the chart data, or the coefficient table followed by the majorities.
void chartDataListing(const Session& session, Destination destination);
void coefficientsAndMajorities(const Session& session, Destination destination);
bool printerReady();
// Ends the print job; a printer that did not take it all is reported on the screen.
void finishPrinting();
// Empty lines to the printer after a listing.
void printEmptyLines(int count);
void printScreen();
// The chart export of slot #1; false when nothing was written.
bool exportChart(const Session& session);
void harmonicGroupingSearch(Session& session);

char showTitleScreen(const Session& session, bool wait);
void loadGlyphFonts();
// The text pager takes over the line pool.
void startPager(LinePool& pool);

}  // namespace shell
