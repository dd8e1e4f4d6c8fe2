/*
 * Drives PrinterPort against real files, devices and shell commands. A destination is a path, or a
 * command after a bar; writes make up a job, which ends with close or a new setDestination. The
 * tests read 0x90 as ready and 0x30 as not ready, and expect close to tell whether the whole job
 * arrived.
 */
#include "platform/printer.h"

#include "temp_directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace platform {
namespace {

using testing::TempDirectory;

TEST(Printer, AFileIsAppendedToAndEveryWriteIsFlushed) {
    TempDirectory dir;
    dir.write("lpt1.prn", "before|");
    PrinterPort printer;
    printer.setDestination(dir / "lpt1.prn");
    EXPECT_EQ(printer.status(), 0x90);
    printer.write("\x1b@text");
    printer.write(std::uint8_t{0});
    // The length 14 is given because the text ends in a zero byte, where a plain literal would
    // stop: 7 + 1 + 5 + 1 bytes.
    EXPECT_EQ(dir.read("lpt1.prn"), std::string("before|\x1b@text\0", 14));  // before any close
}

TEST(Printer, APipeFeedsTheCommandAndEachJobRunsItAgain) {
    TempDirectory dir;
    PrinterPort printer;
    // Appending with >> lets the second job's bytes show after the first's.
    printer.setDestination("|cat >> '" + (dir / "piped") + "'");
    EXPECT_EQ(printer.status(), 0x90);
    EXPECT_TRUE(printer.write("\r\nbytes\x0c"));
    EXPECT_TRUE(printer.close());
    EXPECT_EQ(dir.read("piped"), "\r\nbytes\x0c");
    EXPECT_TRUE(printer.write("again"));
    EXPECT_TRUE(printer.close());
    // The literal is split because "\x0cagain" would take the "a" as another hex digit.
    EXPECT_EQ(dir.read("piped"), "\r\nbytes\x0c" "again");
}

TEST(Printer, AnUnwritableDestinationIsNotReady) {
    TempDirectory dir;
    for (const std::string& destination : {dir / "missing/lpt1.prn", dir.path().string(), std::string("|"),
                                          std::string("|  ")}) {
        PrinterPort printer;
        printer.setDestination(destination);
        EXPECT_EQ(printer.status(), 0x30) << destination;
        EXPECT_FALSE(printer.write("x")) << destination;
        EXPECT_FALSE(printer.close()) << destination;
    }
}

TEST(Printer, AJobThatDidNotAllArriveIsReportedWhenItEnds) {
    // A short job stays in the pipe unread; a long one (more than a pipe holds) meets a closed pipe.
    for (const std::string& job : {std::string("\x1b@text\r\n"), std::string(100'000, 'x')}) {
        // /dev/full opens but refuses the data; the commands end without reading it all, even
        // "true", which reports success.
        for (const char* destination : {"/dev/full", "|false", "|head -c 1 >/dev/null", "|true",
                                        "|no-such-printing-command 2>/dev/null"}) {
            SCOPED_TRACE(std::string(destination) + ", " + std::to_string(job.size()) + " bytes");
            PrinterPort printer;
            printer.setDestination(destination);
            ASSERT_EQ(printer.status(), 0x90);
            // Results are ignored: whether a write already fails depends on how soon the command
            // ends. Only close has to report the loss.
            for (int line = 0; line < 3; ++line) printer.write(job);
            EXPECT_FALSE(printer.close());
        }
    }
}

TEST(Printer, AWriteFaultHoldsUntilTheJobEnds) {
    PrinterPort printer;
    printer.setDestination("/dev/full");
    EXPECT_FALSE(printer.write("x"));
    EXPECT_EQ(printer.status(), 0x30);
    printer.setDestination("/dev/full");  // ends the job, as close does
    EXPECT_EQ(printer.status(), 0x90);
    TempDirectory dir;
    printer.setDestination("|cat > '" + (dir / "piped") + "'; exit 1");
    EXPECT_TRUE(printer.write("lost"));  // the command takes it, then fails
    EXPECT_FALSE(printer.close());
    // With no job open there is nothing left to report, so close succeeds.
    EXPECT_TRUE(printer.close());  // reported once
}

}  // namespace
}  // namespace platform
