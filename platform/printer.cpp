#include "platform/printer.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::uint8_t ready = 0x90, notReady = 0x30;
constexpr std::chrono::milliseconds waitStep{5};

std::string_view commandOf(std::string_view destination) {
    destination.remove_prefix(1);
    return destination;
}

bool blank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

// A second reading end of the pipe behind a descriptor: once the command has ended, what is left
// in the pipe is what it never read. -1 when the system cannot give one.
int readingEndOf(int writingEnd) {
    const std::string path = "/proc/self/fd/" + std::to_string(writingEnd);
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

}  // namespace

PrinterPort::~PrinterPort() { close(); }

void PrinterPort::setDestination(std::string destination) {
    close();
    destination_ = std::move(destination);
}

bool PrinterPort::open() {
    if (descriptor_ >= 0) return true;
    if (!destination_.empty() && destination_[0] == '|') return openCommand();
    // Without O_NONBLOCK a FIFO that nobody reads would hold the open for ever; with it, the open
    // fails (ENXIO) and the printer is not ready.
    descriptor_ = ::open(destination_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    return descriptor_ >= 0;
}

bool PrinterPort::openCommand() {
    if (blank(commandOf(destination_))) return false;
    // A printing command that dies must show as a write fault, not kill the program.
    std::signal(SIGPIPE, SIG_IGN);
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return false;
    const std::string command(commandOf(destination_));
    command_ = ::fork();
    if (command_ == 0) {
        ::setpgid(0, 0);  // so that a command that has to be stopped goes with its children
        ::dup2(ends[0], STDIN_FILENO);
        std::signal(SIGPIPE, SIG_DFL);
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(ends[0]);
    if (command_ < 0) {
        ::close(ends[1]);
        return false;
    }
    descriptor_ = ends[1];
    ::fcntl(descriptor_, F_SETFL, ::fcntl(descriptor_, F_GETFL) | O_NONBLOCK);
    return true;
}

std::uint8_t PrinterPort::status() { return !faulted_ && open() ? ready : notReady; }

bool PrinterPort::write(std::uint8_t byte) {
    const char c = static_cast<char>(byte);
    return write(std::string_view(&c, 1));
}

bool PrinterPort::write(std::string_view bytes) {
    if (faulted_) return false;
    if (!open() || !writeAll(bytes)) {
        closeStream();
        faulted_ = true;
    }
    return !faulted_;
}

// Every byte, waiting while the destination is busy; false on a failure or when it takes
// nothing for `patience`.
bool PrinterPort::writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(descriptor_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return false;
        pollfd busy{descriptor_, POLLOUT, 0};
        if (::poll(&busy, 1, static_cast<int>(patience_.count())) <= 0) return false;
    }
    return true;
}

bool PrinterPort::close() {
    const bool delivered = closeStream() && !faulted_;
    faulted_ = false;
    return delivered;
}

// Whether the command ended well within `patience`; one that did not is stopped.
bool PrinterPort::commandFinished() {
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + patience_;
    pid_t ended = 0;
    while ((ended = ::waitpid(command_, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(waitStep);
    if (ended == 0) {
        ::kill(-command_, SIGKILL);
        ::waitpid(command_, &status, 0);
    }
    command_ = -1;
    return ended > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool PrinterPort::closeStream() {
    if (descriptor_ < 0) return true;
    if (command_ < 0) {
        const bool closed = ::close(descriptor_) == 0;
        descriptor_ = -1;
        return closed;
    }
    // Opened only now: while it is open the pipe has a reader, and a write to a command that
    // has stopped reading would wait instead of failing.
    const int probe = readingEndOf(descriptor_);
    ::close(descriptor_);
    descriptor_ = -1;
    bool closed = commandFinished();
    int unread = 0;
    if (probe >= 0 && ::ioctl(probe, FIONREAD, &unread) == 0 && unread > 0) closed = false;
    if (probe >= 0) ::close(probe);
    return closed;
}

}  // namespace platform
