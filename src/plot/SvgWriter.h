#pragma once
// A small SVG writer. SVG is text, so a drawing is a string of elements; every
// number is written with a fixed number of decimals, so the same drawing
// always gives the same bytes.

#include <string>
#include <vector>

namespace tav {

// Text for XML and HTML content and attribute values: & < > " ' escaped, the
// characters XML 1.0 forbids (a name from an old file may hold a control
// character) dropped, and a byte that is not UTF-8 written as U+FFFD, so that
// any text keeps the document well-formed.
std::string XmlText(const std::string& utf8);

// The value with that many decimals (0 to 6); never "-0" or "-0.0".
std::string Num(double value, int decimals = 1);

struct SvgPoint {
    double x = 0.0, y = 0.0;
};

struct SvgStyle {
    std::string stroke = "none";
    double strokeWidth = 1.0;
    std::string fill = "none";
};

enum class Anchor { Start, Middle, End };

struct SvgFont {
    double size = 11.0;
    std::string fill = "#222222";
    Anchor anchor = Anchor::Start;
    bool bold = false;
    bool halo = false;  // a white outline under the glyphs, to read over lines
};

class SvgDocument {
public:
    SvgDocument(int width, int height);

    void Line(SvgPoint from, SvgPoint to, const SvgStyle& style);
    void Circle(SvgPoint centre, double radius, const SvgStyle& style);
    void Rect(double x, double y, double width, double height, const SvgStyle& style);
    void Polyline(const std::vector<SvgPoint>& points, const SvgStyle& style);
    void Text(SvgPoint at, const std::string& utf8, const SvgFont& font);
    // Elements the caller wrote whole (paths, clips), with its numbers from Num and its text
    // from XmlText.
    void Markup(const std::string& elements) { body += elements; }
    // Following elements are drawn shifted by (dx, dy) until EndGroup.
    void BeginGroup(double dx, double dy);
    void EndGroup();

    int Width() const { return width; }
    int Height() const { return height; }
    // The svg element alone, for a page that holds it inline.
    std::string Element() const;
    // A standalone file: the XML declaration, then the element.
    std::string File() const;

private:
    int width, height;
    std::string body;
};

}  // namespace tav
