#pragma once
// Names and other outside text (element files, file names, patterns) on their
// way to an output or a message: a control character would act on the
// reader's terminal (ESC [2J clears it), so each one is shown instead in the
// caret form of cat -v: ^[ for ESC, ^G for BEL, ^? for DEL, and M-^[ for the
// C1 character U+009B. Every other character stays as it is.

#include <string>
#include <string_view>

namespace tav {

// What the bytes are: UTF-8 text, where C1 is U+0080..U+009F (C2 80..C2 9F)
// and a stray byte 0x80..0x9F outside any valid sequence is taken as C1 too
// (an 8-bit terminal would obey it); or code page 437, where 0x80..0x9F are
// letters (Ç, ü, é, ...): there C0, DEL and the pair C2 80..C2 9F (C1 to a
// UTF-8 terminal, and "┬" before a letter in no real name) are shown.
enum class TextBytes { Utf8, Cp437 };

// text with every control character shown; those in keep (a format's own
// line ends) stay as they are.
std::string VisibleText(std::string_view text, TextBytes bytes = TextBytes::Utf8,
                        std::string_view keep = {});

// JSON as a library wrote it, with the C1 characters it leaves raw escaped
// as \u0080..\u009f (C0 the library escapes itself). Only strings hold them.
std::string EscapeC1InJson(std::string_view json);

}  // namespace tav
