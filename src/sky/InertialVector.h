#pragma once
// A position or direction in the Earth-centred inertial frame of date, in km (or unitless for a
// direction): the frame of the Sun's place, the satellite's and the observer's.

#include <cmath>

namespace tav {

struct InertialVector {
    double x = 0.0, y = 0.0, z = 0.0;
};

inline InertialVector operator-(const InertialVector& a, const InertialVector& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline InertialVector operator+(const InertialVector& a, const InertialVector& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline InertialVector operator*(double k, const InertialVector& a) {
    return {k * a.x, k * a.y, k * a.z};
}
inline double Dot(const InertialVector& a, const InertialVector& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline InertialVector Cross(const InertialVector& a, const InertialVector& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Length(const InertialVector& a) { return std::sqrt(Dot(a, a)); }

// The angle between two directions, radians; atan2 keeps it exact near 0 and pi, where acos of
// the cosine loses half its digits.
inline double AngleBetween(const InertialVector& a, const InertialVector& b) {
    return std::atan2(Length(Cross(a, b)), Dot(a, b));
}

}  // namespace tav
