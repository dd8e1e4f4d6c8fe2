/*
 * Checks how DOS file names and DOS text files behave on a host file system whose names are
 * case-sensitive. The first test matches patterns alone; the others share a fixture that fills a
 * temporary folder with mixed-case names and reaches them through DOS spellings. They go from
 * resolving names and searching folders to reading, writing and replacing files, and end with the
 * failures that stop the program. Those run as death tests, because the calls do not return.
 */
#include "platform/codepage.h"
#include "platform/dosfile.h"

#include "temp_directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace platform {
namespace {

using testing::ScopedEnvironment;
using testing::TempDirectory;

TEST(Wildcards, NameAndExtensionMatchSeparately) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // The last dot divides name from extension, so "archive.tar.dat" matches "*.DAT" but not
    // "*.TAR". "*" alone asks for an empty extension and rejects "a.txt", while "*.*" also accepts
    // "README". A "?" may stand for no character at the end of a part, as "CART?.DAT" shows with
    // "CART.DAT".
    const Case cases[] = {
        {"*.DAT", "cartas.dat", true},     {"*.DAT", "cartas.da", false},
        {"*.*", "README", true},           {"*.*", "a.b", true},
        {"*", "README", true},             {"*", "a.txt", false},
        {"C*.D?T", "cartas.dat", true},    {"CART?.DAT", "CART.DAT", true},
        {"CART?.DAT", "CARTAS.DAT", false}, {"????????.???", "orr.cfg", true},
        {"F*.CHT", "f12.cht", true},       {"*.ZI", "X.ZIP", false},
        {"CARTAS.DAT", "Cartas.Dat", true}, {"CARTAS.DAT", "CARTAS.DAT.BAK", false},
        {"A*B.TXT", "AXYZ.TXT", true},     {"*.DAT", "archive.tar.dat", true},
        {"*.TAR", "archive.tar.dat", false}, {"ORR.", "ORR", true},
    };
    for (const Case& c : cases) EXPECT_EQ(wildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
    // Ignoring case must cover the CP437 letters beyond ASCII too: ñ and Ñ are different bytes
    // there.
    EXPECT_TRUE(wildcardMatch(cp437("ñ*.*"), cp437("Ñandú.txt")));
}

// Folder shared by the tests. The host spellings differ in case from the DOS names asked for, so a
// lookup by exact spelling would fail.
class DosFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("cartas.dat", "one\r\ntwo\n");
        dir.write("Datos/Geo.Dat", "geo");
        dir.write("Datos/b.dat", "bb");
        // The hidden file and the folder sub.dat below both fit *.DAT, yet a search must not
        // report them.
        dir.write("Datos/.oculto.dat", "hidden");
        dir.write("Datos/cartas_de_familia.dat", "family");
        std::filesystem::create_directories(dir.path() / "Datos" / "sub.dat");
    }
    std::string host(const std::string& name) const { return dir / name; }
    // Joined as plain text, so backslashes in the name reach the code under test unchanged.
    std::string dos(const std::string& name) const { return dir.path().string() + "/" + name; }

    TempDirectory dir;
};

TEST_F(DosFiles, NamesResolveWithoutCaseAndNewNamesKeepTheirSpelling) {
    EXPECT_EQ(resolvePath(dos("CARTAS.DAT")), host("cartas.dat"));
    EXPECT_EQ(resolvePath(dos("DATOS\\GEO.DAT")), host("Datos/Geo.Dat"));
    // The folder exists and takes its host spelling; the new file keeps the one given. When the
    // folder is missing, as in the next case, both parts stay as written and only the separator
    // changes.
    EXPECT_EQ(resolvePath(dos("datos\\NUEVO.Txt")), host("Datos/NUEVO.Txt"));
    EXPECT_EQ(resolvePath(dos("NODIR\\GEO.DAT")), host("NODIR/GEO.DAT"));
    EXPECT_TRUE(fileExists(dos("Datos\\geo.dat")));
    EXPECT_FALSE(fileExists(dos("Datos")));  // a directory is not a file
}

TEST_F(DosFiles, ADriveLetterOrALeadingBackslashIsTheDosRoot) {
    ScopedEnvironment root("ORRERY_DOSROOT", dir.path().string());
    EXPECT_EQ(resolvePath("C:\\DATOS\\GEO.DAT"), host("Datos/Geo.Dat"));
    // A drive letter without a backslash also starts at the root, not in a current folder of that
    // drive.
    EXPECT_EQ(resolvePath("c:CARTAS.DAT"), host("cartas.dat"));
    EXPECT_EQ(resolvePath("\\Cartas.Dat"), host("cartas.dat"));
    EXPECT_EQ(resolvePath("A:\\DATOS\\"), host("Datos"));
}

