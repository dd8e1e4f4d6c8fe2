/*
 * Reads the graphics screen for the dumps while an exclusive-or line on that same screen shows
 * their progress. A Mark records its line in the DumpScreen and draws it, colourAt uses that
 * record to recover the colour beneath, and the destructor draws the line again to erase it.
 */
#include "print/dump_screen.h"

#include "graphics/graphics_layer.h"
#include "platform/graph.h"
#include "platform/platform.h"

namespace print {

DumpScreen::DumpScreen()
    : maxX_(graphics::screen().maxX),
      maxY_(graphics::screen().maxY),
      paper_(graphics::layer().slots.paper),
      lightGrey_(graphics::layer().slots.lightGrey),
      lowRes_(graphics::screen().lowRes) {}

int DumpScreen::colourAt(int x, int y) const {
    if (x < 0 || y < 0 || x > maxX_ || y > maxY_) return paper_;
    const int shown = platform::host().graph().getPixel(x, y);
    const bool marked = markedLine_ >= 0 && (markOnRow_ ? y : x) == markedLine_;
    // Exclusive-or is its own inverse: with lightGrey_ 7 and maxColour 15, a pixel of colour 2
    // shows as 5, and 5 ^ 7 gives 2 again.
    return marked ? (shown ^ lightGrey_) & graphics::screen().maxColour : shown;
}

DumpScreen::Mark::Mark(DumpScreen& screen, bool row, int k) : screen_(screen) {
    const int last = row ? screen.maxY_ : screen.maxX_;
    // Returning here leaves markedLine_ at -1, so the destructor draws nothing.
    if (k == 0 || k > last + 1) return;
    screen.markOnRow_ = row;
    screen.markedLine_ = k - 1;
    screen.drawMark();
}

DumpScreen::Mark::~Mark() {
    if (screen_.markedLine_ < 0) return;
    screen_.drawMark();
    // Cleared only after drawMark, which still needs the number to find the line.
    screen_.markedLine_ = -1;
}

// The screens leave the kernel drawing solid thin lines in copy mode; the mark needs a solid thin
// line, whose every pixel colourAt undoes, and leaves that state behind.
void DumpScreen::drawMark() {
    platform::Graph& graph = platform::host().graph();
    const int colour = graph.getColor();
    graph.setColor(lightGrey_);
    graph.setLineStyle(platform::linestyle::solid, 0xFFFF, platform::linestyle::normalWidth);
    graph.setWriteMode(platform::writemode::xorPut);
    if (markOnRow_)
        graph.line(0, markedLine_, maxX_, markedLine_);
    else
        graph.line(markedLine_, 0, markedLine_, maxY_);
    graph.setWriteMode(platform::writemode::copy);
    graph.setColor(colour);
}

void sendToPrinter(std::string_view bytes) { platform::host().printer().write(bytes); }

}  // namespace print
