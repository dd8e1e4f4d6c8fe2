// A program in a terminal: a command line run in a tmux session of a given size, on a tmux server
// of the test's own (a private socket), typed into and read back as the pane shows it. Shared by
// the whole-program tests that drive a terminal.
#pragma once

#include "testsupport/program_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// A pane in character cells.
struct PaneSize {
    int columns = 80;
    int rows = 25;
};

class TmuxSession {
public:
    // tmux itself, if installed.
    static std::optional<std::string> program() { return findProgram("tmux"); }

    // Runs `commandLine` (for sh) in `directory`, in a pane of `size`; its exit code goes to
    // exit.txt of the directory, and the pane stays a while after it ends, to be read. Every key
    // sent is followed by a pause of `afterEachKey`. `name` tells the server apart.
    TmuxSession(const std::string& name, const fs::path& directory, const std::string& commandLine,
                PaneSize size = {}, std::chrono::milliseconds afterEachKey = std::chrono::milliseconds(0))
        : tmux_(program().value_or("tmux")), socket_("orrery-" + name + "-" + std::to_string(getpid())),
          directory_(directory), afterEachKey_(afterEachKey) {
        std::error_code ignored;
        fs::remove(directory_ / "exit.txt", ignored);
        const std::string line = "cd '" + directory_.string() + "' && " + commandLine +
                                 "; echo $? > exit.txt; sleep 30";
        started_ = tmux({"new-session", "-d", "-s", "test", "-x", std::to_string(size.columns), "-y",
                         std::to_string(size.rows), line}) == 0;
    }
    ~TmuxSession() { tmux({"kill-server"}); }
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // Whether tmux started the session.
    bool started() const { return started_; }

    // A key by its tmux name ("Enter", "F1", "Down", "x").
    void press(const std::string& key) {
        tmux({"send-keys", "-t", "test", key});
        std::this_thread::sleep_for(afterEachKey_);
    }
    // Keys one after another.
    void pressEach(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) press(key);
    }
    // Text typed as it is.
    void type(const std::string& text) {
        tmux({"send-keys", "-t", "test", "-l", text});
        std::this_thread::sleep_for(afterEachKey_);
    }

    std::string pane() {
        tmux({"capture-pane", "-p", "-t", "test"});
        return output_;
    }
    // Whether the pane shows `text` within the time allowed.
    bool waitFor(const std::string& text, std::chrono::milliseconds allowed = std::chrono::seconds(20)) {
        return eventually([&] { return pane().find(text) != std::string::npos; }, allowed);
    }
    // The exit code of the command line, once it has ended within the time allowed.
    std::optional<int> exitCode(std::chrono::milliseconds allowed = std::chrono::seconds(20)) {
        const fs::path file = directory_ / "exit.txt";
        if (!eventually([&] { return !fileText(file).empty(); }, allowed)) return std::nullopt;
        return std::stoi(fileText(file));
    }

private:
    // Runs tmux on the server with the arguments; its output in output_, its exit status returned.
    int tmux(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {tmux_, "-L", socket_, "-f", "/dev/null"});
        const fs::path output = directory_ / "tmux.out";
        const pid_t child = fork();
        if (child == 0) {
            const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, 1);
            dup2(out, 2);
            std::vector<char*> argv;
            for (std::string& argument : arguments) argv.push_back(argument.data());
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        output_ = fileText(output);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string tmux_;
    std::string socket_;
    fs::path directory_;
    std::chrono::milliseconds afterEachKey_;
    bool started_ = false;
    std::string output_;
};

}  // namespace testsupport
