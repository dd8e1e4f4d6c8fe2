#include "platform/printer.h"

#include "temp_directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fcntl.h>
#include <unistd.h>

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

// A printer that takes nothing: a FIFO nobody reads is not ready at once; one whose reader never
// reads, and a command that neither reads nor ends, fault the job after the patience given,
// instead of holding the program.
TEST(Printer, APrinterThatTakesNothingNeverHoldsTheProgram) {
    TempDirectory dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    const auto started = std::chrono::steady_clock::now();
    {
        PrinterPort printer;
        printer.setDestination(dir / "fifo");
        EXPECT_EQ(printer.status(), 0x30);
        EXPECT_FALSE(printer.write("x"));
    }
    const int reader = ::open((dir / "fifo").c_str(), O_RDONLY | O_NONBLOCK);  // and never reads
    ASSERT_GE(reader, 0);
    for (const std::string& destination : {dir / "fifo", std::string("|exec sleep 100")}) {
        SCOPED_TRACE(destination);
        PrinterPort printer;
        printer.setPatience(std::chrono::milliseconds(200));
        printer.setDestination(destination);
        EXPECT_EQ(printer.status(), 0x90);
        for (int line = 0; line < 3; ++line) printer.write(std::string(100'000, 'x'));
        EXPECT_FALSE(printer.close());
    }
    ::close(reader);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

}  // namespace
}  // namespace platform
