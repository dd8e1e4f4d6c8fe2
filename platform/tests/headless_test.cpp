/*
 * Follows a key script from its text to the files it leaves behind: the parser turns it into
 * steps, a headless backend hands those steps to the keyboard as the program asks for keys, and
 * snapshots of the screens are written to a directory. The first tests call the parser and the
 * snapshot writer directly, the later ones run a whole Platform. Where the process is meant to
 * end, the run happens in a death-test child, so the parent can judge it only by exit code, stderr
 * and the files in the temporary directory.
 */
#include "platform/backend.h"
#include "platform/codepage.h"
#include "platform/platform.h"

#include "temp_directory.h"

#include <gtest/gtest.h>
#include <iostream>
#include <png.h>

namespace platform {
namespace {

using testing::TempDirectory;
// Keeps scan codes apart from characters in a single int: without the offset, Up (72) would be the
// same value as the letter H.
constexpr int extended = Keyboard::extendedKey;

TEST(KeyScript, EveryKeyName) {
    struct Case {
        const char* name;
        int key;
    };
    // A control letter is its place in the alphabet, so Ctrl-H and Bksp both give 8. Ctrl with a
    // function or cursor key has a scan code of its own, such as 94 for Ctrl-F1 against 59 for F1.
    const Case cases[] = {
        {"Enter", 13}, {"Esc", 27}, {"Tab", 9}, {"Bksp", 8}, {"Space", 32},
        {"F1", extended + 59}, {"F2", extended + 60}, {"F3", extended + 61}, {"F4", extended + 62},
        {"F5", extended + 63}, {"F6", extended + 64}, {"F7", extended + 65}, {"F8", extended + 66},
        {"F9", extended + 67}, {"F10", extended + 68},
        {"Up", extended + 72}, {"Down", extended + 80}, {"Left", extended + 75}, {"Right", extended + 77},
        {"Home", extended + 71}, {"End", extended + 79}, {"PgUp", extended + 73}, {"PgDn", extended + 81},
        {"Ins", extended + 82}, {"Del", extended + 83},
        {"Ctrl-A", 1}, {"Ctrl-E", 5}, {"Ctrl-H", 8}, {"Ctrl-Z", 26},
        {"Alt-A", extended + 30}, {"Alt-X", extended + 45},
        {"Ctrl-F1", extended + 94}, {"Ctrl-F2", extended + 95}, {"Ctrl-F9", extended + 102},
        {"Ctrl-Home", extended + 119}, {"Ctrl-End", extended + 117}, {"Ctrl-PgDn", extended + 118},
        {"Shift-Tab", extended + 15}, {"{", '{'},
        {"enter", 13}, {"ctrl-a", 1}, {"pgdn", extended + 81},  // names are read without case
    };
    for (const Case& c : cases) {
        // The braces are added here, so the entry "{" becomes "{{}", the way a script writes a
        // literal brace.
        const KeyScript script = parseKeyScript(std::string("{") + c.name + "}");
        ASSERT_EQ(script.error, "") << c.name;
        // Must stop the test on failure, because the next line reads steps[0].
        ASSERT_EQ(script.steps.size(), 1u) << c.name;
        EXPECT_EQ(script.steps[0].key, c.key) << c.name;
    }
}

TEST(KeyScript, CharactersAreTypedAsCodePageBytesAndLineEndsAreNoKeys) {
    // The literal is UTF-8, so ñ arrives as two bytes but must become the single step 164. A "}"
    // with no opening brace is typed as itself, and neither "\r\n" nor "\n" leaves a step.
    const KeyScript script = parseKeyScript("añ}\r\n{snap first}{{}\n{F1}{Wait}░");
    ASSERT_EQ(script.error, "");
    // Key -1 marks a step that types nothing: with a name it is a snapshot, with the third member
    // true it is a wait.
    const std::vector<ScriptStep> expected = {
        {'a', {}}, {164, {}}, {'}', {}}, {-1, "first"}, {'{', {}}, {extended + 59, {}},
        {-1, {}, true}, {0xB0, {}},
    };
    EXPECT_EQ(script.steps, expected);
}

TEST(KeyScript, AMalformedScriptSaysWhatAndWhere) {
    struct Case {
        // A view with an explicit length lets one case carry a NUL: its 9 bytes are two line
        // feeds, "ab", the NUL and "{F1}". A plain C string would end before the byte under test.
        std::string_view script;
        const char* error;
    };
    const Case cases[] = {
        {"ab\n{Entr}", "key script line 2: unknown key name {Entr}"},
        {"{Enter", "key script line 1: \"{\" without its \"}\" (write {{} for a brace)"},
        {"{Ent\ner}", "key script line 1: \"{\" without its \"}\" (write {{} for a brace)"},
        {"{}", "key script line 1: unknown key name {}"},
        {"{Ctrl-1}", "key script line 1: unknown key name {Ctrl-1}"},
        {"\n\n{snap ../x}", "key script line 3: snapshot name \"../x\" (letters, digits, '-', '_' and '.' only)"},
        {"x€", "key script line 1: \"€\" (U+20AC) is not a character of code page 437"},
        {"\xC2\x85", "key script line 1: U+0085 is not a character of code page 437"},
        // Bytes that must not be typed are described, never echoed.
        {"\xEF\xBB\xBF{Enter}", "key script line 1: a byte-order mark (hex EF BB BF); save the script without it"},
        {"a\n{Enter}\xEF\xBB\xBF", "key script line 2: a byte-order mark (hex EF BB BF); save the script without it"},
        {std::string_view("\n\nab\0{F1}", 9), "key script line 3: a NUL byte (hex 00)"},
        {"\xC0\x80", "key script line 1: an overlong UTF-8 sequence (hex C0 80)"},
        {"\n\xE0\x80\xAF", "key script line 2: an overlong UTF-8 sequence (hex E0 80 AF)"},
        {"\xF0\x80\x80\xBB", "key script line 1: an overlong UTF-8 sequence (hex F0 80 80 BB)"},
        {"a\xFF", "key script line 1: bytes that are not UTF-8 (hex FF)"},
        {"\x80", "key script line 1: bytes that are not UTF-8 (hex 80)"},
        {"\xE2\x82x", "key script line 1: bytes that are not UTF-8 (hex E2 82)"},
        {"\xED\xA0\x80", "key script line 1: bytes that are not UTF-8 (hex ED A0 80)"},  // a surrogate
        {"\xF4\x90\x80\x80", "key script line 1: bytes that are not UTF-8 (hex F4 90 80 80)"},
    };
    for (const Case& c : cases) {
        const KeyScript script = parseKeyScript(c.script);
        EXPECT_EQ(script.error, c.error) << c.error;
        // An error discards the good steps before it too: "ab\n{Entr}" must not leave a and b to
        // be typed.
        EXPECT_TRUE(script.steps.empty()) << c.error;
    }
}

TEST(Snapshot, TheTextRowsWithoutTrailingBlanks) {
    Console console;
    // Columns and rows count from 1, so this leaves one empty row above the text and two blanks
    // before it.
    console.gotoXY(3, 2);
    console.write(cp437("Carta natal ñ   "));
    // Fills the last cell of the screen, which shows that blanks are dropped only behind the last
    // visible character: the 79 in front of this one stay.
    console.putCell(80, 25, Cell{0xB0, 0x07});
    const std::string text = screenText(console);
    // Adds up to 25 rows: one empty, the text, 22 empty and the bottom row, each ended by a line
    // feed.
    std::string expected = "\n  Carta natal ñ\n" + std::string(22, '\n') + std::string(79, ' ') + "░\n";
    EXPECT_EQ(text, expected);
}

// Decodes a PNG into packed RGB, three bytes a pixel, top row first. On failure it returns an
// empty vector and leaves width and height as they were, so callers set them to 0 and check them
// before indexing.
std::vector<std::uint8_t> readPng(const std::string& path, int& width, int& height) {
    png_image image{};
    // libpng refuses the structure unless the version is set and the rest starts out zeroed.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    // Has to stand between the two calls: begin_read stores the file's own format here, and
    // PNG_IMAGE_SIZE below computes the buffer size from this field.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return rgb;
}

TEST(Snapshot, ThePictureOnlyWhenGraphicsIsShowing) {
    TempDirectory dir;
    Platform platform(makeHeadlessBackend("", dir.path().string()));
    const Screens screens{&platform.console(), &platform.graph()};
    platform.console().write("texto");
    ASSERT_TRUE(writeSnapshot(screens, dir.path().string(), "text"));
    EXPECT_EQ(dir.read("text.txt").substr(0, 6), "texto\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "text.png"));

    Graph& graph = platform.graph();
    int driver = driver::vga, mode = 2;
    graph.initGraph(driver, mode, "");
    ASSERT_EQ(graph.graphResult(), grapherror::ok);
    // Two opposite corners catch an image that is shifted or flipped, and (100, 200) catches
    // swapped coordinates. Pixel (1, 0) stays untouched to show the background colour.
    graph.putPixel(0, 0, 4);
    graph.putPixel(639, 479, 14);
    graph.putPixel(100, 200, 9);
    ASSERT_TRUE(writeSnapshot(screens, dir.path().string(), "picture"));
    int width = 0, height = 0;
    const auto rgb = readPng(dir / "picture.png", width, height);
    ASSERT_EQ(width, 640);
    ASSERT_EQ(height, 480);
    const auto pixelAt = [&](int x, int y) {
        // For (100, 200) at width 640 this is (200 * 640 + 100) * 3 = 384300, the red byte of that
        // pixel.
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return std::array<std::uint8_t, 3>{rgb[i], rgb[i + 1], rgb[i + 2]};
    };
    EXPECT_EQ(pixelAt(0, 0), graph.rgbOf(4));
    EXPECT_EQ(pixelAt(639, 479), graph.rgbOf(14));
    EXPECT_EQ(pixelAt(100, 200), graph.rgbOf(9));
    EXPECT_EQ(pixelAt(1, 0), graph.rgbOf(0));
}

TEST(HeadlessBackend, PlaysTheScriptAndSnapsWhenTheProgramAsksForTheNextKey) {
    TempDirectory dir;
    Platform platform(makeHeadlessBackend("a{F3}{snap after}b", dir.path().string()));
    Keyboard& keyboard = platform.keyboard();
    EXPECT_EQ(keyboard.readKey(), 'a');
    // F3 is an extended key, so one script step takes two reads: a zero, then the scan code.
    EXPECT_EQ(keyboard.readKey(), 0);
    EXPECT_EQ(keyboard.readKey(), key::f3);
    platform.console().write("shown");
    // Reading F3 must not run the snapshot step already. It waits for the next request, so that
    // the picture includes what the program drew in answer to the key.
    EXPECT_FALSE(std::filesystem::exists(dir / "after.txt"));
    // A poll is enough to run the snapshot, and it finds the b behind it without consuming it.
    EXPECT_TRUE(keyboard.keyPressed());
    EXPECT_EQ(dir.read("after.txt").substr(0, 6), "shown\n");
    EXPECT_EQ(keyboard.readKey(), 'b');
    EXPECT_FALSE(keyboard.keyPressed());
}

TEST(HeadlessBackend, AWaitHoldsTheRestOfTheScriptFromTheKeyPollsOfAComputation) {
    TempDirectory dir;
    Platform platform(makeHeadlessBackend("a{wait}{snap blocked}b{wait}{wait}c", dir.path().string()));
    Keyboard& keyboard = platform.keyboard();
    EXPECT_EQ(keyboard.readKey(), 'a');
    // A long computation that looks for a key now and then to be interrupted.
    platform.console().write("computing");
    // The hold has to outlast this many polls. It does end at some higher count, which the death
    // test below relies on.
    for (int step = 0; step < 10'000; ++step) ASSERT_FALSE(keyboard.keyPressed()) << step;
    EXPECT_FALSE(std::filesystem::exists(dir / "blocked.txt"));
    // It ends and waits for a key: the script goes on.
    EXPECT_EQ(keyboard.readKey(), 'b');
    EXPECT_EQ(dir.read("blocked.txt").substr(0, 10), "computing\n");
    EXPECT_FALSE(keyboard.keyPressed());
    EXPECT_EQ(keyboard.readKey(), 'c');  // one wait for the key is enough for two holds
}

TEST(HeadlessBackendDeathTest, AHeldScriptNeverHangsAProgramThatOnlyPolls) {
    TempDirectory dir;
    const auto run = [&] {
        Platform platform(makeHeadlessBackend("{wait}x", dir.path().string()));
        install(&platform);
        // Polls as a wait for a key: taken as waiting in the end, so the script goes on.
        while (!platform.keyboard().keyPressed()) {
        }
        // Code 7 differs from the backend's own exit codes in these tests (1, 3 and 4), so it
        // proves that the program itself received the x.
        if (platform.keyboard().readKey() == 'x') terminate(7);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(7), "");
}

TEST(HeadlessBackendDeathTest, ASnapshotThatCannotBeWrittenEndsTheRunWithFour) {
    TempDirectory dir;
    // A regular file stands where the snapshot path needs a directory, so no snapshot can be
    // written below it.
    dir.write("file", "");
    struct Case {
        std::string script;
        int exitCode;  // asked for when the script ran out or the program ended
    };
    // The failure comes before the first key, after the last one, and in a program that ends
    // normally. In all three, 4 must replace the code that would otherwise have been used.
    const Case cases[] = {{"{snap first}x", 3}, {"x{snap last}", 3}, {"{snap first}xy", 0}};
    for (const Case& c : cases) {
        const auto run = [&] {
            Platform platform(makeHeadlessBackend(c.script, dir / "file/snapshots"));
            install(&platform);
            const char typed = static_cast<char>(platform.keyboard().readKey());
            std::cerr << "typed " << typed << '\n';  // the script still runs
            if (c.exitCode == 0) {
                platform.keyboard().readKey();
                terminate(0);
            }
            platform.keyboard().readKey();
        };
        // The pattern wants the message after "typed x", so a failed snapshot is reported without
        // cutting the script short.
        EXPECT_EXIT(run(), ::testing::ExitedWithCode(4), "typed x.*a snapshot could not be written")
            << c.script;
    }
}

TEST(HeadlessBackendDeathTest, AnExhaustedScriptSnapsEndAndExitsWithThree) {
    TempDirectory dir;
    const auto run = [&] {
        Platform platform(makeHeadlessBackend("x", dir.path().string()));
        install(&platform);
        platform.keyboard().readKey();
        platform.console().write("last screen");
        platform.keyboard().readKey();
    };
    // Anchored at both ends: nothing else may appear on stderr. The file checked next was written
    // by the child and outlives it.
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(3), "^keys exhausted\n$");
    EXPECT_EQ(dir.read("end.txt").substr(0, 12), "last screen\n");
}

TEST(HeadlessBackendDeathTest, TestingForeverForAKeyThatNeverComesEnds) {
    TempDirectory dir;
    // No readKey is called here, so polling alone has to be recognised as waiting for a key that
    // can't come.
    const auto run = [&] {
        Platform platform(makeHeadlessBackend("", dir.path().string()));
        install(&platform);
        while (!platform.keyboard().keyPressed()) platform.delay(10);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(3), "keys exhausted");
}

TEST(HeadlessBackendDeathTest, AMalformedScriptStopsBeforeAnythingRuns) {
    // The valid {Enter} in front changes nothing: the process ends while the backend is being
    // made, before a Platform exists. The braces are escaped because the expected text is a
    // regular expression.
    EXPECT_EXIT(makeHeadlessBackend("{Enter}{Bogus}", "."), ::testing::ExitedWithCode(1),
                "key script line 1: unknown key name \\{Bogus\\}");
}

TEST(HeadlessBackend, DelaysDoNotSleepButTheClockMovesByThem) {
    Platform platform(makeHeadlessBackend("", "."));
    // Two seconds before midnight on a leap day, so the 2.5 seconds of delay below carry through
    // second, minute, hour, day and month, to 1 March 00:00:00.50.
    platform.fixClock(*parseDateTime("2024-02-29T23:59:58"));
    const auto before = std::chrono::steady_clock::now();
    platform.delay(1500);
    platform.delay(1000);
    // Measured on the real clock: sleeping through the delays would take 2500 ms.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(500));
    const DateTime now = platform.now();
    EXPECT_EQ(now.year, 2024);
    EXPECT_EQ(now.month, 3);
    EXPECT_EQ(now.day, 1);
    EXPECT_EQ(now.dayOfWeek, 5);  // a Friday
    EXPECT_EQ(now.hour, 0);
    EXPECT_EQ(now.minute, 0);
    EXPECT_EQ(now.second, 0);
    EXPECT_EQ(now.hundredths, 50);
}

}  // namespace
}  // namespace platform
