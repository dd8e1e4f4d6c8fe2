/*
 * Converts text between UTF-8 and code page 437, with one glyph array as the source for both
 * directions. Towards UTF-8, a byte indexes the array and the code point is encoded. Towards
 * CP437, a strict decoder yields code points, which are looked up in a reverse map built from the
 * same array, the aliases and ASCII. The round trip is lossy at the edges: byte 0 shows as a blank
 * and comes back as 0x20.
 */
#include "platform/codepage.h"

#include <array>
#include <cstdint>
#include <unordered_map>

namespace platform {

namespace {

// What each byte of code page 437 shows as on the PC screen, sixteen bytes per row. Byte 0 shows
// blank, the control range shows its glyphs.
constexpr std::array<char32_t, 256> glyphs = {
    U' ',    U'☺',    U'☻',    U'♥',    U'♦',    U'♣',    U'♠',    U'•',    U'◘',    U'○',    U'◙',    U'♂',    U'♀',    U'♪',    U'♫',    U'☼',
    U'►',    U'◄',    U'↕',    U'‼',    U'¶',    U'§',    U'▬',    U'↨',    U'↑',    U'↓',    U'→',    U'←',    U'∟',    U'↔',    U'▲',    U'▼',
    U' ',    U'!',    U'"',    U'#',    U'$',    U'%',    U'&',    U'\'',   U'(',    U')',    U'*',    U'+',    U',',    U'-',    U'.',    U'/',
    U'0',    U'1',    U'2',    U'3',    U'4',    U'5',    U'6',    U'7',    U'8',    U'9',    U':',    U';',    U'<',    U'=',    U'>',    U'?',
    U'@',    U'A',    U'B',    U'C',    U'D',    U'E',    U'F',    U'G',    U'H',    U'I',    U'J',    U'K',    U'L',    U'M',    U'N',    U'O',
    U'P',    U'Q',    U'R',    U'S',    U'T',    U'U',    U'V',    U'W',    U'X',    U'Y',    U'Z',    U'[',    U'\\',   U']',    U'^',    U'_',
    U'`',    U'a',    U'b',    U'c',    U'd',    U'e',    U'f',    U'g',    U'h',    U'i',    U'j',    U'k',    U'l',    U'm',    U'n',    U'o',
    U'p',    U'q',    U'r',    U's',    U't',    U'u',    U'v',    U'w',    U'x',    U'y',    U'z',    U'{',    U'|',    U'}',    U'~',    U'⌂',
    U'Ç',    U'ü',    U'é',    U'â',    U'ä',    U'à',    U'å',    U'ç',    U'ê',    U'ë',    U'è',    U'ï',    U'î',    U'ì',    U'Ä',    U'Å',
    U'É',    U'æ',    U'Æ',    U'ô',    U'ö',    U'ò',    U'û',    U'ù',    U'ÿ',    U'Ö',    U'Ü',    U'¢',    U'£',    U'¥',    U'₧',    U'ƒ',
    U'á',    U'í',    U'ó',    U'ú',    U'ñ',    U'Ñ',    U'ª',    U'º',    U'¿',    U'⌐',    U'¬',    U'½',    U'¼',    U'¡',    U'«',    U'»',
    U'░',    U'▒',    U'▓',    U'│',    U'┤',    U'╡',    U'╢',    U'╖',    U'╕',    U'╣',    U'║',    U'╗',    U'╝',    U'╜',    U'╛',    U'┐',
    U'└',    U'┴',    U'┬',    U'├',    U'─',    U'┼',    U'╞',    U'╟',    U'╚',    U'╔',    U'╩',    U'╦',    U'╠',    U'═',    U'╬',    U'╧',
    U'╨',    U'╤',    U'╥',    U'╙',    U'╘',    U'╒',    U'╓',    U'╫',    U'╪',    U'┘',    U'┌',    U'█',    U'▄',    U'▌',    U'▐',    U'▀',
    U'α',    U'ß',    U'Γ',    U'π',    U'Σ',    U'σ',    U'µ',    U'τ',    U'Φ',    U'Θ',    U'Ω',    U'δ',    U'∞',    U'φ',    U'ε',    U'∩',
    U'≡',    U'±',    U'≥',    U'≤',    U'⌠',    U'⌡',    U'÷',    U'≈',    U'°',    U'∙',    U'·',    U'√',    U'ⁿ',    U'²',    U'■',    U'\u00A0',
};

// Characters that look the same as a glyph of the code page but have their own code point.
struct Alias {
    char32_t codePoint;
    std::uint8_t byte;
};
// These apply only towards CP437: β is stored as 0xE1, which reads back as ß. Several code points
// may share one byte, as the two for 0xED do.
constexpr Alias aliases[] = {
    {U'β', 0xE1},  // Greek beta written for the German sharp s
    {U'μ', 0xE6},  // Greek mu for the micro sign
    {U'Ω', 0xEA},  // ohm sign
    {U'∅', 0xED},
    {U'ϕ', 0xED},
    {U'∈', 0xEE},
};

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. Three passes fill it, and their order decides which entry wins.
const std::unordered_map<char32_t, std::uint8_t>& bytesByCodePoint() {
    static const auto table = [] {
        std::unordered_map<char32_t, std::uint8_t> map;
        for (int byte = 255; byte >= 1; --byte) map[glyphs[byte]] = static_cast<std::uint8_t>(byte);
        // emplace leaves an existing key alone, so an alias can never displace a character that
        // the glyph array already holds.
        for (const Alias& alias : aliases) map.emplace(alias.codePoint, alias.byte);
        // ASCII, controls included, stands for itself.
        for (char32_t c = 0; c < 0x80; ++c) map[c] = static_cast<std::uint8_t>(c);
        return map;
    }();
    return table;
}

// Each continuation byte carries six bits and the lead byte takes what remains: U+263A (☺) becomes
// E2 98 BA.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

// `position` must lie inside the text, since the lead byte is read without a bounds check. The
// continuation bytes are checked against the end.
Utf8Character decodeUtf8(std::string_view text, std::size_t position) {
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byteAt(position);
    if (lead < 0x80) return {lead, 1, Utf8Fault::none};
    const std::size_t length = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0) return {0xFFFD, 1, Utf8Fault::illFormed};  // a continuation byte alone, or F8..FF
    // The shift leaves just the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3
    // and 4. For C3 A9 that gives 3, and the loop then makes (3 << 6) | 0x29 = 0xE9, é.
    char32_t c = lead & (0x7F >> length);
    std::size_t k = 1;
    for (; k < length && position + k < text.size() && (byteAt(position + k) & 0xC0) == 0x80; ++k)
        c = (c << 6) | (byteAt(position + k) & 0x3F);
    // k counts the lead and the continuation bytes accepted so far, so E2 82 followed by 'A'
    // reports length 2 and leaves the 'A' out.
    if (k < length) return {0xFFFD, k, Utf8Fault::illFormed};  // cut short
    // The smallest code point each length may carry; below it the same value has a shorter form.
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Indexed by length. C0 80 decodes to 0, below the 0x80 that two bytes must reach, and so is
    // overlong.
    if (c < smallest[length]) return {0xFFFD, length, Utf8Fault::overlong};
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return {0xFFFD, length, Utf8Fault::illFormed};
    return {c, length, Utf8Fault::none};
}

int cp437Byte(char32_t codePoint) {
    const auto& table = bytesByCodePoint();
    const auto found = table.find(codePoint);
    return found == table.end() ? -1 : found->second;
}

char32_t nextCodePoint(std::string_view utf8Text, std::size_t& position) {
    const Utf8Character character = decodeUtf8(utf8Text, position);
    // After a fault only the lead byte is skipped, whatever length was reported, so the bytes
    // behind it are decoded afresh: E2 82 41 gives U+FFFD twice and then 'A'.
    position += character.fault == Utf8Fault::none ? character.length : 1;
    return character.codePoint;
}

std::string cp437(std::string_view utf8Text) {
    std::string out;
    // Enough for the whole result, as every step consumes at least one byte and appends exactly
    // one.
    out.reserve(utf8Text.size());
    for (std::size_t i = 0; i < utf8Text.size();) {
        const int byte = cp437Byte(nextCodePoint(utf8Text, i));
        // U+FFFD is not in the table either, so malformed input also ends up as '?', one for each
        // byte skipped.
        out += static_cast<char>(byte < 0 ? '?' : byte);
    }
    return out;
}

std::string utf8(std::string_view cp437Text) {
    std::string out;
    out.reserve(cp437Text.size() * 2);
    // Where char is signed, bytes from 0x80 up are negative; the cast brings them back to 128..255
    // before they index the glyphs.
    for (const char c : cp437Text) appendUtf8(out, unicodeOf(static_cast<unsigned char>(c)));
    return out;
}

char32_t unicodeOf(unsigned char cp437Byte) { return glyphs[cp437Byte]; }

std::string utf8Of(char32_t codePoint) {
    std::string out;
    appendUtf8(out, codePoint);
    return out;
}

}  // namespace platform
