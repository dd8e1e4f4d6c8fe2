// The graphics screen on a terminal: which kind of graphics a terminal offers, where on it the
// picture goes, and the escape sequences that draw it there (through libchafa). Pure functions of
// their arguments, so that what a given terminal would receive can be looked at directly.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Graph;

enum class TerminalGraphics {
    symbols,  // Unicode block and braille characters in colour: every terminal
    sixel,    // DEC sixel images (xterm -ti vt340, mlterm, foot, WezTerm, ...)
    kitty,    // the kitty graphics protocol (kitty, and terminals that copy it)
};

// How many colours a terminal shows for the symbols.
enum class TerminalColours { sixteen, indexed256, direct };

// A terminal's size in cells and, where the terminal tells, the pixels of one cell (0 when not).
struct TerminalSize {
    int columns = 80, rows = 25;
    int cellWidth = 0, cellHeight = 0;
    bool operator==(const TerminalSize&) const = default;
};

// A block of cells, 0-based.
struct CellArea {
    int left = 0, top = 0, columns = 0, rows = 0;
    bool operator==(const CellArea&) const = default;
};

// The cells the graphics screen fills: as large as the terminal allows with the 4:3 shape of the
// PC's screen kept (cells taken as twice as tall as wide when the terminal does not say), centred.
CellArea graphicsArea(const TerminalSize& size);

// "symbols", "sixel" or "kitty"; nothing for another name.
std::optional<TerminalGraphics> terminalGraphicsNamed(std::string_view name);

// What a terminal offers, from its environment ("NAME=value" entries: TERM, KITTY_WINDOW_ID, ...)
// and its answer to the request for its device attributes (ESC [ c), empty when none came: kitty
// graphics where the environment names a terminal that has them, sixel where the environment or
// the answer (attribute 4) says so, symbols otherwise. Inside tmux only the answer counts, since
// tmux passes no image of the outer terminal through.
TerminalGraphics detectTerminalGraphics(const std::vector<std::string>& environment,
                                        std::string_view deviceAttributes);

// The colours of the symbols, from COLORTERM and TERM in the environment.
TerminalColours detectTerminalColours(const std::vector<std::string>& environment);

// The framebuffer as a terminal of that kind and size shows it, in pieces that each start by
// placing the cursor, so that a caller can send only the pieces that changed since the last
// frame: one piece per row of cells for the symbols, one piece for an image (which leaves the
// bottom row free, as a terminal would scroll the screen after an image that reached it).
std::vector<std::string> renderGraphicsScreen(const Graph& graph, TerminalGraphics kind, TerminalColours colours,
                                              const TerminalSize& size);

}  // namespace platform
