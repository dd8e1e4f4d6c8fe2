/*
 * Writes text to the console in one of three looks and turns a file picked from a list into a
 * program name. put and blanks set the look before they write, and that look stays in force for
 * later console output until use is called again. chooseProgram is the entry both configuration
 * tasks share.
 */
#include "orrcfg/screen.h"

#include "chartdata/text_functions.h"
#include "platform/codepage.h"
#include "platform/dosfile.h"
#include "platform/platform.h"
#include "ui/console_io.h"
#include "ui/file_picker.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace orrcfg {

namespace {

std::uint8_t attributeOf(Look look) {
    switch (look) {
    case Look::inverse: return 0x70;
    case Look::bright: return 0x0F;
    case Look::normal: break;
    }
    return 0x07;
}

}  // namespace

void use(Look look) { platform::host().console().textAttribute(attributeOf(look)); }

// The text must already be in code page 437, one byte for each cell.
void put(int column, int row, std::string_view cp437, Look look) {
    use(look);
    ui::writeCells(column, row, cp437);
}

void blanks(int column, int row, int count, Look look) { put(column, row, std::string(count, ' '), look); }

void clearScreen() {
    platform::Console& console = platform::host().console();
    console.window(1, 1, platform::screenColumns, platform::screenRows);
    use(Look::normal);
    console.clrScr();
}

std::string programNameOf(std::string_view fileName) {
    // Without a dot rfind gives npos, and the whole name is kept.
    return std::string(fileName.substr(0, fileName.rfind('.')));
}

std::string chooseProgram(std::string_view title, std::string_view mask) {
    constexpr int listColumn = 12, listRow = 8;
    clearScreen();
    put(12, 6, title);
    std::string chosen;
    // Empty is the sign for callers to end their loop.
    if (!ui::pickFile(true, listColumn, listRow, "", mask, chosen)) return {};
    // The list shows a long name cut to 12 characters: the program is named from the file's own.
    std::string host = platform::cp437(std::filesystem::path(platform::resolvePath(chosen)).filename().string());
    for (char& c : host) c = chartdata::upperCase(c);  // as the list shows names
    const std::string name = programNameOf(host);
    put(12, 22, name);
    clearScreen();
    return name;
}

}  // namespace orrcfg
