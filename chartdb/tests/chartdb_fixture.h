// A headless platform in a temporary working directory of its own, typing a key script, with the
// helpers the editor's tests share: chart lines, a table filled from them, rows of the screen.
#pragma once

#include "chartdata/birth_record.h"
#include "chartdata/chart_file.h"
#include "chartdata/settings.h"
#include "chartdb/program.h"
#include "chartdb/session.h"
#include "platform/backend.h"
#include "platform/codepage.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace chartdb::testing {

class ChartdbTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousDirectory_ = std::filesystem::current_path();
        char pattern[] = "/tmp/chartdb-test-XXXXXX";
        directory_ = mkdtemp(pattern);
        std::filesystem::current_path(directory_);
        setenv("ORRERY_DOSROOT", directory_.c_str(), 1);
        chartdata::loadSettingsDefaults();
        play("");
    }

    void TearDown() override {
        session_.reset();
        platform::install(nullptr);
        platform_.reset();
        std::filesystem::current_path(previousDirectory_);
        unsetenv("ORRERY_DOSROOT");
        std::filesystem::remove_all(directory_);
    }

    // A fresh platform that types `script` ("{Enter}", "{F8}" ...).
    void play(const std::string& script) {
        platform::install(nullptr);
        platform_ = std::make_unique<platform::Platform>(
            platform::makeHeadlessBackend(script, directory_.string()));
        platform::install(platform_.get());
    }

    // A session (its comment file in the test's directory) holding the lines given.
    Session& sessionOf(const std::vector<std::string>& lines, int capacity = maxRecords) {
        session_ = std::make_unique<Session>(capacity);
        std::string bytes;
        for (const std::string& line : lines) bytes += line + "\r\n";
        loadChartFile(session_->table, bytes);
        session_->inputName = session_->outputName = "CARTAS.DAT";
        return *session_;
    }

    // Row r (1-based) of the text screen in UTF-8, without trailing blanks.
    std::string screenRow(int row) const {
        std::string bytes;
        for (const platform::Cell& cell : platform_->console().cells()[row - 1])
            bytes += static_cast<char>(cell.character);
        const auto end = bytes.find_last_not_of(' ');
        return platform::utf8(bytes.substr(0, end == std::string::npos ? 0 : end + 1));
    }

    bool inverseAt(int column, int row) const {
        return platform_->console().cellAt(column, row).attribute == 0x70;
    }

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
    std::unique_ptr<Session> session_;

private:
    std::filesystem::path previousDirectory_;
};

// A chart line of a person born on the date given, the rest fixed.
inline std::string chartLine(const std::string& name, int year, int month, int day, int hour = 12,
                             int minute = 0, const std::string& place = "Madrid",
                             const std::string& comment = "") {
    chartdata::BirthRecord r;
    r.name = name;
    r.place = place;
    r.year = static_cast<std::int16_t>(year);
    r.month = static_cast<std::int16_t>(month);
    r.day = static_cast<std::int16_t>(day);
    r.hour = static_cast<std::int16_t>(hour);
    r.minute = static_cast<std::int16_t>(minute);
    r.latitude = 40.4;
    r.longitude = -3.7;
    r.greenwichDifference = -1;
    chartdata::BirthRecord moment = r;
    moment.year = 2000;
    return chartdata::formatChartLine(moment, r, comment);
}

// Code page 437 from UTF-8, short to write in expectations.
inline std::string cp(std::string_view utf8) { return platform::cp437(utf8); }

}  // namespace chartdb::testing
