// Long lists on the text screen, a page at a time. The lists of the star commands go through
// this one function, so that they can move to the text pager in one place.
#pragma once

#include <string>
#include <vector>

namespace extended {

// The title on the first row, the lines below it; a key shows the next page, Esc ends. The last
// page stays on the screen.
void showPages(const std::string& cp437Title, const std::vector<std::string>& cp437Lines);

}  // namespace extended
