#include "run/TrackOutput.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "export/MapPicture.h"
#include "export/PictureWriter.h"
#include "export/SetModels.h"
#include "export/TrackRecords.h"
#include "export/TrackWriter.h"
#include "platform/Cp437.h"
#include "run/OutputSpill.h"
#include "run/RunNotes.h"
#include "run/SetChoice.h"
#include "run/TrackedSet.h"

namespace tav {

namespace {

// Sets searched at once for each thread of a track.
constexpr std::size_t kTrackSetsPerJob = 4;
// Passes whose rows are made at once for each thread, at most.
constexpr std::size_t kTrackPassesPerJob = 4;

// From items[from], the next group of passes whose rows are made at once, as where each set's
// passes start in items and, last, where the group ends: up to one set a thread, each set's
// passes in one job since they share its model, and a bounded number of passes, for a
// day-long pass at a step of a second is megabytes of rows.
std::vector<std::size_t> NextGroup(const std::vector<std::pair<std::size_t, std::size_t>>& items,
                                   std::size_t from, std::size_t jobs) {
    std::vector<std::size_t> starts;
    std::size_t end = from;
    while (end < items.size() && end - from < kTrackPassesPerJob * jobs) {
        if (end == from || items[end].first != items[end - 1].first) {
            if (starts.size() == jobs) break;
            starts.push_back(end);
        }
        ++end;
    }
    starts.push_back(end);
    return starts;
}

}  // namespace

TrackOutput StreamPassTrackOutput(const SatelliteTable& table, const ExportRequest& request,
                                  WorkPool& pool, const OutputSink& sink) {
    return StreamPassTrackOutput(ChosenSets(table, request.filter, request.trackPattern), request,
                                 pool, sink);
}

TrackOutput StreamPassTrackOutput(const std::vector<SearchSet>& chosen,
                                  const ExportRequest& request, WorkPool& pool,
                                  const OutputSink& sink) {
    TrackOutput output;
    output.satellites = static_cast<int>(chosen.size());
    if (chosen.empty()) return output;
    OutputSpill out(sink);
    std::string withoutPass;
    // A drawing holds every pass's plot in one picture: the tracks are kept for it.
    const bool drawn = TrackFormOf(request.format) == TrackForm::Drawn;
    // Records name each field; the passes without a track go to standard error.
    std::optional<TrackRecordWriter> records;
    if (TrackFormOf(request.format) == TrackForm::Records) {
        records.emplace(request.format, request.context, request.frequencyMHz.has_value());
        records->Begin(out.Text());
    }
    const std::vector<const ElementSet*> setOfSlot = SetsBySlot(chosen);
    SetModels models(*request.context.model, request.context.observer, setOfSlot);
    std::vector<TrackedPass> drawnTracks;
    std::vector<MapPass> mapPasses, groupMaps;
    std::vector<double> mapTcas;
    std::vector<TrackedPass> tracks;
    // The sets are searched a block at a time, then their passes' rows are made a few passes
    // at a time.
    const std::size_t jobs = static_cast<std::size_t>(pool.Jobs());
    const std::size_t blockSize = kTrackSetsPerJob * jobs;
    std::vector<SetPasses> block;
    std::vector<std::pair<std::size_t, std::size_t>> items;  // (set in block, pass)
    std::vector<std::string> texts;
    for (std::size_t first = 0; first < chosen.size(); first += blockSize) {
        const std::size_t count = std::min(blockSize, chosen.size() - first);
        block.assign(count, SetPasses{});
        pool.ForEach(
            count, [&](std::size_t i) { block[i] = PassesOf(request, chosen[first + i], models); });
        items.clear();
        for (std::size_t i = 0; i < count; ++i) {
            withoutPass += block[i].withoutPass;
            ReportNotes(request, chosen, block[i].notes);
            output.unplotted += block[i].unplotted;
            for (std::size_t k = 0; k < block[i].passes.size(); ++k) items.push_back({i, k});
        }
        for (std::size_t next = 0; next < items.size();) {
            const std::size_t from = next;
            const std::vector<std::size_t> starts = NextGroup(items, from, jobs);
            next = starts.back();
            const std::size_t group = next - from;
            texts.assign(group, std::string());
            tracks.assign(group, TrackedPass{});
            groupMaps.assign(request.map ? group : 0, MapPass{});
            pool.ForEach(starts.size() - 1, [&](std::size_t job) {
                for (std::size_t g = starts[job] - from; g < starts[job + 1] - from; ++g) {
                    const auto [i, k] = items[from + g];
                    const std::vector<PrecisePass>& passes = block[i].passes;
                    if (request.map) {
                        const ElementSet& set = *chosen[first + i].set;
                        groupMaps[g] = MapPassOf(request.context, models.Model(passes[k].slot),
                                                 passes[k], TextToUtf8(set.satName));
                        continue;
                    }
                    tracks[g] = TrackOf(request, models, passes[k], static_cast<int>(k) + 1,
                                        static_cast<int>(passes.size()));
                    if (records) {
                        texts[g] = records->Body(tracks[g]);
                    } else if (!drawn) {
                        texts[g] = WriteTrack(request.context, {tracks[g]});
                    }
                }
            });
            for (std::size_t g = 0; g < groupMaps.size(); ++g) {
                mapTcas.push_back(block[items[from + g].first].passes[items[from + g].second].tca);
            }
            std::move(groupMaps.begin(), groupMaps.end(), std::back_inserter(mapPasses));
            if (drawn) {
                std::move(tracks.begin(), tracks.end(), std::back_inserter(drawnTracks));
                continue;
            }
            for (std::size_t g = 0; g < texts.size(); ++g) {
                if (records) {
                    records->Put(out.Text(), tracks[g], texts[g]);
                } else {
                    out.Text() += texts[g];
                }
                if (!out.Flush()) {
                    output.written = false;
                    return output;
                }
            }
        }
    }
    if (drawn && request.map) {
        out.Text() += MapOf(request.context, *request.map, mapPasses, mapTcas).File();
    } else if (drawn) {
        out.Text() += SkyPlotsOf(request.context, drawnTracks).File();
    } else if (records) {
        records->End(out.Text());
    } else {
        out.Text() += withoutPass;
        output.unplotted.clear();
    }
    output.written = out.Flush(true);
    return output;
}

TrackOutput PassTrackOutput(const SatelliteTable& table, const ExportRequest& request) {
    std::string whole;
    WorkPool pool(1);
    TrackOutput output = StreamPassTrackOutput(table, request, pool, [&whole](std::string_view b) {
        whole += b;
        return true;
    });
    output.text = std::move(whole);
    return output;
}

}  // namespace tav
