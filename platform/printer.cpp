#include "platform/printer.h"

#include <csignal>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::uint8_t ready = 0x90, notReady = 0x30;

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
    if (stream_) return true;
    pipe_ = !destination_.empty() && destination_[0] == '|';
    if (pipe_) {
        if (blank(commandOf(destination_))) return false;
        // A printing command that dies must show as a write fault, not kill the program.
        std::signal(SIGPIPE, SIG_IGN);
        stream_ = ::popen(std::string(commandOf(destination_)).c_str(), "we");
    } else {
        stream_ = std::fopen(destination_.c_str(), "ab");
    }
    return stream_ != nullptr;
}

std::uint8_t PrinterPort::status() { return !faulted_ && open() ? ready : notReady; }

bool PrinterPort::write(std::uint8_t byte) {
    const char c = static_cast<char>(byte);
    return write(std::string_view(&c, 1));
}

bool PrinterPort::write(std::string_view bytes) {
    if (faulted_) return false;
    if (!open() || (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) ||
        std::fflush(stream_) != 0) {
        closeStream();
        faulted_ = true;
    }
    return !faulted_;
}

bool PrinterPort::close() {
    const bool delivered = closeStream() && !faulted_;
    faulted_ = false;
    return delivered;
}

bool PrinterPort::closeStream() {
    if (!stream_) return true;
    bool closed = false;
    if (pipe_) {
        // Opened only now: while it is open the pipe has a reader, and a write to a command that
        // has stopped reading would wait instead of failing.
        const int probe = readingEndOf(::fileno(stream_));
        const int status = ::pclose(stream_);
        closed = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        int unread = 0;
        if (probe >= 0 && ::ioctl(probe, FIONREAD, &unread) == 0 && unread > 0) closed = false;
        if (probe >= 0) ::close(probe);
    } else {
        closed = std::fclose(stream_) == 0;
    }
    stream_ = nullptr;
    return closed;
}

}  // namespace platform
