// The real backends, as a user meets them: the SDL window under a virtual X server, and the
// terminal inside tmux. Each runs backend_demo and looks at what the window or terminal shows.

#include "platform/font8x16.h"

#include "temp_directory.h"

#include <gtest/gtest.h>
#include <png.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#ifdef ORRERY_HAVE_X11
#include <X11/Xlib.h>
#include <X11/keysym.h>
#endif

namespace platform {
namespace {

using testing::TempDirectory;
using namespace std::chrono_literals;

// Tries each directory of PATH in order and gives the first path that can be executed. With
// "/usr/bin:/bin" (13 characters) the entries start at 0 and 9; after the last one start becomes
// 14, past the size, and the loop ends.
std::optional<std::string> findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string directories = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= directories.size();) {
        const auto end = std::min(directories.find(':', start), directories.size());
        const std::string candidate = directories.substr(start, end - start) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

// A program started by a test; killed if the test leaves it running.
class Child {
public:
    // Forks, and in the new process adds the given variables to the inherited environment, sends
    // standard output to outputPath and standard error to outputPath + ".err", and gives it an
    // empty input. argv[0] must be a path, since execv does not search PATH.
    Child(const std::vector<std::string>& argv, const std::vector<std::pair<std::string, std::string>>& environment,
          const std::string& outputPath) {
        pid_ = ::fork();
        if (pid_ == 0) {
            for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
            const int out = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = ::open((outputPath + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int none = ::open("/dev/null", O_RDONLY);
            ::dup2(none, STDIN_FILENO);
            ::dup2(out, STDOUT_FILENO);
            ::dup2(err, STDERR_FILENO);
            std::vector<char*> args;
            for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            // execv finds the end of the arguments by this null pointer. It returns only when it
            // fails; the child then leaves with 127, through _exit so that the exit handlers and
            // buffers copied from the test process are not run or flushed a second time.
            args.push_back(nullptr);
            ::execv(args[0], args.data());
            ::_exit(127);
        }
    }
    ~Child() {
        // Once exitCode_ is set the process has been reaped and its number may belong to another
        // one, so nothing is killed then. Otherwise the waitpid after the kill keeps a zombie from
        // staying behind.
        if (pid_ > 0 && !exitCode_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    // A copy would hold the same pid, and both destructors would kill and reap it.
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // The exit code, or nothing if the program is still running after the timeout.
    std::optional<int> wait(std::chrono::milliseconds timeout) {
        // Polls every 20 ms without blocking. A process can be reaped only once, so its code is
        // kept in exitCode_ and later calls return it at once. The process is checked before the
        // clock, so even a timeout of zero looks at it once.
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (!exitCode_) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                // A program ended by a signal gets 128 plus its number, as in a shell: SIGKILL (9)
                // gives 137, which no test takes for the expected 0.
                exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            } else if (std::chrono::steady_clock::now() > until) {
                return std::nullopt;
            } else {
                std::this_thread::sleep_for(20ms);
            }
        }
        return exitCode_;
    }
    // Also records the exit code when it finds the program ended, so a later wait still gets it.
    bool running() { return !wait(0ms); }
    void signal(int number) { ::kill(pid_, number); }

private:
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
};

// Runs a program to its end and gives what it wrote on standard output.
std::string output(const TempDirectory& dir, const std::vector<std::string>& argv,
                   const std::vector<std::pair<std::string, std::string>>& environment = {}) {
    Child child(argv, environment, dir / "command.out");
    // On a timeout the result is empty and the destructor of child kills the program. Callers
    // can't tell this from a program that wrote nothing, nor do they learn the exit code.
    if (!child.wait(20s)) return {};
    return dir.read("command.out");
}

// Tests the condition at least once, then every 50 ms until it holds or the time is up. The clock
// is read only between calls, so a condition that itself runs programs can take longer than the
// timeout.
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 20s) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

struct Rgb {
    std::uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

// Pixels are stored row by row from the top, so in a picture 640 wide the pixel (3, 2) has index
// 1283. at() does not check its arguments. The readers below give a size of 0 x 0 when they can't
// read their input.
struct Picture {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
    Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

Picture readPng(const std::string& path) {
    Picture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
    // The format has to be set before PNG_IMAGE_SIZE is used, because the buffer size depends on
    // it: three bytes a pixel, so 921600 for 640 x 480. libpng converts other kinds of PNG to it
    // while reading.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) picture.pixels.push_back({rgb[i], rgb[i + 1], rgb[i + 2]});
    return picture;
}

// A window dump of xwd: a header of big-endian 32-bit fields, the colour map, then the pixels
// (32 bits each on a 24-bit server, red, green and blue a byte each).
Picture readXwd(const std::string& bytes) {
    Picture picture;
    // A field beyond the end of the data reads as 0, so an empty or very short dump fails the
    // check of bits per pixel and colour masks below instead of being read out of bounds.
    const auto field = [&](std::size_t index) -> std::uint32_t {
        if (bytes.size() < 4 * index + 4) return 0;
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + 4 * index;
        return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
    };
    const std::uint32_t headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7),
                        bitsPerPixel = field(11), bytesPerLine = field(12), colours = field(19);
    if (bitsPerPixel != 32 || field(14) != 0xFF0000 || field(15) != 0xFF00 || field(16) != 0xFF) return picture;
    // The header size includes the window name that follows the fixed fields, and each colour map
    // entry takes 12 bytes in the file; the pixels start after both.
    const std::size_t start = headerSize + std::size_t{colours} * 12;
    if (bytes.size() < start + std::size_t{bytesPerLine} * height) return picture;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            // Rows are bytesPerLine apart, not 4 * width, as the server may pad them.
            const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + start + y * bytesPerLine + 4 * x;
            // Byte order 0 means the lowest byte comes first: the yellow 0xFFFF55 is then stored
            // as 55 FF FF 00. Either branch gives the same value, with red in bits 16 to 23, and
            // the unused top byte is dropped by the casts.
            const std::uint32_t value = byteOrder == 0 ? (p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t{p[3]} << 24)
                                                       : (std::uint32_t{p[0]} << 24 | p[1] << 16 | p[2] << 8 | p[3]);
            picture.pixels.push_back({static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                                      static_cast<std::uint8_t>(value)});
        }
    }
    return picture;
}

// How many pixels differ, with the first of them described.
std::size_t differences(const Picture& a, const Picture& b, std::string& first) {
    // Pictures of different sizes count as more differences than either has pixels, and at least
    // one, so a screenshot that could not be read never matches a real frame. Two unreadable
    // pictures do compare as equal; callers must check the size of one of them.
    if (a.width != b.width || a.height != b.height) {
        first = "sizes " + std::to_string(a.width) + "x" + std::to_string(a.height) + " and " +
                std::to_string(b.width) + "x" + std::to_string(b.height);
        return std::max(a.pixels.size(), b.pixels.size()) + 1;
    }
    std::size_t count = 0;
    // Goes through the pixels row by row; the count is still 0 only at the first difference, so
    // that one alone is described. When nothing differs, first keeps its earlier text.
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (!(a.at(x, y) == b.at(x, y)) && count++ == 0)
                first = "at " + std::to_string(x) + "," + std::to_string(y);
    return count;
}

// A private X server for one test.
class VirtualDisplay {
public:
    VirtualDisplay(const std::string& xvfb, const TempDirectory& dir) {
        int fds[2];
        // The server picks a free display number itself and writes it to the descriptor named by
        // -displayfd once it is ready, so no number has to be guessed. The pipe's write end stays
        // open across execv for this.
        if (::pipe(fds) != 0) return;
        server_ = std::make_unique<Child>(
            std::vector<std::string>{xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24",
                                     "-nolisten", "tcp"},
            std::vector<std::pair<std::string, std::string>>{}, dir / "xvfb.log");
        ::close(fds[1]);
        // The write end has been closed on this side, so a server that dies at once causes an end
        // of file instead of a wait of 20 seconds. The name then stays empty, which SetUp reports.
        // The buffer keeps a zero at its end for atoi, which turns "99\n" into 99.
        pollfd ready{fds[0], POLLIN, 0};
        char number[16] = {};
        if (::poll(&ready, 1, 20000) > 0 && ::read(fds[0], number, sizeof number - 1) > 0)
            name_ = ":" + std::to_string(std::atoi(number));
        ::close(fds[0]);
    }
    ~VirtualDisplay() {
        // SIGTERM gives the server the chance to remove its lock file and socket. If it has not
        // ended after five seconds, the destructor of Child kills it.
        if (server_) server_->signal(SIGTERM);
        if (server_) server_->wait(5s);
    }
    const std::string& name() const { return name_; }

private:
    std::unique_ptr<Child> server_;
    std::string name_;
};

class SdlBackend : public ::testing::Test {
protected:
    void SetUp() override {
        xvfb = findProgram("Xvfb");
        xdotool = findProgram("xdotool");
        xwd = findProgram("xwd");
        // A skip here, like a failed assertion below, keeps the test body from running, so the
        // tests and helpers may use the three paths and the display without checking them.
        if (!xvfb || !xdotool || !xwd) GTEST_SKIP() << "needs Xvfb, xdotool and xwd (scripts/install-deps.sh)";
        display = std::make_unique<VirtualDisplay>(*xvfb, dir);
        ASSERT_FALSE(display->name().empty()) << "Xvfb did not start: " << dir.read("xvfb.log.err");
    }

    std::vector<std::pair<std::string, std::string>> environment() const {
        // No sound card on a virtual display: the dummy driver takes the tones. The system's
        // D-Bus library that SDL starts keeps its memory to the end, which a leak checker of a
        // sanitizer build would report as ours.
        const char* sanitizer = std::getenv("ASAN_OPTIONS");
        // Sanitizer options set from outside are kept and the new one is added after a colon:
        // "verbosity=1" becomes "verbosity=1:detect_leaks=0".
        const std::string asan = std::string(sanitizer ? sanitizer : "") + (sanitizer ? ":" : "") + "detect_leaks=0";
        return {{"DISPLAY", display->name()}, {"ORRERY_VIDEO", "sdl"}, {"SDL_AUDIODRIVER", "dummy"},
                {"ASAN_OPTIONS", asan}};
    }

    // The window appears some time after the program starts, so the search is repeated until it
    // prints something. Only the first line, one window id in decimal, is used; the result is
    // empty if no window comes in 20 seconds.
    std::string findWindow() {
        std::string window;
        eventually([&] {
            const std::string found =
                output(dir, {*xdotool, "search", "--name", "^orrery$"}, {{"DISPLAY", display->name()}});
            window = found.substr(0, found.find('\n'));
            return !window.empty();
        });
        return window;
    }

    Picture screenshot(const std::string& window) {
        output(dir, {*xwd, "-silent", "-display", display->name(), "-id", window, "-out", dir / "shot.xwd"});
        return readXwd(dir.read("shot.xwd"));
    }

    // Returns only when xdotool has ended or timed out, so keys of successive calls are sent in
    // the order of the calls.
    void xdo(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), *xdotool);
        output(dir, arguments, {{"DISPLAY", display->name()}});
    }

