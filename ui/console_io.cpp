/*
 * Sits between the dialogs and the platform's keyboard and console. Keys are folded into a single
 * int, so that callers can compare ordinary and extended keys alike. Text goes straight into cells
 * in the current colours, which callers set beforehand with inverseVideo or normalVideo. Since
 * writing cells leaves the cursor where it was, prompts pair writeCells with placeCursor.
 */
#include "ui/console_io.h"

#include "chartdata/text_functions.h"
#include "platform/platform.h"

#include <algorithm>

namespace ui {

using chartdata::upperCase;

namespace {

constexpr int black = 0, lightGrey = 7, white = 15;

}  // namespace

int readKeyCode() {
    auto& keyboard = platform::host().keyboard();
    const int key = keyboard.readKey();
    // A zero announces an extended key, whose scan code is the next value read.
    if (key != 0) return key;
    return platform::Keyboard::extendedKey + keyboard.readKey();
}

bool isExtended(int keyCode) { return keyCode >= platform::Keyboard::extendedKey; }

// Meaningful only for codes that pass isExtended.
int scanCode(int keyCode) { return keyCode - platform::Keyboard::extendedKey; }

void flushKeys() { platform::host().keyboard().clear(); }

char readAcceptedKey(std::string_view accepted, bool echo) {
    for (;;) {
        const int key = readKeyCode();
        // Skipped before the cast to char, which could turn the code into an accepted letter.
        if (isExtended(key)) continue;
        const char c = static_cast<char>(key);
        const bool found = std::any_of(accepted.begin(), accepted.end(),
                                       [c](char a) { return upperCase(a) == upperCase(c); });
        if (!found) continue;
        if (echo) {
            auto& console = platform::host().console();
            const int column = console.whereX(), row = console.whereY();
            writeCells(column, row, std::string_view(&c, 1));
            placeCursor(column + 1, row);
        }
        return c;
    }
}

void writeCells(int column, int row, std::string_view cp437) {
    auto& console = platform::host().console();
    if (row < 1 || row > platform::screenRows) return;
    const std::uint8_t attribute = console.attribute();
    // Cells left of column 1 are skipped one by one, while the first beyond the right edge ends
    // the loop: from column 79 of 80, "abcd" shows as "ab".
    for (std::size_t i = 0; i < cp437.size(); ++i) {
        const int c = column + static_cast<int>(i);
        if (c > platform::screenColumns) break;
        if (c >= 1) console.putCell(c, row, {static_cast<std::uint8_t>(cp437[i]), attribute});
    }
}

void placeCursor(int column, int row) {
    platform::host().console().gotoXY(std::clamp(column, 1, platform::screenColumns),
                                      std::clamp(row, 1, platform::screenRows));
}

void textScreenReset() {
    auto& console = platform::host().console();
    // Window and colours come before clrScr, so that the clearing covers the whole screen in white
    // on black.
    console.window(1, 1, platform::screenColumns, platform::screenRows);
    normalVideo();
    console.clrScr();
}

void inverseVideo() {
    auto& console = platform::host().console();
    console.textColor(black);
    console.textBackground(lightGrey);
}

void normalVideo() {
    auto& console = platform::host().console();
    console.textColor(white);
    console.textBackground(black);
}

}  // namespace ui
