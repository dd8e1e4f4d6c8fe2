// The parallel printer "LPT1": ORRERY_PRINTER names a file (appended to), a device, or
// "|command" (a pipe). Default: lpt1.prn in the working directory.
//
// A printer that takes nothing never holds the program: a FIFO that nobody reads is not ready,
// a destination that takes no byte for `patience` faults the job, and a command that has not
// ended `patience` after the end of its job is stopped, the job reported as not taken whole.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace platform {

class PrinterPort {
public:
    PrinterPort() = default;
    ~PrinterPort();
    PrinterPort(const PrinterPort&) = delete;
    PrinterPort& operator=(const PrinterPort&) = delete;

    void setDestination(std::string destination);
    const std::string& destination() const { return destination_; }
    static constexpr std::chrono::milliseconds defaultPatience{10'000};
    void setPatience(std::chrono::milliseconds patience) { patience_ = patience; }

    // BIOS printer status (interrupt 17h, function 2): 0x90 when the destination can be opened
    // for writing and nothing sent since the last close has failed, otherwise 0x30. "|" with no
    // command is never ready.
    std::uint8_t status();

    // Writes and flushes; false when the destination cannot take the bytes. A failure faults
    // the port: it drops everything sent to it until close, so that a print cut off by a fault
    // never goes on with a hole in it. The destination stays open from the first status test or
    // write until close.
    bool write(std::uint8_t byte);
    bool write(std::string_view bytes);

    // Ends the print job: closes the destination (a pipe's command then finishes its work) and
    // answers whether all that was sent since the last close reached it: no write failed and a
    // pipe's command read everything and ended with status 0. The fault is then forgotten.
    bool close();

private:
    bool open();
    bool openCommand();
    bool writeAll(std::string_view bytes);
    bool closeStream();
    bool commandFinished();
    std::string destination_ = "lpt1.prn";
    std::chrono::milliseconds patience_ = defaultPatience;
    int descriptor_ = -1;
    pid_t command_ = -1;  // the command of a pipe
    bool faulted_ = false;
};

}  // namespace platform
