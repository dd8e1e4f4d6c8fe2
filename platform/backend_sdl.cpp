// The SDL backend: one window showing the text screen in the 8 x 16 CP437 font or the graphics
// framebuffer, scaled to the window with its aspect kept; keys mapped to DOS codes; tones as a
// square wave.

#include "platform/backend.h"
#include "platform/codepage.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "platform/platform.h"

#include "platform/font8x16.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string_view>
#include <deque>
#include <iostream>
#include <vector>

namespace platform {

namespace {

constexpr int extended = Keyboard::extendedKey;
constexpr int cellWidth = 8, cellHeight = 16;
constexpr int textWidth = screenColumns * cellWidth, textHeight = screenRows * cellHeight;
// The window opens at the size of the largest screen the adapter shows (640 x 480; the
// Hercules card's 720 x 348 is wider), so that it keeps its size when graphics starts; every
// screen is shown in it with its aspect kept.
constexpr int windowWidth = 640, windowHeight = 480, herculesWidth = 720;

// The sixteen colours of the PC's text mode, as 0xRRGGBB.
constexpr std::uint32_t textColours[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

struct KeyMapping {
    SDL_Keycode keycode;
    int scanCode;
};

// The keys that type no character, as the PC's extended keys.
constexpr KeyMapping extendedKeys[] = {
    {SDLK_F1, key::f1},         {SDLK_F2, key::f2},       {SDLK_F3, key::f3},
    {SDLK_F4, key::f4},         {SDLK_F5, key::f5},       {SDLK_F6, key::f6},
    {SDLK_F7, key::f7},         {SDLK_F8, key::f8},       {SDLK_F9, key::f9},
    {SDLK_F10, key::f10},       {SDLK_UP, key::up},       {SDLK_DOWN, key::down},
    {SDLK_LEFT, key::left},     {SDLK_RIGHT, key::right}, {SDLK_HOME, key::home},
    {SDLK_END, key::end},       {SDLK_PAGEUP, key::pageUp}, {SDLK_PAGEDOWN, key::pageDown},
    {SDLK_INSERT, key::insert}, {SDLK_DELETE, key::del},
};

key::Modifier modifierOf(Uint16 mod) {
    if (mod & KMOD_CTRL) return key::Modifier::ctrl;
    if (mod & KMOD_LALT) return key::Modifier::alt;  // the right Alt is AltGr, which types characters
    if (mod & KMOD_SHIFT) return key::Modifier::shift;
    return key::Modifier::none;
}

// The square wave of the PC speaker, filled in by SDL's audio thread.
struct Speaker {
    std::atomic<int> hertz{0};
    int sampleRate = 44100;
    double phase = 0;

    static void fill(void* userdata, Uint8* stream, int length) {
        auto* speaker = static_cast<Speaker*>(userdata);
        auto* samples = reinterpret_cast<Sint16*>(stream);
        const int count = length / static_cast<int>(sizeof(Sint16));
        const int hertz = speaker->hertz.load();
        for (int i = 0; i < count; ++i) {
            if (hertz <= 0) {
                samples[i] = 0;
                continue;
            }
            samples[i] = speaker->phase < 0.5 ? 4000 : -4000;
            speaker->phase += static_cast<double>(hertz) / speaker->sampleRate;
            if (speaker->phase >= 1) speaker->phase -= 1;
        }
    }
};

class SdlBackend final : public Backend {
public:
    bool open() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL");
        if (!showsWindows()) {
            std::cerr << "SDL: no display (only the \"" << SDL_GetCurrentVideoDriver() << "\" video driver)" << std::endl;
            return false;
        }
        // Shown at the first frame, when the adapter is known.
        window_ = SDL_CreateWindow("orrery", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth,
                                   windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
        if (!window_) return fail("SDL window");
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (!renderer_) return fail("SDL renderer");
        SDL_StartTextInput();
        return true;
    }

    ~SdlBackend() override { shutdown(); }

    bool hasGraphics() const override { return true; }

    void present() override {
        dirty_ = true;
        if (frameDue()) {
            render();
            collectEvents();
        }
    }

    // A look for a key during a computation draws only when a frame is due, so that a search
    // that writes a line and looks for Esc at every step is not held to the window's pace; a
    // wait for a key shows everything first.
    int nextKey(bool wait) override {
        if (dirty_ && (wait || frameDue())) render();
        collectEvents();
        while (wait && keys_.empty()) {
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, 100)) handle(event);
            if (dirty_) render();
        }
        if (keys_.empty()) return -1;
        const int k = keys_.front();
        keys_.pop_front();
        return k;
    }