    // Members are destroyed in reverse order, so the display server is stopped before the
    // directory object that holds its log goes.
    TempDirectory dir;
    std::optional<std::string> xvfb, xdotool, xwd;
    std::unique_ptr<VirtualDisplay> display;
};

#ifdef ORRERY_HAVE_X11
// Gives a keysym that the virtual display's keyboard lacks a key of its own before the test types
// it. xdotool would otherwise map a spare key just for the moment of typing, and on a busy machine
// the program may read the key before it has seen the new mapping.
void mapSpareKey(const std::string& displayName, KeySym keysym) {
    Display* x = XOpenDisplay(displayName.c_str());
    ASSERT_NE(x, nullptr);
    int minimum = 0, maximum = 0, perKey = 0;
    XDisplayKeycodes(x, &minimum, &maximum);
    KeySym* map = XGetKeyboardMapping(x, static_cast<KeyCode>(minimum), maximum - minimum + 1, &perKey);
    // The map holds perKey keysyms for each key code, starting at minimum: with 8 and 7, code 10
    // has the entries 14 to 20. A code counts as spare only if all of them are empty. If none is
    // spare, the mapping stays as it was.
    for (int code = maximum; code >= minimum; --code) {
        bool unused = true;
        for (int k = 0; k < perKey; ++k) unused = unused && map[(code - minimum) * perKey + k] == NoSymbol;
        if (!unused) continue;
        // The same keysym stands for the plain and the shifted key, so the state of Shift makes no
        // difference.
        KeySym both[2] = {keysym, keysym};
        XChangeKeyboardMapping(x, code, 2, both, 1);
        break;
    }
    XFree(map);
    // Waits until the server has handled the change, so the mapping is in place before the test
    // types.
    XSync(x, False);
    XCloseDisplay(x);
}
#endif

