// orrery as a user starts it: the built program, headless, in a working directory of its own,
// driven by key scripts.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path orreryProgram = ORRERY_BINARY_DIR "/shell/orrery";
const fs::path defaultData = ORRERY_SOURCE_DIR "/data/files";

struct ProgramRun {
    bool finished = false;  // false: killed after the time allowed
    int exitCode = -1;
    std::string errors;  // standard error
    std::string output;  // standard output
};

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A working directory with the default data files, as a first run leaves it.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::string& name)
        : path_(fs::path(::testing::TempDir()) /
                ("orrery_" + name + "_" + std::to_string(getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
        for (const fs::directory_entry& file : fs::directory_iterator(defaultData))
            fs::copy_file(file.path(), path_ / file.path().filename());
    }
    // Kept after a failure, to look at.
    ~WorkingDirectory() {
        std::error_code ignored;
        if (!::testing::Test::HasFailure()) fs::remove_all(path_, ignored);
    }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;
    const fs::path& path() const { return path_; }

    // Runs the program headless on the key script; killed after `allowed`.
    ProgramRun run(const fs::path& program, const std::string& keys,
                   std::chrono::seconds allowed = std::chrono::seconds(60),
                   const char* argument = nullptr) const {
        std::ofstream(path_ / "keys.txt", std::ios::binary) << keys;
        const pid_t child = fork();
        if (child == 0) {
            if (chdir(path_.c_str()) != 0) _exit(127);
            setenv("ORRERY_VIDEO", "headless", 1);
            setenv("ORRERY_KEYS", "keys.txt", 1);
            setenv("ORRERY_SNAPSHOTS", path_.c_str(), 1);
            setenv("ORRERY_NOW", "1990-01-05T12:30:00", 1);
            setenv("ORRERY_PRINTER", (path_ / "lpt1.prn").c_str(), 1);
            const int out = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, 1);
            dup2(err, 2);
            execl(program.c_str(), program.c_str(), argument, static_cast<char*>(nullptr));
            _exit(127);
        }
        ProgramRun result;
        const auto deadline = std::chrono::steady_clock::now() + allowed;
        int status = 0;
        while (waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
                result.errors = fileText(path_ / "stderr.txt");
                return result;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        result.finished = true;
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        result.errors = fileText(path_ / "stderr.txt");
        result.output = fileText(path_ / "stdout.txt");
        return result;
    }

private:
    fs::path path_;
};

// The default data set lacks the star files and the world map: their three missing-file screens
// each wait for the space bar.
const std::string pastMissingFiles = "{Space}{Space}{Space}";

// A copy of the program in a folder of its own, without orr.ovr beside it.
fs::path programAlone(const WorkingDirectory& directory) {
    const fs::path folder = directory.path() / "bin";
    fs::create_directories(folder);
    fs::copy_file(orreryProgram, folder / "orrery", fs::copy_options::overwrite_existing);
    return folder / "orrery";
}

TEST(Overlay, MissingModuleStopsWithCodeMinusTwo) {
    const WorkingDirectory directory("no_module");
    const ProgramRun run = directory.run(programAlone(directory), "");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.errors.find("OVERLAY ERROR Code -2"), std::string::npos) << run.errors;
}

TEST(Overlay, UnusableModuleStopsWithCodeMinusOne) {
    const WorkingDirectory directory("bad_module");
    const fs::path program = programAlone(directory);
    std::ofstream(program.parent_path() / "orr.ovr") << "no module at all";
    const ProgramRun run = directory.run(program, "");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.errors.find("OVERLAY ERROR Code -1"), std::string::npos) << run.errors;
}

TEST(Overlay, ModuleInTheWorkingDirectoryIsFound) {
    const WorkingDirectory directory("module_here");
    fs::copy_file(orreryProgram.parent_path() / "orr.ovr", directory.path() / "orr.ovr");
    const ProgramRun run = directory.run(programAlone(directory), pastMissingFiles + "{Esc}S");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors.find("OVERLAY ERROR"), std::string::npos) << run.errors;
}

