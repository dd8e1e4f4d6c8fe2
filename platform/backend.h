// What lies beneath the platform: something that shows a text screen or a frame, delivers keys
// and plays tones. Three backends: a real SDL2 window, a terminal, and a headless one that plays
// a key script and writes snapshots.
#pragma once

#include "platform/console.h"

#include <memory>
#include <string>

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
    virtual void present() = 0;
    // -1 when no key is waiting and wait is false; an ordinary key as its byte, an extended key
    // as Keyboard::extendedKey + its scan code.
    virtual int nextKey(bool wait) = 0;
    virtual void tone(int hertz) = 0;  // 0 is silence
    virtual void delay(int milliseconds) = 0;
    // Restores whatever the backend changed (terminal modes, windows) before the program ends.
    virtual void shutdown() {}

protected:
    Screens screens_;
};

std::unique_ptr<Backend> makeSdlBackend();
std::unique_ptr<Backend> makeTerminalBackend();
// keyScript: the script's text (UTF-8); snapshotDir: where NAME.txt and NAME.png go.
std::unique_ptr<Backend> makeHeadlessBackend(std::string keyScript, std::string snapshotDir);

// Writes NAME.txt (the 25 rows in UTF-8 without trailing blanks) and, when graphics is showing,
// NAME.png (the framebuffer through the palette).
void writeSnapshot(const Screens& screens, const std::string& directory, const std::string& name);

}  // namespace platform