TEST_F(SdlBackend, TheWindowShowsTheFramebufferAndTypesDosKeys) {
    Child demo({BACKEND_DEMO, "graphics", dir.path().string()}, environment(), dir / "demo.out");
    // Also stops waiting when the program has ended, so a failed start is reported at once with
    // its error output.
    ASSERT_TRUE(eventually([&] { return dir.read("demo.out").starts_with("ready\n") || !demo.running(); }));
    ASSERT_TRUE(demo.running()) << dir.read("demo.out.err");
    const std::string window = findWindow();
    ASSERT_FALSE(window.empty());

    const Picture frame = readPng(dir / "frame.png");
    // A frame that could not be read would be 0 x 0 and equal to an unreadable screenshot, so the
    // size is checked before comparing.
    ASSERT_EQ(frame.width, 640);
    std::string first;
    std::size_t wrong = 0;
    // The window may still be showing an earlier frame for a moment.
    eventually([&] { return (wrong = differences(screenshot(window), frame, first)) == 0; }, 10s);
    EXPECT_EQ(wrong, 0u) << "the window differs from the framebuffer, first " << first;

#ifdef ORRERY_HAVE_X11
    mapSpareKey(display->name(), XK_ntilde);
#endif
    // The expected output has a plain key as its character code and an extended one as 0 and a
    // scan code: ctrl+a gives 1, F1 gives 0 59, and ñ gives 164, its CP437 byte. Escape is sent
    // last, as the program should end after it.
    xdo({"key", "--window", window, "F1", "ctrl+a", "alt+a", "Return", "shift+Tab"});
    xdo({"type", "--window", window, "añ"});
    xdo({"key", "--window", window, "ctrl+F9", "ctrl+Home", "BackSpace", "Escape"});
    const auto exitCode = demo.wait(20s);
    ASSERT_TRUE(exitCode) << "still running; keys so far:\n" << dir.read("demo.out");
    EXPECT_EQ(*exitCode, 0) << dir.read("demo.out.err");
    EXPECT_EQ(dir.read("demo.out"),
              "ready\nkey 0 59\nkey 1\nkey 0 30\nkey 13\nkey 0 15\nkey 97\nkey 164\n"
              "key 0 102\nkey 0 119\nkey 8\nkey 27\n");
}

