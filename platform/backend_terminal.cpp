// The terminal backend: the text screen in UTF-8 with ANSI colours on the alternate screen, the
// graphics screen through libchafa (sixel or kitty images, or block and braille symbols), keys
// from the terminal in raw mode with its escape sequences decoded to the PC's extended keys.

#include "platform/backend_terminal.h"

#include "platform/backend.h"
#include "platform/codepage.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "platform/platform.h"

#include <chafa.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iostream>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace platform {

// ---- The graphics screen as a terminal shows it ----

namespace {

// The PC's screen, whatever its mode's pixels, is shown 4:3.
constexpr double screenAspect = 4.0 / 3.0;
// A terminal that does not tell its cell size is taken to have cells twice as tall as wide, and,
// for an image, the cells of the PC's own text screen.
constexpr int defaultCellWidth = 8, defaultCellHeight = 16;
// Kitty keeps every image it was sent; each new frame first takes the old ones away.
constexpr char kittyDeleteImages[] = "\x1b_Ga=d,d=A\x1b\\";

std::string_view valueIn(const std::vector<std::string>& environment, std::string_view name) {
    for (const std::string& entry : environment)
        if (entry.size() > name.size() && entry.starts_with(name) && entry[name.size()] == '=')
            return std::string_view(entry).substr(name.size() + 1);
    return {};
}

// Whether the reply to ESC [ c ("ESC [ ? class ; attribute ; ... c") lists attribute 4, sixel.
bool repliesSixel(std::string_view reply) {
    const auto start = reply.find("\x1b[?");
    if (start == std::string_view::npos) return false;
    const auto end = reply.find('c', start);
    if (end == std::string_view::npos) return false;
    const std::string_view parameters = reply.substr(start + 3, end - start - 3);
    std::size_t position = parameters.find(';');  // the first is the terminal's class
    while (position != std::string_view::npos) {
        const auto next = parameters.find(';', position + 1);
        if (parameters.substr(position + 1, next - position - 1) == "4") return true;
        position = next;
    }
    return false;
}

// libchafa's objects, released when they go out of scope.
template <typename T, void (*release)(T*)>
struct Owned {
    T* object;
    explicit Owned(T* o) : object(o) {}
    ~Owned() { release(object); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
};
using CanvasConfig = Owned<ChafaCanvasConfig, chafa_canvas_config_unref>;
using Canvas = Owned<ChafaCanvas, chafa_canvas_unref>;
using SymbolMap = Owned<ChafaSymbolMap, chafa_symbol_map_unref>;
using TermInfo = Owned<ChafaTermInfo, chafa_term_info_unref>;

std::string cursorTo(int row, int column) {
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

// The select-graphic-rendition sequence of a cell's colours as libchafa gives them: packed RGB,
// or a pen number (above 255 its own pens, none a colour of ours); -1 for none.
std::string coloursOf(TerminalColours colours, int foreground, int background) {
    const auto one = [&](int value, bool isForeground) -> std::string {
        if (value < 0 || (colours != TerminalColours::direct && value > 255)) return isForeground ? "39" : "49";
        switch (colours) {
        case TerminalColours::direct:
            return std::string(isForeground ? "38" : "48") + ";2;" + std::to_string((value >> 16) & 0xFF) + ";" +
                   std::to_string((value >> 8) & 0xFF) + ";" + std::to_string(value & 0xFF);
        case TerminalColours::indexed256:
            return std::string(isForeground ? "38" : "48") + ";5;" + std::to_string(value & 0xFF);
        case TerminalColours::sixteen:
            break;
        }
        const int base = isForeground ? (value < 8 ? 30 : 90) : (value < 8 ? 40 : 100);
        return std::to_string(base + (value & 7));
    };
    return "\x1b[0;" + one(foreground, true) + ";" + one(background, false) + "m";
}

ChafaCanvasMode canvasModeOf(TerminalColours colours) {
    switch (colours) {
    case TerminalColours::direct: return CHAFA_CANVAS_MODE_TRUECOLOR;
    case TerminalColours::indexed256: return CHAFA_CANVAS_MODE_INDEXED_256;
    case TerminalColours::sixteen: break;
    }
    return CHAFA_CANVAS_MODE_INDEXED_16;
}

std::vector<std::uint8_t> rgbPixels(const Graph& graph) {
    std::array<std::array<std::uint8_t, 3>, 16> rgb{};
    for (int colour = 0; colour < 16; ++colour) rgb[colour] = graph.rgbOf(colour);
    std::vector<std::uint8_t> pixels;
    pixels.reserve(graph.pixels().size() * 3);
    for (const std::uint8_t colour : graph.pixels())
        pixels.insert(pixels.end(), rgb[colour & 15].begin(), rgb[colour & 15].end());
    return pixels;
}

// Base64 of bytes, as the kitty protocol carries an image.
std::string base64(const std::uint8_t* bytes, std::size_t count) {
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((count + 2) / 3 * 4);
    for (std::size_t i = 0; i < count; i += 3) {
        const std::uint32_t group = bytes[i] << 16 | (i + 1 < count ? bytes[i + 1] << 8 : 0) |
                                    (i + 2 < count ? bytes[i + 2] : 0);
        text += digits[group >> 18 & 63];
        text += digits[group >> 12 & 63];
        text += i + 1 < count ? digits[group >> 6 & 63] : '=';
        text += i + 2 < count ? digits[group & 63] : '=';
    }
    return text;
}

// A kitty image of the screen: its own pixels, deflated (a picture of sixteen colours shrinks
// to a small part), scaled by the terminal to the cells of the area, in pieces of the size the
// protocol allows. The terminal is asked not to answer.
std::string kittyImage(const Graph& graph, const CellArea& area) {
    const std::vector<std::uint8_t> pixels = rgbPixels(graph);
    uLongf packedSize = compressBound(pixels.size());
    std::vector<std::uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, pixels.data(), pixels.size(), Z_BEST_SPEED);
    const std::string data = base64(packed.data(), packedSize);
    constexpr std::size_t pieceSize = 4096;
    std::string image = "\x1b_Ga=T,f=24,o=z,q=2,s=" + std::to_string(graph.width()) + ",v=" +
                        std::to_string(graph.height()) + ",c=" + std::to_string(area.columns) +
                        ",r=" + std::to_string(area.rows);
    for (std::size_t at = 0; at < data.size() || at == 0; at += pieceSize) {
        const bool more = at + pieceSize < data.size();
        image += at == 0 ? "," : "\x1b_G";
        image += more ? "m=1;" : "m=0;";
        image.append(data, at, pieceSize);
        image += "\x1b\\";
    }
    return image;
}

std::vector<std::string> symbolRows(ChafaCanvas* canvas, const CellArea& area, TerminalColours colours) {
    std::vector<std::string> rows;
    for (int y = 0; y < area.rows; ++y) {
        std::string row = cursorTo(area.top + y, area.left);
        std::string current;
        for (int x = 0; x < area.columns; ++x) {
            int foreground = -1, background = -1;
            chafa_canvas_get_raw_colors_at(canvas, x, y, &foreground, &background);
            std::string sgr = coloursOf(colours, foreground, background);
            if (sgr != current) row += current = std::move(sgr);
            // An empty braille pattern looks like a blank and is one, for whoever copies the screen.
            const char32_t symbol = chafa_canvas_get_char_at(canvas, x, y);
            row += utf8Of(symbol == U'\u2800' ? U' ' : symbol);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

CellArea graphicsArea(const TerminalSize& size) {
    const int columns = std::max(size.columns, 1), rows = std::max(size.rows, 1);
    const bool cellKnown = size.cellWidth > 0 && size.cellHeight > 0;
    const double cellShape = cellKnown ? static_cast<double>(size.cellHeight) / size.cellWidth : 2.0;
    CellArea area{0, 0, static_cast<int>(std::lround(rows * cellShape * screenAspect)), rows};
    if (area.columns > columns) {
        area.columns = columns;
        area.rows = std::max(1, static_cast<int>(std::lround(columns / screenAspect / cellShape)));
    }
    area.columns = std::max(area.columns, 1);
    area.left = (columns - area.columns) / 2;
    area.top = (rows - area.rows) / 2;
    return area;
}

std::optional<TerminalGraphics> terminalGraphicsNamed(std::string_view name) {
    if (name == "symbols") return TerminalGraphics::symbols;
    if (name == "sixel") return TerminalGraphics::sixel;
    if (name == "kitty") return TerminalGraphics::kitty;
    return std::nullopt;
}

TerminalGraphics detectTerminalGraphics(const std::vector<std::string>& environment,
                                        std::string_view deviceAttributes) {
    if (valueIn(environment, "TMUX").empty()) {
        std::vector<char*> envp;
        for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
        envp.push_back(nullptr);
        const TermInfo info(chafa_term_db_detect(chafa_term_db_get_default(), envp.data()));
        const bool kitty = chafa_term_info_have_seq(info.object, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1);
        const bool sixel = chafa_term_info_have_seq(info.object, CHAFA_TERM_SEQ_BEGIN_SIXELS);
        if (kitty) return TerminalGraphics::kitty;
        if (sixel) return TerminalGraphics::sixel;
    }
    return repliesSixel(deviceAttributes) ? TerminalGraphics::sixel : TerminalGraphics::symbols;
}

TerminalColours detectTerminalColours(const std::vector<std::string>& environment) {
    const std::string_view colourTerm = valueIn(environment, "COLORTERM");
    const std::string_view term = valueIn(environment, "TERM");
    if (colourTerm == "truecolor" || colourTerm == "24bit" || term.find("direct") != std::string_view::npos)
        return TerminalColours::direct;
    if (term.find("256") != std::string_view::npos) return TerminalColours::indexed256;
    return TerminalColours::sixteen;
}

std::vector<std::string> renderGraphicsScreen(const Graph& graph, TerminalGraphics kind, TerminalColours colours,
                                              const TerminalSize& size) {
    // A terminal moves the cursor below an image it has drawn: one reaching the bottom row would
    // scroll the screen, so an image leaves that row free.
    TerminalSize room = size;
    if (kind != TerminalGraphics::symbols) room.rows = std::max(room.rows - 1, 1);
    const CellArea area = graphicsArea(room);
    if (kind == TerminalGraphics::kitty)
        return {kittyDeleteImages + cursorTo(area.top, area.left) + kittyImage(graph, area)};
    const CanvasConfig config(chafa_canvas_config_new());
    chafa_canvas_config_set_geometry(config.object, area.columns, area.rows);
    const bool cellKnown = size.cellWidth > 0 && size.cellHeight > 0;
    chafa_canvas_config_set_cell_geometry(config.object, cellKnown ? size.cellWidth : defaultCellWidth,
                                          cellKnown ? size.cellHeight : defaultCellHeight);
    const SymbolMap symbols(chafa_symbol_map_new());
    if (kind == TerminalGraphics::symbols) {
        chafa_canvas_config_set_pixel_mode(config.object, CHAFA_PIXEL_MODE_SYMBOLS);
        chafa_canvas_config_set_canvas_mode(config.object, canvasModeOf(colours));
        chafa_symbol_map_add_by_tags(symbols.object, static_cast<ChafaSymbolTags>(
                                         CHAFA_SYMBOL_TAG_SPACE | CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_BRAILLE));
        chafa_canvas_config_set_symbol_map(config.object, symbols.object);
    } else {
        chafa_canvas_config_set_pixel_mode(config.object, CHAFA_PIXEL_MODE_SIXELS);
    }
    const Canvas canvas(chafa_canvas_new(config.object));
    const std::vector<std::uint8_t> pixels = rgbPixels(graph);
    chafa_canvas_draw_all_pixels(canvas.object, CHAFA_PIXEL_RGB8, pixels.data(), graph.width(), graph.height(),
                                 graph.width() * 3);
    if (kind == TerminalGraphics::symbols) return symbolRows(canvas.object, area, colours);

    // The fallback description has the sixel sequences.
    const TermInfo everything(chafa_term_db_get_fallback_info(chafa_term_db_get_default()));
    GString* image = chafa_canvas_print(canvas.object, everything.object);
    std::string piece = cursorTo(area.top, area.left);
    piece.append(image->str, image->len);
    g_string_free(image, TRUE);
    return {piece};
}

// ---- The backend ----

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

// The process's environment as "NAME=value" entries.
std::vector<std::string> environmentEntries() {
    std::vector<std::string> entries;
    for (char** entry = environ; entry && *entry; ++entry) entries.emplace_back(*entry);
    return entries;
}

TerminalSize terminalSize() {
    winsize window{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) != 0 || window.ws_col == 0 || window.ws_row == 0) return {};
    TerminalSize size{window.ws_col, window.ws_row, 0, 0};
    if (window.ws_xpixel >= window.ws_col && window.ws_ypixel >= window.ws_row) {
        size.cellWidth = window.ws_xpixel / window.ws_col;
        size.cellHeight = window.ws_ypixel / window.ws_row;
    }
    return size;
}

class TerminalBackend final : public Backend {
public:
    explicit TerminalBackend(std::optional<TerminalGraphics> chosen) {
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
        const std::vector<std::string> environment = environmentEntries();
        colours_ = detectTerminalColours(environment);
        graphics_ = chosen ? *chosen : detectTerminalGraphics(environment, "");
        if (!chosen && graphics_ == TerminalGraphics::symbols && state.raw && ::isatty(STDOUT_FILENO))
            graphics_ = detectTerminalGraphics(environment, askDeviceAttributes());
    }

    ~TerminalBackend() override { shutdown(); }

    bool hasGraphics() const override { return true; }

    void present() override {
        dirty_ = true;
        if (frameDue()) draw();
    }

    // A look for a key during a computation draws only when a frame is due, so that a search
    // that writes a line and looks for Esc at every step is not held to the terminal's pace; a
    // wait for a key shows everything first.
    int nextKey(bool wait) override {
        if (dirty_ && (wait || frameDue())) draw();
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
    // Coalesce the many small changes of a screen being built into one update; a picture
    // costs more to send than text, and waits longer.
    bool frameDue() const {
        const bool graphics = screens_.graph && screens_.graph->showing();
        const auto interval = std::chrono::milliseconds(graphics ? 100 : 30);
        return std::chrono::steady_clock::now() - lastDrawn_ >= interval;
    }

    void draw() {
        if (!screens_.console || closed_) return;
        TerminalState& state = terminalState();
        const bool resized = state.resized;
        state.resized = 0;
        if (screens_.graph && screens_.graph->showing())
            drawGraphics(resized);
        else
            drawText(resized);
        flushOutput();
        dirty_ = false;
        lastDrawn_ = std::chrono::steady_clock::now();
    }

    // The framebuffer and the colours it shows in, to tell a frame that changed.
    static std::vector<std::uint8_t> frameOf(const Graph& graph) {
        std::vector<std::uint8_t> frame = graph.pixels();
        for (int colour = 0; colour < 16; ++colour) {
            const auto rgb = graph.rgbOf(colour);
            frame.insert(frame.end(), rgb.begin(), rgb.end());
        }
        return frame;
    }

    void drawGraphics(bool resized) {
        const Graph& graph = *screens_.graph;
        const TerminalSize size = terminalSize();
        std::vector<std::uint8_t> frame = frameOf(graph);
        const bool full = !graphicsShown_ || resized || !(size == shownSize_);
        if (!full && frame == shownFrame_) return;
        std::vector<std::string> pieces = renderGraphicsScreen(graph, graphics_, colours_, size);
        if (full) {
            output_ += "\x1b[0m\x1b[2J";
            shownPieces_.clear();
        }
        for (std::size_t i = 0; i < pieces.size(); ++i)
            if (i >= shownPieces_.size() || shownPieces_[i] != pieces[i]) output_ += pieces[i];
        output_ += "\x1b[0m\x1b[?25l";
        shownPieces_ = std::move(pieces);
        shownFrame_ = std::move(frame);
        shownSize_ = size;
        graphicsShown_ = true;
        shown_.reset();
    }

    void drawText(bool resized) {
        const bool full = !shown_ || resized || graphicsShown_;
        if (full) {
            if (graphicsShown_ && graphics_ == TerminalGraphics::kitty) output_ += kittyDeleteImages;
            output_ += "\x1b[0m\x1b[2J";
            shown_ = TextScreen{};
            graphicsShown_ = false;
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
    }

    // Asks the terminal for its device attributes and waits a moment for the answer; keys typed
    // meanwhile stay for the program.
    std::string askDeviceAttributes() {
        output_ += "\x1b[c";
        flushOutput();
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        for (;;) {
            const auto start = pending_.find("\x1b[?");
            const auto end = start == std::string::npos ? start : pending_.find('c', start);
            if (end != std::string::npos) {
                std::string reply = pending_.substr(start, end + 1 - start);
                pending_.erase(start, end + 1 - start);
                return reply;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            pollfd input{STDIN_FILENO, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&input, 1, static_cast<int>(left.count())) <= 0) return {};
            char buffer[256];
            const auto n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0) return {};
            pending_.append(buffer, static_cast<std::size_t>(n));
        }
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
                const bool interrupted = ready < 0 && errno == EINTR;
                if (interrupted && terminalState().resized) draw();  // the terminal's new size
                if (interrupted && timeout < 0) continue;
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
    std::optional<TextScreen> shown_;  // the text screen the terminal shows, if it shows one
    TerminalGraphics graphics_ = TerminalGraphics::symbols;
    TerminalColours colours_ = TerminalColours::sixteen;
    bool graphicsShown_ = false;  // the graphics screen is what the terminal shows
    std::vector<std::string> shownPieces_;
    std::vector<std::uint8_t> shownFrame_;
    TerminalSize shownSize_;
    bool dirty_ = true;
    bool closed_ = false;
    int toneHertz_ = 0;
    std::chrono::steady_clock::time_point lastDrawn_{};
};

}  // namespace

std::unique_ptr<Backend> makeTerminalBackend() {
    const char* wanted = std::getenv("ORRERY_TERMINAL_GRAPHICS");
    std::optional<TerminalGraphics> chosen;
    if (wanted && *wanted) {
        chosen = terminalGraphicsNamed(wanted);
        if (!chosen) {
            std::cerr << program_invocation_short_name
                      << ": ORRERY_TERMINAL_GRAPHICS must be sixel, kitty or symbols, not " << wanted << std::endl;
            terminate(1);
        }
    }
    return std::make_unique<TerminalBackend>(chosen);
}

}  // namespace platform
