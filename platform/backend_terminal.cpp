// The terminal backend: the text screen in UTF-8 with ANSI colours on the alternate screen, keys
// from the terminal in raw mode with its escape sequences decoded to the PC's extended keys.

#include "platform/backend.h"
#include "platform/codepage.h"
#include "platform/keyboard.h"
#include "platform/platform.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iostream>
#include <optional>
#include <poll.h>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

constexpr int extended = Keyboard::extendedKey;

// The terminal's own settings, for the signal handlers that must restore them.
struct TerminalState {
    bool raw = false;
    termios saved{};
    volatile std::sig_atomic_t resized = 0;
    // While the program owns the screen, what it writes to standard error on the same terminal
    // (a run-time error, a graphics error) is held in a file and shown once the screen is given
    // back: written straight away it would vanish with the alternate screen.
    int heldErrors = -1;
    int terminalErrors = -1;
};

TerminalState& terminalState() {
    static TerminalState state;
    return state;
}

constexpr char leaveScreen[] = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";

void holdErrors() {
    TerminalState& state = terminalState();
    if (!::isatty(STDERR_FILENO)) return;
    char name[] = "/tmp/orrery-errors-XXXXXX";
    const int held = ::mkstemp(name);
    if (held < 0) return;
    ::unlink(name);
    std::fflush(stderr);
    state.terminalErrors = ::dup(STDERR_FILENO);
    if (state.terminalErrors < 0 || ::dup2(held, STDERR_FILENO) < 0) {
        ::close(held);
        return;
    }
    state.heldErrors = held;
}

// Only async-signal-safe calls: the signal handlers come here too.
void showHeldErrors() {
    TerminalState& state = terminalState();
    if (state.heldErrors < 0) return;
    ::dup2(state.terminalErrors, STDERR_FILENO);
    ::lseek(state.heldErrors, 0, SEEK_SET);
    char buffer[4096];
    for (ssize_t n; (n = ::read(state.heldErrors, buffer, sizeof buffer)) > 0;)
        if (::write(STDERR_FILENO, buffer, static_cast<std::size_t>(n)) < 0) break;
    ::close(state.heldErrors);
    ::close(state.terminalErrors);
    state.heldErrors = state.terminalErrors = -1;
}

void restoreTerminal() {
    TerminalState& state = terminalState();
    if (!state.raw) return;
    [[maybe_unused]] const auto written = ::write(STDOUT_FILENO, leaveScreen, sizeof leaveScreen - 1);
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &state.saved);
    state.raw = false;
}

void onFatalSignal(int signal) {
    restoreTerminal();
    showHeldErrors();
    ::_exit(128 + signal);
}

void onResize(int) { terminalState().resized = 1; }

// DOS colour numbers in ANSI order (DOS: black, blue, green, cyan, red, magenta, brown, grey).
constexpr int ansiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::string sgrOf(std::uint8_t attribute) {
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x07;
    const int fg = foreground < 8 ? 30 + ansiColour[foreground] : 90 + ansiColour[foreground - 8];
    return "\x1b[0;" + std::to_string(fg) + ";" + std::to_string(40 + ansiColour[background]) + "m";
}

// The escape sequences of the terminals in common use (xterm, VTE, rxvt, tmux, the Linux
// console), as the PC's scan codes.
struct Sequence {
    std::string_view text;  // after the ESC
    int scanCode;
};
constexpr Sequence sequences[] = {
    {"[A", key::up},     {"[B", key::down},      {"[C", key::right},    {"[D", key::left},
    {"OA", key::up},     {"OB", key::down},      {"OC", key::right},    {"OD", key::left},
    {"[H", key::home},   {"[F", key::end},       {"OH", key::home},     {"OF", key::end},
    {"[1~", key::home},  {"[7~", key::home},     {"[4~", key::end},     {"[8~", key::end},
    {"[2~", key::insert}, {"[3~", key::del},     {"[5~", key::pageUp},  {"[6~", key::pageDown},
    {"OP", key::f1},     {"OQ", key::f2},        {"OR", key::f3},       {"OS", key::f4},
    {"[11~", key::f1},   {"[12~", key::f2},      {"[13~", key::f3},     {"[14~", key::f4},
    {"[15~", key::f5},   {"[17~", key::f6},      {"[18~", key::f7},     {"[19~", key::f8},
    {"[20~", key::f9},   {"[21~", key::f10},     {"[[A", key::f1},      {"[[B", key::f2},
    {"[[C", key::f3},    {"[[D", key::f4},       {"[[E", key::f5},      {"[Z", key::shiftTab},
};

