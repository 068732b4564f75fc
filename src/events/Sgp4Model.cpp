#include "events/Sgp4Model.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>

#include "events/Sgp4Passes.h"
#include "sgp4/Frames.h"
#include "sgp4/Sgp4Set.h"

namespace tav {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// An Earth-fixed vector turned into the inertial frame by the sidereal angle, given by its
// cosine and sine: one geometry turns four vectors by the same angle.
InertialVector Inertial(const Vec3& v, double c, double s) {
    return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
}

double AzimuthOf(double azimuth) { return azimuth < 0.0 ? azimuth + 360.0 : azimuth; }

class Sgp4OrbitModel : public OrbitModel {
public:
    Sgp4OrbitModel(const ElementSet& set, const Observer& observer)
        : set_(set), observer_(observer), site_(ObserverPosition(observer)) {}

    // Propagate keeps the deep-space integrator's last step: one model's looks are asked
    // from one thread.
    SatelliteLook LookAt(DayNumber utc) const override {
        SatelliteLook result;
        if (!propagation_) propagation_.emplace(set_);
        Propagation& p = *propagation_;
        if (p.model.InitError() != Sgp4Error::None) return result;
        const Sgp4State state = p.model.Propagate(MinutesSinceEpoch(p.elements, utc.days));
        // A set that has decayed by then is seen where nothing is.
        if (state.error != Sgp4Error::None) return result;
        const EarthFixedState fixed = EarthFixedOf(state, JulianDateOf(utc).days);
        const LookState look = LookFrom(observer_, site_, fixed);
        result.azimuth = look.azimuth;
        result.elevation = look.elevation;
        result.rangeKm = look.rangeKm;
        result.rangeRateKmS = look.rangeRateKmS;
        const GeodeticPosition below = GeodeticOf(fixed.position);
        result.heightKm = below.heightKm;
        result.latitude = below.latitude;
        result.longitude = below.longitude;
        return result;
    }

    // SGP4 gives the satellite in TEME; the observer and the ellipsoid's normal are turned
    // into it by the sidereal angle.
    PassGeometryAt Sky() const override {
        const Sgp4Elements elements = Sgp4ElementsOf(set_);
        // The copies of the function share the model, so one geometry serves one thread.
        auto model = std::make_shared<Sgp4>(elements);
        const SkyFrame frame = Frame();
        return [=](double jd) {
            if (model->InitError() != Sgp4Error::None) return frame.Empty(jd);
            const double dayNumber = DayNumberOf(JulianDate{jd}).days;
            const Sgp4State state = model->Propagate(MinutesSinceEpoch(elements, dayNumber));
            if (state.error != Sgp4Error::None) return frame.Empty(jd);
            return frame.At(jd, {state.position.x, state.position.y, state.position.z});
        };
    }

    PassGeometryFrom SkyFrom() const override {
        return [frame = Frame()](double jd, const InertialVector& satelliteKm) {
            return frame.At(jd, satelliteKm);
        };
    }

    std::unique_ptr<PassSource> Search(int slot, DayNumber startUtc,
                                       DayNumber endUtc) const override {
        return MakeSgp4PassSource(set_, slot, observer_, startUtc.days, endUtc.days);
    }

    // Each track on a propagation of its own, from the epoch.
    std::vector<TrackPoint> Track(const PrecisePass& pass, double stepSeconds) const override {
        const Sgp4OrbitModel fresh(set_, observer_);
        return fresh.OrbitModel::Track(pass, stepSeconds);
    }

private:
    // The observer's axes, turned into TEME at each time: one path for a geometry from the
    // model and one from a position the search already has, so the two agree to the bit.
    struct SkyFrame {
        Vec3 position, zenith, east, north;

        // The observer's part at jd, the satellite at the Earth's centre below the horizon;
        // c and s the sidereal angle's cosine and sine.
        PassGeometry Seen(double jd, double& c, double& s) const {
            PassGeometry g;
            const double theta = GreenwichSiderealAngle(jd);
            c = std::cos(theta);
            s = std::sin(theta);
            g.observerKm = Inertial(position, c, s);
            g.observerUp = Inertial(zenith, c, s);
            g.elevationDeg = -90.0;
            return g;
        }

        PassGeometry Empty(double jd) const {
            double c = 0.0, s = 0.0;
            return Seen(jd, c, s);
        }

        PassGeometry At(double jd, const InertialVector& satelliteKm) const {
            double c = 0.0, s = 0.0;
            PassGeometry g = Seen(jd, c, s);
            g.satelliteKm = satelliteKm;
            // The look angles in the inertial frame, with the observer's axes turned into it:
            // the same angles LookFrom gives in the Earth-fixed one, for one turn instead of two.
            const InertialVector look = g.satelliteKm - g.observerKm;
            const double range = Length(look);
            if (!(range > 0.0)) return g;
            g.elevationDeg =
                std::asin(std::clamp(Dot(look, g.observerUp) / range, -1.0, 1.0)) / kDegree;
            g.azimuthDeg = AzimuthOf(
                std::atan2(Dot(look, Inertial(east, c, s)), Dot(look, Inertial(north, c, s))) /
                kDegree);
            return g;
        }
    };

    SkyFrame Frame() const {
        const Vec3 zenith = ZenithOf(observer_);
        const double lon = observer_.longitude * kDegree;
        const Vec3 east{-std::sin(lon), std::cos(lon), 0.0};
        const Vec3 north{zenith.y * east.z - zenith.z * east.y,
                         zenith.z * east.x - zenith.x * east.z,
                         zenith.x * east.y - zenith.y * east.x};
        return {site_, zenith, east, north};
    }

    struct Propagation {
        explicit Propagation(const ElementSet& set)
            : elements(Sgp4ElementsOf(set)), model(elements) {}
        Sgp4Elements elements;
        Sgp4 model;
    };
    ElementSet set_;
    Observer observer_;
    Vec3 site_;
    mutable std::optional<Propagation> propagation_;  // made at the first look
};

class Sgp4Kind : public OrbitModelKind {
public:
    std::string_view Name() const override { return "SGP4"; }
    std::string_view OutputName() const override { return "SGP4"; }
    bool TakesHeight() const override { return true; }
    bool AlwaysVisibility() const override { return true; }
    // Its orbit lies kilometres from the listing model's, whose bound serves only that model.
    std::optional<double> HighestElevation(const ElementSet&, const Observer&) const override {
        return std::nullopt;
    }
    std::unique_ptr<OrbitModel> Make(const ElementSet& set,
                                     const Observer& observer) const override {
        return std::make_unique<Sgp4OrbitModel>(set, observer);
    }
};

}  // namespace

const OrbitModelKind& Sgp4ModelKind() {
    static const Sgp4Kind kind;
    return kind;
}

}  // namespace tav
