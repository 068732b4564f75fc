#include "events/HorizonMask.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <utility>

namespace tav {

namespace {

double Around(double azimuthDeg) {
    double a = std::fmod(azimuthDeg, 360.0);
    if (a < 0.0) a += 360.0;
    return a >= 360.0 ? 0.0 : a;  // fmod of a tiny negative can round up to 360
}

}  // namespace

HorizonMask::HorizonMask(std::vector<MaskPoint> points, double flatDeg)
    : points_(std::move(points)), flatDeg_(flatDeg) {
    for (MaskPoint& p : points_) p.azimuthDeg = Around(p.azimuthDeg);
    std::sort(points_.begin(), points_.end(),
              [](const MaskPoint& a, const MaskPoint& b) { return a.azimuthDeg < b.azimuthDeg; });
    for (std::size_t i = 1; i < points_.size(); ++i) {
        assert(points_[i].azimuthDeg > points_[i - 1].azimuthDeg && "two points at one azimuth");
    }
}

double HorizonMask::ElevationAt(double azimuthDeg) const {
    if (points_.empty()) return flatDeg_;
    if (points_.size() == 1) return points_[0].elevationDeg;
    const double a = Around(azimuthDeg);
    // The first point at or past a; before the first or past the last point
    // the line is the one across north, from the last point to the first.
    const auto next =
        std::lower_bound(points_.begin(), points_.end(), a,
                         [](const MaskPoint& p, double az) { return p.azimuthDeg < az; });
    if (next != points_.end() && next->azimuthDeg == a) return next->elevationDeg;
    const MaskPoint& to = next == points_.end() ? points_.front() : *next;
    const MaskPoint& from = next == points_.begin() ? points_.back() : *(next - 1);
    double span = to.azimuthDeg - from.azimuthDeg;
    double along = a - from.azimuthDeg;
    if (span <= 0.0) span += 360.0;
    if (along < 0.0) along += 360.0;
    return from.elevationDeg + (to.elevationDeg - from.elevationDeg) * (along / span);
}

double HorizonMask::MaxElevationDeg() const {
    if (points_.empty()) return flatDeg_;
    double high = points_[0].elevationDeg;
    for (const MaskPoint& p : points_) high = std::max(high, p.elevationDeg);
    return high;
}

double HorizonMask::MinElevationDeg() const {
    if (points_.empty()) return flatDeg_;
    double low = points_[0].elevationDeg;
    for (const MaskPoint& p : points_) low = std::min(low, p.elevationDeg);
    return low;
}

double HorizonMask::SteepestSlope() const {
    double steepest = 0.0;
    for (std::size_t i = 0; i < points_.size() && points_.size() > 1; ++i) {
        const MaskPoint& from = points_[i];
        const MaskPoint& to = points_[(i + 1) % points_.size()];
        double span = to.azimuthDeg - from.azimuthDeg;
        if (span <= 0.0) span += 360.0;
        steepest = std::max(steepest, std::fabs(to.elevationDeg - from.elevationDeg) / span);
    }
    return steepest;
}

HorizonMask::Bend HorizonMask::BendAcross(double fromDeg, double widthDeg, double floorDeg) const {
    if (points_.size() <= 1) return {};
    // All the way round, or a span too narrow to place a corner in: no bound, or one corner
    // (a point's, or the floor's) at its largest change of slope.
    if (!(widthDeg < 360.0)) return {SteepestSlope(), std::numeric_limits<double>::infinity()};
    if (!(widthDeg > 1e-9)) return {SteepestSlope(), 2.0 * SteepestSlope()};
    const auto at = [&](double offset) {
        return std::max(floorDeg, ElevationAt(fromDeg + offset));
    };
    // The corners inside, by their offset from fromDeg: the points, then where a line between
    // them meets the floor.
    std::vector<double> breaks{0.0, widthDeg};
    for (const MaskPoint& p : points_) {
        const double offset = Around(p.azimuthDeg - fromDeg);
        if (offset > 0.0 && offset < widthDeg) breaks.push_back(offset);
    }
    std::sort(breaks.begin(), breaks.end());
    const std::size_t lines = breaks.size() - 1;
    for (std::size_t i = 0; i < lines; ++i) {
        const double a = ElevationAt(fromDeg + breaks[i]) - floorDeg;
        const double b = ElevationAt(fromDeg + breaks[i + 1]) - floorDeg;
        if ((a < 0.0) != (b < 0.0))
            breaks.push_back(breaks[i] + (breaks[i + 1] - breaks[i]) * a / (a - b));
    }
    std::sort(breaks.begin(), breaks.end());
    Bend bend;
    double previous = 0.0;
    bool first = true;
    for (std::size_t i = 0; i + 1 < breaks.size(); ++i) {
        const double span = breaks[i + 1] - breaks[i];
        if (!(span > 0.0)) continue;
        const double slope = (at(breaks[i + 1]) - at(breaks[i])) / span;
        bend.steepest = std::max(bend.steepest, std::fabs(slope));
        if (!first) bend.corners += std::fabs(slope - previous);
        previous = slope;
        first = false;
    }
    return bend;
}

}  // namespace tav
