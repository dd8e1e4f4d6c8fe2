/*
 * Runs restoreDataSet from a small source directory into an empty working directory, and checks
 * which files it copies, which it keeps and what a failed write leaves behind. The fixture makes
 * the working directory the current one, because restoreDataSet is given the source path but no
 * destination. One test passes a writer that runs out of room, then calls again without it to
 * finish the set. The last test feeds keys to a headless machine and reads back the screen shown
 * for a failed copy.
 */
#include "shell/data_set.h"

#include "shell/startup.h"
#include "shell/tests/machine.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace shell {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, the same as an empty file, so a test that
// cares about the difference must also check existence.
std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A data set of three files and an empty working directory, the current one while the test runs.
class DataSet : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's
        // directories.
        root_ = fs::path(::testing::TempDir()) / ("data_set_" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(source());
        fs::create_directories(work());
        std::ofstream(source() / "a.num", std::ios::binary) << std::string(3000, 'a');
        std::ofstream(source() / "b.dat", std::ios::binary) << std::string(5000, 'b');
        std::ofstream(source() / "c.cfg", std::ios::binary) << "c";
        kept_ = fs::current_path();
        fs::current_path(work());
    }
    void TearDown() override {
        // Leave the working directory before the tree is removed, or the process would be left in
        // a deleted directory.
        fs::current_path(kept_);
        fs::remove_all(root_);
    }
    fs::path source() const { return root_ / "set"; }
    fs::path work() const { return root_ / "work"; }
    std::size_t filesInWork() const {
        // Counts entries under any name, so a leftover temporary file shows up as one too many.
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(work()), {}));
    }

    fs::path root_, kept_;
};

// A disk that fills up after `room` bytes.
WriteBytes diskWithRoom(std::size_t& room) {
    // The count is held by reference: it runs down across files, and the caller's variable must
    // outlive the writer.
    return [&room](int descriptor, const void* bytes, std::size_t count) -> ssize_t {
        if (room == 0) {
            errno = ENOSPC;
            return -1;
        }
        // A request larger than the room is a short write: with 2500 bytes left, asking for 5000
        // returns 2500, and the next call fails with ENOSPC.
        const std::size_t written = std::min(room, count);
        room -= written;
        return ::write(descriptor, bytes, written);
    };
}

TEST_F(DataSet, CopiesWhatIsMissingAndKeepsWhatIsThere) {
    // The name differs from b.dat in case alone, yet must count as already there; otherwise a
    // case-sensitive disk would end up with both.
    std::ofstream(work() / "B.DAT", std::ios::binary) << "the user's";
    EXPECT_FALSE(restoreDataSet(source()).has_value());
    EXPECT_EQ(fileText(work() / "a.num"), std::string(3000, 'a'));
    EXPECT_EQ(fileText(work() / "c.cfg"), "c");
    EXPECT_EQ(fileText(work() / "B.DAT"), "the user's");
    EXPECT_FALSE(fs::exists(work() / "b.dat"));
    EXPECT_EQ(filesInWork(), 3u);  // no temporary file stays
    // An ordinary file, not one for its owner alone.
    const mode_t mask = umask(0);
    // umask can be read only by setting it, so the old value goes straight back. With a mask of
    // 022 the copy must have 0644.
    umask(mask);
    EXPECT_EQ(fs::status(work() / "a.num").permissions(),
              static_cast<fs::perms>(0666 & ~mask));
}

TEST_F(DataSet, FullDiskLeavesNoHalfFileAndTheNextStartCopiesTheRest) {
    // Room for one file and part of another, whichever the directory lists first.
    std::size_t room = 5500;
    // The set needs 8001 bytes. If a.num goes first, 2500 remain for the 5000 of b.dat; if b.dat
    // goes first, 500 remain for the 3000 of a.num.
    const std::optional<CopyFailure> failure = restoreDataSet(source(), diskWithRoom(room));
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->error, ENOSPC);
    for (const fs::directory_entry& file : fs::directory_iterator(work()))
        EXPECT_EQ(fileText(file.path()), fileText(source() / file.path().filename()))
            << file.path();  // only whole copies, and no temporary file
    EXPECT_FALSE(fs::exists(work() / failure->fileName));
    EXPECT_LT(filesInWork(), 3u);

    // A cut-off file under its final name would pass for an existing one here and never be
    // completed.
    EXPECT_FALSE(restoreDataSet(source()).has_value());
    EXPECT_EQ(filesInWork(), 3u);
    for (const char* name : {"a.num", "b.dat", "c.cfg"})
        EXPECT_EQ(fileText(work() / name), fileText(source() / name)) << name;
}

TEST_F(DataSet, MissingSetCopiesNothing) {
    EXPECT_FALSE(restoreDataSet(root_ / "nowhere").has_value());
    EXPECT_EQ(filesInWork(), 0u);
}

TEST(CopyFailureScreen, NamesTheFileAndTheCause) {
    struct Case {
        int error;
        const char* cause;
    };
    for (const Case& c : {Case{ENOSPC, "   El disco está lleno"},
                          Case{EACCES, "   No se puede escribir en el directorio"},
                          Case{EIO, "   Error de escritura 5"}}) {
        // The wait must pass over "x" and Enter and end at the space; a key left in the script
        // would fail the keyPressed check.
        testing::HeadlessMachine machine("x{Enter} ");
        reportCopyFailure("geo.dat", c.error);
        EXPECT_EQ(machine.row(2), "No se pudo copiar el fichero : geo.dat");
        EXPECT_EQ(machine.row(3), c.cause);
        EXPECT_EQ(machine.row(5), "Pulse <espacio> para continuar ...");
        EXPECT_FALSE(machine.platform().keyboard().keyPressed());
    }
}

}  // namespace
}  // namespace shell
