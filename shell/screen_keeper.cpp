/*
 * Copies the showing screen into the session and later brings it back in the same mode. keepScreen
 * records the mode with either the cells and cursor or the framebuffer and its size;
 * restoreKeptScreen follows that record, so keepScreen has to come first. Graphics goes through
 * putBackPixels, which compares the two framebuffers and redraws one rectangle.
 */
#include "shell/screen_keeper.h"

#include "platform/platform.h"
#include "shell/command_loop.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace shell {

// If only pixels (10,5) and (20,7) differ, the rectangle runs from column 10 to 20 and row 5 to 7,
// an image of 11 by 3.
void putBackPixels(platform::Graph& graph, const std::vector<std::uint8_t>& kept) {
    const std::vector<std::uint8_t>& now = graph.pixels();
    const int width = graph.width(), height = graph.height();
    // The loops use the same offsets in both buffers, so they need equal lengths.
    if (now.size() != kept.size()) return;
    int top = height, bottom = -1, left = width, right = -1;
    for (int y = 0; y < height; ++y) {
        const auto keptRow = kept.begin() + static_cast<std::ptrdiff_t>(y) * width;
        const auto nowRow = now.begin() + static_cast<std::ptrdiff_t>(y) * width;
        const auto first = std::mismatch(keptRow, keptRow + width, nowRow).first;
        if (first == keptRow + width) continue;
        // Searches the row from its right end; base() then points one past the last differing
        // pixel, hence the -1 below.
        const auto last = std::mismatch(std::make_reverse_iterator(keptRow + width),
                                        std::make_reverse_iterator(keptRow),
                                        std::make_reverse_iterator(nowRow + width))
                              .first;
        top = std::min(top, y);
        bottom = y;
        left = std::min(left, static_cast<int>(first - keptRow));
        right = std::max(right, static_cast<int>(last.base() - keptRow) - 1);
    }
    // No row differed, so there is nothing to draw.
    if (bottom < 0) return;
    const int imageWidth = right - left + 1, imageHeight = bottom - top + 1;
    // The image header holds width and height less one, low byte first: a width of 300 gives 299,
    // stored as 43 and 1.
    std::vector<std::uint8_t> image{static_cast<std::uint8_t>((imageWidth - 1) & 0xFF),
                                    static_cast<std::uint8_t>((imageWidth - 1) >> 8),
                                    static_cast<std::uint8_t>((imageHeight - 1) & 0xFF),
                                    static_cast<std::uint8_t>((imageHeight - 1) >> 8)};
    image.reserve(4 + static_cast<std::size_t>(imageWidth) * imageHeight);
    for (int y = top; y <= bottom; ++y) {
        const auto row = kept.begin() + static_cast<std::ptrdiff_t>(y) * width;
        image.insert(image.end(), row + left, row + right + 1);
    }
    // putImage counts from the viewport's corner, so the viewport must be the whole screen.
    graph.setViewPort(0, 0, graph.getMaxX(), graph.getMaxY(), true);
    graph.putImage(left, top, image, platform::putop::copy);
}

void keepScreen(Session& session) {
    KeptScreen& kept = session.keptScreen;
    platform::Platform& host = platform::host();
    kept.textScreen = session.loop.textScreen;
    if (kept.textScreen) {
        const platform::Console& console = host.console();
        kept.cells = console.cells();
        kept.column = console.whereX();
        kept.row = console.whereY();
        kept.pixels.clear();
    } else {
        const platform::Graph& graph = host.graph();
        kept.pixels = graph.pixels();
        kept.width = graph.width();
        kept.height = graph.height();
    }
}

void restoreKeptScreen(Session& session) {
    const KeptScreen& kept = session.keptScreen;
    platform::Platform& host = platform::host();
    if (kept.textScreen) {
        textMode(session);
        platform::Console& console = host.console();
        console.window(1, 1, platform::screenColumns, platform::screenRows);
        console.cells() = kept.cells;
        console.gotoXY(kept.column, kept.row);
        // The cells were written directly, so the screen has to be shown explicitly.
        host.present();
    } else {
        graphicsMode(session);
        // With another screen size the kept pixels do not fit and are left out.
        if (host.graph().width() == kept.width && host.graph().height() == kept.height)
            putBackPixels(host.graph(), kept.pixels);
    }
}

}  // namespace shell
