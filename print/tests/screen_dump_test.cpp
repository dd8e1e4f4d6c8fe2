// The dump's corner cases on a blank screen with a few pixels drawn, and what happens when the
// printer is not there.
#include "dump_fixture.h"
#include "printer_streams.h"

#include "print/screen_dump.h"

#include <functional>

namespace print {
namespace {

using streams::ByteReader;

// The first graphics line after the set-up of a 9-pin dump: its count and data.
streams::GraphicsLine firstNinePinLine(const std::string& printed, std::string_view setUp) {
    // The caller's setUp must match the stream from its first byte, or expect() throws and the
    // test fails with the position. For an upright dump it has to include the ribbon byte.
    ByteReader in(printed);
    in.expect(setUp);
    in.expect("\x1b");
    streams::GraphicsLine line{char(in.byte()), 0, {}};
    line.count = in.word();
    line.data = in.take(std::size_t(line.count));
    return line;
}

class ScreenDumpCorners : public ScreenDumpTest {};

TEST_F(ScreenDumpCorners, CountsAndBytesThatWouldBe26) {
    // The literals are split because a hex escape swallows every hex digit after it: "\x1b3" would
    // be one escape. The text stops after ESC r, and the checks append the ribbon's zero byte,
    // which would have ended a plain literal.
    const std::string uprightSetUp = "\x1bP\x1bU\x01\x1b" "3\x18" "\x1bU1\x1b" "3\x18" "\x1br";
    struct Case {
        const char* what;
        std::uint8_t family;
        bool rotate;
        std::function<void()> draw;
        std::function<void(const std::string&)> check;
    };
    // 26 is Ctrl-Z, the DOS end-of-text mark, which the 9-pin dumps keep out of both their data
    // and the low byte of their counts.
    const Case cases[] = {
        {"a turned line of 1050 bytes gets a blank byte", family::ibmGraphics, true,
         [] { graphics::screen().maxY = 209; },  // 210 rows stretched five times
         [](const std::string& printed) {
             const streams::GraphicsLine line = firstNinePinLine(printed, "\x1bP\x1bU\x01\x1b" "3\x18");
             EXPECT_EQ(line.letter, 'Z');
             // 210 rows times 5 is 1050, or 4 * 256 + 26, so the low count byte would be 26. One
             // blank byte makes it 1051, with a low byte of 27.
             EXPECT_EQ(line.count, 1051);
             EXPECT_EQ(line.data.back(), '\0');
         }},
        {"upright bytes 26 at 9, 10, 11 go out as 18, 22, 24", family::ibmGraphics, false,
         [] {
             // Screen columns 2 and 3 fill print columns 6 to 12; rows 3, 4 and 6 make 26.
             for (int x : {2, 3})
                 for (int y : {3, 4, 6}) platform::host().graph().putPixel(x, y, 15);
         },
         [&](const std::string& printed) {
             const streams::GraphicsLine line = firstNinePinLine(printed, uprightSetUp + '\0');
             ASSERT_EQ(line.count, 12);
             // The top row of a band is worth 128, so rows 3, 4 and 6 give 16 + 8 + 2 = 26. The
             // substitute goes by print column modulo 3: columns 6, 9 and 12 send 18, 7 and 10
             // send 22, 8 and 11 send 24.
             EXPECT_EQ(line.data, std::string("\0\0\0\0\0\x12\x16\x18\x12\x16\x18\x12", 12));
         }},
        {"an upright line of 26 bytes gets a blank byte", family::epson, false,
         [] { platform::host().graph().putPixel(6, 0, 15); },  // print columns 23 to 26
         [&](const std::string& printed) {
             const streams::GraphicsLine line = firstNinePinLine(printed, uprightSetUp + '\0');
             EXPECT_EQ(line.count, 27);
             // The line ends at its last inked column, 26, and the extra blank follows it: 22 + 4
             // + 1 = 27 bytes.
             EXPECT_EQ(line.data, std::string(22, '\0') + std::string(4, '\x80') + '\0');
         }},
        {"a blank 24-pin band on an Epson printer has the count 0", family::epson24, false, [] {},
         [](const std::string& printed) {
             // The length is given because the band contains zero bytes. The 480 rows make 40 such
             // bands of 12 rows each.
             std::string band = std::string("\x1br\0\x1b*\x27\0\0\r\n", 10), bands;
             for (int i = 0; i < 40; ++i) bands += band;
             EXPECT_EQ(printed, "\x1bU\x01\x1b" "3\x18" + bands + std::string("\x1br\0", 3));
         }},
        {"a blank 24-pin band on an IBM printer has the count 1", family::ibm24, false, [] {},
         [](const std::string& printed) {
             // The IBM count includes the 0Bh byte after it, so a band of n columns counts 3n + 1,
             // which is 1 when n is 0.
             std::string band = std::string("\x1br\0\x1b[g\x01\0\x0b\r\n", 11), bands;
             for (int i = 0; i < 40; ++i) bands += band;
             EXPECT_EQ(printed, std::string("\x1b[\\\x04\0\0\0\0\xb4", 9) + "\x1bU\x01\x1b" "3\x18" + bands +
                                    std::string("\x1br\0\x1b[\\\x04\0\0\0\0\xd8", 12));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The screen is opened anew for every case and before draw(), which either puts pixels on
        // it or lowers its maxY.
        openScreen(480);
        usePrinter(c.family);
        chartdata::settings().rotatePrint = c.rotate;
        c.draw();
        printScreen();
        c.check(printed());
    }
}

TEST_F(ScreenDumpCorners, AnEmptyDeskJetRowStillPrintsThreeRowsOf24Dots) {
    std::filesystem::copy_file(std::string(ORRERY_SOURCE_DIR) + "/data/files/orr500c.usc", directory_ / "orr500c.usc");
    openScreen(480);
    usePrinter(family::pagePrinter, colour::colourPrinting);
    // printScreen() does not return until it is done, so its answer has to be waiting in the
    // keyboard queue.
    platform_->keyboard().pushKey('1');
    printScreen();
    // A row 24 dots wide takes three bytes in each of three colour planes. In the planes below, V
    // sends a plane with more to come and W sends the last one of the row.
    const std::string row = "\x1b*r-3U\x1b*t300R\x1b*r24S\x1b*o1D\x1b*o2Q\x1b*p225X";
    const std::string blank(3, '\0');
    const std::string planes = "\x1b*r1A\x1b*b3V" + blank + "\x1b*b3V" + blank + "\x1b*b3W" + blank + "\x1b*rbC";
    const std::string first = "\x1b&l0O\x1b*rbC" + row + "\x1b*p90Y" + planes;
    EXPECT_EQ(printed().substr(0, first.size()), first);
    // 480 screen rows at three print rows each make 1440, so positions run from 90 to 90 + 1439 =
    // 1529.
    EXPECT_NE(printed().find(row + "\x1b*p1529Y" + planes), std::string::npos) << "the last row";
}

TEST_F(ScreenDumpCorners, PrinterNotReadyPrintsNothingWhenTheUserCancels) {
    openScreen(480);
    usePrinter(family::pagePrinter);
    platform_->printer().setDestination((directory_ / "no/such/dir/lpt1.prn").string());
    platform_->keyboard().pushKey('n');
    printScreen();
    // The missing directory must not have been created on the way to a file that was never wanted.
    EXPECT_FALSE(std::filesystem::exists(directory_ / "no"));
    EXPECT_FALSE(printerState().dumpBusy);
    EXPECT_FALSE(platform_->keyboard().keyPressed());  // the answer was taken
}

TEST_F(ScreenDumpCorners, APrinterThatFailsIsReportedAtTheEndAndTheProgramGoesOn) {
    startPlatform("{snap fault}xz");
    // The chart is shown only after startPlatform(), which sets up the script; the snapshot is
    // taken while the message is up, "x" dismisses it and "z" stays in the queue.
    showChartScreen(480);
    usePrinter(family::epson);
    platform_->printer().setDestination("/dev/full");
    printScreen();
    EXPECT_TRUE(std::filesystem::exists(directory_ / "fault.png")) << "a message waited for a key";
    EXPECT_EQ(platform_->keyboard().readKey(), 'z');  // one key took it away
    EXPECT_TRUE(screenUnchanged());
}

TEST_F(ScreenDumpCorners, DumpBusyIsRestoredWhicheverPathRan) {
    openScreen(480);
    for (bool busy : {false, true}) {
        usePrinter(family::epson);
        printerState().dumpBusy = busy;
        printScreen();
        EXPECT_EQ(printerState().dumpBusy, busy);
        // Output is required in both rounds, so a flag that was already set must not make
        // printScreen() skip the dump.
        EXPECT_FALSE(printed().empty());
    }
}

}  // namespace
}  // namespace print
