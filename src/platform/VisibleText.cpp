/*
 * Turns outside text into text whose control characters can be read rather than obeyed.
 * VisibleText walks the input once: ASCII is settled on its own byte, and from 0x80 up Utf8Length
 * decides whether a whole character, a C1 control or a stray byte starts there. The caret forms
 * all come from AppendCaret. EscapeC1InJson is a separate pass that looks just for the two-byte C1
 * pairs.
 */
#include "platform/VisibleText.h"

#include <cstddef>
#include <cstdio>

namespace tav {

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence starting at text[at], or 0.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t low = 0;
    // C0 and C1 are left out as leads because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        low = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    // The shift leaves the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E2 82
    // AC gives 0x2, then 0x82, then 0x20AC.
    char32_t value = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[at + i]);
        if (!IsContinuation(c)) return 0;
        value = (value << 6) | (c & 0x3F);
    }
    // Refuses overlong forms (E0 80 80 decodes to 0, below 0x800), surrogates and values past
    // U+10FFFF.
    if (value < low || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    return length;
}

// ^@ .. ^_ for C0, ^? for DEL.
void AppendCaret(std::string& out, unsigned char c) {
    out += '^';
    // ESC is 0x1B, and 0x1B + 0x40 is '['. DEL would leave ASCII that way, so it has its own sign.
    out += c == 0x7F ? '?' : static_cast<char>(c + 0x40);
}

}  // namespace

std::string VisibleText(std::string_view text, TextBytes bytes, std::string_view keep) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        if (c < 0x20 || c == 0x7F) {
            if (keep.find(static_cast<char>(c)) != std::string_view::npos) {
                out += static_cast<char>(c);
            } else {
                AppendCaret(out, c);
            }
            ++at;
            continue;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++at;
            continue;
        }
        const std::size_t length = Utf8Length(text, at);
        const bool c1 = length == 2 && c == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0;
        if (bytes == TextBytes::Cp437 && !c1) {
            out += static_cast<char>(c);
            ++at;
            continue;
        }
        if (c1) {
            out += "M-";
            AppendCaret(
                out, static_cast<unsigned char>(static_cast<unsigned char>(text[at + 1]) - 0x80));
        } else if (length > 0) {
            out.append(text, at, length);
        } else if (c < 0xA0) {
            out += "M-";
            AppendCaret(out, static_cast<unsigned char>(c - 0x80));
        } else {
            // Not UTF-8 and no control: left for the output's own handling of bad bytes.
            out += static_cast<char>(c);
        }
        // A bad sequence gives up one byte only, so what follows is judged afresh: in E2 1B the
        // ESC still comes out as ^[.
        at += length > 0 ? length : 1;
    }
    return out;
}

std::string EscapeC1InJson(std::string_view json) {
    std::string out;
    out.reserve(json.size());
    for (std::size_t at = 0; at < json.size(); ++at) {
        const unsigned char c = static_cast<unsigned char>(json[at]);
        const unsigned char next =
            at + 1 < json.size() ? static_cast<unsigned char>(json[at + 1]) : 0;
        // In valid UTF-8 the byte C2 is always a lead, so this cannot match inside another
        // character. At the end of the text next is 0 and a last C2 is copied as it is.
        if (c == 0xC2 && next >= 0x80 && next < 0xA0) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(next));
            out += escape;
            ++at;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace tav
