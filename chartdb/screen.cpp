#include "chartdb/screen.h"

#include "chartdata/console_io.h"
#include "chartdata/line_editor.h"
#include "chartdata/prompts.h"
#include "chartdata/text_functions.h"
#include "platform/platform.h"

namespace chartdb {

int readKey() { return chartdata::readKeyCode(); }

void writeAt(int column, int row, std::string_view cp437, bool inverse) {
    auto& console = platform::host().console();
    const std::uint8_t attribute = console.attribute();
    if (inverse) chartdata::inverseVideo();
    else chartdata::normalVideo();
    chartdata::writeCells(column, row, cp437);
    console.textAttribute(attribute);
}

std::string fitted(std::string_view text, std::size_t width) {
    std::string shown(text.substr(0, width));
    shown.resize(width, ' ');
    return shown;
}

void clearScreen() { chartdata::textScreenReset(); }

FieldEnd editField(int column, int row, int width, std::string& text) {
    chartdata::normalVideo();
    chartdata::lineEditor().fieldLength = width;
    chartdata::placeCursor(column, row);
    int position = 0;
    chartdata::EditEnd end;
    text = chartdata::editLine(text, position, end);
    return {end.key, end.code};
}

void beep() { chartdata::beep(); }

void pause(int milliseconds) { platform::host().delay(milliseconds); }

void showMessage(std::string_view cp437) {
    writeAt(1, platform::screenRows, fitted(cp437, platform::screenColumns - 1), true);
    readKey();
}

}  // namespace chartdb
