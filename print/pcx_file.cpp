#include "print/pcx_file.h"

#include "platform/dosfile.h"
#include "platform/file_result.h"
#include "platform/platform.h"
#include "platform/png.h"
#include "print/dump_screen.h"
#include "print/printer_output.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

namespace print {

namespace {

std::string word(int value) { return {char(value & 0xFF), char(value >> 8 & 0xFF)}; }

// The PCX code: a byte with the two top bits set counts the byte after it.
constexpr std::uint8_t runMark = 0xC0;
constexpr int longestRun = 63;

// The picture bits of a row: set for the background colour 0, 8 to a byte, the first pixel in
// the most significant bit; an incomplete last byte is filled from the top.
std::string pcxRow(const DumpScreen& screen, int y) {
    std::string row;
    std::uint8_t byte = 0;
    int bits = 0;
    for (int x = 0; x <= screen.maxX(); ++x) {
        byte = std::uint8_t(byte << 1 | (screen.colourAt(x, y) == 0));
        if (++bits == 8) {
            row += char(byte);
            byte = 0;
            bits = 0;
        }
    }
    if (bits > 0) row += char(byte << (8 - bits));
    return row;
}

}  // namespace

std::string pcxHeader(int maxX, int maxY) {
    std::string header;
    header += {0x0A, 2, 1, 1};                           // 0: maker, version, run-length code, 1 bit
    header += word(0) + word(0) + word(maxX) + word(maxY);  // 4: the picture's corners
    header += word(maxX + 1) + word(maxY + 1);           // 12: resolution
    header += std::string(3, '\0');                      // 16: palette entry 0 black
    header += std::string(45, '\xFF');                   // 19: entries 1-15 white
    header += {0, 1};                                    // 64: reserved, one plane
    header += word((maxX + 8) / 8);                      // 66: bytes per line
    header += word(0xFFFF) + "\xFF\xC8" + '\0';          // 68
    header += std::string(17, '\x55');                   // 73
    header += std::string(38, '\0');                     // 90
    return header;
}

std::string pcxEncodedRow(std::string_view row) {
    std::string encoded;
    for (std::size_t at = 0; at < row.size();) {
        const std::uint8_t byte = std::uint8_t(row[at]);
        std::size_t run = 1;
        while (at + run < row.size() && run < longestRun && std::uint8_t(row[at + run]) == byte) ++run;
        const bool lastOfRow = at + run == row.size();
        if (run == 1 && byte < runMark && !lastOfRow)
            encoded += char(byte);
        else
            encoded += {char(runMark + run), char(byte)};
        at += run;
    }
    return encoded;
}

std::string dumpFileName(int number, std::string_view extension) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", number);
    return "dump" + std::string(digits) + std::string(extension);
}

int nextDumpNumber(int dumpCounter) { return nextNumberedFile("dump", ".pcx", dumpCounter); }

int nextNumberedFile(std::string_view stem, std::string_view extension, int counter) {
    int highest = counter;
    platform::SearchRec found;
    std::string pattern = std::string(stem) + "*" + std::string(extension);
    for (char& c : pattern) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (int status = platform::findFirst(pattern, found); status == 0; status = platform::findNext(found)) {
        // The host's own name: find first cuts a long one to 12 characters.
        const std::string name = std::filesystem::path(found.hostPath).filename().string();
        if (name.size() < stem.size() + extension.size()) continue;
        const std::string digits = name.substr(stem.size(), name.size() - stem.size() - extension.size());
        // The stem and the number make a name of eight characters at most.
        const bool number = !digits.empty() && digits.size() <= 8 - stem.size() &&
                            std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(std::uint8_t(c)); });
        if (number) highest = std::max(highest, std::stoi(digits));
    }
    return highest + 1;
}

namespace {

// Through a temporary file: a failure leaves any earlier file of the name as it was.
platform::FileStatus replaceWith(const std::string& name, std::string_view bytes) {
    platform::Replacement file(platform::resolvePath(name));
    if (file.descriptor() < 0) return platform::FileError{platform::openErrorCode(file.error(), name), name};
    if (!file.write(bytes) || !file.commit()) return platform::FileError{platform::runtime::diskWrite, name};
    return platform::Done{};
}

}  // namespace

bool dumpToPcx(std::string_view fileName) {
    if (!askFile(fileName)) return false;
    DumpScreen screen;
    std::string pcx = pcxHeader(screen.maxX(), screen.maxY());
    for (int y = 0; y <= screen.maxY(); ++y) {
        const DumpScreen::Mark mark = screen.rowMark(y);
        pcx += pcxEncodedRow(pcxRow(screen, y));
    }
    const std::string name(fileName);
    platform::FileStatus written = replaceWith(name, pcx);
    if (written) written = replaceWith(name.substr(0, name.rfind('.')) + ".png", platform::pngBytes(platform::host().graph()));
    if (written) return true;
    askKey(" No se pudo grabar el archivo " + written.error().fileName + " (" +
               std::string(platform::runtimeErrorText(written.error().code)) + ") ",
           " \r\x1b");
    return false;
}

}  // namespace print
