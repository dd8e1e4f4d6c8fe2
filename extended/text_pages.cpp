/*
 * Writes a list to the text screen 21 lines at a time, waiting for a key between pages: 50 lines
 * make pages starting at 0, 21 and 42.
 */
#include "extended/text_pages.h"

#include "extended/module.h"

#include <algorithm>

namespace extended {

namespace {

constexpr int firstRow = 3;
constexpr int linesPerPage = 21;

}  // namespace

void showPages(const std::string& cp437Title, const std::vector<std::string>& cp437Lines) {
    ResidentInterface& r = resident();
    r.textMode();
    std::size_t first = 0;
    do {
        r.clearTextScreen();
        r.writeText(1, 1, cp437Title, true);
        const std::size_t end = std::min(cp437Lines.size(), first + linesPerPage);
        for (std::size_t i = first; i < end; ++i)
            r.writeText(1, firstRow + static_cast<int>(i - first), cp437Lines[i], false);
        // Returns before the prompt, so an empty list shows just its title and waits for no key.
        if (end >= cp437Lines.size()) return;
        r.writeText(1, 25, r.cp437("Pulse una tecla para seguir, <Esc> para terminar"), true);
        std::uint8_t key = r.readKey();
        // Without the second read, the scan code would be taken as the answer to the next page's
        // prompt.
        if (key == 0) {
            r.readKey();  // the scan code of an extended key
        } else if (key == 27) {
            return;
        }
        first = end;
    } while (true);
}

}  // namespace extended
