// The screen dump of a running orrery: "#" sends the dumps to a file, "p" on the wheel writes
// dump001.pcx and dump001.png, and a real image reader finds the wheel in both.
#include "testsupport/program_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testsupport::fileText;

// Compares the snapshot of the wheel with both dumps, pixel by pixel: the PNG in the screen's
// colours, the PCX white where the screen shows colour 0 (the PNG's first palette entry) and
// black elsewhere. Prints "same" or what differs.
constexpr const char* compareImages = R"(
import sys
from PIL import Image
snap = Image.open('wheel.png').convert('RGB')
png = Image.open('dump001.png')
pcx = Image.open('dump001.pcx').convert('L')
png = png.convert('RGB')
# The background is the colour most of the screen shows.
background = max(snap.getcolors(1 << 16))[1]
if snap.size != png.size or snap.size != pcx.size:
    print('sizes', snap.size, png.size, pcx.size); sys.exit()
s, p, x = snap.load(), png.load(), pcx.load()
colour = sum(s[i, j] != p[i, j] for i in range(snap.size[0]) for j in range(snap.size[1]))
mono = sum((s[i, j] == background) != (x[i, j] == 255) for i in range(snap.size[0]) for j in range(snap.size[1]))
inked = sum(x[i, j] == 0 for i in range(snap.size[0]) for j in range(snap.size[1]))
print('same' if colour == 0 and mono == 0 and inked > 1000 else 'differ %d %d %d' % (colour, mono, inked))
)";

TEST(DumpProgram, HashSendsTheDumpToFilesThatARealReaderOpens) {
    const fs::path directory = fs::path(::testing::TempDir()) / ("orrery_dump_" + std::to_string(getpid()));
    fs::remove_all(directory);
    fs::create_directories(directory);
    for (const fs::directory_entry& file : fs::directory_iterator(ORRERY_SOURCE_DIR "/data/files"))
        fs::copy_file(file.path(), directory / file.path().filename());
    // Past the three missing-file screens and the birth-data form to the wheel; "#", output to
    // a file; the wheel again, "p" and yes to the file's name, F7 and yes to the next; then the
    // end of the session.
    std::ofstream(directory / "keys.txt") << "{PgDn}#sa{Esc}{snap wheel}ps{F7}s{Esc}S";
    std::ofstream(directory / "compare.py") << compareImages;
    const std::string command = "cd '" + directory.string() +
                                "' && ORRERY_VIDEO=headless ORRERY_KEYS=keys.txt ORRERY_NOW=1990-01-05T12:30:00 "
                                "timeout 60 " ORRERY_BINARY_DIR "/shell/orrery > stdout.txt 2> stderr.txt";
    ASSERT_EQ(std::system(command.c_str()), 0) << fileText(directory / "stderr.txt");
    ASSERT_TRUE(fs::exists(directory / "dump001.pcx"));
    ASSERT_TRUE(fs::exists(directory / "dump001.png"));
    EXPECT_EQ(fileText(directory / "dump002.pcx"), fileText(directory / "dump001.pcx"));
    EXPECT_FALSE(fs::exists(directory / "lpt1.prn")) << "nothing went to the printer";
    const std::string compare = "cd '" + directory.string() + "' && /usr/bin/python3 compare.py > compared.txt";
    ASSERT_EQ(std::system(compare.c_str()), 0);
    EXPECT_EQ(fileText(directory / "compared.txt"), "same\n");
    if (!::testing::Test::HasFailure()) fs::remove_all(directory);
}

}  // namespace
