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

    // Clock: ORRERY_NOW fixes the start moment; time then runs on from it.
    DateTime now() const;
    void delay(int milliseconds);
    void sound(int hertz);
    void noSound();

private:
    std::unique_ptr<Backend> backend_;
    Console console_;
    Keyboard keyboard_;
    Graph graph_;
    PrinterPort printer_;
    std::optional<std::chrono::system_clock::time_point> fixedStart_;
    std::chrono::steady_clock::time_point started_;
};

// Builds the platform the environment asks for (ORRERY_VIDEO, ORRERY_KEYS, ORRERY_SNAPSHOTS,
// ORRERY_ADAPTER, ORRERY_PRINTER, ORRERY_NOW).
std::unique_ptr<Platform> createFromEnvironment();

// The program's one platform.
void install(Platform* platform);
Platform& host();

// Ends the program with an exit code: restores the terminal and closes the backend first. The only
// way the programs end besides returning from main.
[[noreturn]] void terminate(int exitCode);

}  // namespace platform
