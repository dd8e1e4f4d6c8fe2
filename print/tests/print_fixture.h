// A fresh working directory with a headless platform installed, the printer writing to a file in
// that directory, and the module states at their start.
#pragma once

#include "print/printer_state.h"
#include "testsupport/headless_fixture.h"

#include <string>

namespace print {

class PrintFixture : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        printerState() = PrinterState();
        startPlatform("");
    }
    // keyScript: the keys the headless backend types once the queue is empty.
    void startPlatform(const std::string& keyScript) {
        play(keyScript);
        platform_->printer().setDestination(printerFile());
    }
    std::string printerFile() const { return (directory_ / "lpt1.prn").string(); }
};

}  // namespace print
