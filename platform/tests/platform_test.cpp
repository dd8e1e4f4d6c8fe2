/*
 * Checks date parsing, the running clock, the set-up from ORRERY_ environment variables and the
 * way a run-time error ends the program. The failing paths end the process, so EXPECT_EXIT runs
 * them in a child process and compares its exit code and error output. What such a run installs or
 * redirects stays in that child; only files reach the test itself. The environment must be set
 * before createFromEnvironment is called, as the platform is built from it there.
 */
#include "platform/codepage.h"
#include "platform/platform.h"
#include "platform/runtime_error.h"

#include "temp_directory.h"

#include <gtest/gtest.h>

#include <fcntl.h>

namespace platform {
namespace {

using testing::ScopedEnvironment;
using testing::TempDirectory;

TEST(Clock, ParsesOnlyRealDatesInTheOneForm) {
    const auto t = parseDateTime("1991-06-15T08:30:05");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->year, 1991);
    EXPECT_EQ(t->month, 6);
    EXPECT_EQ(t->day, 15);
    // The text carries no day of the week, so the parser has to work it out from the date.
    EXPECT_EQ(t->dayOfWeek, 6);  // Saturday
    EXPECT_EQ(t->hour, 8);
    EXPECT_EQ(t->minute, 30);
    EXPECT_EQ(t->second, 5);
    // Each text breaks the form or the calendar: 1991 is no leap year, hour 24 and minute 60 are
    // out of range, and a trailing Z is too much. The last has the right 19 characters and
    // separators, so a check of length and separators alone would let it through.
    for (const char* bad : {"1991-06-15 08:30:05", "1991-6-15T08:30:05", "1991-02-29T00:00:00",
                            "1991-06-15T24:00:00", "1991-06-15T08:60:00", "1991-06-15T08:30:05Z",
                            "", "abcd-ef-ghTij:kl:mn"})
        EXPECT_FALSE(parseDateTime(bad)) << bad;
}

// A backend on the wall clock that shows nothing.
class WallClockBackend final : public Backend {
public:
    bool hasGraphics() const override { return false; }
    void present() override {}
    int nextKey(bool) override { return -1; }
    void tone(int) override {}
    void delay(int) override {}
};

TEST(Clock, RunsOnFromTheFixedMomentOnTheWallClock) {
    Platform platform(std::make_unique<WallClockBackend>());
    platform.fixClock(*parseDateTime("2000-01-01T12:00:00"));
    const DateTime now = platform.now();
    EXPECT_EQ(now.year, 2000);
    EXPECT_EQ(now.hour, 12);
    EXPECT_EQ(now.minute, 0);
    // The clock runs on between fixClock and now, so a second may have ticked over.
    EXPECT_LE(now.second, 1);
    EXPECT_EQ(now.dayOfWeek, 6);
}

TEST(EnvironmentDeathTest, AValueThePlatformCannotUseIsReported) {
    struct Case {
        const char* variable;
        const char* value;
        const char* message;
    };
    // Each message is a regular expression searched for in the child's error output, so part of
    // the text is enough. The bar in the last row is escaped because a bare one would mean "or".
    const Case cases[] = {
        {"ORRERY_VIDEO", "vga", "ORRERY_VIDEO must be sdl, terminal or headless, not vga"},
        {"ORRERY_ADAPTER", "svga", "ORRERY_ADAPTER must be vga, ega, cga, mcga or hercules, not svga"},
        {"ORRERY_NOW", "2024-13-01T00:00:00", "ORRERY_NOW must be a date and time"},
        {"ORRERY_KEYS", "/nonexistent/keys", "cannot read the key script /nonexistent/keys: No such file"},
        {"ORRERY_KEYS", "/", "cannot read the key script /: Is a directory"},
        {"ORRERY_PRINTER", "| ", "ORRERY_PRINTER names no command after \"\\|\""},
    };
    for (const Case& c : cases) {
        // Set first, so that the rows for other variables run headless; the ORRERY_VIDEO row then
        // overrides it. The two objects are destroyed in reverse order, which brings back first
        // "headless" and then the value from before the test.
        ScopedEnvironment video("ORRERY_VIDEO", "headless");
        ScopedEnvironment variable(c.variable, c.value);
        EXPECT_EXIT(createFromEnvironment(), ::testing::ExitedWithCode(1), c.message) << c.variable;
    }
    // A script on standard input that cannot be read.
    ScopedEnvironment video("ORRERY_VIDEO", "headless");
    ScopedEnvironment keys("ORRERY_KEYS", "-");
    // A directory opens for reading, but reading from it fails, which gives the error wanted here.
    // The lambda runs in the child, so the test's own standard input stays as it is.
    const auto fromADirectory = [] {
        ::dup2(::open("/", O_RDONLY), STDIN_FILENO);
        createFromEnvironment();
    };
    EXPECT_EXIT(fromADirectory(), ::testing::ExitedWithCode(1),
                "cannot read the key script from standard input: Is a directory");
}

TEST(Environment, BuildsTheHeadlessPlatformItNames) {
    TempDirectory dir;
    dir.write("keys", "{F2}");
    ScopedEnvironment video("ORRERY_VIDEO", "headless");
    ScopedEnvironment keys("ORRERY_KEYS", dir / "keys");
    ScopedEnvironment now("ORRERY_NOW", "1989-11-09T19:00:00");
    ScopedEnvironment adapter("ORRERY_ADAPTER", "hercules");
    ScopedEnvironment printer("ORRERY_PRINTER", "|lp");
    const auto platform = createFromEnvironment();
    EXPECT_EQ(platform->now().year, 1989);
    EXPECT_EQ(platform->graph().adapter(), Adapter::hercules);
    EXPECT_EQ(platform->printer().destination(), "|lp");
    // F2 is an extended key and takes two reads: first 0, then its code.
    EXPECT_EQ(platform->keyboard().readKey(), 0);
    EXPECT_EQ(platform->keyboard().readKey(), key::f2);
}

TEST(RuntimeError, TheLineOfEachError) {
    struct Case {
        int code;
        const char* name;
        const char* line;
    };
    // A backslash in a name is kept as it is, and an empty name leaves no blank at the end of the
    // line.
    const Case cases[] = {
        {2, "CARTAS.DAT", "Runtime error 2: file not found CARTAS.DAT"},
        {3, "X\\Y.DAT", "Runtime error 3: path not found X\\Y.DAT"},
        {5, "GEO.DAT", "Runtime error 5: access denied GEO.DAT"},
        {100, "GEO.DAT", "Runtime error 100: disk read error GEO.DAT"},
        {101, "ORR.ORB", "Runtime error 101: disk write error ORR.ORB"},
        {103, "A", "Runtime error 103: file not open A"},
        {106, "ORR.CFG", "Runtime error 106: invalid numeric format ORR.CFG"},
        {160, "LPT1", "Runtime error 160: device write fault LPT1"},
        {203, "", "Runtime error 203: out of memory"},
    };
    for (const Case& c : cases) EXPECT_EQ(runtimeErrorLine(c.code, c.name), c.line);
}

TEST(RuntimeErrorDeathTest, RestoresTheTextScreenWritesTheLineAndExitsWithItsNumber) {
    TempDirectory dir;
    // Leaves graphics mode on, a small text window and an unfinished line behind, the state in
    // which the error line is hardest to bring out whole. If runtimeError returned, the lambda
    // would return too and EXPECT_EXIT would fail.
    const auto run = [&] {
        Platform platform(makeHeadlessBackend("", dir.path().string()));
        install(&platform);
        int driver = driver::vga, mode = 2;
        platform.graph().initGraph(driver, mode, "");
        platform.console().textColor(12);
        platform.console().window(10, 10, 20, 12);
        platform.console().write("partial");
        // The name goes in as code page 437 bytes, while the expected line is UTF-8, so the text
        // must be converted on its way out.
        runtimeError(runtime::invalidNumeric, cp437("AÑO.DAT"));
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(106), "^Runtime error 106: invalid numeric format AÑO.DAT\n$");
}

TEST(RuntimeErrorDeathTest, TheLineIsOnTheTextScreenAsTheProgramEnds) {
    TempDirectory dir;
    const auto run = [&] {
        Platform platform(makeHeadlessBackend("", dir.path().string()));
        install(&platform);
        platform.console().write("partial");
        const Screens screens{&platform.console(), &platform.graph()};
        // Writes the screen to a file at a change, so the last snapshot shows the screen as the
        // program ended. The file is needed because the child's memory is gone by the time the
        // test looks.
        platform.console().onChange = [&] { writeSnapshot(screens, dir.path().string(), "last"); };
        runtimeError(runtime::diskRead, "GEO.DAT");
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(100), "Runtime error 100");
    const std::string expected = "partial\nRuntime error 100: disk read error GEO.DAT\n";
    // Only the beginning is compared; the snapshot may go on after the error line.
    EXPECT_EQ(dir.read("last.txt").substr(0, expected.size()), expected);
}

}  // namespace
}  // namespace platform
