// Rewriting the user's files: through symbolic links, and the temporaries a kill leaves behind.
#include "platform/replacement.h"

#include "platform/dosfile.h"
#include "platform/tests/temp_directory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <set>

namespace platform {
namespace {

namespace fs = std::filesystem;

std::set<std::string> entriesOf(const fs::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename());
    return names;
}

class Replacing : public ::testing::Test {
protected:
    testing::TempDirectory dir;
    std::string path(const std::string& name) const { return (dir.path() / name).string(); }
};

// A chart file shared through a link (from another folder, or a chain of two): every way of
// rewriting writes the file the link names, and the links stay links.
TEST_F(Replacing, ALinkedFileIsRewrittenWhereItLies) {
    fs::create_directory(dir.path() / "compartido");
    dir.write("compartido/cartas.dat", "viejo");
    fs::create_symlink("compartido/cartas.dat", dir.path() / "enlace.dat");
    fs::create_symlink("enlace.dat", dir.path() / "cartas.dat");
    const auto rewrite = [&](const std::string& content) {
        Replacement replacement(path("cartas.dat"));
        ASSERT_GE(replacement.descriptor(), 0);
        ASSERT_TRUE(replacement.write(content));
        ASSERT_TRUE(replacement.commit());
    };
    rewrite("nuevo");
    EXPECT_EQ(dir.read("compartido/cartas.dat"), "nuevo");
    {
        DosFile file;
        file.openReplacing(path("cartas.dat"));
        file.write("por DosFile");
        file.close();
    }
    EXPECT_EQ(dir.read("compartido/cartas.dat"), "por DosFile");
    EXPECT_TRUE(fs::is_symlink(dir.path() / "cartas.dat"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "enlace.dat"));
    EXPECT_EQ(entriesOf(dir.path() / "compartido"), std::set<std::string>{"cartas.dat"});
}

TEST_F(Replacing, AnAbandonedRewriteLeavesTheOldFileAndNoTemporary) {
    dir.write("orr.orb", "viejo");
    {
        Replacement replacement(path("orr.orb"));
        ASSERT_TRUE(replacement.write("a medias"));
    }
    EXPECT_EQ(dir.read("orr.orb"), "viejo");
    EXPECT_EQ(entriesOf(dir.path()), std::set<std::string>{"orr.orb"});
}

// What a kill -9 in the middle of a save leaves: its temporary, unlocked once the program is gone.
TEST_F(Replacing, StaleTemporariesGoAndLiveOnesAndOtherFilesStay) {
    dir.write("cartas.dat", "datos");
    dir.write("cartas.dat.k3J9xQ.tmp", "a medias");
    dir.write("cartas.dat.000000.tmp", "a medias");
    const std::set<std::string> kept = {"cartas.dat", "cartas.dat.backup", "cartas.dat.k3J9xQ",
                                        "otras.dat.k3J9xQ.tmp", "cartas.dat.k3J9.tmp"};
    for (const std::string& name : kept) dir.write(name, "del usuario");
    Replacement writing(path("cartas.dat"));  // another program saving now
    ASSERT_GE(writing.descriptor(), 0);

    removeStaleTemporaries(path("CARTAS.DAT"));
    std::set<std::string> expected = kept;
    expected.insert(fs::path(writing.temporaryPath()).filename());
    EXPECT_EQ(entriesOf(dir.path()), expected);

    // By a wildcard: the temporaries of every file the pattern names.
    dir.write("orr.orb.a1B2c3.tmp", "");
    dir.write("vor.orb.a1B2c3.tmp", "");
    removeStaleTemporaries(path("*.ORB"));
    EXPECT_EQ(entriesOf(dir.path()), expected);
}

}  // namespace
}  // namespace platform
