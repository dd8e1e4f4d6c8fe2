// The key queue of DOS codes: an ordinary key is its byte, an extended key arrives as 0 followed
// by its scan code.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>

namespace platform {

namespace key {
constexpr int enter = 13, escape = 27, backspace = 8, tab = 9, space = 32;
constexpr int ctrlA = 1, ctrlE = 5, ctrlH = 8, ctrlJ = 10, ctrlL = 12;
// Scan codes of the extended keys (the byte that follows 0).
constexpr int f1 = 59, f2 = 60, f3 = 61, f4 = 62, f5 = 63, f6 = 64, f7 = 65, f8 = 66, f9 = 67,
              f10 = 68;
constexpr int home = 71, up = 72, pageUp = 73, left = 75, right = 77, end = 79, down = 80,
              pageDown = 81, insert = 82, del = 83;
constexpr int altA = 30, shiftTab = 15, ctrlLeft = 115, ctrlRight = 116, ctrlPageUp = 132, ctrlF1 = 94, ctrlF2 = 95, ctrlF9 = 102, ctrlEnd = 117,
              ctrlPageDown = 118, ctrlHome = 119;
// Alt with a letter, as the scan code of the letter's key ('A'..'Z'); 0 for anything else.
int altLetterScanCode(char letter);
// The extended keys with Ctrl, Shift or Alt held: the scan code of the combination, or the
// base scan code when the PC keyboard has no such combination.
enum class Modifier { none, shift, ctrl, alt };
int modifiedScanCode(int scanCode, Modifier modifier);
}  // namespace key

class Keyboard {
public:
    // Where keys come from when the queue is empty: the backend, which blocks (wait true) or
    // answers at once (wait false, giving -1 when no key is waiting). It gives an ordinary key as
    // its byte and an extended key as extendedKey + its scan code.
    static constexpr int extendedKey = 0x100;
    std::function<int(bool wait)> source;

    // CRT ReadKey: one byte of the queue; an extended key gives 0 first, then its scan code.
    // Without a source, an empty queue answers Esc, so that nothing can wait for ever.
    std::uint8_t readKey();
    // CRT KeyPressed.
    bool keyPressed();

    void pushKey(std::uint8_t code);          // an ordinary key
    void pushExtended(std::uint8_t scanCode);  // 0, then the scan code
    // Empties the keyboard buffer: the queue, and the keys typed ahead that the backend holds
    // (`discardTypedAhead`). A key script is typed as the program asks, so it loses nothing.
    void clear();
    std::function<void()> discardTypedAhead;

private:
    bool fill(bool wait);
    std::deque<std::uint8_t> queue_;
};

}  // namespace platform
