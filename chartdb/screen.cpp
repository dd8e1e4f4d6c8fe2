/*
 * Maps the editor's small set of screen and key calls onto the ui console routines and the
 * platform host, keeping no state of its own.
 */
#include "chartdb/screen.h"

#include "platform/platform.h"
#include "ui/console_io.h"
#include "ui/line_editor.h"
#include "ui/prompts.h"

namespace chartdb {

int readKey() { return ui::readKeyCode(); }

void writeAt(int column, int row, std::string_view cp437, bool inverse) {
    auto& console = platform::host().console();
    // The attribute is saved and put back, so a text in inverse video does not change the colours
    // of what is written next.
    const std::uint8_t attribute = console.attribute();
    if (inverse) ui::inverseVideo();
    else ui::normalVideo();
    ui::writeCells(column, row, cp437);
    console.textAttribute(attribute);
}

std::string fitted(std::string_view text, std::size_t width) {
    std::string shown(text.substr(0, width));
    // Cuts or pads as needed: at width 5, "abcdef" becomes "abcde" and "abc" gains two blanks.
    shown.resize(width, ' ');
    return shown;
}

void clearScreen() { ui::textScreenReset(); }

FieldEnd editField(int column, int row, int width, std::string& text) {
    ui::normalVideo();
    ui::placeCursor(column, row);
    int position = 0;
    ui::EditEnd end;
    text = ui::editLine(ui::LineField{width}, text, position, end);
    return {end.key, end.code};
}

void beep() { ui::beep(); }

void pause(int milliseconds) { platform::host().delay(milliseconds); }

void showMessage(std::string_view cp437) {
    writeAt(1, platform::screenRows, fitted(cp437, platform::screenColumns - 1), true);
    readKey();
}

}  // namespace chartdb
