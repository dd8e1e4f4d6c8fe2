// The machine the programs run on: console, keyboard, graphics kernel, clock, sound, printer port.
//
// One Platform object owns all of it and keeps no globals; the running program installs its one
// instance with `install` and reaches it through `host()`. Tests build their own Platform on a
// headless backend and look at cells and pixels directly.
#pragma once

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "platform/printer.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct DateTime {
    int year, month, day, dayOfWeek;  // dayOfWeek: 0 = Sunday, as DOS GetDate
    int hour, minute, second, hundredths;
};

class Platform {
public:
    explicit Platform(std::unique_ptr<Backend> backend);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    Console& console() { return console_; }
    Keyboard& keyboard() { return keyboard_; }
    Graph& graph() { return graph_; }
    PrinterPort& printer() { return printer_; }
    Backend& backend() { return *backend_; }

    // Shows the screen that is current (text or graphics) through the backend. The console and the
    // graphics kernel call it after each change; backends may coalesce frames.
    void present();

    // Clock: local time, or from the moment `fixClock` set (ORRERY_NOW) on. Time runs on from
    // it on the wall clock, or, on a backend that does not sleep, only by the delays asked for.
    DateTime now() const;
    void fixClock(const DateTime& start);
    void delay(int milliseconds);
    void sound(int hertz);
    void noSound();

private:
    using LocalTime = std::chrono::sys_time<std::chrono::milliseconds>;  // local civil time
    std::chrono::milliseconds elapsed() const;

    std::unique_ptr<Backend> backend_;
    Console console_;
    Keyboard keyboard_;
    Graph graph_;
    PrinterPort printer_;
    LocalTime start_;
    std::chrono::steady_clock::time_point started_;
    std::chrono::milliseconds delayed_{0};  // the sum of the delays, for a backend that does not sleep
};

// "YYYY-MM-DDTHH:MM:SS" as a date and time (day of the week filled in); nothing when malformed
// or not a real date.
std::optional<DateTime> parseDateTime(std::string_view text);

// Builds the platform the environment asks for (ORRERY_VIDEO, ORRERY_KEYS, ORRERY_SNAPSHOTS,
// ORRERY_ADAPTER, ORRERY_PRINTER, ORRERY_NOW). A value it cannot use is reported on standard
// error and ends the program with exit code 1.
std::unique_ptr<Platform> createFromEnvironment();

// The program's one platform. host() without one installed reports the fault and ends with 1.
void install(Platform* platform);
Platform& host();
// The installed platform, or null.
Platform* installedPlatform();

// Ends the program with an exit code: restores the terminal and closes the backend first. The only
// way the programs end besides returning from main. A run in which a snapshot could not be
// written ends with exitCodeSnapshotFailed instead, whatever code it asked for.
constexpr int exitCodeSnapshotFailed = 4;
[[noreturn]] void terminate(int exitCode);

}  // namespace platform
