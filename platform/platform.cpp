/*
 * Builds the emulated machine from environment variables, connects its parts and ends the program
 * in a fixed order. The console and graphics report changes to the platform, which has the backend
 * present them, while the keyboard draws its keys from the backend. Time is a starting moment plus
 * what has elapsed: steady clock time on a backend that runs in real time, otherwise the sum of
 * the delays. One host state holds the installed platform, which host() hands out and terminate
 * shuts down; createFromEnvironment builds a platform but leaves installing it to the caller.
 */
#include "platform/platform.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

namespace platform {

namespace {

struct HostState {
    Platform* platform = nullptr;
    bool terminating = false;
};

// Built on the first call, so it is ready even for code that runs before main.
HostState& hostState() {
    static HostState state;
    return state;
}

[[noreturn]] void refuse(const std::string& message) {
    std::cerr << program_invocation_short_name << ": " << message << '\n';
    terminate(1);
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

using namespace std::chrono;

// Holds local civil time as if it were UTC, so no time zone or summer-time rule touches later
// sums; dayOfWeek is not read.
sys_time<milliseconds> localTimeOf(const DateTime& t) {
    const sys_days day{year{t.year} / t.month / t.day};
    return day + hours{t.hour} + minutes{t.minute} + seconds{t.second} +
           milliseconds{t.hundredths * 10};
}

sys_time<milliseconds> localNow() {
    const auto wall = system_clock::now();
    // The calendar fields stop at whole seconds, so the milliseconds are taken from the same clock
    // reading and added back.
    const std::time_t seconds = system_clock::to_time_t(wall);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto millis = duration_cast<milliseconds>(wall.time_since_epoch()) % 1000;
    return localTimeOf(DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, 0,
                                local.tm_hour, local.tm_min, local.tm_sec, 0}) +
           millis;
}

// The whole of what a descriptor gives; nothing, with errno telling why, when reading fails (a
// directory, a device fault).
std::optional<std::string> readAll(int descriptor) {
    std::string text;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(descriptor, buffer, sizeof buffer);
        if (n == 0) return text;
        // An interrupted read (EINTR) is tried again; other errors drop what was read so far.
        if (n < 0 && errno != EINTR) return std::nullopt;
        if (n > 0) text.append(buffer, static_cast<std::size_t>(n));
    }
}

std::string keyScriptFromEnvironment() {
    const std::string source = environment("ORRERY_KEYS");
    if (source.empty()) return {};
    const bool standardInput = source == "-";
    const int descriptor = standardInput ? STDIN_FILENO : ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    std::optional<std::string> script;
    if (descriptor >= 0) script = readAll(descriptor);
    // Saved before close, which may overwrite errno.
    const int reason = errno;
    if (descriptor >= 0 && !standardInput) ::close(descriptor);
    if (!script)
        refuse("cannot read the key script " + (standardInput ? std::string("from standard input") : source) +
               ": " + std::strerror(reason));
    return *script;
}

std::unique_ptr<Backend> backendFromEnvironment() {
    std::string video = environment("ORRERY_VIDEO");
    if (video.empty())
        video = environment("DISPLAY").empty() && environment("WAYLAND_DISPLAY").empty() ? "terminal"
                                                                                        : "sdl";
    // Without a window the terminal takes over, even when ORRERY_VIDEO asked for sdl by name.
    if (video == "sdl") {
        if (auto sdl = makeSdlBackend()) return sdl;
        std::cerr << program_invocation_short_name << ": no window can be opened; using the terminal\n";
        return makeTerminalBackend();
    }
    if (video == "terminal") return makeTerminalBackend();
    if (video == "headless") {
        const std::string snapshots = environment("ORRERY_SNAPSHOTS");
        return makeHeadlessBackend(keyScriptFromEnvironment(), snapshots.empty() ? "." : snapshots);
    }
    refuse("ORRERY_VIDEO must be sdl, terminal or headless, not " + video);
}

Adapter adapterFromEnvironment() {
    struct Named {
        const char* name;
        Adapter adapter;
    };
    constexpr Named adapters[] = {
        {"vga", Adapter::vga}, {"ega", Adapter::ega}, {"cga", Adapter::cga},
        {"mcga", Adapter::mcga}, {"hercules", Adapter::hercules},
    };
    const std::string wanted = environment("ORRERY_ADAPTER");
    if (wanted.empty()) return Adapter::vga;
    for (const Named& a : adapters)
        if (wanted == a.name) return a.adapter;
    refuse("ORRERY_ADAPTER must be vga, ega, cga, mcga or hercules, not " + wanted);
}

}  // namespace

Platform::Platform(std::unique_ptr<Backend> backend)
    : backend_(std::move(backend)), start_(localNow()), started_(steady_clock::now()) {
    backend_->attach(Screens{&console_, &graph_});
    graph_.setGraphicsAvailable(backend_->hasGraphics());
    // These callbacks capture this, so the object must stay at one address; Platform can be
    // neither copied nor moved.
    console_.onChange = [this] { present(); };
    graph_.onChange = [this] { present(); };
    keyboard_.source = [this](bool wait) { return backend_->nextKey(wait); };
    keyboard_.discardTypedAhead = [this] { backend_->discardTypedAhead(); };
}

