/*
 * Queues keystrokes as DOS bytes and works out the scan codes of keys held with Alt, Ctrl or
 * Shift. Reading a key and testing for one look at the queue first and ask the source only when it
 * is empty. One answer from the source goes in whole, so an extended key leaves its scan code
 * queued for the next readKey.
 */
#include "platform/keyboard.h"

#include <array>
#include <cctype>

namespace platform {

namespace key {

int altLetterScanCode(char letter) {
    // Scan codes of the letter keys, 'A' to 'Z', as the PC keyboard rows place them.
    constexpr std::array<std::uint8_t, 26> scanCodes = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                        36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                        31, 20, 22, 47, 17, 45, 21, 44};
    // The cast matters: toupper is undefined for a negative char, which a byte above 127 is where
    // char is signed.
    const int upper = std::toupper(static_cast<unsigned char>(letter));
    return upper >= 'A' && upper <= 'Z' ? scanCodes[upper - 'A'] : 0;
}

int modifiedScanCode(int scanCode, Modifier modifier) {
    struct Combination {
        int base, shift, ctrl, alt;
    };
    constexpr Combination combinations[] = {
        {f1, 84, ctrlF1, 104},  {f2, 85, ctrlF2, 105},  {f3, 86, 96, 106},    {f4, 87, 97, 107},
        {f5, 88, 98, 108},      {f6, 89, 99, 109},      {f7, 90, 100, 110},   {f8, 91, 101, 111},
        {f9, 92, ctrlF9, 112},  {f10, 93, 103, 113},    {home, home, ctrlHome, home},
        {end, end, ctrlEnd, end}, {pageUp, pageUp, ctrlPageUp, pageUp},
        {pageDown, pageDown, ctrlPageDown, pageDown},   {left, left, ctrlLeft, left},
        {right, right, ctrlRight, right},
    };
    if (modifier == Modifier::none) return scanCode;
    // F1 (59) gives 84 with Shift, while Home keeps 71; a key outside the table, such as insert,
    // keeps its code with any modifier.
    for (const Combination& c : combinations) {
        if (c.base != scanCode) continue;
        return modifier == Modifier::shift ? c.shift : modifier == Modifier::ctrl ? c.ctrl : c.alt;
    }
    return scanCode;
}

}  // namespace key

std::uint8_t Keyboard::readKey() {
    if (queue_.empty() && !fill(true)) return key::escape;
    const std::uint8_t code = queue_.front();
    queue_.pop_front();
    return code;
}

bool Keyboard::keyPressed() { return !queue_.empty() || fill(false); }

void Keyboard::pushKey(std::uint8_t code) { queue_.push_back(code); }

void Keyboard::pushExtended(std::uint8_t scanCode) {
    queue_.push_back(0);
    queue_.push_back(scanCode);
}

void Keyboard::clear() {
    queue_.clear();
    if (discardTypedAhead) discardTypedAhead();
}

bool Keyboard::fill(bool wait) {
    if (!source) return false;
    const int code = source(wait);
    if (code < 0) return false;
    // F1 arrives as 0x100 + 59 = 315 and is queued as 0, 59.
    if (code >= extendedKey)
        pushExtended(static_cast<std::uint8_t>(code - extendedKey));
    else
        pushKey(static_cast<std::uint8_t>(code));
    return true;
}

}  // namespace platform
