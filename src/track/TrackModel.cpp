#include "track/TrackModel.h"

#include <cmath>

#include "orbit/Propagator.h"

namespace tav {

namespace {

constexpr double kEarthRadiusKm = 6378.0;
constexpr double kDegrees = 180.0 / 3.14159265358979323846;

class ListingModel : public TrackModel {
public:
    ListingModel(const SatelliteTable& chosen, const Qth& qth)
        : table(chosen), qth(qth), skies(SkyGeometries(chosen, SearchSite(qth))) {}

    SkyAt SkyOf(int slot, double utc) const override {
        return SkyAtTime(skies[static_cast<std::size_t>(slot)], utc);
    }

    SatelliteLook LookAt(int slot, double utc) const override {
        const ElementSet& set = table.slots[static_cast<std::size_t>(slot)];
        const TopocentricVector v = TopocentricState(set, utc, 0.0, qth);
        const LookAngles look = LookAnglesFrom(v);
        SatelliteLook result;
        result.azimuth = look.azimuth;
        result.elevation = look.elevation;
        result.rangeKm = SlantRangeKm(v);
        // From the model's velocity, as tav-list --track prints it.
        result.rangeRateKmS = RangeRateKmS(set, utc, 0.0, qth);
        // Back from the observer's south/east/up to the Earth's centre, in a
        // frame whose x axis lies in the observer's meridian.
        const double phi = static_cast<double>(qth.latitude) / kDegrees;
        const double x = std::cos(phi) + v.south * std::sin(phi) + v.up * std::cos(phi);
        const double y = v.east;
        const double z = std::sin(phi) - v.south * std::cos(phi) + v.up * std::sin(phi);
        const double radius = std::sqrt(x * x + y * y + z * z);
        result.heightKm = (radius - 1.0) * kEarthRadiusKm;
        result.latitude = std::atan2(z, std::hypot(x, y)) * kDegrees;
        const double longitude =
            std::fmod(static_cast<double>(qth.longitude) + std::atan2(y, x) * kDegrees, 360.0);
        result.longitude = longitude < 0.0 ? longitude + 360.0 : longitude;
        return result;
    }

    std::vector<PrecisePass> Passes(double startUtc, double endUtc) const override {
        return FindPrecisePasses(table, qth, startUtc, endUtc);
    }

    std::vector<TrackPoint> Track(const PrecisePass& pass, double stepSeconds) const override {
        return TrackPass(table.slots[static_cast<std::size_t>(pass.slot)], qth, pass, stepSeconds);
    }

private:
    SatelliteTable table;
    Qth qth;
    std::vector<PassGeometryAt> skies;
};

}  // namespace

std::vector<PassGeometryAt> SkyGeometries(const SatelliteTable& chosen, const SearchSite& site) {
    std::vector<PassGeometryAt> skies;
    for (const ElementSet& set : chosen.slots) {
        skies.push_back(set.predictable ? PassGeometryOf(set, site) : PassGeometryAt{});
    }
    return skies;
}

std::unique_ptr<TrackModel> ListingTrackModel(const SatelliteTable& chosen, const Qth& qth) {
    return std::make_unique<ListingModel>(chosen, qth);
}

}  // namespace tav