key::Modifier modifierOf(int parameter) {
    // xterm's modifier parameter: 1 + (shift 1, alt 2, ctrl 4).
    const int bits = parameter - 1;
    if (bits & 4) return key::Modifier::ctrl;
    if (bits & 2) return key::Modifier::alt;
    if (bits & 1) return key::Modifier::shift;
    return key::Modifier::none;
}

// An escape sequence (without its ESC) as a key: its plain form, or the form xterm gives with
// modifiers ("[1;5H", "[20;5~", "[1;5P").
std::optional<int> keyOfSequence(std::string_view text) {
    for (const Sequence& s : sequences)
        if (s.text == text) return extended + s.scanCode;
    const auto semicolon = text.find(';');
    if (text.size() < 4 || text[0] != '[' || semicolon == std::string_view::npos) return std::nullopt;
    const char final = text.back();
    const std::string_view number = text.substr(1, semicolon - 1);
    const int modifier = std::atoi(std::string(text.substr(semicolon + 1)).c_str());
    std::string plain = final == '~' ? "[" + std::string(number) + "~" : std::string("[") + final;
    if (final >= 'P' && final <= 'S') plain = std::string("O") + final;
    for (const Sequence& s : sequences)
        if (s.text == plain) return extended + key::modifiedScanCode(s.scanCode, modifierOf(modifier));
    return std::nullopt;
}

class TerminalBackend final : public Backend {
public:
    TerminalBackend() {
        TerminalState& state = terminalState();
        if (::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &state.saved) == 0) {
            termios raw = state.saved;
            raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON);
            raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
            raw.c_cflag |= CS8;
            raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
            raw.c_cc[VMIN] = 1;
            raw.c_cc[VTIME] = 0;
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
            state.raw = true;
        }
        for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) std::signal(signal, onFatalSignal);
        std::signal(SIGWINCH, onResize);
        holdErrors();
        output_ = "\x1b[?1049h\x1b[?7l\x1b[2J";
        flushOutput();
    }

    ~TerminalBackend() override { shutdown(); }

    bool hasGraphics() const override { return false; }

    void present() override {
        dirty_ = true;
        // Coalesce the many small changes of a screen being built into one update.
        if (std::chrono::steady_clock::now() - lastDrawn_ >= std::chrono::milliseconds(30)) draw();
    }

    int nextKey(bool wait) override {
        if (dirty_) draw();
        readAvailable(wait && keys_.empty() ? -1 : 0);
        if (keys_.empty()) return -1;
        const int k = keys_.front();
        keys_.pop_front();
        return k;
    }

    void discardTypedAhead() override {
        readAvailable(0);
        keys_.clear();
    }

    void tone(int hertz) override {
        // A terminal can only ring its bell: once as each tone starts.
        if (hertz > 0 && toneHertz_ == 0) output_ += '\a';
        toneHertz_ = hertz;
        flushOutput();
    }

    void delay(int milliseconds) override {
        if (dirty_) draw();
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }

    void shutdown() override {
        if (closed_) return;
        closed_ = true;
        if (dirty_) draw();
        if (terminalState().raw) {
            restoreTerminal();
        } else {
            output_ += leaveScreen;
            flushOutput();
        }
        std::fflush(stderr);
        showHeldErrors();
    }