#ifdef ORRERY_HAVE_X11
// What the window manager's close button sends.
void askToClose(const std::string& displayName, const std::string& window) {
    Display* x = XOpenDisplay(displayName.c_str());
    ASSERT_NE(x, nullptr);
    XEvent event{};
    // No window manager runs on the virtual display, so the test sends the WM_DELETE_WINDOW
    // message itself. With an empty event mask the server delivers it to the client that created
    // the window.
    event.xclient.type = ClientMessage;
    event.xclient.window = std::stoul(window);
    event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(x, event.xclient.window, False, NoEventMask, &event);
    XFlush(x);
    XCloseDisplay(x);
}

TEST_F(SdlBackend, TheTextScreenInTheCodePageFontAndClosingTheWindowEndsWithZero) {
    Child demo({BACKEND_DEMO, "text"}, environment(), dir / "demo.out");
    const std::string window = findWindow();
    ASSERT_FALSE(window.empty()) << dir.read("demo.out.err");

    // The first row: "Orrery backend demo" in yellow on blue, the rest of the row blue.
    const std::string title = "Orrery backend demo";
    Picture expected;
    expected.width = 640;
    expected.height = 16;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 640; ++x) {
            const std::size_t column = static_cast<std::size_t>(x / 8);
            const auto character = static_cast<unsigned char>(column < title.size() ? title[column] : ' ');
            // The highest bit of a font byte is the leftmost pixel: x = 9 lies in column 1 and
            // tests the bit 0x40.
            const bool ink = font8x16[character][y] & (0x80 >> (x % 8));
            expected.pixels.push_back(ink ? Rgb{0xFF, 0xFF, 0x55} : Rgb{0x00, 0x00, 0xAA});
        }
    }
    std::string first;
    std::size_t wrong = 0;
    Picture shot;
    eventually([&] {
        // The window has the graphics screen's size from the start: the text screen sits in
        // its middle, 40 pixels down.
        shot = screenshot(window);
        // The cut below needs the full size, or its iterators would run past the pixels. It takes
        // the rows 40 to 55, that is 10240 pixels from index 25600; 40 is half of what 25 rows of
        // 16 pixels leave free of 480.
        if (shot.width != 640 || shot.height != 480) return false;
        shot.height = 16;
        shot.pixels = std::vector<Rgb>(shot.pixels.begin() + 640 * 40, shot.pixels.begin() + 640 * 56);
        return (wrong = differences(shot, expected, first)) == 0;
    }, 10s);
    // If the window never had the right size, nothing was compared and wrong is still 0, so the
    // width has to be checked as well.
    EXPECT_EQ(shot.width, 640);
    EXPECT_EQ(wrong, 0u) << "the first text row differs, first " << first;

    askToClose(display->name(), window);
    const auto exitCode = demo.wait(20s);
    ASSERT_TRUE(exitCode) << "the program did not end when its window closed";
    EXPECT_EQ(*exitCode, 0) << dir.read("demo.out.err");
}
#endif

