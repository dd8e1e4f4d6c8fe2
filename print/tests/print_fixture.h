// A fresh working directory with a headless platform installed, the printer writing to a file in
// that directory, and the module states at their start.
#pragma once

#include "chartdata/settings.h"
#include "platform/platform.h"
#include "print/printer_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>

namespace print {

class PrintFixture : public ::testing::Test {
protected:
    // keyScript: the keys the headless backend types once the queue is empty.
    void startPlatform(const std::string& keyScript) {
        platform::install(nullptr);
        platform_ = std::make_unique<platform::Platform>(
            platform::makeHeadlessBackend(keyScript, directory_));
        platform::install(platform_.get());
        platform_->printer().setDestination(printerFile());
    }
    void SetUp() override {
        char pattern[] = "/tmp/print_test_XXXXXX";
        directory_ = mkdtemp(pattern);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(directory_);
        chartdata::loadSettingsDefaults();
        printerState() = PrinterState();
        startPlatform("");
    }
    void TearDown() override {
        platform::install(nullptr);
        platform_.reset();
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(directory_);
    }

    std::string printerFile() const { return directory_ + "/lpt1.prn"; }
    static void writeFile(const std::string& name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }
    static std::string readFile(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::string directory_;
    std::filesystem::path previous_;
    std::unique_ptr<platform::Platform> platform_;
};

}  // namespace print
