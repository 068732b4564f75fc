/*
 * Plain string searches pull shapes out of SVG text: TagsOf picks the tags by class, and
 * PolylinesOf and CirclesOf parse the coordinates from what it returns.
 */
#pragma once
// The shapes of a class in a map's SVG, read back in picture units.

#include <cstdlib>
#include <string>
#include <vector>

#include "plot/SvgWriter.h"

namespace tav {

// The tag of each element <element ...> whose class is cls or begins with "cls ".
inline std::vector<std::string> TagsOf(const std::string& svg, const std::string& element,
                                       const std::string& cls) {
    std::vector<std::string> tags;
    const std::string mark = "<" + element + " ";
    for (std::size_t at = svg.find(mark); at != std::string::npos; at = svg.find(mark, at + 1)) {
        const std::string tag = svg.substr(at, svg.find("/>", at) - at);
        // Asking for "track" also collects class="track seen", while asking for "track seen"
        // leaves plain "track" out.
        if (tag.find("class=\"" + cls + "\"") != std::string::npos ||
            tag.find("class=\"" + cls + " ") != std::string::npos) {
            tags.push_back(tag);
        }
    }
    return tags;
}

// Each element stays a separate line, in document order, so a track cut in two reads back as two
// lines.
inline std::vector<std::vector<SvgPoint>> PolylinesOf(const std::string& svg,
                                                      const std::string& cls) {
    std::vector<std::vector<SvgPoint>> lines;
    for (const std::string& tag : TagsOf(svg, "polyline", cls)) {
        std::vector<SvgPoint> line;
        const char* p = tag.c_str() + tag.find("points=\"") + 8;
        while (*p != '"') {
            char* next = nullptr;
            const double x = std::strtod(p, &next);
            // In "20.0,34.0 25.0,36.0" the first strtod stops at the comma, which next + 1 steps
            // over.
            const double y = std::strtod(next + 1, &next);
            line.push_back({x, y});
            // After the last pair next stands on the closing quote, which ends the loop.
            p = *next == ' ' ? next + 1 : next;
        }
        lines.push_back(line);
    }
    return lines;
}

inline std::vector<SvgPoint> CirclesOf(const std::string& svg, const std::string& cls) {
    std::vector<SvgPoint> centres;
    for (const std::string& tag : TagsOf(svg, "circle", cls)) {
        // The 4 skips cx=" itself; atof stops at the closing quote.
        centres.push_back({std::atof(tag.c_str() + tag.find("cx=\"") + 4),
                           std::atof(tag.c_str() + tag.find("cy=\"") + 4)});
    }
    return centres;
}

}  // namespace tav
