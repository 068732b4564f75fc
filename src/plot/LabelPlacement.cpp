/*
 * Finds room for text boxes among things already drawn. Lines, discs and boxes are first
 * registered in a LabelSpace, lines being broken into discs so that a single distance test serves
 * them all. Place then tries boxes on rings round an anchor, asks Overlap what each would cover
 * and keeps the lowest score. The chosen box joins the space, so the order of the calls decides
 * which label gets the better place.
 */
#include "plot/LabelPlacement.h"

#include <algorithm>
#include <cmath>

namespace tav {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Pixels every label keeps clear of the drawing and of other labels, so that
// the halo under its glyphs never reaches a line.
constexpr double kClear = 2.0;
constexpr int kDirections = 24;
// Must stay ascending: Place stops at the first gap above maxGap. The default of 60 therefore
// tries gaps up to 52.
constexpr double kGaps[] = {4.0, 7.0, 11.0, 16.0, 22.0, 30.0, 40.0, 52.0, 66.0};

LabelBox Padded(const LabelBox& box, double by) {
    return {box.left - by, box.top - by, box.right + by, box.bottom + by};
}

// 0 for a point inside the box or on its edge, else the distance to the nearest edge or corner.
double DistanceToBox(SvgPoint p, const LabelBox& box) {
    const double dx = std::max({box.left - p.x, 0.0, p.x - box.right});
    const double dy = std::max({box.top - p.y, 0.0, p.y - box.bottom});
    return std::hypot(dx, dy);
}

}  // namespace

// Continuation bytes are skipped so that a character of several bytes counts once. "12:34" at size
// 9, not bold, is (4 * 0.64 + 0.34) * 9 = 26.1.
double TextWidth(const std::string& utf8, double size, bool bold) {
    double ems = 0.0;
    for (const char c : utf8) {
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;  // inside a character
        if (c == 'M' || c == 'W' || c == 'm' || c == 'w') {
            ems += bold ? 1.12 : 1.0;
        } else if (c >= 'A' && c <= 'Z') {
            ems += bold ? 0.82 : 0.76;
        } else if (c == '.' || c == ':' || c == ',' || c == ' ') {
            ems += bold ? 0.38 : 0.34;
        } else {
            ems += bold ? 0.72 : 0.64;
        }
    }
    return ems * size;
}

LabelSpace::LabelSpace(double width, double height, double margin)
    : width(width), height(height), margin(margin) {}

void LabelSpace::AddLine(SvgPoint from, SvgPoint to, double radius) {
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    // At least one step, so a line of no length does not divide by zero. A length of 10.4 gives 11
    // steps and 12 discs, both ends included.
    const int steps = std::max(1, static_cast<int>(std::ceil(length)));
    for (int i = 0; i <= steps; ++i) {
        const double f = static_cast<double>(i) / steps;
        discs.push_back({{from.x + f * (to.x - from.x), from.y + f * (to.y - from.y)}, radius});
    }
}

void LabelSpace::AddPolyline(const std::vector<SvgPoint>& points, double radius) {
    for (std::size_t i = 1; i < points.size(); ++i) AddLine(points[i - 1], points[i], radius);
    if (points.size() == 1) AddDisc(points[0], radius);
}

void LabelSpace::AddDisc(SvgPoint centre, double radius) { discs.push_back({centre, radius}); }

void LabelSpace::AddBox(const LabelBox& box) { boxes.push_back(box); }

double LabelSpace::Overlap(const LabelBox& box) const {
    const LabelBox clear = Padded(box, kClear);
    double overlap = 0.0;
    for (const Disc& disc : discs) {
        const double distance = DistanceToBox(disc.centre, clear);
        // The constant 1.0 makes even the slightest touch count for more than 1, here and for
        // boxes below. Place relies on it to rank a free position before a covered one.
        if (distance < disc.radius) overlap += 1.0 + disc.radius - distance;
    }
    for (const LabelBox& other : boxes) {
        const double w = std::min(clear.right, other.right) - std::max(clear.left, other.left);
        const double h = std::min(clear.bottom, other.bottom) - std::max(clear.top, other.top);
        if (w > 0.0 && h > 0.0) overlap += 1.0 + w * h;
    }
    return overlap;
}

std::optional<LabelBox> LabelSpace::Place(SvgPoint anchor, double boxWidth, double boxHeight,
                                          SvgPoint towards, bool required, double maxGap) {
    std::optional<LabelBox> best;
    double bestScore = 0.0;
    for (const double gap : kGaps) {
        if (gap > maxGap) break;
        for (int k = 0; k < kDirections; ++k) {
            const double angle = 2.0 * kPi * k / kDirections;
            const double ux = std::cos(angle), uy = std::sin(angle);
            // The box's centre so far out that its nearest edge lies gap away.
            const double reach =
                gap + std::min(std::fabs(ux) > 1e-9 ? boxWidth / 2.0 / std::fabs(ux) : 1e9,
                               std::fabs(uy) > 1e-9 ? boxHeight / 2.0 / std::fabs(uy) : 1e9);
            // The ray to the centre leaves the box through the side it meets first, hence the
            // smaller of the two distances. For a 40 x 10 box straight to the right at gap 4,
            // reach is 4 + 20, and the box runs from 4 to 44 beyond the anchor.
            const double cx = anchor.x + ux * reach, cy = anchor.y + uy * reach;
            const LabelBox box{cx - boxWidth / 2.0, cy - boxHeight / 2.0, cx + boxWidth / 2.0,
                               cy + boxHeight / 2.0};
            if (box.left < margin || box.top < margin || box.right > width - margin ||
                box.bottom > height - margin) {
                continue;
            }
            const double overlap = Overlap(box);
            if (!required && overlap > 0.0) continue;
            // Covering anything costs more than any detour; then near and on
            // the side asked for.
            const double score =
                overlap * 1000.0 + gap + 10.0 * (1.0 - (ux * towards.x + uy * towards.y));
            // Any overlap adds over 1000, while gap (up to 66) and side (0 to 20 for a unit
            // vector) stay below 90 together. On a tie the earlier, nearer candidate stays.
            if (!best || score < bestScore) {
                best = box;
                bestScore = score;
            }
        }
    }
    // Even a required label comes back empty when no candidate fits inside the margins.
    if (best) boxes.push_back(*best);
    return best;
}

}  // namespace tav