TEST_F(DosFiles, ARelativeNameIsInTheWorkingDirectory) {
    // The working directory belongs to the whole process, so it is put back at the end or later
    // tests would run inside this folder.
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    EXPECT_EQ(resolvePath("DATOS\\GEO.DAT"), "Datos/Geo.Dat");
    EXPECT_TRUE(fileExists("CARTAS.DAT"));
    std::filesystem::current_path(before);
}

TEST_F(DosFiles, FindFirstAndNextReportNormalFilesInCapitals) {
    SearchRec rec;
    std::vector<std::string> names;
    for (int error = findFirst(dos("DATOS\\*.DAT"), rec); error == 0; error = findNext(rec)) {
        names.push_back(rec.name);
        if (rec.name == "GEO.DAT") {
            EXPECT_EQ(rec.size, 3u);
        }
    }
    // The order follows the byte values of the host names: "G" (71), "b" (98), "c" (99). The last
    // name is cut to 12 characters and loses its extension, though it was found by it.
    EXPECT_EQ(names, (std::vector<std::string>{"GEO.DAT", "B.DAT", "CARTAS_DE_FA"}));
    EXPECT_EQ(findNext(rec), doserror::noMoreFiles);
}

TEST_F(DosFiles, ALongHostNameIsShownCutAndStillOpens) {
    SearchRec rec;
    ASSERT_EQ(findFirst(dos("DATOS\\CARTAS_*.*"), rec), 0);
    EXPECT_EQ(rec.name, "CARTAS_DE_FA");
    EXPECT_EQ(rec.hostPath, host("Datos/cartas_de_familia.dat"));
    DosFile file;
    // The cut name has no extension and no exact match on the host, so opening it must find the
    // long name again.
    file.open(dos("DATOS\\") + rec.name, DosFile::Mode::read);
    std::string line;
    ASSERT_TRUE(file.readLine(line));
    EXPECT_EQ(line, "family");
}

TEST_F(DosFiles, FindFirstErrors) {
    SearchRec rec;
    EXPECT_EQ(findFirst(dos("NODIR\\*.*"), rec), doserror::pathNotFound);
    // A file used as a folder counts as a missing path, whereas an existing folder with no match
    // gives fileNotFound.
    EXPECT_EQ(findFirst(dos("CARTAS.DAT\\*.*"), rec), doserror::pathNotFound);
    EXPECT_EQ(findFirst(dos("*.XYZ"), rec), doserror::fileNotFound);
    EXPECT_EQ(findFirst(dos("DATOS\\SUB.DAT"), rec), doserror::fileNotFound);  // a directory
    EXPECT_EQ(findFirst(dos("CARTAS.DAT"), rec), 0);
    EXPECT_EQ(findNext(rec), doserror::noMoreFiles);
}

TEST_F(DosFiles, TextFilesAreWrittenWithCrLfAndReadAcceptingLf) {
    {
        // The inner scope destroys the file before its bytes are checked, so nothing is left
        // waiting to be written.
        DosFile file;
        file.open(dos("NUEVO.TXT"), DosFile::Mode::write);
        file.writeLine(cp437("año"));
        file.writeLine();
        file.write("end");
    }
    // The ñ stays the single CP437 byte A4, and write() adds no line end after "end".
    EXPECT_EQ(dir.read("NUEVO.TXT"), "a\xA4o\r\n\r\nend");
    DosFile file;
    file.open(dos("cartas.DAT"), DosFile::Mode::read);
    std::string line;
    std::vector<std::string> lines;
    while (file.readLine(line)) lines.push_back(line);
    // The LF after "two" ends that line and does not start a third, empty one.
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(file.eof());
}

TEST_F(DosFiles, ALongLineIsCutAsTheRunTimeLibraryDoes) {
    // With 254 letters the CR is the 255th byte and must not become part of the line. Of the 300
    // letters the first 255 are returned and the other 45 dropped, so the next read gives "after".
    dir.write("long.txt", std::string(254, 'a') + "\r\n" + std::string(300, 'b') + "\r\nafter");
    DosFile file;
    file.open(dos("LONG.TXT"), DosFile::Mode::read);
    std::string line;
    ASSERT_TRUE(file.readLine(line));
    EXPECT_EQ(line, std::string(254, 'a'));
    ASSERT_TRUE(file.readLine(line));
    EXPECT_EQ(line, std::string(255, 'b'));
    ASSERT_TRUE(file.readLine(line));
    EXPECT_EQ(line, "after");
    EXPECT_FALSE(file.readLine(line));
}

// Files that came through other systems: CR LF, LF and CR alone end lines alike, mixed too.
TEST_F(DosFiles, EveryKindOfLineEndEndsALine) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // All four must give the same lines. In "mixed" the LF ends "dos" and the CR LF after it ends
    // an empty line, so a CR LF pair counts once while two CRs count twice. Some cases lack a
    // final line end, others have one.
    const Case cases[] = {
        {"CR LF", "uno\r\ndos\r\n\r\ntres"},
        {"LF", "uno\ndos\n\ntres\n"},
        {"CR", "uno\rdos\r\rtres\r"},
        {"mixed", "uno\rdos\n\r\ntres"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("ends.txt", c.bytes);
        DosFile file;
        file.open(dos("ENDS.TXT"), DosFile::Mode::read);
        std::vector<std::string> lines;
        for (std::string line; file.readLine(line);) lines.push_back(line);
        EXPECT_EQ(lines, (std::vector<std::string>{"uno", "dos", "", "tres"}));
    }
}

