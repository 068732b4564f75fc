#include "export/ExportRun.h"

#include <map>
#include <set>
#include <vector>

#include "events/PreciseEvents.h"
#include "events/Sgp4Passes.h"
#include "export/CsvWriter.h"
#include "export/IcsWriter.h"
#include "export/JsonWriter.h"
#include "export/TableWriter.h"
#include "export/TrackWriter.h"

namespace tav {

namespace {

int AosMinuteOfDay(const TimeScale& scale, double aosUtc) {
    const long long wall = scale.ToWallClock(UnixSeconds(aosUtc));
    const long long second = ((wall % 86400) + 86400) % 86400;
    return static_cast<int>(second / 60);
}

Observer ObserverOf(const ExportContext& context) {
    return {context.qth.latitude, context.qth.longitude, context.altitudeM};
}

std::string NoteText(const ExportContext& context, const ElementSet& set, const SetNote& note) {
    const std::string name = "tav-list: " + set.satName + ": ";
    const std::string model = context.model == PassModel::Sgp4 ? "SGP4" : "the listing model";
    if (note.atEpoch) return name + model + " cannot use this set (" + note.reason + "); left out";
    const long long at = UnixSeconds(note.atUtc);
    return name + model + " gives out at " + ScaleDate(context.scale, at) + " " +
           ScaleClock(context.scale, at) + " (" + note.reason + "); its passes end there";
}

std::vector<PrecisePass> FoundPasses(const SatelliteTable& table, const ExportRequest& request,
                                     double startUtc, double endUtc) {
    Sgp4PassSearch search;
    if (request.context.model == PassModel::Tav) {
        search.passes =
            FindPrecisePasses(table, request.context.qth, startUtc, endUtc, nullptr, &search.notes);
    } else {
        search = FindSgp4Passes(table, ObserverOf(request.context), startUtc, endUtc);
    }
    if (request.notes != nullptr) {
        for (const SetNote& note : search.notes) {
            request.notes->push_back(
                NoteText(request.context, table.slots[static_cast<std::size_t>(note.slot)], note));
        }
    }
    return std::move(search.passes);
}

std::vector<PrecisePass> SelectedPasses(const SatelliteTable& table, const ExportRequest& request,
                                        double startUtc, double endUtc) {
    std::vector<PrecisePass> kept;
    for (const PrecisePass& pass : FoundPasses(table, request, startUtc, endUtc)) {
        const ElementSet& set = table.slots[static_cast<std::size_t>(pass.slot)];
        if (PassSelected(request.filter, set, pass.maxElevation,
                         AosMinuteOfDay(request.context.scale, pass.aos))) {
            kept.push_back(pass);
        }
    }
    return kept;
}

}  // namespace

std::string PrecisePassOutput(const SatelliteTable& table, const ExportRequest& request) {
    const ExportContext& context = request.context;
    const std::vector<PrecisePass> passes =
        SelectedPasses(table, request, context.startUtc, context.endUtc);
    if (request.format == OutputFormat::Table) return WriteTable(context, table, passes);
    std::vector<PassFacts> facts;
    facts.reserve(passes.size());
    for (const PrecisePass& pass : passes) facts.push_back(DescribePass(table, pass));
    if (request.format == OutputFormat::Csv) return WriteCsv(context, facts);
    if (request.format == OutputFormat::Json) return WriteJson(context, facts);
    return WriteIcs(context, facts, request.stampUnixSeconds);
}

TrackOutput PassTrackOutput(const SatelliteTable& table, const ExportRequest& request) {
    // Only the matching satellites are searched; their slots stay where they are.
    SatelliteTable chosen = table;
    TrackOutput output;
    for (int slot = 1; slot <= chosen.satCount; ++slot) {
        ElementSet& set = chosen.slots[static_cast<std::size_t>(slot)];
        if (!set.predictable) continue;
        set.predictable = MatchesPattern(request.trackPattern, set.satName) &&
                          SatelliteSelected(request.filter, set);
        if (set.predictable) ++output.satellites;
    }
    if (output.satellites == 0) return output;

    // Two days hold the next pass of nearly every orbit; a month is searched
    // only when some satellite has fewer passes than asked for.
    const double start = request.context.startUtc;
    std::map<int, std::vector<PrecisePass>> bySlot;
    std::set<int> neverSet;  // up at the end of the search: no LOS to track to
    for (double span : {2.0, 31.0}) {
        bySlot.clear();
        neverSet.clear();
        // The notes of the last search alone: the month repeats what the two days said.
        ExportRequest search = request;
        std::vector<std::string> notes;
        search.notes = &notes;
        const std::vector<PrecisePass> found = SelectedPasses(chosen, search, start, start + span);
        if (request.notes != nullptr) *request.notes = notes;
        for (const PrecisePass& pass : found) {
            // A pass cut by the end of the search is not whole: a geostationary
            // satellite would otherwise get a month of rows.
            if (pass.endsAfter) {
                neverSet.insert(pass.slot);
                continue;
            }
            std::vector<PrecisePass>& list = bySlot[pass.slot];
            if (static_cast<int>(list.size()) < request.trackPasses) list.push_back(pass);
        }
        bool enough = static_cast<int>(bySlot.size()) == output.satellites;
        for (const auto& entry : bySlot) {
            enough = enough && static_cast<int>(entry.second.size()) == request.trackPasses;
        }
        if (enough) break;
    }

    std::vector<TrackedPass> tracks;
    std::string withoutPass;
    for (int slot = 1; slot <= chosen.satCount; ++slot) {
        const ElementSet& set = chosen.slots[static_cast<std::size_t>(slot)];
        if (!set.predictable) continue;
        const auto found = bySlot.find(slot);
        if (found == bySlot.end()) {
            withoutPass += "\r\n" + set.satName +
                           (neverSet.count(slot) ? ": still up 31 days after the start, no LOS to "
                                                   "track to\r\n"
                                                 : ": no pass in the 31 days from the start\r\n");
            continue;
        }
        int number = 0;
        for (const PrecisePass& pass : found->second) {
            TrackedPass track;
            track.name = set.satName;
            track.catalog = set.catalogNumber;
            track.pass = pass;
            track.points =
                request.context.model == PassModel::Tav
                    ? TrackPass(set, request.context.qth, pass, request.stepSeconds)
                    : TrackSgp4Pass(set, ObserverOf(request.context), pass, request.stepSeconds);
            if (request.frequencyMHz) {
                for (const TrackPoint& point : track.points) {
                    track.receivedMHz.push_back(
                        DopplerShiftedMHz(*request.frequencyMHz, point.rangeRateKmS));
                }
            }
            track.number = ++number;
            track.count = static_cast<int>(found->second.size());
            tracks.push_back(std::move(track));
        }
    }
    output.text = WriteTrack(request.context, tracks) + withoutPass;
    return output;
}

}  // namespace tav
