// What start-up allocates for the rest of the run: the text pager's line pool and the working
// buffer of the extended commands.
#pragma once

#include "shell/startup.h"

#include <cstdint>
#include <vector>

namespace shell {

struct ShellState {
    LinePool linePool;
    std::vector<std::uint8_t> workBuffer;
};

}  // namespace shell
