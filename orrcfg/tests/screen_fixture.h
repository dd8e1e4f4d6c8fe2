// A headless platform in a working directory of its own, for the tests that type keys and look
// at the text screen.
#pragma once

#include "platform/backend.h"
#include "platform/codepage.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace orrcfg::testing {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousDirectory_ = std::filesystem::current_path();
        char pattern[] = "/tmp/orrcfg-test-XXXXXX";
        directory_ = mkdtemp(pattern);
        std::filesystem::current_path(directory_);
        play("");
    }

    void TearDown() override {
        platform::install(nullptr);
        platform_.reset();
        std::filesystem::current_path(previousDirectory_);
        std::filesystem::remove_all(directory_);
    }

    // A fresh platform that types the key script ("{F1}", "{Enter}" ...). The script must hold
    // every key the code under test reads: when it runs out the process ends.
    void play(const std::string& script) {
        platform::install(nullptr);
        platform_ = std::make_unique<platform::Platform>(
            platform::makeHeadlessBackend(script, directory_.string()));
        platform::install(platform_.get());
    }

    // Row r (1-based) of the text screen in UTF-8, without trailing blanks.
    std::string screenRow(int row) const {
        std::string bytes;
        for (const platform::Cell& cell : platform_->console().cells()[row - 1])
            bytes += static_cast<char>(cell.character);
        const auto end = bytes.find_last_not_of(' ');
        return platform::utf8(bytes.substr(0, end == std::string::npos ? 0 : end + 1));
    }
    // The UTF-8 text of `length` cells from (column, row).
    std::string cells(int column, int row, int length) const {
        std::string bytes;
        for (int c = column; c < column + length; ++c)
            bytes += static_cast<char>(platform_->console().cellAt(c, row).character);
        return platform::utf8(bytes);
    }
    std::uint8_t attributeAt(int column, int row) const {
        return platform_->console().cellAt(column, row).attribute;
    }

    void writeFile(const std::string& name, const std::string& content) const {
        std::ofstream(directory_ / name, std::ios::binary) << content;
    }
    std::string readFile(const std::string& name) const {
        std::ifstream in(directory_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::vector<std::string> filesHere() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(directory_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static constexpr std::uint8_t normal = 0x07, inverse = 0x70, bright = 0x0F;

    std::filesystem::path directory_;
    std::unique_ptr<platform::Platform> platform_;

private:
    std::filesystem::path previousDirectory_;
};

}  // namespace orrcfg::testing
