// orrery as a user starts it, for the whole-program tests: the built program, headless, in a
// working directory of its own, driven by a key script.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace programtest {

namespace fs = std::filesystem;

const fs::path orreryProgram = ORRERY_BINARY_DIR "/shell/orrery";
const fs::path defaultDataSet = ORRERY_SOURCE_DIR "/data/files";

struct ProgramRun {
    bool finished = false;  // false: killed after the time allowed
    int exitCode = -1;
    std::string errors;  // standard error
    std::string output;  // standard output
};

inline std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

enum class Contents { defaultData, empty };

// A working directory with the default data files, as a first run leaves it, or empty.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::string& name, Contents contents = Contents::defaultData)
        : path_(fs::path(::testing::TempDir()) /
                ("orrery_" + name + "_" + std::to_string(getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
        if (contents == Contents::empty) return;
        for (const fs::directory_entry& file : fs::directory_iterator(defaultDataSet))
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
// Then the birth-data form of chart #1 opens; Page Down accepts the default chart.
const std::string pastTheForm = pastMissingFiles + "{PgDn}";

}  // namespace programtest