Platform::~Platform() {
    // A platform that was never installed, or has been replaced, leaves the installed one in
    // place.
    if (hostState().platform == this) hostState().platform = nullptr;
    backend_->shutdown();
}

void Platform::present() { backend_->present(); }

milliseconds Platform::elapsed() const {
    if (!backend_->realTime()) return delayed_;
    return duration_cast<milliseconds>(steady_clock::now() - started_);
}

DateTime Platform::now() const {
    const auto moment = start_ + elapsed();
    // Rounds down to midnight, also for moments before 1970, so the time of day is never negative;
    // 250 ms then give 25 hundredths.
    const auto day = floor<days>(moment);
    const year_month_day date{day};
    const hh_mm_ss time{moment - day};
    return DateTime{static_cast<int>(date.year()),
                    static_cast<int>(static_cast<unsigned>(date.month())),
                    static_cast<int>(static_cast<unsigned>(date.day())),
                    static_cast<int>(weekday{day}.c_encoding()),
                    static_cast<int>(time.hours().count()),
                    static_cast<int>(time.minutes().count()),
                    static_cast<int>(time.seconds().count()),
                    static_cast<int>(time.subseconds().count() / 10)};
}

void Platform::fixClock(const DateTime& start) {
    // Start, steady clock mark and delay sum are reset together, since now() adds the elapsed time
    // to the start.
    start_ = localTimeOf(start);
    started_ = steady_clock::now();
    delayed_ = milliseconds{0};
}

void Platform::delay(int milliseconds) {
    if (milliseconds <= 0) return;
    // The parameter hides the chrono type of the same name, hence the full qualification.
    delayed_ += std::chrono::milliseconds{milliseconds};
    backend_->delay(milliseconds);
}

void Platform::sound(int hertz) { backend_->tone(hertz > 0 ? hertz : 0); }

void Platform::noSound() { backend_->tone(0); }

std::optional<DateTime> parseDateTime(std::string_view text) {
    constexpr std::string_view shape = "dddd-dd-ddTdd:dd:dd";
    if (text.size() != shape.size()) return std::nullopt;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // A 'd' in the shape takes a digit; every other character must match itself, the T
        // included.
        if (shape[i] == 'd' ? !digit : text[i] != shape[i]) return std::nullopt;
    }
    const auto number = [&](std::size_t from, std::size_t length) {
        int value = 0;
        for (std::size_t i = from; i < from + length; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    DateTime t{number(0, 4), number(5, 2), number(8, 2), 0, number(11, 2), number(14, 2),
               number(17, 2), 0};
    const year_month_day date{year{t.year}, month{static_cast<unsigned>(t.month)},
                              day{static_cast<unsigned>(t.day)}};
    // Refuses dates such as 2023-02-29 before sys_days turns the date into a weekday.
    if (!date.ok() || t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
    t.dayOfWeek = static_cast<int>(weekday{sys_days{date}}.c_encoding());
    return t;
}

std::unique_ptr<Platform> createFromEnvironment() {
    // The adapter, clock and printer values are checked before a backend is made, so a bad one
    // ends the program before a window or terminal is set up.
    const Adapter adapter = adapterFromEnvironment();
    std::optional<DateTime> fixed;
    if (const std::string now = environment("ORRERY_NOW"); !now.empty()) {
        fixed = parseDateTime(now);
        if (!fixed) refuse("ORRERY_NOW must be a date and time as YYYY-MM-DDTHH:MM:SS, not " + now);
    }
    const std::string printer = environment("ORRERY_PRINTER");
    if (printer.starts_with('|') && printer.find_first_not_of(" \t", 1) == std::string::npos)
        refuse("ORRERY_PRINTER names no command after \"|\"");
    auto platform = std::make_unique<Platform>(backendFromEnvironment());
    platform->graph().setAdapter(adapter);
    // Must follow construction, which starts the clock at the present local time.
    if (fixed) platform->fixClock(*fixed);
    if (!printer.empty()) platform->printer().setDestination(printer);
    return platform;
}

void install(Platform* platform) { hostState().platform = platform; }

Platform* installedPlatform() { return hostState().platform; }

Platform& host() {
    if (!hostState().platform) refuse("the platform is used before it is installed");
    return *hostState().platform;
}

// std::exit does not unwind the stack, so a Platform held in a local variable would not be
// destroyed; the printer and the backend are therefore closed here. Messages wait until after the
// shutdown, which restores the terminal. A null platform is accepted, as refuse can end the
// program before one is installed.
void terminate(int exitCode) {
    HostState& state = hostState();
    if (state.terminating) {
        // Ending again while ending (a backend failing in its shutdown): leave at once.
        std::fflush(nullptr);
        _exit(exitCode);
    }
    // Set before the shutdown, so that a nested call takes the branch above.
    state.terminating = true;
    if (state.platform) {
        const bool printed = state.platform->printer().close();
        Backend& backend = state.platform->backend();
        backend.shutdown();
        if (!printed) std::cerr << program_invocation_short_name << ": the printer did not take all it was sent\n";
        if (backend.snapshotFailed()) {
            std::cerr << program_invocation_short_name << ": a snapshot could not be written\n";
            exitCode = exitCodeSnapshotFailed;
        }
    }
    std::exit(exitCode);
}

}  // namespace platform
