/*
 * Builds an SVG drawing as text: the drawing methods append finished elements to one string, body,
 * which Element wraps in the svg tag and File precedes with the XML declaration. SVG paints in
 * document order, so the order of calls is the stacking order. Coordinates go through Num and text
 * content through XmlText, while fill and stroke strings are written as given.
 */
#include "plot/SvgWriter.h"

#include <algorithm>
#include <cmath>

#include "platform/NumberText.h"

namespace tav {

namespace {

// The bytes of the well-formed UTF-8 sequence at i (no overlong form, no
// surrogate, nothing above U+10FFFF), or 0.
std::size_t Utf8Length(const std::string& text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    // Narrowed for four lead bytes, since overlong forms, surrogates and values past U+10FFFF show
    // in the second byte: E0 80 80 fails because 80 is under A0, ED A0 80 because A0 is over 9F.
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the text is malformed; this also keeps the loop inside
    // the string.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return 0;
    }
    return length;
}

// Fill is written even when it is none, because SVG fills shapes black by default; stroke already
// defaults to none.
std::string StyleAttributes(const SvgStyle& style) {
    std::string out = " fill=\"" + style.fill + "\"";
    if (style.stroke != "none") {
        out +=
            " stroke=\"" + style.stroke + "\" stroke-width=\"" + Num(style.strokeWidth, 2) + "\"";
    }
    return out;
}

}  // namespace

std::string XmlText(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t length = Utf8Length(utf8, i);
        if (length == 0) {
            // Not UTF-8: a parser would refuse the whole file for one byte.
            out += "\xef\xbf\xbd";
            // One byte on, not the length the lead byte promised, so what follows a broken
            // character survives: E2 41 gives U+FFFD, then A.
            ++i;
            continue;
        }
        const std::string glyph = utf8.substr(i, length);
        i += length;
        if (length > 1) {
            // U+FFFE and U+FFFF are no characters to XML.
            if (glyph != "\xef\xbf\xbe" && glyph != "\xef\xbf\xbf") out += glyph;
            continue;
        }
        const char c = glyph[0];
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                if ((byte < 0x20 && c != '\t' && c != '\n' && c != '\r') || byte == 0x7F) break;
                out += c;
        }
    }
    return out;
}

std::string Num(double value, int decimals) {
    decimals = std::clamp(decimals, 0, 6);
    if (!std::isfinite(value)) value = 0.0;
    std::string result = FixedText(value, decimals);
    // A small negative value can round to zero and keep its sign, as -0.04 would at one decimal.
    // Without a digit from 1 to 9 the number is zero, so the minus goes.
    if (result[0] == '-' && result.find_first_of("123456789") == std::string::npos) {
        result.erase(0, 1);
    }
    return result;
}

SvgDocument::SvgDocument(int width, int height) : width(width), height(height) {}

void SvgDocument::Line(SvgPoint from, SvgPoint to, const SvgStyle& style) {
    body += "<line x1=\"" + Num(from.x) + "\" y1=\"" + Num(from.y) + "\" x2=\"" + Num(to.x) +
            "\" y2=\"" + Num(to.y) + "\"" + StyleAttributes(style) + "/>\n";
}

void SvgDocument::Circle(SvgPoint centre, double radius, const SvgStyle& style) {
    body += "<circle cx=\"" + Num(centre.x) + "\" cy=\"" + Num(centre.y) + "\" r=\"" + Num(radius) +
            "\"" + StyleAttributes(style) + "/>\n";
}

void SvgDocument::Rect(double x, double y, double w, double h, const SvgStyle& style) {
    body += "<rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(w) + "\" height=\"" +
            Num(h) + "\"" + StyleAttributes(style) + "/>\n";
}

void SvgDocument::Polyline(const std::vector<SvgPoint>& points, const SvgStyle& style) {
    if (points.size() < 2) return;
    body += "<polyline points=\"";
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i) body += ' ';
        body += Num(points[i].x) + ',' + Num(points[i].y);
    }
    // Round joins keep a sharp turn near the zenith from spiking out.
    body +=
        "\"" + StyleAttributes(style) + " stroke-linejoin=\"round\" stroke-linecap=\"round\"/>\n";
}

void SvgDocument::Text(SvgPoint at, const std::string& utf8, const SvgFont& font) {
    // Indexed by the value of Anchor, so the order must match the enum's.
    static const char* const anchors[] = {"start", "middle", "end"};
    body += "<text x=\"" + Num(at.x) + "\" y=\"" + Num(at.y) + "\" font-size=\"" + Num(font.size) +
            "\" fill=\"" + font.fill + "\"";
    if (font.anchor != Anchor::Start) {
        body += std::string(" text-anchor=\"") + anchors[static_cast<int>(font.anchor)] + "\"";
    }
    if (font.bold) body += " font-weight=\"bold\"";
    if (font.halo) {
        // Painting the stroke first puts the glyph's fill on top; in the default order the outline
        // would cover the letters.
        body +=
            " stroke=\"#ffffff\" stroke-width=\"3\" stroke-linejoin=\"round\" "
            "paint-order=\"stroke\"";
    }
    body += ">" + XmlText(utf8) + "</text>\n";
}

// Groups nest and their shifts add up. Nothing counts the open ones, so each call needs its
// EndGroup before Element or File is taken, or the XML is not well-formed.
void SvgDocument::BeginGroup(double dx, double dy) {
    body += "<g transform=\"translate(" + Num(dx) + ' ' + Num(dy) + ")\">\n";
}

void SvgDocument::EndGroup() { body += "</g>\n"; }

// The viewBox equals the size, so one drawing unit is one pixel unless the page scales it. The
// body is copied, so drawing may go on afterwards.
std::string SvgDocument::Element() const {
    const std::string w = std::to_string(width), h = std::to_string(height);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
           "\" viewBox=\"0 0 " + w + ' ' + h + "\" font-family=\"sans-serif\">\n" + body +
           "</svg>\n";
}

std::string SvgDocument::File() const {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + Element();
}

}  // namespace tav
