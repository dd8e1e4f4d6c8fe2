// Code page 437: every text of the system is CP437 bytes; source code writes them as UTF-8
// literals and converts them once with `cp437`.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// UTF-8 to CP437; a character the code page cannot hold becomes '?'.
std::string cp437(std::string_view utf8);
// CP437 to UTF-8 (0 and the control range show as the PC's glyphs, as on the screen).
std::string utf8(std::string_view cp437Text);
// The Unicode code point a CP437 byte shows as.
char32_t unicodeOf(unsigned char cp437Byte);

// The CP437 byte of a code point (ASCII controls stand for themselves), or -1 when the code page
// has no such character.
int cp437Byte(char32_t codePoint);
// One UTF-8 character read strictly: overlong forms, surrogates, values beyond U+10FFFF, stray
// continuation bytes and sequences cut short are ill-formed. `length` counts the bytes of the
// character, or of the ill-formed sequence (at least one).
enum class Utf8Fault { none, illFormed, overlong };
struct Utf8Character {
    char32_t codePoint = 0xFFFD;
    std::size_t length = 1;
    Utf8Fault fault = Utf8Fault::none;
};
Utf8Character decodeUtf8(std::string_view utf8Text, std::size_t position);
// Decodes the UTF-8 character at `position` and moves past it; an ill-formed byte gives U+FFFD
// and moves on by one byte.
char32_t nextCodePoint(std::string_view utf8Text, std::size_t& position);
// One code point as UTF-8.
std::string utf8Of(char32_t codePoint);

}  // namespace platform
