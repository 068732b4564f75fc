#include "events/PassSky.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "events/Sgp4Passes.h"
#include "orbit/Propagator.h"
#include "sgp4/Frames.h"
#include "sgp4/Sgp4Set.h"
#include "sky/Sun.h"
#include "sky/Twilight.h"

namespace tav {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
// The listing model's unit of length and the radius of its sphere.
constexpr double kListingEarthKm = 6378.0;

// An Earth-fixed vector turned into the inertial frame by the sidereal angle, given by its
// cosine and sine: one geometry turns four vectors by the same angle.
InertialVector Inertial(const Vec3& v, double c, double s) {
    return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
}

double AzimuthOf(double azimuth) { return azimuth < 0.0 ? azimuth + 360.0 : azimuth; }

PassGeometryAt Sgp4GeometryOf(const ElementSet& set, const SearchSite& site) {
    const Sgp4Elements elements = Sgp4ElementsOf(set);
    // Propagate keeps its resonance step: the copies of the function share the model, so one
    // geometry serves one thread.
    auto model = std::make_shared<Sgp4>(elements);
    const Observer observer = ObserverOf(site);
    const Vec3 position = ObserverPosition(observer);
    const Vec3 zenith = ZenithOf(observer);
    const double lon = observer.longitude * kDegree;
    const Vec3 east{-std::sin(lon), std::cos(lon), 0.0};
    const Vec3 north{zenith.y * east.z - zenith.z * east.y, zenith.z * east.x - zenith.x * east.z,
                     zenith.x * east.y - zenith.y * east.x};
    return [=](double jd) {
        PassGeometry g;
        const double theta = GreenwichSiderealAngle(jd);
        const double c = std::cos(theta), s = std::sin(theta);
        g.observerKm = Inertial(position, c, s);
        g.observerUp = Inertial(zenith, c, s);
        g.elevationDeg = -90.0;
        if (model->InitError() != Sgp4Error::None) return g;
        const double dayNumber = jd - kDayNumberJulian;
        const Sgp4State state = model->Propagate(MinutesSinceEpoch(elements, dayNumber));
        if (state.error != Sgp4Error::None) return g;
        g.satelliteKm = {state.position.x, state.position.y, state.position.z};
        // The look angles in the inertial frame, with the observer's axes turned into it: the
        // same angles LookFrom gives in the Earth-fixed one, for one turn instead of two.
        const InertialVector look = g.satelliteKm - g.observerKm;
        const double range = Length(look);
        if (!(range > 0.0)) return g;
        g.elevationDeg =
            std::asin(std::clamp(Dot(look, g.observerUp) / range, -1.0, 1.0)) / kDegree;
        g.azimuthDeg = AzimuthOf(
            std::atan2(Dot(look, Inertial(east, c, s)), Dot(look, Inertial(north, c, s))) /
            kDegree);
        return g;
    };
}

PassGeometryAt ListingGeometryOf(const ElementSet& set, const Qth& qth) {
    const double lat = static_cast<double>(qth.latitude) * kDegree;
    const double lon = static_cast<double>(qth.longitude) * kDegree;
    return [set, qth, lat, lon](double jd) {
        const double theta = GreenwichSiderealAngle(jd) + lon;
        const InertialVector up{std::cos(lat) * std::cos(theta), std::cos(lat) * std::sin(theta),
                                std::sin(lat)};
        const InertialVector east{-std::sin(theta), std::cos(theta), 0.0};
        const InertialVector south{std::sin(lat) * std::cos(theta), std::sin(lat) * std::sin(theta),
                                   -std::cos(lat)};
        PassGeometry g;
        g.observerKm = kListingEarthKm * up;
        g.observerUp = up;
        g.elevationDeg = -90.0;
        if (!set.predictable) return g;
        const double t = jd - julianDateAtDayNumberZero;
        const TopocentricVector v = TopocentricState(set, t, 0.0, qth);
        g.satelliteKm =
            g.observerKm + kListingEarthKm * (v.south * south + v.east * east + v.up * up);
        const LookAngles look = LookAnglesFrom(v);
        g.elevationDeg = look.elevation;
        g.azimuthDeg = AzimuthOf(look.azimuth);
        return g;
    };
}

}  // namespace

PassGeometryAt PassGeometryOf(const ElementSet& set, const SearchSite& site) {
    if (site.model == PassModel::Sgp4) return Sgp4GeometryOf(set, site);
    return ListingGeometryOf(set, site.qth);
}

PassVisibility VisibilityOfPass(const PassGeometryAt& at, const PrecisePass& pass,
                                const VisibilityOptions& options) {
    const double zero = julianDateAtDayNumberZero;
    return FindPassVisibility(pass.aos + zero, pass.tca + zero, pass.los + zero, at, options);
}

SkyAt SkyAtTime(const PassGeometryAt& at, double dayNumberUtc) {
    const double jd = dayNumberUtc + julianDateAtDayNumberZero;
    const PassGeometry g = at(jd);
    const InertialVector sun = SunPositionKm(jd);
    return {IlluminationOf(g.satelliteKm, sun), SunElevationDeg(g.observerKm, g.observerUp, sun)};
}

}  // namespace tav
