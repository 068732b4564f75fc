#pragma once
// The real consumers of TAV's pictures: libxml2 parses them, rsvg-convert and
// headless Chromium render them, libpng reads the pixels back.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tav {

struct Rgb {
    int r = 0, g = 0, b = 0;
};
Rgb Hex(const std::string& colour);  // "#d0021b"

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // rows top down
    Rgb At(int x, int y) const;
    // Some pixel within radius of (x, y) is within tolerance of the colour.
    bool FoundNear(double x, double y, Rgb colour, int radius = 2, int tolerance = 40) const;
};
bool Near(Rgb a, Rgb b, int tolerance);

// The parser's first complaint, empty when the text is well-formed XML.
std::string XmlProblem(const std::string& text);

std::optional<Image> ReadPng(const std::filesystem::path& file);
// The SVG rendered by rsvg-convert at one pixel a unit, in dir.
std::optional<Image> RenderSvg(const std::string& svg, const std::filesystem::path& dir);
// The page as headless Chromium shows it in a window of that size.
std::optional<Image> Screenshot(const std::filesystem::path& page, int width, int height,
                                const std::filesystem::path& dir);

}  // namespace tav