    void discardTypedAhead() override {
        collectEvents();
        keys_.clear();
    }

    // The audio device opens with the first tone, so that a session that never beeps never
    // touches the sound system (which complains loudly on machines without a sound card).
    void tone(int hertz) override {
        if (hertz != 0 && !audioTried_) {
            audioTried_ = true;
            openAudio();
        }
        speaker_.hertz = hertz;
    }

    void delay(int milliseconds) override {
        if (dirty_) render();
        const Uint32 until = SDL_GetTicks() + static_cast<Uint32>(milliseconds);
        while (static_cast<Sint32>(until - SDL_GetTicks()) > 0) {
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, static_cast<int>(until - SDL_GetTicks()))) handle(event);
        }
    }

    void shutdown() override {
        if (audio_) SDL_CloseAudioDevice(audio_);
        audio_ = 0;
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = nullptr;
        if (renderer_) SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        if (initialised_) SDL_Quit();
        initialised_ = false;
    }

private:
    // Without a display SDL falls back to drivers that draw into memory, where nobody sees the
    // window; unless the user asked for such a driver, that is no window at all.
    static bool showsWindows() {
        const std::string_view driver = SDL_GetCurrentVideoDriver();
        const char* chosen = std::getenv("SDL_VIDEODRIVER");
        return (chosen && *chosen) || (driver != "offscreen" && driver != "dummy" && driver != "evdev");
    }

    bool fail(const char* what) {
        std::cerr << what << ": " << SDL_GetError() << std::endl;
        return false;
    }

    void openAudio() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;  // silent, but the program runs
        SDL_AudioSpec wanted{}, got{};
        wanted.freq = speaker_.sampleRate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 1;
        wanted.samples = 1024;
        wanted.callback = Speaker::fill;
        wanted.userdata = &speaker_;
        audio_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
        if (audio_) SDL_PauseAudioDevice(audio_, 0);
    }

    void collectEvents() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event);
    }

    void handle(const SDL_Event& event) {
        switch (event.type) {
        case SDL_QUIT:
            terminate(0);  // closing the window ends the program as the user's quitting does
        case SDL_KEYDOWN:
            keyDown(event.key.keysym);
            break;
        case SDL_TEXTINPUT:
            if (swallowText_) {
                swallowText_ = false;
                break;
            }
            for (std::size_t i = 0; event.text.text[i] != 0;) {
                const char32_t c = nextCodePoint(event.text.text, i);
                if (const int byte = cp437Byte(c); byte >= 32 && c != 0xFFFD) keys_.push_back(byte);
            }
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) terminate(0);
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                dirty_ = true;
            break;
        default:
            break;
        }
    }

    // Keys that type no character, and Ctrl or Alt with a letter; typed characters come as text.
    void keyDown(const SDL_Keysym& keysym) {
        swallowText_ = false;
        const SDL_Keycode code = keysym.sym;
        const key::Modifier modifier = modifierOf(keysym.mod);
        for (const KeyMapping& k : extendedKeys)
            if (k.keycode == code) return keys_.push_back(extended + key::modifiedScanCode(k.scanCode, modifier));
        switch (code) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return keys_.push_back(key::enter);
        case SDLK_ESCAPE: return keys_.push_back(key::escape);
        case SDLK_BACKSPACE: return keys_.push_back(key::backspace);
        case SDLK_TAB:
            return keys_.push_back(modifier == key::Modifier::shift ? extended + key::shiftTab : key::tab);
        default: break;
        }
        if (code >= SDLK_a && code <= SDLK_z && (modifier == key::Modifier::ctrl || modifier == key::Modifier::alt)) {
            const char letter = static_cast<char>('A' + (code - SDLK_a));
            keys_.push_back(modifier == key::Modifier::ctrl ? letter - 'A' + 1 : extended + key::altLetterScanCode(letter));
            swallowText_ = true;  // some systems also send the letter as text
        }
    }

    // Drawing is coalesced: at most one frame each 16 ms while the program draws.
    bool frameDue() const { return SDL_GetTicks() - lastFrame_ >= 16; }

    void render() {
        dirty_ = false;
        lastFrame_ = SDL_GetTicks();
        if (!renderer_ || !screens_.console) return;
        const Graph* graph = screens_.graph;
        if (!windowShown_) {
            windowShown_ = true;
            if (graph && graph->adapter() == Adapter::hercules) {
                SDL_SetWindowSize(window_, herculesWidth, windowHeight);
                SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
            }
            SDL_ShowWindow(window_);
        }
        const bool graphics = graph && graph->showing();
        const int width = graphics ? graph->width() : textWidth;
        const int height = graphics ? graph->height() : textHeight;
        if (!texture_ || width != textureWidth_ || height != textureHeight_) resize(width, height);
        frame_.assign(static_cast<std::size_t>(width) * height, 0);
        if (graphics)
            drawFramebuffer(*graph);
        else
            drawText(*screens_.console);
        SDL_UpdateTexture(texture_, nullptr, frame_.data(), width * static_cast<int>(sizeof(std::uint32_t)));
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

    void resize(int width, int height) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        // Scaled with its aspect kept: the logical size letterboxes the picture in the window.
        SDL_RenderSetLogicalSize(renderer_, width, height);
        textureWidth_ = width;
        textureHeight_ = height;
    }

    void drawFramebuffer(const Graph& graph) {
        std::uint32_t colours[16];
        for (int i = 0; i < 16; ++i) {
            const auto rgb = graph.rgbOf(i);
            colours[i] = 0xFF000000u | (rgb[0] << 16) | (rgb[1] << 8) | rgb[2];
        }
        const auto& pixels = graph.pixels();
        for (std::size_t i = 0; i < pixels.size() && i < frame_.size(); ++i) frame_[i] = colours[pixels[i] & 15];
    }

    void drawText(const Console& console) {
        const auto& cells = console.cells();
        for (int row = 0; row < screenRows; ++row) {
            for (int column = 0; column < screenColumns; ++column) {
                const Cell& cell = cells[row][column];
                const bool cursor = console.cursorVisible() && console.cursorRow() == row + 1 &&
                                    console.cursorColumn() == column + 1;
                drawCell(column, row, cell, cursor);
            }
        }
    }

    void drawCell(int column, int row, const Cell& cell, bool cursor) {
        const std::uint32_t foreground = 0xFF000000u | textColours[cell.attribute & 0x0F];
        const std::uint32_t background = 0xFF000000u | textColours[(cell.attribute >> 4) & 0x07];
        for (int y = 0; y < cellHeight; ++y) {
            // The text cursor is the PC's underline in the last two scan lines of the cell.
            const std::uint8_t bits = cursor && y >= cellHeight - 2 ? 0xFF : font8x16[cell.character][y];
            std::uint32_t* out = &frame_[static_cast<std::size_t>(row * cellHeight + y) * textWidth + column * cellWidth];
            for (int x = 0; x < cellWidth; ++x) out[x] = bits & (0x80 >> x) ? foreground : background;
        }
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_AudioDeviceID audio_ = 0;
    bool audioTried_ = false;
    bool initialised_ = true;
    int textureWidth_ = 0, textureHeight_ = 0;
    bool windowShown_ = false;
    std::vector<std::uint32_t> frame_;
    std::deque<int> keys_;
    bool dirty_ = true;
    bool swallowText_ = false;
    Uint32 lastFrame_ = 0;
    Speaker speaker_;
};

}  // namespace

std::unique_ptr<Backend> makeSdlBackend() {
    auto backend = std::make_unique<SdlBackend>();
    if (!backend->open()) return nullptr;
    return backend;
}

}  // namespace platform
