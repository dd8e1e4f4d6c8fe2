// A headless platform for the tests that read keys or look at the screen: it plays a key script,
// runs in a temporary working directory of its own, starts from the default settings and from the
// tests' fixed moment.
#pragma once

#include "chartdata/settings.h"
#include "platform/backend.h"
#include "platform/codepage.h"
#include "platform/graph.h"
#include "platform/platform.h"
#include "testsupport/fixed_clock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace testsupport {

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousDirectory_ = std::filesystem::current_path();
        char pattern[] = "/tmp/chartdata-test-XXXXXX";
        directory_ = mkdtemp(pattern);
        std::filesystem::current_path(directory_);
        chartdata::loadSettingsDefaults();
        play("");
    }

    void TearDown() override {
        platform::install(nullptr);
        platform_.reset();
        std::filesystem::current_path(previousDirectory_);
        std::filesystem::remove_all(directory_);
    }

    // Starts a fresh platform that types `script` (the key-script notation: "{Enter}", "{Up}" ...);
    // the graphics screen, when a test needs it, is opened afterwards.
    void play(const std::string& script) {
        platform::install(nullptr);
        platform_ = headlessPlatform(script, directory_.string());
        platform::install(platform_.get());
    }

    // Opens the graphics screen in a VGA mode: 0 is 640 x 200, 1 is 640 x 350, 2 is 640 x 480.
    void openGraphics(int mode) {
        int driver = platform::driver::vga;
        platform_->graph().initGraph(driver, mode, "");
        ASSERT_EQ(platform_->graph().graphResult(), platform::grapherror::ok);
    }

    // Row r (1-based) of the text screen in UTF-8, without trailing blanks.
    std::string screenRow(int row) const {
        std::string bytes;
        for (const platform::Cell& cell : platform_->console().cells()[row - 1])
            bytes += static_cast<char>(cell.character);
        const auto end = bytes.find_last_not_of(' ');
        return platform::utf8(bytes.substr(0, end == std::string::npos ? 0 : end + 1));
    }

    // Row r (1-based) as its 80 code page 437 bytes.
    std::string rawRow(int row) const {
        std::string bytes;
        for (const platform::Cell& cell : platform_->console().cells()[row - 1])
            bytes += static_cast<char>(cell.character);
        return bytes;
    }

    std::uint8_t attributeAt(int column, int row) const {
        return platform_->console().cellAt(column, row).attribute;
    }

    int pixel(int x, int y) const { return platform_->graph().getPixel(x, y); }

    void writeFile(const std::string& name, const std::string& content) const {
        std::filesystem::create_directories((directory_ / name).parent_path());
        std::ofstream(directory_ / name, std::ios::binary) << content;
    }

    std::string readFile(const std::string& name) const {
        std::ifstream in(directory_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path directory_;
    std::unique_ptr<platform::Platform> platform_;

private:
    std::filesystem::path previousDirectory_;
};

// Code page 437 from UTF-8, short to write in expectations.
inline std::string cp(std::string_view utf8) { return platform::cp437(utf8); }

}  // namespace testsupport
