/*
 * Checks the conversion between CP437 bytes and UTF-8 in both directions, for whole strings and
 * single characters, including input that has no counterpart on the other side.
 */
#include "platform/codepage.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(CodePage, EveryByteGoesToUnicodeAndBack) {
    // Byte 0 is left out because it is shown as a space, as the last test has it, and would come
    // back as 0x20.
    for (int byte = 1; byte < 256; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        EXPECT_EQ(cp437(utf8(one)), one) << "byte " << byte;
    }
}

TEST(CodePage, TheSpanishLettersAndTheDrawingCharacters) {
    struct Case {
        const char* utf8Text;
        std::string cp437Bytes;
    };
    const Case cases[] = {
        {"ñ", "\xA4"}, {"Ñ", "\xA5"}, {"á", "\xA0"}, {"é", "\x82"}, {"í", "\xA1"},
        {"ó", "\xA2"}, {"ú", "\xA3"}, {"ü", "\x81"}, {"¿", "\xA8"}, {"¡", "\xAD"},
        {"░▒▓█", "\xB0\xB1\xB2\xDB"}, {"╔═╗", "\xC9\xCD\xBB"}, {"°±", "\xF8\xF1"},
        {"►◄", "\x10\x11"}, {"Año\r\n", "A\xA4o\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(cp437(c.utf8Text), c.cp437Bytes) << c.utf8Text;
}

TEST(CodePage, WhatTheCodePageCannotHoldBecomesAQuestionMark) {
    EXPECT_EQ(cp437("a€b"), "a?b");
    // Malformed input costs one question mark a byte, while a well-formed character costs one in
    // all, however many bytes it has.
    EXPECT_EQ(cp437("x\xFFy"), "x?y");      // not UTF-8
    EXPECT_EQ(cp437("\xC3"), "?");          // cut short
    EXPECT_EQ(cp437("\xC0\xAF"), "??");     // an overlong "/"
    EXPECT_EQ(cp437("\xED\xA0\x80"), "???"); // a surrogate
    EXPECT_EQ(cp437("中"), "?");
}

TEST(CodePage, TheScreenGlyphsOfTheControlRange) {
    // The length is given because the text starts with a zero byte, where a plain C string would
    // end.
    EXPECT_EQ(utf8(std::string("\x00\x01\x0D\x7F\xFF", 5)), " ☺♪⌂\u00A0");
    EXPECT_EQ(unicodeOf(0xE1), U'ß');
    EXPECT_EQ(cp437Byte(U'β'), 0xE1);
    EXPECT_EQ(cp437Byte(U'€'), -1);
}

}  // namespace
}  // namespace platform