private:
    void draw() {
        if (!screens_.console || closed_) return;
        TerminalState& state = terminalState();
        const bool full = !shown_ || state.resized;
        if (full) {
            output_ += "\x1b[0m\x1b[2J";
            state.resized = 0;
            shown_ = TextScreen{};
        }
        const TextScreen& cells = screens_.console->cells();
        std::optional<std::uint8_t> attribute;
        for (int row = 0; row < screenRows; ++row) {
            int nextColumn = -1;  // where the terminal's cursor stands after the last cell written
            for (int column = 0; column < screenColumns; ++column) {
                const Cell& cell = cells[row][column];
                if (!full && (*shown_)[row][column] == cell) continue;
                if (column != nextColumn)
                    output_ += "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
                if (attribute != cell.attribute) {
                    attribute = cell.attribute;
                    output_ += sgrOf(cell.attribute);
                }
                output_ += utf8Of(unicodeOf(cell.character));
                nextColumn = column + 1;
            }
        }
        shown_ = cells;
        const Console& console = *screens_.console;
        output_ += "\x1b[" + std::to_string(console.cursorRow()) + ";" + std::to_string(console.cursorColumn()) + "H";
        output_ += console.cursorVisible() ? "\x1b[?25h" : "\x1b[?25l";
        flushOutput();
        dirty_ = false;
        lastDrawn_ = std::chrono::steady_clock::now();
    }

    void flushOutput() {
        std::size_t done = 0;
        while (done < output_.size()) {
            const auto n = ::write(STDOUT_FILENO, output_.data() + done, output_.size() - done);
            if (n <= 0) {
                if (n < 0 && errno == EINTR) continue;
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        output_.clear();
    }

    // Reads what the terminal has sent, waiting up to timeout milliseconds (-1: until a key).
    void readAvailable(int timeout) {
        do {
            pollfd input{STDIN_FILENO, POLLIN, 0};
            const int ready = ::poll(&input, 1, timeout);
            if (ready <= 0) {
                if (ready < 0 && errno == EINTR && timeout < 0) continue;
                return;
            }
            char buffer[256];
            const auto n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0) {
                if (n < 0 && errno == EINTR) continue;
                inputEnded();
            }
            pending_.append(buffer, static_cast<std::size_t>(n));
            decode();
        } while (timeout < 0 && keys_.empty());
    }

    [[noreturn]] void inputEnded() {
        shutdown();
        std::cerr << "keys exhausted: the terminal's input ended" << std::endl;
        terminate(3);
    }

    // Whether more bytes follow within a moment: tells Esc alone from an escape sequence.
    bool moreFollows() {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        if (::poll(&input, 1, 30) <= 0) return false;
        char buffer[256];
        const auto n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) return false;
        pending_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    void decode() {
        while (!pending_.empty()) {
            const auto byte = static_cast<unsigned char>(pending_[0]);
            if (byte == 0x1B) {
                if (pending_.size() == 1 && !moreFollows()) {
                    keys_.push_back(key::escape);
                    pending_.erase(0, 1);
                    continue;
                }
                decodeEscape();
            } else if (byte == 0x7F) {
                keys_.push_back(key::backspace);
                pending_.erase(0, 1);
            } else if (byte < 0x80) {
                if (byte != 0) keys_.push_back(byte);  // Ctrl-Space has no DOS byte
                pending_.erase(0, 1);
            } else {
                decodeCharacter();
            }
        }
    }

    void decodeEscape() {
        // ESC [ parameters final, ESC O final, or ESC with a key: Alt and that key.
        const char introducer = pending_[1];
        std::size_t end = 2;
        if (introducer == '[') {
            if (pending_.size() > 2 && pending_[2] == '[') end = 3;  // the Linux console's F1..F5
            while (end < pending_.size() && (pending_[end] < 0x40 || pending_[end] > 0x7E)) ++end;
            if (end >= pending_.size() && moreFollows()) return decodeEscape();
        } else if (introducer == 'O' && pending_.size() == 2 && moreFollows()) {
            return decodeEscape();
        } else if (introducer != 'O') {
            const int scanCode = key::altLetterScanCode(introducer);
            if (scanCode)
                keys_.push_back(extended + scanCode);
            else if (introducer == 0x1B)
                keys_.push_back(key::escape);
            pending_.erase(0, 2);
            return;
        }
        const std::size_t length = std::min(end + 1, pending_.size());
        if (const auto k = keyOfSequence(std::string_view(pending_).substr(1, length - 1))) keys_.push_back(*k);
        pending_.erase(0, length);
    }

    void decodeCharacter() {
        const auto lead = static_cast<unsigned char>(pending_[0]);
        const std::size_t length = (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        if (pending_.size() < length && moreFollows()) return decodeCharacter();  // the rest is coming
        std::size_t position = 0;
        const char32_t codePoint = nextCodePoint(pending_, position);
        if (const int byte = cp437Byte(codePoint); byte >= 0 && codePoint != 0xFFFD) keys_.push_back(byte);
        pending_.erase(0, position);
    }

    std::string output_;
    std::string pending_;     // bytes read and not yet decoded
    std::deque<int> keys_;
    std::optional<TextScreen> shown_;
    bool dirty_ = true;
    bool closed_ = false;
    int toneHertz_ = 0;
    std::chrono::steady_clock::time_point lastDrawn_{};
};

}  // namespace

std::unique_ptr<Backend> makeTerminalBackend() { return std::make_unique<TerminalBackend>(); }

}  // namespace platform
