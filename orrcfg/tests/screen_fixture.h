// The shared headless fixture, with what the configuration program's screens are looked at by:
// cells of a row, the three looks of its text, and the files left in the working directory.
#pragma once

#include "testsupport/headless_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace orrcfg::testing {

class ScreenTest : public testsupport::HeadlessTest {
protected:
    // The UTF-8 text of `length` cells from (column, row).
    std::string cells(int column, int row, int length) const {
        return platform::utf8(rawRow(row).substr(column - 1, length));
    }
    std::vector<std::string> filesHere() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(directory_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static constexpr std::uint8_t normal = 0x07, inverse = 0x70, bright = 0x0F;
};

}  // namespace orrcfg::testing
