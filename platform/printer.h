// The parallel printer "LPT1": ORRERY_PRINTER names a file (appended to), a device, or
// "|command" (a pipe). Default: lpt1.prn in the working directory.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

class PrinterPort {
public:
    PrinterPort() = default;
    ~PrinterPort();
    PrinterPort(const PrinterPort&) = delete;
    PrinterPort& operator=(const PrinterPort&) = delete;

    void setDestination(std::string destination);
    const std::string& destination() const { return destination_; }

    // BIOS printer status (interrupt 17h, function 2): 0x90 when the destination can be opened
    // for writing, otherwise 0x30.
    std::uint8_t status();

    // Writes and flushes; a failure is the run-time error 160 (device write fault). The
    // destination stays open from the first status test or write until close.
    void write(std::uint8_t byte);
    void write(std::string_view bytes);

    void close();  // a pipe's command then finishes its work

private:
    bool open();
    std::string destination_ = "lpt1.prn";
    std::FILE* stream_ = nullptr;
    bool pipe_ = false;
};

}  // namespace platform