class TerminalBackend : public ::testing::Test {
protected:
    void SetUp() override {
        tmux = findProgram("tmux");
        if (!tmux) GTEST_SKIP() << "needs tmux (scripts/install-deps.sh)";
        // A socket name with the process id gives the test a tmux server of its own: runs side by
        // side don't meet, and kill-server does not touch the user's sessions. The configuration
        // /dev/null keeps personal settings out.
        socket = "orrery-test-" + std::to_string(::getpid());
    }
    void TearDown() override {
        // TearDown runs after a skipped SetUp too, when there is no path to use.
        if (tmux) command({"kill-server"});
    }
    std::string command(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {*tmux, "-L", socket, "-f", "/dev/null"});
        return output(dir, arguments);
    }
    std::string screen() { return command({"capture-pane", "-p", "-t", "demo"}); }

    TempDirectory dir;
    std::optional<std::string> tmux;
    std::string socket;
};

TEST_F(TerminalBackend, TheTextScreenInUtf8WithColoursAndKeysDecoded) {
    // The pane closes with its shell, so the exit code is written to a file, where it can be read
    // afterwards.
    const std::string run = std::string("env ORRERY_VIDEO=terminal ") + BACKEND_DEMO + " text; echo $? > '" +
                            (dir / "exit") + "'";
    command({"new-session", "-d", "-s", "demo", "-x", "80", "-y", "25", run});
    const std::string shown = "Orrery backend demo\nAño ñandú: áéíóú ░▒▓█ ╔═╗ ±°\nPress keys; Esc ends.\n";
    ASSERT_TRUE(eventually([&] { return screen().starts_with(shown); })) << screen();
    const std::string coloured = command({"capture-pane", "-p", "-e", "-t", "demo"});
    // With -e the capture keeps the colours: 93 is bright yellow text and 44 a blue background.
    EXPECT_TRUE(coloured.starts_with("\x1b[93m\x1b[44mOrrery")) << coloured.substr(0, 40);

    command({"send-keys", "-t", "demo", "F1", "Up", "C-a", "ñ", "Enter", "C-Home", "F10", "BSpace", "M-a",
             "C-F1", "C-F9", "C-End", "C-PgDn", "BTab", "DC", "Tab"});
    const std::string keys = "key 0 59\nkey 0 72\nkey 1\nkey 164\nkey 13\nkey 0 119\nkey 0 68\nkey 8\nkey 0 30\n"
                             "key 0 94\nkey 0 102\nkey 0 117\nkey 0 118\nkey 0 15\nkey 0 83\nkey 9\n";
    // The 16 key lines follow three lines of text, 19 in all on a screen of 25. With enough
    // further keys the screen would scroll and no longer start with the title.
    EXPECT_TRUE(eventually([&] { return screen().starts_with(shown + keys); })) << screen();

    // Escape goes alone, after the other keys have been seen: it ends the program, and bytes right
    // behind it could be taken for one escape sequence with it.
    command({"send-keys", "-t", "demo", "Escape"});
    ASSERT_TRUE(eventually([&] { return !dir.read("exit").empty(); })) << screen();
    EXPECT_EQ(dir.read("exit"), "0\n");
}

}  // namespace
}  // namespace platform
