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
#include "testsupport/headless_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace chartdb::testing {

class ChartdbTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        testsupport::HeadlessTest::SetUp();
        setenv("ORRERY_DOSROOT", directory_.c_str(), 1);
    }

    void TearDown() override {
        session_.reset();
        unsetenv("ORRERY_DOSROOT");
        testsupport::HeadlessTest::TearDown();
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

    bool inverseAt(int column, int row) const { return attributeAt(column, row) == 0x70; }

    std::unique_ptr<Session> session_;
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

using testsupport::cp;

}  // namespace chartdb::testing
