// Readers of the printer streams of the screen dumps, written from the command layouts of the
// printers: they take the bytes apart and hand back the print lines, or throw when the stream
// does not follow the layout.
#pragma once

#include <cctype>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace print::streams {

struct StreamError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ByteReader {
public:
    explicit ByteReader(std::string bytes) : bytes_(std::move(bytes)) {}
    bool atEnd() const { return at_ == bytes_.size(); }
    std::size_t at() const { return at_; }
    bool startsWith(std::string_view part) const { return std::string_view(bytes_).substr(at_).starts_with(part); }
    void expect(std::string_view part) {
        if (!startsWith(part))
            throw StreamError("expected " + describe(part) + " at byte " + std::to_string(at_) + ", found " +
                              describe(std::string_view(bytes_).substr(at_, part.size() + 4)));
        at_ += part.size();
    }
    char peek() const { return atEnd() ? '\0' : bytes_[at_]; }
    std::uint8_t byte() {
        if (atEnd()) throw StreamError("stream ends early");
        return std::uint8_t(bytes_[at_++]);
    }
    int word() {
        const int low = byte();
        return low + 256 * byte();
    }
    std::string take(std::size_t n) {
        if (bytes_.size() - at_ < n) throw StreamError("stream ends inside data");
        std::string part = bytes_.substr(at_, n);
        at_ += n;
        return part;
    }
    void expectEnd() const {
        if (!atEnd()) throw StreamError(std::to_string(bytes_.size() - at_) + " bytes after the end");
    }
    static std::string describe(std::string_view bytes) {
        std::string text;
        for (unsigned char c : bytes) text += std::isprint(c) ? std::string(1, char(c)) : "<" + std::to_string(c) + ">";
        return text;
    }

private:
    std::string bytes_;
    std::size_t at_ = 0;
};

constexpr char esc = '\x1b';

// 9-pin printers, the turned dump: lines of ESC, the command letter, the count, the data, CR LF.
struct GraphicsLine {
    char letter;
    int count;
    std::string data;
};

// A printer that takes its data without a command (the C-HITO family) gets lines of `plainLength`
// bytes; they read as letter 0.
inline std::vector<GraphicsLine> readTurnedNinePin(ByteReader& in, int lines, int plainLength = 0) {
    std::vector<GraphicsLine> result;
    for (int i = 0; i < lines; ++i) {
        GraphicsLine line{0, plainLength, {}};
        if (plainLength == 0) {
            in.expect(std::string(1, esc));
            line.letter = char(in.byte());
            line.count = in.word();
        }
        line.data = in.take(std::size_t(line.count));
        in.expect("\r\n");
        result.push_back(line);
    }
    return result;
}

// 9-pin printers, the upright dump: bands of passes, each ESC "r" and the ribbon colour, ESC "Z",
// the count and the data, then CR, the band's last pass CR LF.
struct Pass {
    int ribbon;
    std::string data;
};

inline std::vector<std::vector<Pass>> readUprightNinePin(ByteReader& in, int bands, int passes) {
    std::vector<std::vector<Pass>> result(static_cast<std::size_t>(bands));
    for (auto& band : result)
        for (int p = 0; p < passes; ++p) {
            in.expect(std::string(1, esc) + "r");
            Pass pass{in.byte(), {}};
            in.expect(std::string(1, esc) + "Z");
            pass.data = in.take(std::size_t(in.word()));
            in.expect(p + 1 == passes ? "\r\n" : "\r");
            band.push_back(pass);
        }
    return result;
}

// 24-pin printers: bands of passes, each ESC "r" and the ribbon colour, then the graphics command
// of the family (IBM: ESC "[g", count, 0Bh; Epson: ESC "*" 27h, count) and three bytes a column,
// pins 1-8, 9-16, 17-24; then CR, and LF after the band.
struct PinColumns {
    int ribbon;
    int count;
    std::vector<std::uint32_t> columns;  // pin 1 in bit 23
};

inline std::vector<std::vector<PinColumns>> readTwentyFourPin(ByteReader& in, bool ibm, int bands, int passes) {
    std::vector<std::vector<PinColumns>> result(static_cast<std::size_t>(bands));
    for (auto& band : result) {
        for (int p = 0; p < passes; ++p) {
            in.expect(std::string(1, esc) + "r");
            PinColumns pass{in.byte(), 0, {}};
            int columns;
            if (ibm) {
                in.expect(std::string(1, esc) + "[g");
                pass.count = in.word();
                in.expect("\x0b");
                if ((pass.count - 1) % 3 != 0) throw StreamError("IBM count not 3n + 1");
                columns = (pass.count - 1) / 3;
            } else {
                in.expect(std::string(1, esc) + "*\x27");
                pass.count = columns = in.word();
            }
            for (int c = 0; c < columns; ++c) {
                std::uint32_t column = in.byte() << 16;
                column |= in.byte() << 8;
                column |= in.byte();
                pass.columns.push_back(column);
            }
            in.expect("\r");
            band.push_back(pass);
        }
        in.expect("\n");
    }
    return result;
}

// Page printers (PCL): ESC, a parameterised character, an optional group character, then values
// with their parameter letters, a lower-case one going on and an upper-case one ending the
// sequence; the raster data follows "*b" ... "W" or "V". Other bytes stand for themselves.
struct PclCommand {
    std::string name;  // e.g. "*pX", "*bW", "&lO"; a control byte on its own, as itself
    std::string value;
    std::string data;
};

inline std::vector<PclCommand> readPcl(ByteReader& in) {
    std::vector<PclCommand> commands;
    while (!in.atEnd()) {
        const char c = char(in.byte());
        if (c != esc) {
            commands.push_back({std::string(1, c), {}, {}});
            continue;
        }
        const char kind = char(in.byte());
        if (kind < '!' || kind > '/') {
            commands.push_back({std::string{esc, kind}, {}, {}});
            continue;
        }
        std::string prefix(1, kind);
        if (std::islower(std::uint8_t(in.peek()))) prefix += char(in.byte());
        for (bool more = true; more;) {
            std::string value;
            for (char v = in.peek(); v == '-' || v == '+' || std::isdigit(std::uint8_t(v)); v = in.peek())
                value += char(in.byte());
            const char parameter = char(in.byte());
            more = std::islower(std::uint8_t(parameter));
            PclCommand command{prefix + char(std::toupper(std::uint8_t(parameter))), value, {}};
            if (command.name == "*bW" || command.name == "*bV") command.data = in.take(std::size_t(std::stoi(value)));
            commands.push_back(command);
        }
    }
    return commands;
}

}  // namespace print::streams
