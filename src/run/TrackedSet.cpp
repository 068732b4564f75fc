#include "run/TrackedSet.h"

#include <cmath>
#include <optional>

#include "events/WholePass.h"
#include "export/PictureWriter.h"
#include "export/TrackGround.h"
#include "model/Doppler.h"
#include "platform/Cp437.h"
#include "platform/VisibleText.h"
#include "run/KeptPass.h"
#include "run/MaskedStream.h"
#include "sky/Sun.h"

namespace tav {

namespace {

// How far a track looks for a set's next passes.
constexpr double kTrackSearchDays = 31.0;

// The magnitude at each row of a track while the satellite is sunlit in a dark sky; none
// elsewhere, and none at all for a satellite without a standard magnitude.
std::vector<std::optional<double>> MagnitudesOn(const ExportContext& context, const ElementSet& set,
                                                const PassGeometryAt& at,
                                                const std::vector<TrackPoint>& points,
                                                const std::vector<SkyAt>& sky) {
    std::vector<std::optional<double>> magnitudes(sky.size());
    const MagnitudeAt law = context.magnitudes ? context.magnitudes(set) : MagnitudeAt();
    if (!law) return magnitudes;
    for (std::size_t i = 0; i < sky.size() && i < points.size(); ++i) {
        if (sky[i].light != Illumination::Sunlit ||
            !(sky[i].sunElevationDeg < context.visibilityOptions.twilightDeg)) {
            continue;
        }
        magnitudes[i] = MagnitudeAtTime(at, law, points[i].time + julianDateAtDayNumberZero);
    }
    return magnitudes;
}

}  // namespace

SetPasses PassesOf(const ExportRequest& request, const SearchSet& chosen, SetModels& models) {
    const ElementSet& set = *chosen.set;
    const double start = request.context.startUtc;
    SetPassSearch search(request.context.model->Make(set, request.context.observer), chosen.slot,
                         DayNumber{start}, DayNumber{start + kTrackSearchDays});
    if (AosGate gate = BetweenGate(request)) search.SetGate(std::move(gate));
    SetPasses result;
    bool neverSet = false;  // up at the end of the search: no LOS to track to
    while (static_cast<int>(result.passes.size()) < request.trackPasses) {
        const std::optional<PrecisePass> pass = search.Next();
        if (!pass) break;
        // A pass whose LOS lies beyond the search has no end to track to: a geostationary
        // satellite would otherwise get a month of rows. One that ends at its decay is tracked.
        if (pass->noLos) {
            neverSet = true;
            break;
        }
        for (const PrecisePass& window :
             WindowsOf(request.context.horizon, models, *pass, start, start + kTrackSearchDays)) {
            if (static_cast<int>(result.passes.size()) >= request.trackPasses) break;
            if (KeptFacts(request, models, window, false)) result.passes.push_back(window);
        }
    }
    if (result.passes.empty()) {
        const std::string why =
            neverSet ? ": still up " +
                           std::to_string(std::lround(kTrackSearchDays + kWholePassReachDays)) +
                           " days after the start, no LOS to track to"
                     : ": no pass in the 31 days from the start";
        result.withoutPass = "\r\n" + NameText(request.context, set.satName) + why + "\r\n";
        result.unplotted = "tav-list: " + VisibleText(TextToUtf8(set.satName)) + why + "\n";
    }
    result.notes = search.Notes();
    return result;
}

TrackedPass TrackOf(const ExportRequest& request, SetModels& models, const PrecisePass& pass,
                    int number, int count) {
    const ElementSet& set = models.Set(pass.slot);
    const OrbitModel& model = models.Model(pass.slot);
    TrackedPass track;
    track.name = set.satName;
    track.catalog = set.catalogNumber;
    track.pass = pass;
    track.points = model.Track(pass, request.stepSeconds);
    track.sky = SkyAlong(request.context, models.Sky(pass.slot), track.points);
    track.magnitudes =
        MagnitudesOn(request.context, set, models.Sky(pass.slot), track.points, track.sky);
    // --frequency serves every satellite; else each listens on its own downlink, when the
    // transmitter file gives it one.
    std::optional<double> downlinkMHz = request.frequencyMHz;
    if (!downlinkMHz && request.context.radios) {
        const SatelliteRadios* radios = RadiosOf(*request.context.radios, set.catalogNumber);
        if (const ListedTransmitter* downlink = radios ? radios->Downlink() : nullptr) {
            downlinkMHz = downlink->downlinkMHz;
        }
    }
    if (downlinkMHz) {
        for (const TrackPoint& point : track.points) {
            track.receivedMHz.push_back(DopplerShiftedMHz(*downlinkMHz, point.rangeRateKmS));
        }
    }
    track.number = number;
    track.count = count;
    if (TrackFormOf(request.format) == TrackForm::Records) {
        track.facts = KeptFacts(request, models, pass).value_or(DescribePass(set, pass));
        track.ground = GroundOf(model, track.points);
    }
    return track;
}

}  // namespace tav
