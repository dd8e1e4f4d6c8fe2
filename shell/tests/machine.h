// A headless machine for the shell's tests: a key script in, the text screen out, the clock at
// the tests' fixed moment.
#pragma once

#include "chartdata/orb_table.h"
#include "chartdata/settings.h"
#include "platform/codepage.h"
#include "platform/platform.h"
#include "print/printer_state.h"
#include "shell/resident_interface.h"
#include "shell/session.h"
#include "testsupport/fixed_clock.h"

#include <gtest/gtest.h>

#include <string>

namespace shell::testing {

class HeadlessMachine {
public:
    explicit HeadlessMachine(std::string keys)
        : platform_(platform::makeHeadlessBackend(std::move(keys), ::testing::TempDir())) {
        platform_.fixClock(testsupport::testMoment);
        platform::install(&platform_);
    }
    ~HeadlessMachine() { platform::install(nullptr); }

    platform::Platform& platform() { return platform_; }

    // Row r (1-based) of the text screen in UTF-8, without trailing blanks.
    std::string row(int r) const {
        std::string text;
        for (const platform::Cell& cell : platform_.console().cells()[r - 1])
            text += static_cast<char>(cell.character);
        text.erase(text.find_last_not_of(' ') + 1);
        return platform::utf8(text);
    }

private:
    mutable platform::Platform platform_;
};

// A session over the program's settings store, orb table and printer state, with the resident
// that hands it to the extended commands.
struct SessionAndResident {
    Session session{chartdata::settings(), chartdata::orbTable(), print::printerState()};
    Resident resident{session};
};

}  // namespace shell::testing
