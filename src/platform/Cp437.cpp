/*
 * Converts single bytes and whole strings between code page 437, Unicode, UTF-8 and plain ASCII.
 * One table of 256 glyphs serves both directions: it is indexed by the byte for display, and its
 * upper half is turned into a lookup map for characters coming back. The string conversions look
 * up each byte's glyph and append it as UTF-8. Text of unknown encoding is first checked sequence
 * by sequence, and converted only if that check fails.
 */
#include "platform/Cp437.h"

#include <array>
#include <unordered_map>

namespace tav {

namespace {

// The position is the byte value, so an entry added or dropped would shift every glyph after it.
// Byte 179, for instance, gives U+2502, the single vertical line.
constexpr std::array<char32_t, 256> kGlyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023,
    0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B,
    0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B,
    0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2,
    0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
    0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0,
    0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0,
};

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t byte) { return kGlyphs[byte]; }

// Control characters and U+007F give -1, and so do the glyphs of bytes 1 to 31, such as U+263A,
// because the map starts at byte 128.
int UnicodeToCp437(char32_t ch) {
    if (ch >= 32 && ch < 127) return static_cast<int>(ch);
    // Built on the first call and only read afterwards.
    static const std::unordered_map<char32_t, int> reverse = [] {
        std::unordered_map<char32_t, int> table;
        // Only the printable half: typed control glyphs are no keys.
        for (int byte = 128; byte < 256; ++byte) table.emplace(kGlyphs[byte], byte);
        return table;
    }();
    const auto found = reverse.find(ch);
    return found == reverse.end() ? -1 : found->second;
}

char Cp437ToAscii(std::uint8_t byte) {
    if (byte >= 32 && byte < 127) return static_cast<char>(byte);
    if (byte >= 176 && byte <= 178) return '#';  // shades
    if (byte >= 219 && byte <= 223) return '#';  // blocks
    // 186, 196 and 205 also lie within the 180 to 218 range below, so the straight lines must be
    // picked out before it.
    if (byte == 179 || byte == 186) return '|';
    if (byte == 196 || byte == 205) return '-';
    if (byte >= 180 && byte <= 218) return '+';  // corners and junctions
    return byte < 32 ? ' ' : '?';
}

namespace {

// Every glyph of code page 437 lies below U+10000: one to three bytes.
void AppendUtf8(std::string& out, char32_t ch) {
    if (ch < 0x80) {
        out.push_back(static_cast<char>(ch));
    } else if (ch < 0x800) {
        // U+00E9 becomes C3 A9: the top five bits go into the lead byte, the low six into the
        // second.
        out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    }
}

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

}  // namespace

// The caller must pass i below text.size(), since the lead byte is read unchecked.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) return 1;
    std::size_t extra = 0;
    char32_t code = 0;
    // C0 and C1 could only begin overlong forms, so two-byte sequences need no overlong test
    // further down.
    if (c >= 0xC2 && c <= 0xDF) {
        extra = 1;
        code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        extra = 2;
        code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        extra = 3;
        code = c & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as invalid: E2 94 alone at i = 0 gives 0 +
    // 2 >= 2.
    if (i + extra >= text.size()) return 0;
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000) ||
        (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
        return 0;
    }
    return extra + 1;
}

// Control bytes become glyphs too, so a line feed comes out as U+25D9 and does not break the line.
std::string Cp437ToUtf8(std::string_view bytes) {
    std::string text;
    for (char raw : bytes) AppendUtf8(text, Cp437ToUnicode(static_cast<std::uint8_t>(raw)));
    return text;
}

std::string Cp437TextToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    for (const char byte : bytes) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the ASCII test
        // below without this cast.
        const auto code = static_cast<unsigned char>(byte);
        // ASCII, line ends and tabs stay the bytes they are.
        if (code < 0x80) {
            out += byte;
        } else {
            AppendUtf8(out, Cp437ToUnicode(code));
        }
    }
    return out;
}

// The choice covers the whole text: a single invalid sequence makes every byte from 0x80 up be
// read as code page 437. Plain ASCII and empty text come back unchanged.
std::string TextToUtf8(std::string_view text) {
    return IsUtf8(text) ? std::string(text) : Cp437TextToUtf8(text);
}

}  // namespace tav
