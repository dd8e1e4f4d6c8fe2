// The programs as a user starts them: the built program, headless, in a working directory of its
// own, driven by a key script. Shared by the whole-program tests.
#pragma once

#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

namespace fs = std::filesystem;

inline const fs::path orreryProgram = ORRERY_BINARY_DIR "/shell/orrery";
inline const fs::path chartdbProgram = ORRERY_BINARY_DIR "/chartdb/chartdb";
inline const fs::path orrcfgProgram = ORRERY_BINARY_DIR "/orrcfg/orrcfg";
inline const fs::path defaultDataSet = ORRERY_SOURCE_DIR "/data/files";

inline std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A saved text of code page 437 lines ending in CR LF, as UTF-8 lines.
inline std::string utf8Lines(const std::string& saved) {
    std::string text;
    std::istringstream lines(saved);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        text += platform::utf8(line) + "\n";
    }
    return text;
}

struct ProgramRun {
    bool finished = false;  // false: killed after the time allowed
    int exitCode = -1;
    std::string errors;  // standard error
    std::string output;  // standard output
};

// A run that ended as a user may see it end: the program was left (exit 0) or the key script ran
// out ("keys exhausted", exit 3); never a run-time error (whose exit code can be 3 as well), a
// crash, a hang or a sanitizer's report.
inline ::testing::AssertionResult endedCleanly(const ProgramRun& run) {
    if (!run.finished) return ::testing::AssertionFailure() << "still running after the time allowed";
    std::string errors = run.errors;
    for (char& c : errors) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* fault : {"runtime error", "terminate called", "addresssanitizer", "leaksanitizer"})
        if (errors.find(fault) != std::string::npos)
            return ::testing::AssertionFailure() << "\"" << fault << "\" on standard error:\n" << run.errors;
    const bool keysExhausted = run.exitCode == 3 && errors.find("keys exhausted") != std::string::npos;
    if (run.exitCode != 0 && !keysExhausted)
        return ::testing::AssertionFailure() << "exit code " << run.exitCode << ":\n" << run.errors;
    return ::testing::AssertionSuccess();
}

enum class Contents { defaultData, empty };

// A working directory with the default data files, as a first run leaves it, or empty. Kept after
// a failing test, to look at.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::string& name, Contents contents = Contents::defaultData)
        : path_(fs::path(::testing::TempDir()) / ("orrery_" + name + "_" + std::to_string(getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
        if (contents == Contents::empty) return;
        for (const fs::directory_entry& file : fs::directory_iterator(defaultDataSet))
            fs::copy_file(file.path(), path_ / file.path().filename());
    }
    ~WorkingDirectory() {
        std::error_code ignored;
        if (!::testing::Test::HasFailure()) fs::remove_all(path_, ignored);
    }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;
    const fs::path& path() const { return path_; }
    std::string text(const std::string& name) const { return fileText(path_ / name); }

    // Runs the program headless on the key script, with a fixed moment and the printer in
    // lpt1.prn of the directory; killed after `allowed`. `environment` adds or replaces variables.
    ProgramRun run(const fs::path& program, const std::string& keys,
                   std::chrono::seconds allowed = std::chrono::seconds(60),
                   const std::vector<std::string>& arguments = {},
                   const std::vector<std::pair<std::string, std::string>>& environment = {}) const {
        const pid_t child = start(program, keys, arguments, environment);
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

    // The program started as `run` starts it, not waited for.
    pid_t start(const fs::path& program, const std::string& keys,
                const std::vector<std::string>& arguments = {},
                const std::vector<std::pair<std::string, std::string>>& environment = {}) const {
        std::ofstream(path_ / "keys.txt", std::ios::binary) << keys;
        const pid_t child = fork();
        if (child == 0) {
            if (chdir(path_.c_str()) != 0) _exit(127);
            setenv("ORRERY_VIDEO", "headless", 1);
            setenv("ORRERY_KEYS", "keys.txt", 1);
            setenv("ORRERY_SNAPSHOTS", path_.c_str(), 1);
            setenv("ORRERY_NOW", "1990-01-05T12:30:00", 1);
            setenv("ORRERY_PRINTER", (path_ / "lpt1.prn").c_str(), 1);
            for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
            const int out = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, 1);
            dup2(err, 2);
            std::vector<char*> argv{const_cast<char*>(program.c_str())};
            for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        return child;
    }

private:
    fs::path path_;
};

// The snapshots a person would look at, kept in the build directory.
inline void keepSnapshot(const fs::path& from, const std::string& name) {
    const fs::path folder = fs::path(ORRERY_BINARY_DIR) / "program_snapshots";
    fs::create_directories(folder);
    fs::copy_file(from, folder / name, fs::copy_options::overwrite_existing);
}

inline bool sameFile(const fs::path& a, const fs::path& b) {
    return fs::exists(a) && fs::exists(b) && fileText(a) == fileText(b);
}

// The program of that name in a directory of PATH, if there is one.
inline std::optional<std::string> findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream directories(path ? path : "/usr/bin:/bin");
    for (std::string directory; std::getline(directories, directory, ':');)
        if (::access((directory + "/" + name).c_str(), X_OK) == 0) return directory + "/" + name;
    return std::nullopt;
}

// Whether the condition holds within the time allowed, asked again every `every`.
inline bool eventually(const std::function<bool()>& condition,
                       std::chrono::milliseconds allowed = std::chrono::seconds(20),
                       std::chrono::milliseconds every = std::chrono::milliseconds(50)) {
    const auto until = std::chrono::steady_clock::now() + allowed;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(every);
    }
    return true;
}

}  // namespace testsupport
