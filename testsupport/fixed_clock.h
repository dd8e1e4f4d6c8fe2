// The moment every test's machine starts from, so that no result depends on the day the suite
// runs (the charts of "now", the years a search counts from, the dates a listing shows).
#pragma once

#include "platform/backend.h"
#include "platform/platform.h"

#include <memory>
#include <string>

namespace testsupport {

// Friday 5 January 1990, 12:30, the moment the whole-program tests give ORRERY_NOW too.
inline constexpr platform::DateTime testMoment{1990, 1, 5, 5, 12, 30, 0, 0};

// A headless machine that types `script`, writes its snapshots to `snapshotDirectory` and whose
// clock starts at testMoment.
inline std::unique_ptr<platform::Platform> headlessPlatform(std::string script,
                                                            const std::string& snapshotDirectory) {
    auto machine = std::make_unique<platform::Platform>(
        platform::makeHeadlessBackend(std::move(script), snapshotDirectory));
    machine->fixClock(testMoment);
    return machine;
}

}  // namespace testsupport
