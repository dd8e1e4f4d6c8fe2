#include "platform/printer.h"

#include "platform/runtime_error.h"

#include <csignal>

namespace platform {

namespace {
constexpr std::uint8_t ready = 0x90, notReady = 0x30;
}

PrinterPort::~PrinterPort() { close(); }

void PrinterPort::setDestination(std::string destination) {
    close();
    destination_ = std::move(destination);
}

bool PrinterPort::open() {
    if (stream_) return true;
    pipe_ = !destination_.empty() && destination_[0] == '|';
    if (pipe_) {
        // A printing command that dies must show as a write fault, not kill the program.
        std::signal(SIGPIPE, SIG_IGN);
        stream_ = ::popen(destination_.c_str() + 1, "w");
    } else {
        stream_ = std::fopen(destination_.c_str(), "ab");
    }
    return stream_ != nullptr;
}

std::uint8_t PrinterPort::status() { return open() ? ready : notReady; }

void PrinterPort::write(std::uint8_t byte) {
    const char c = static_cast<char>(byte);
    write(std::string_view(&c, 1));
}

void PrinterPort::write(std::string_view bytes) {
    if (!open() || (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) ||
        std::fflush(stream_) != 0) {
        close();
        runtimeError(runtime::deviceWriteFault, "LPT1");
    }
}

void PrinterPort::close() {
    if (!stream_) return;
    if (pipe_)
        ::pclose(stream_);
    else
        std::fclose(stream_);
    stream_ = nullptr;
}

}  // namespace platform