TEST(CommandLine, UsageTextEndsTheProgramWithZero) {
    const WorkingDirectory directory("usage");
    // The command line is read after the first data files are checked: past the star file's
    // missing-file screen.
    const ProgramRun run =
        directory.run(orreryProgram, "{Space}", std::chrono::seconds(60), "/?");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("Parámetros válidos : \n\n  /b:<ruta>"), std::string::npos)
        << run.output;
}

TEST(ExitQuestion, YesEndsTheSessionWithZero) {
    const WorkingDirectory directory("exit_yes");
    for (const char* keys : {"{Esc}S", "fs", "5{Esc}xs"}) {
        const ProgramRun run = directory.run(orreryProgram, pastMissingFiles + keys);
        ASSERT_TRUE(run.finished) << keys;
        EXPECT_EQ(run.exitCode, 0) << keys << run.errors;
    }
}

TEST(ExitQuestion, NoAndEscKeepTheSessionGoing) {
    const WorkingDirectory directory("exit_no");
    const ProgramRun run = directory.run(orreryProgram, pastMissingFiles + "{Esc}n{Esc}{Esc}f{snap asked}N");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.errors.find("keys exhausted"), std::string::npos) << run.errors;
    // The question is asked over the graphics screen, which stays for the next command.
    EXPECT_TRUE(fs::exists(directory.path() / "asked.png"));
    EXPECT_TRUE(fs::exists(directory.path() / "end.png"));
}

TEST(StartUp, ShowsTheMemoryReportAndTheMissingFiles) {
    const WorkingDirectory directory("start_up");
    const ProgramRun run = directory.run(orreryProgram, "{snap first}{Space}{snap second}{Space}{Space}");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 3);
    const std::string first = fileText(directory.path() / "first.txt");
    EXPECT_NE(first.find("Faltan ficheros ..."), std::string::npos) << first;
    const std::string second = fileText(directory.path() / "second.txt");
    EXPECT_NE(second.find("Falta el fichero : mundi.rlb"), std::string::npos) << second;
}

// Random keys of every kind the keyboard gives, from a fixed seed. An exit question is always
// answered "n", so that the whole script runs.
std::string randomKeyScript(std::size_t count, unsigned seed) {
    std::vector<std::string> keys;
    for (char c = ' '; c <= '~'; ++c)
        if (c != '{' && c != '}') keys.emplace_back(1, c);
    for (const char* name :
         {"{{}", "ñ", "á", "{Enter}", "{Esc}", "{Tab}", "{Bksp}", "{Space}", "{Up}", "{Down}",
          "{Left}", "{Right}", "{Home}", "{End}", "{PgUp}", "{PgDn}", "{Ins}", "{Del}", "{Alt-A}",
          "{Ctrl-F1}", "{Ctrl-F9}", "{Ctrl-Home}", "{Ctrl-End}", "{Shift-Tab}"})
        keys.emplace_back(name);
    for (int f = 1; f <= 10; ++f) keys.push_back("{F" + std::to_string(f) + "}");
    for (char c = 'A'; c <= 'Z'; ++c) keys.push_back(std::string("{Ctrl-") + c + "}");
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> pick(0, keys.size() - 1);
    std::string script;
    for (std::size_t n = 0; n < count; ++n) {
        const std::string& key = keys[pick(random)];
        script += key;
        if (key == "{Esc}" || key == "f") script += 'n';
    }
    return script;
}

TEST(Fuzz, HundredThousandRandomKeysEndCleanly) {
    const WorkingDirectory directory("fuzz");
    const ProgramRun run = directory.run(orreryProgram, randomKeyScript(100000, 1990),
                                  std::chrono::seconds(240));
    ASSERT_TRUE(run.finished) << "still running after the time allowed";
    EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 3) << run.exitCode << "\n" << run.errors;
    EXPECT_EQ(run.errors.find("runtime error"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("ERROR: AddressSanitizer"), std::string::npos) << run.errors;
}

}  // namespace
