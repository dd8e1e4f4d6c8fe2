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
    EXPECT_EQ(dir.read("lpt1.prn"), std::string("before|\x1b@text\0", 14));  // before any close
}

TEST(Printer, APipeFeedsTheCommand) {
    TempDirectory dir;
    {
        PrinterPort printer;
        printer.setDestination("|cat > '" + (dir / "piped") + "'");
        EXPECT_EQ(printer.status(), 0x90);
        printer.write("\r\nbytes\x0c");
    }
    EXPECT_EQ(dir.read("piped"), "\r\nbytes\x0c");
}

TEST(Printer, AnUnwritableDestinationIsNotReady) {
    TempDirectory dir;
    PrinterPort printer;
    printer.setDestination(dir / "missing/lpt1.prn");
    EXPECT_EQ(printer.status(), 0x30);
    printer.setDestination(dir.path().string());  // a directory
    EXPECT_EQ(printer.status(), 0x30);
}

TEST(PrinterDeathTest, AWriteThatFailsIsTheDeviceWriteFault) {
    PrinterPort printer;
    printer.setDestination("/dev/full");
    EXPECT_EQ(printer.status(), 0x90);
    EXPECT_EXIT(printer.write("x"), ::testing::ExitedWithCode(160), "^Runtime error 160: device write fault LPT1\n$");
    printer.setDestination("/nonexistent/lpt1.prn");
    EXPECT_EXIT(printer.write("x"), ::testing::ExitedWithCode(160), "device write fault");
}

}  // namespace
}  // namespace platform
