// What lies beneath the platform: something that shows a text screen or a frame, delivers keys
// and plays tones. Three backends: a real SDL2 window, a terminal, and a headless one that plays
// a key script and writes snapshots.
#pragma once

#include "platform/console.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Graph;

// What a backend may look at when it shows the screen or writes a snapshot.
struct Screens {
    const Console* console = nullptr;
    const Graph* graph = nullptr;  // showing() tells whether graphics is on the screen
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual void attach(const Screens& screens) { screens_ = screens; }
    virtual bool hasGraphics() const = 0;
    // Asks the backend to show the current screen; it may wait a little and show several
    // changes at once, but shows everything before it waits for a key or sleeps.
    virtual void present() = 0;
    // -1 when no key is waiting and wait is false; an ordinary key as its byte, an extended key
    // as Keyboard::extendedKey + its scan code.
    virtual int nextKey(bool wait) = 0;
    // Forgets the keys the user typed ahead.
    virtual void discardTypedAhead() {}
    virtual void tone(int hertz) = 0;  // 0 is silence
    virtual void delay(int milliseconds) = 0;
    // Whether time passes as on the wall clock; the headless backend does not sleep, and its
    // clock moves only by the delays the program asks for.
    virtual bool realTime() const { return true; }
    // Whether a snapshot the key script asked for could not be written; the run then ends with
    // exit code 4, so that nothing takes it for a run that left all its snapshots.
    virtual bool snapshotFailed() const { return false; }
    // Restores whatever the backend changed (terminal modes, windows) before the program ends.
    // Safe to call more than once.
    virtual void shutdown() {}

protected:
    Screens screens_;
};

// Null when SDL cannot open a window (the reason is on standard error).
std::unique_ptr<Backend> makeSdlBackend();
std::unique_ptr<Backend> makeTerminalBackend();
// keyScript: the script's text (UTF-8); snapshotDir: where NAME.txt and NAME.png go. A script
// that does not parse is reported on standard error and ends the program with exit code 1
// before anything runs.
std::unique_ptr<Backend> makeHeadlessBackend(std::string keyScript, std::string snapshotDir);

// One step of a key script: a key (its byte, or Keyboard::extendedKey + scan code); or, when
// snapshot is not empty, a snapshot to write under that name; or, when wait is set, a hold on
// the rest of the script until the program waits for a key (its key polls meanwhile find none).
struct ScriptStep {
    int key = -1;
    std::string snapshot;
    bool wait = false;
    bool operator==(const ScriptStep&) const = default;
};

struct KeyScript {
    std::vector<ScriptStep> steps;
    std::string error;  // empty when the script parsed; else what is wrong and on which line
};

// Key scripts: UTF-8 text, each character typed as its CP437 byte, line ends skipped, braces
// naming keys ({Enter}, {F1}, {Ctrl-A}, {Alt-X}, {{} for a brace, {snap NAME}, {wait}...). Key
// names are matched without regard to case. A NUL byte, a byte-order mark and bytes that are not
// well-formed UTF-8 are refused, described in hexadecimal. Takes time in proportion to the
// script's length.
KeyScript parseKeyScript(std::string_view script);

// Writes NAME.txt (the 25 rows in UTF-8 without trailing blanks) and, when graphics is showing,
// NAME.png (the framebuffer through the palette). False, with the reason on standard error, when
// a file cannot be written.
bool writeSnapshot(const Screens& screens, const std::string& directory, const std::string& name);
// The 25 rows of a text screen in UTF-8, each without trailing blanks and ended by a line feed.
std::string screenText(const Console& console);

}  // namespace platform
