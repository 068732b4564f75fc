#pragma once
// A station's horizon: azimuth/elevation points joined by straight lines in
// azimuth, the last joined to the first across north; without points the
// horizon is flat at one elevation (the minimum elevation). Beside the
// elevation at an azimuth it gives what a search needs to prove that a stretch
// of sky stays below the horizon: the highest elevation of the horizon and its
// steepest slope, so |h(a) - h(b)| <= slope x (angular distance of a and b).

#include <vector>

namespace tav {

struct MaskPoint {
    double azimuthDeg = 0.0;  // 0 up to 360, north 0, east 90
    double elevationDeg = 0.0;
};

class HorizonMask {
public:
    // Flat at flatDeg.
    explicit HorizonMask(double flatDeg = 0.0) : flatDeg_(flatDeg) {}
    // Through the points (no two at one azimuth; any order). An empty list is
    // the flat horizon.
    explicit HorizonMask(std::vector<MaskPoint> points, double flatDeg = 0.0);

    bool Flat() const { return points_.empty(); }
    // The points by azimuth, 0 up to 360.
    const std::vector<MaskPoint>& Points() const { return points_; }

    // The horizon's elevation at any azimuth (taken modulo 360), degrees.
    double ElevationAt(double azimuthDeg) const;
    double MaxElevationDeg() const;
    double MinElevationDeg() const;
    // Degrees of elevation per degree of azimuth at the steepest line; 0 when flat.
    double SteepestSlope() const;
    // How max(floorDeg, horizon) bends over the azimuths from fromDeg to widthDeg past it:
    // the steepest of its straight pieces there (degrees per degree, unsigned) and the sum of
    // the changes of slope at its corners inside (the points, and where a line meets the floor).
    struct Bend {
        double steepest = 0.0;
        double corners = 0.0;
    };
    Bend BendAcross(double fromDeg, double widthDeg, double floorDeg) const;

private:
    std::vector<MaskPoint> points_;
    double flatDeg_ = 0.0;
};

}  // namespace tav
