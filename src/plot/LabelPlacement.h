#pragma once
// Where a picture's labels go: a small search over positions around each
// label's anchor, scored by what each would cover of the drawing (lines
// sampled as discs, boxes of text already there) and by how far it strays
// from the anchor and from the side it would rather be on.

#include <optional>
#include <string>
#include <vector>

#include "plot/SvgWriter.h"

namespace tav {

struct LabelBox {
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
};

// The width of a line of sans-serif text (the picture's font-family), by a
// stated estimate per character of DejaVu Sans, in ems: M, W, m and w 1.0
// (bold 1.12), other capitals 0.76 (0.82), '.', ':', ',' and space 0.34
// (0.38), every other character 0.64 (0.72). It runs a little wide for digits, so boxes err on the
// safe side.
double TextWidth(const std::string& utf8, double size, bool bold);

// The box of a line of that size with its baseline at y: from the capitals'
// top (0.76 em above) to 0.22 em below, where descenders end.
inline constexpr double kAscent = 0.76, kDescent = 0.22;

class LabelSpace {
public:
    // Labels stay inside (margin, margin) to (width - margin, height - margin).
    LabelSpace(double width, double height, double margin);

    // Something labels must not cover: a line (sampled every pixel or so,
    // each sample a disc of that radius), a disc, a box.
    void AddLine(SvgPoint from, SvgPoint to, double radius);
    void AddPolyline(const std::vector<SvgPoint>& points, double radius);
    void AddDisc(SvgPoint centre, double radius);
    void AddBox(const LabelBox& box);

    // The best box of that size near the anchor: gap pixels clear of it at
    // least, preferably towards the unit direction `towards`. A required
    // label takes the least bad place when none is free; an optional one
    // (maxGap bounds how far it strays) gets none then. The box chosen is
    // added to the space.
    std::optional<LabelBox> Place(SvgPoint anchor, double width, double height, SvgPoint towards,
                                  bool required, double maxGap = 60.0);

    // How much of the space the box covers, 0 when it touches nothing.
    double Overlap(const LabelBox& box) const;

private:
    struct Disc {
        SvgPoint centre;
        double radius;
    };
    double width, height, margin;
    std::vector<Disc> discs;
    std::vector<LabelBox> boxes;
};

}  // namespace tav
