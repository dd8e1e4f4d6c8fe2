/*
 * Tests how the keyboard turns key codes from its source callback and its own queue into the
 * values a program reads, where an extended key takes two reads. Each test builds a bare Keyboard
 * and sets only the callbacks it needs; the last one checks the scan-code helpers without a
 * keyboard.
 */
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include <deque>

namespace platform {
namespace {

TEST(Keyboard, ExtendedKeysArriveAsZeroAndTheirScanCode) {
    Keyboard keyboard;
    std::deque<int> keys = {'a', Keyboard::extendedKey + key::f1, key::enter};
    // Returns -1 when it has no key. Each call removes a key, so keyPressed must keep what it
    // fetched for the next readKey.
    keyboard.source = [&](bool) {
        if (keys.empty()) return -1;
        const int k = keys.front();
        keys.pop_front();
        return k;
    };
    EXPECT_EQ(keyboard.readKey(), 'a');
    EXPECT_TRUE(keyboard.keyPressed());
    EXPECT_EQ(keyboard.readKey(), 0);
    EXPECT_TRUE(keyboard.keyPressed());  // the scan code is still waiting
    EXPECT_EQ(keyboard.readKey(), key::f1);
    EXPECT_EQ(keyboard.readKey(), key::enter);
    EXPECT_FALSE(keyboard.keyPressed());
}

TEST(Keyboard, ThePushedKeysComeFirstAndClearEmptiesEverything) {
    Keyboard keyboard;
    bool discarded = false;
    keyboard.discardTypedAhead = [&] { discarded = true; };
    // Queues two values, the zero and the scan code, which leave in order ahead of the x.
    keyboard.pushExtended(key::up);
    keyboard.pushKey('x');
    EXPECT_EQ(keyboard.readKey(), 0);
    EXPECT_EQ(keyboard.readKey(), key::up);
    // The x is still queued here, so clear has to drop it as well as call the hook for keys typed
    // ahead.
    keyboard.clear();
    EXPECT_TRUE(discarded);
    EXPECT_FALSE(keyboard.keyPressed());
    EXPECT_EQ(keyboard.readKey(), key::escape);  // no source: nothing waits for ever
}

TEST(Keyboard, ModifiedExtendedKeys) {
    using key::Modifier;
    struct Case {
        int scanCode;
        Modifier modifier;
        int expected;
    };
    // Function keys shift by a fixed distance for each modifier: F1 is 59, 84 with Shift and 94
    // with Ctrl. Up has no code of its own with Ctrl and stays as it is.
    const Case cases[] = {
        {key::f1, Modifier::ctrl, key::ctrlF1},     {key::f2, Modifier::ctrl, key::ctrlF2},
        {key::f9, Modifier::ctrl, key::ctrlF9},     {key::f1, Modifier::shift, 84},
        {key::f10, Modifier::alt, 113},             {key::home, Modifier::ctrl, key::ctrlHome},
        {key::end, Modifier::ctrl, key::ctrlEnd},   {key::pageDown, Modifier::ctrl, key::ctrlPageDown},
        {key::up, Modifier::ctrl, key::up},         {key::f5, Modifier::none, key::f5},
    };
    for (const Case& c : cases) EXPECT_EQ(key::modifiedScanCode(c.scanCode, c.modifier), c.expected) << c.scanCode;
    EXPECT_EQ(key::altLetterScanCode('a'), key::altA);
    // Codes follow the place on the keyboard, not the alphabet: Q is 16 and M is 50. Either case
    // is accepted, and a character that is no letter gives 0.
    EXPECT_EQ(key::altLetterScanCode('Q'), 16);
    EXPECT_EQ(key::altLetterScanCode('M'), 50);
    EXPECT_EQ(key::altLetterScanCode('1'), 0);
}

}  // namespace
}  // namespace platform
