#pragma once
// The PC character set TAV writes in, and its Unicode glyphs for the
// terminal.

#include <cstdint>
#include <string>
#include <string_view>

namespace tav {

// The glyph a code page 437 byte shows on the PC screen (0 shows blank).
char32_t Cp437ToUnicode(std::uint8_t byte);
// The byte of a Unicode character, or -1 when code page 437 has none.
int UnicodeToCp437(char32_t ch);
// A plain ASCII stand-in for terminals without UTF-8: + - | for frame
// lines, # for blocks and shades.
char Cp437ToAscii(std::uint8_t byte);
// The length of the valid UTF-8 sequence at text[i] (1 for ASCII), 0 when
// the bytes there are none.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i);
// Bytes of code page 437 as UTF-8 text, every byte its screen glyph.
std::string Cp437ToUtf8(std::string_view bytes);
// Code page 437 text as UTF-8 for a terminal: bytes from 0x80 become their
// glyphs; ASCII, line ends and tabs stay the bytes they are.
std::string Cp437TextToUtf8(std::string_view bytes);
// A name from an element file as UTF-8: kept when it already is, read as
// code page 437 (the PC files' character set) when it is not.
std::string TextToUtf8(std::string_view text);

}  // namespace tav
