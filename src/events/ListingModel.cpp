#include "events/ListingModel.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "events/PreciseEvents.h"
#include "events/VisibilityBounds.h"
#include "orbit/Propagator.h"
#include "sgp4/Frames.h"

namespace tav {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
// The look's sub-point is worked out in degrees a radian, the sky in radians a degree: each
// keeps the arithmetic its figures were first printed with.
constexpr double kDegrees = 180.0 / 3.14159265358979323846;
// The listing model's unit of length and the radius of its sphere.
constexpr double kListingEarthKm = 6378.0;

double AzimuthOf(double azimuth) { return azimuth < 0.0 ? azimuth + 360.0 : azimuth; }

class ListingOrbitModel : public OrbitModel {
public:
    ListingOrbitModel(const ElementSet& set, const Observer& observer)
        : set_(set), qth_(QthOf(observer)) {}

    SatelliteLook LookAt(DayNumber at) const override {
        SatelliteLook result;
        if (!set_.predictable) return result;
        const double utc = at.days;
        const TopocentricVector v = TopocentricState(set_, utc, 0.0, qth_);
        const LookAngles look = LookAnglesFrom(v);
        result.azimuth = look.azimuth;
        result.elevation = look.elevation;
        result.rangeKm = SlantRangeKm(v);
        // From the model's velocity: a difference of two positions would carry the Kepler
        // solver's steps, kilometres a second at a Molniya perigee.
        result.rangeRateKmS = RangeRateKmS(set_, utc, 0.0, qth_);
        // Back from the observer's south/east/up to the Earth's centre, in a frame whose x
        // axis lies in the observer's meridian.
        const double phi = static_cast<double>(qth_.latitude) / kDegrees;
        const double x = std::cos(phi) + v.south * std::sin(phi) + v.up * std::cos(phi);
        const double y = v.east;
        const double z = std::sin(phi) - v.south * std::cos(phi) + v.up * std::sin(phi);
        const double radius = std::sqrt(x * x + y * y + z * z);
        result.heightKm = (radius - 1.0) * kListingEarthKm;
        result.latitude = std::atan2(z, std::hypot(x, y)) * kDegrees;
        const double longitude =
            std::fmod(static_cast<double>(qth_.longitude) + std::atan2(y, x) * kDegrees, 360.0);
        result.longitude = longitude < 0.0 ? longitude + 360.0 : longitude;
        return result;
    }

    // The model gives only the line from its observer to the satellite (south, east, up):
    // that line is laid from the same observer on the turning Earth, so the satellite stands
    // where the listing model sees it. Its Kepler solver stops at 0.05 radian, so the shadow's
    // crossings can move by many seconds from one pass to the next: a guide, not a figure.
    PassGeometryAt Sky() const override {
        const double lat = static_cast<double>(qth_.latitude) * kDegree;
        const double lon = static_cast<double>(qth_.longitude) * kDegree;
        return [set = set_, qth = qth_, lat, lon](double jd) {
            const double theta = GreenwichSiderealAngle(jd) + lon;
            const InertialVector up{std::cos(lat) * std::cos(theta),
                                    std::cos(lat) * std::sin(theta), std::sin(lat)};
            const InertialVector east{-std::sin(theta), std::cos(theta), 0.0};
            const InertialVector south{std::sin(lat) * std::cos(theta),
                                       std::sin(lat) * std::sin(theta), -std::cos(lat)};
            PassGeometry g;
            g.observerKm = kListingEarthKm * up;
            g.observerUp = up;
            g.elevationDeg = -90.0;
            if (!set.predictable) return g;
            const double t = DayNumberOf(JulianDate{jd}).days;
            const TopocentricVector v = TopocentricState(set, t, 0.0, qth);
            g.satelliteKm =
                g.observerKm + kListingEarthKm * (v.south * south + v.east * east + v.up * up);
            const LookAngles look = LookAnglesFrom(v);
            g.elevationDeg = look.elevation;
            g.azimuthDeg = AzimuthOf(look.azimuth);
            return g;
        };
    }

    std::unique_ptr<PassSource> Search(int slot, DayNumber startUtc,
                                       DayNumber endUtc) const override {
        return MakeListingPassSource(set_, slot, qth_, startUtc.days, endUtc.days);
    }

    std::vector<TrackPoint> Track(const PrecisePass& pass, double stepSeconds) const override {
        if (!set_.predictable) return {};
        return OrbitModel::Track(pass, stepSeconds);
    }

private:
    ElementSet set_;
    Qth qth_;
};

class ListingKind : public OrbitModelKind {
public:
    std::string_view Name() const override { return "the listing model"; }
    // The listing's own model is what the precise formats always used: its outputs keep
    // every byte, so they never name it.
    std::string_view OutputName() const override { return {}; }
    bool TakesHeight() const override { return false; }
    bool AlwaysVisibility() const override { return false; }
    std::optional<double> HighestElevation(const ElementSet& set,
                                           const Observer& observer) const override {
        return tav::HighestElevation(set, QthOf(observer));
    }
    std::unique_ptr<OrbitModel> Make(const ElementSet& set,
                                     const Observer& observer) const override {
        return std::make_unique<ListingOrbitModel>(set, observer);
    }
};

}  // namespace

const OrbitModelKind& ListingModelKind() {
    static const ListingKind kind;
    return kind;
}

}  // namespace tav