TEST_F(DosFiles, AppendAddsAtTheEndAndCreatesAMissingFile) {
    for (int i = 0; i < 2; ++i) {
        // Declared inside the loop, so the file is closed after each pass: the first creates it,
        // the second adds to it.
        DosFile file;
        file.open(dos("REGISTRO.ORR"), DosFile::Mode::append);
        file.writeLine("line");
    }
    EXPECT_EQ(dir.read("REGISTRO.ORR"), "line\r\nline\r\n");
}

TEST_F(DosFiles, ReplacingLeavesTheOldFileWholeUntilTheNewOneIsComplete) {
    ::chmod(host("cartas.dat").c_str(), 0640);
    DosFile file;
    file.openReplacing(dos("CARTAS.DAT"));
    file.writeLine("new");
    // The new line has gone to the temporary, so the old bytes are still under the name until
    // close().
    EXPECT_EQ(dir.read("cartas.dat"), "one\r\ntwo\n");
    file.close();
    EXPECT_EQ(dir.read("cartas.dat"), "new\r\n");
    struct stat info {};
    ASSERT_EQ(::stat(host("cartas.dat").c_str(), &info), 0);
    // The mode was set to 0640 beforehand to show that the new file takes it from the old one.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 2u);  // cartas.dat and Datos: no temporary left
}

TEST_F(DosFiles, ByteAccessSeeksAndSizes) {
    DosFile file;
    file.open(dos("CARTAS.DAT"), DosFile::Mode::read);
    // "one", CR LF, "two" and LF make 3 + 2 + 3 + 1 = 9 bytes. Offset 5 is the "t", so asking for
    // 8 bytes yields the 4 that remain.
    EXPECT_EQ(file.size(), 9);
    file.seek(5);
    char buffer[8] = {};
    EXPECT_EQ(file.read(buffer, sizeof buffer), 4u);
    EXPECT_EQ(std::string(buffer, 4), "two\n");
    EXPECT_EQ(file.position(), 9);
    // tryOpen() reports a missing file by its result, where open() ends the program.
    EXPECT_FALSE(file.tryOpen(dos("MISSING.DAT"), DosFile::Mode::read));
}

TEST_F(DosFiles, FailuresAreRunTimeErrorsNamingTheFile) {
    struct Case {
        std::string name;
        DosFile::Mode mode;
        int code;
        std::string message;
    };
    // The messages are regular expressions searched for in standard error; the dot in
    // "NODIR.X.DAT" stands for the backslash.
    const std::vector<Case> cases = {
        {"NOFILE.DAT", DosFile::Mode::read, 2, "Runtime error 2: file not found .*NOFILE.DAT"},
        {"NODIR\\X.DAT", DosFile::Mode::read, 3, "Runtime error 3: path not found .*NODIR.X.DAT"},
        {"NODIR\\X.DAT", DosFile::Mode::write, 3, "Runtime error 3: path not found"},
        {"DATOS", DosFile::Mode::read, 5, "Runtime error 5: access denied"},
        {"DATOS", DosFile::Mode::write, 5, "Runtime error 5: access denied"},
    };
    for (const Case& c : cases) {
        DosFile file;
        // EXPECT_EXIT runs the statement in a child process, so the loop goes on after the program
        // under test has ended.
        EXPECT_EXIT(file.open(dos(c.name), c.mode), ::testing::ExitedWithCode(c.code), c.message) << c.name;
    }
    DosFile replacing;
    EXPECT_EXIT(replacing.openReplacing(dos("NODIR\\X.DAT")), ::testing::ExitedWithCode(3), "Runtime error 3");
    DosFile closed;
    std::string line;
    EXPECT_EXIT(closed.readLine(line), ::testing::ExitedWithCode(103), "Runtime error 103: file not open");
    DosFile reading;
    reading.open(dos("CARTAS.DAT"), DosFile::Mode::read);
    EXPECT_EXIT(reading.write("x"), ::testing::ExitedWithCode(101), "Runtime error 101: disk write error");
    // Writes to /dev/full fail as on a full disk. close() is part of the statement because
    // buffered bytes may reach the device only then.
    const auto fillTheDisk = [] {
        DosFile full;
        full.open("/dev/full", DosFile::Mode::write);
        full.write("x");
        full.close();
    };
    EXPECT_EXIT(fillTheDisk(), ::testing::ExitedWithCode(101), "Runtime error 101: disk write error /dev/full");
}

}  // namespace
}  // namespace platform
