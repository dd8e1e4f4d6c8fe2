// Dumps to files: the PCX picture and the PNG beside it read back with a real image reader, the
// run-length code, the numbering of the files and the failures.
#include "dump_fixture.h"

#include "print/pcx_file.h"
#include "print/screen_dump.h"

#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <fstream>

namespace print {
namespace {

class DumpToFile : public ScreenDumpTest {
protected:
    void SetUp() override {
        ScreenDumpTest::SetUp();
        printerState().dumpToFile = true;
    }
    void answer(char key) { platform_->keyboard().pushKey(std::uint8_t(key)); }
    bool exists(const std::string& name) const { return std::filesystem::exists(directory_ / name); }

    // The picture of an image file as a real reader sees it: grey levels for the PCX, RGB for
    // the PNG, row by row.
    std::string readWithPillow(const std::string& name, const char* mode) const {
        const std::string script = "import sys; from PIL import Image; im = Image.open(sys.argv[1]); "
                                   "sys.stdout.buffer.write(b'%d %d\\n' % im.size + im.convert(sys.argv[2]).tobytes())";
        const std::string out = (directory_ / (name + ".raw")).string();
        const std::string command = "/usr/bin/python3 -c \"" + script + "\" " + (directory_ / name).string() + " " +
                                    mode + " > " + out;
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return readFile(name + ".raw");
    }
};

TEST_F(DumpToFile, PcxAndPngShowTheScreenToARealReader) {
    for (int lines : {480, 350, 200}) {
        SCOPED_TRACE(lines);
        showChartScreen(lines);
        answer('s');
        printScreen();
        EXPECT_TRUE(screenUnchanged());
        const std::string name = dumpFileName(printerState().dumpCounter, "");
        std::string pcx = "640 " + std::to_string(lines) + "\n", png = pcx;
        for (int y = 0; y < lines; ++y)
            for (int x = 0; x < 640; ++x) {
                pcx += before(x, y) == 0 ? '\xff' : '\0';  // the background white, the rest black
                for (std::uint8_t level : platform_->graph().rgbOf(before(x, y))) png += char(level);
            }
        EXPECT_TRUE(readWithPillow(name + ".pcx", "L") == pcx);
        EXPECT_TRUE(readWithPillow(name + ".png", "RGB") == png);
        // 80 bytes a line in the header.
        EXPECT_EQ(readFile(name + ".pcx").substr(66, 2), std::string("\x50\x00", 2));
    }
}

TEST_F(DumpToFile, RowsAreRunLengthCodedOnTheirOwn) {
    struct Case {
        std::string row, coded;
    };
    const Case cases[] = {
        {std::string(80, '\xff'), "\xff\xff\xd1\xff"},  // runs of 63 and 17
        {std::string("\x05\x05\x07", 3), "\xc2\x05\xc1\x07"},  // the last run is always counted
        {std::string("\x07\xc5\x07", 3), "\x07\xc1\xc5\xc1\x07"},  // a single byte of C0h or more is counted
        {std::string(64, '\0'), std::string("\xff\0\xc1\0", 4)},
    };
    for (const Case& c : cases) EXPECT_EQ(pcxEncodedRow(c.row), c.coded) << c.coded.size();
}

TEST_F(DumpToFile, NumbersFollowTheHighestDumpAlreadyThere) {
    openScreen(480);
    for (const char* name : {"dump002.pcx", "DUMP011.PCX", "dump9.png", "dumpx.pcx", "dump01234.pcx"})
        writeFile(name, "earlier");
    answer('n');
    printScreen();
    EXPECT_EQ(printerState().dumpCounter, 11);  // declined: nothing written, the number not used
    EXPECT_FALSE(exists("dump012.pcx"));
    answer('s');
    printScreen();
    EXPECT_EQ(printerState().dumpCounter, 12);
    EXPECT_TRUE(exists("dump012.pcx"));
    EXPECT_TRUE(exists("dump012.png"));
    EXPECT_EQ(readFile("DUMP011.PCX"), "earlier");
    EXPECT_EQ(dumpFileName(1, ".pcx"), "dump001.pcx");
    EXPECT_EQ(dumpFileName(1000, ".png"), "dump1000.png");
}

// While the chart screens print to a PDF, a dump of another screen goes to the picture files, never
// to the printer; the numbers of other files of that kind follow theirs in the same way.
TEST_F(DumpToFile, APdfDestinationSendsTheOtherDumpsToFiles) {
    printerState().dumpToFile = false;
    printerState().dumpToPdf = true;
    openScreen(480);
    answer('s');
    printScreen();
    EXPECT_TRUE(exists("dump001.pcx"));
    EXPECT_FALSE(exists("lpt1.prn"));
    for (const char* name : {"carta004.pdf", "CARTA010.PDF", "cartas.pdf", "carta123456.pdf"}) writeFile(name, "");
    EXPECT_EQ(nextNumberedFile("carta", ".pdf", 0), 11);
    EXPECT_EQ(nextNumberedFile("carta", ".pdf", 20), 21);
}

// A dump that cannot be written (a folder in the way, a full disk: here a limit on the size of
// files) is said and the session goes on; nothing of it stays and its number is not used.
TEST_F(DumpToFile, AFileThatCannotBeWrittenIsSaidAndLeavesNothing) {
    openScreen(480);
    writeFile("orr.cfg", "HPLJET2");
    const auto regularFiles = [this] {
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(directory_)) files += entry.is_regular_file();
        return files;
    };
    std::filesystem::create_directory(directory_ / "dump001.pcx");  // in the way of the new file
    answer('s');
    answer(' ');
    printScreen();
    EXPECT_EQ(printerState().dumpCounter, 0);
    EXPECT_TRUE(std::filesystem::is_directory(directory_ / "dump001.pcx"));
    EXPECT_FALSE(exists("dump001.png"));
    EXPECT_EQ(regularFiles(), 1) << "no temporary file stays behind";
    std::filesystem::remove(directory_ / "dump001.pcx");

    const auto dumpOnAFullDisk = [&] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1000, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        answer('s');
        answer(' ');
        printScreen();
        return printerState().dumpCounter == 0 && regularFiles() == 1;
    };
    EXPECT_EXIT(std::exit(dumpOnAFullDisk() ? 0 : 1), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(readFile("orr.cfg"), "HPLJET2");
}

}  // namespace
}  // namespace print
