#include "export/ExportRun.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/CivilCalendar.h"
#include "events/MaskedWindows.h"
#include "events/PassSky.h"
#include "events/SetPassSearch.h"
#include "events/WholePass.h"
#include "export/ElementAge.h"
#include "export/MapPicture.h"
#include "export/MaskedStream.h"
#include "export/PageOutput.h"
#include "export/PassWriter.h"
#include "export/PictureWriter.h"
#include "export/StretchPipeline.h"
#include "export/TableWriter.h"
#include "export/TrackGround.h"
#include "export/TrackRecords.h"
#include "export/TrackWriter.h"
#include "model/Doppler.h"
#include "platform/Cp437.h"
#include "platform/VisibleText.h"
#include "sky/Sun.h"

namespace tav {

namespace {

// Bytes gathered before they go to the sink: few writes, little memory.
constexpr std::size_t kFlushBytes = 64 * 1024;
// How far a track looks for a set's next passes.
constexpr double kTrackSearchDays = 31.0;
// Below the lowest elevation asked for by more than the model's errors and the shown decimal.
constexpr double kElevationMargin = 0.2;
// How early a search resumes before the next time of day --between wants.
constexpr double kGateMarginDays = 3.0 / 24.0;
// Passes formatted by one task of the pool.
constexpr std::size_t kFormatPiece = 256;
// Sets searched at once for each thread of a track.
constexpr std::size_t kTrackSetsPerJob = 4;

int AosMinuteOfDay(const TimeScale& scale, double aosUtc) {
    const long long wall = scale.ToWallClock(UnixSeconds(aosUtc));
    return static_cast<int>(SecondOfDay(wall) / 60);
}

Observer ObserverOf(const ExportContext& context) {
    return ObserverAt(context.qth, context.altitudeM);
}

// The request's model of one set.
std::unique_ptr<OrbitModel> ModelOf(const ExportContext& context, const ElementSet& set) {
    return context.model->Make(set, ObserverOf(context));
}

std::string NoteText(const ExportContext& context, const ElementSet& set, const SetNote& note) {
    const std::string name = "tav-list: " + VisibleText(TextToUtf8(set.satName)) + ": ";
    const std::string model(context.model->Name());
    if (note.atEpoch) return name + model + " cannot use this set (" + note.reason + "); left out";
    const long long at = UnixSeconds(note.atUtc);
    return name + model + " gives out at " + ScaleDate(context.scale, at) + " " +
           ScaleClock(context.scale, at) + " (" + note.reason + "); its passes end there";
}

// The sets' notes as lines for standard error.
void Report(const ExportRequest& request, const std::vector<SearchSet>& sets,
            const std::vector<SetNote>& notes) {
    if (request.notes == nullptr) return;
    for (const SetNote& note : notes) {
        for (const SearchSet& entry : sets) {
            if (entry.slot != note.slot) continue;
            request.notes->push_back(NoteText(request.context, *entry.set, note));
            break;
        }
    }
}

// A pass's track on the request's model.
std::vector<TrackPoint> TrackOn(const ExportContext& context, const ElementSet& set,
                                const PrecisePass& pass, double stepSeconds) {
    return ModelOf(context, set)->Track(pass, stepSeconds);
}

// The geometry counting its evaluations into *stats, when given.
PassGeometryAt Counted(PassGeometryAt at, SearchStats* stats) {
    if (stats == nullptr) return at;
    return [at = std::move(at), stats](double jd) {
        stats->visibility.fetch_add(1, std::memory_order_relaxed);
        return at(jd);
    };
}

bool Kept(const ExportRequest& request, const ElementSet& set, const PrecisePass& pass) {
    return PassSelected(request.filter, set, pass.maxElevation,
                        AosMinuteOfDay(request.context.scale, pass.aos));
}

// The facts of a pass the filters keep, with its visibility when the run works it out (and the
// writer says it, or --visible chooses by it); none for a pass left out.
std::optional<PassFacts> KeptFacts(const ExportRequest& request, const ElementSet& set,
                                   const PrecisePass& pass, bool written = true) {
    if (!Kept(request, set, pass)) return std::nullopt;
    const ExportContext& context = request.context;
    PassFacts facts = DescribePass(set, pass);
    const bool chosenBySky = request.visibleOnly || request.maxMagnitude.has_value();
    if (!context.visibility || (!written && !chosenBySky)) return facts;
    const PassGeometryAt at = Counted(ModelOf(context, set)->Sky(), request.stats);
    const PassVisibility visibility = VisibilityOfPass(at, pass, context.visibilityOptions);
    if (request.visibleOnly && !visibility.visible) return std::nullopt;
    AddVisibility(facts, visibility);
    const MagnitudeAt law = context.magnitudes ? context.magnitudes(set) : MagnitudeAt();
    AddBrightness(facts, BrightnessOf(at, law, visibility));
    if (request.maxMagnitude &&
        !(facts.brightestMagnitude && *facts.brightestMagnitude <= *request.maxMagnitude)) {
        return std::nullopt;
    }
    return facts;
}

// The magnitude at each row of a track while the satellite is sunlit in a dark sky; none
// elsewhere, and none at all for a satellite without a standard magnitude.
std::vector<std::optional<double>> MagnitudesOn(const ExportContext& context, const ElementSet& set,
                                                const std::vector<TrackPoint>& points,
                                                const std::vector<SkyAt>& sky) {
    std::vector<std::optional<double>> magnitudes(sky.size());
    const MagnitudeAt law = context.magnitudes ? context.magnitudes(set) : MagnitudeAt();
    if (!law) return magnitudes;
    const PassGeometryAt at = ModelOf(context, set)->Sky();
    for (std::size_t i = 0; i < sky.size() && i < points.size(); ++i) {
        if (sky[i].light != Illumination::Sunlit ||
            !(sky[i].sunElevationDeg < context.visibilityOptions.twilightDeg)) {
            continue;
        }
        magnitudes[i] = MagnitudeAtTime(at, law, points[i].time + julianDateAtDayNumberZero);
    }
    return magnitudes;
}

// With --between, a set's search goes on only where a wanted AOS can come: a pass that rises
// outside the time of day sends it on to shortly before the next start of that time.
AosGate BetweenGate(const ExportRequest& request) {
    if (!request.filter.between) return {};
    const DayWindow window = *request.filter.between;
    const TimeScale scale = request.context.scale;
    return [window, scale](double aos) {
        if (InDayWindow(window, AosMinuteOfDay(scale, aos))) return aos;
        const long long wall = scale.ToWallClock(UnixSeconds(aos));
        long long next = wall - SecondOfDay(wall) + window.firstMinute * 60LL;
        if (next <= wall) next += kSecondsPerDay;
        // Early by more than any change of the clock, so that no wanted AOS is passed over.
        const double resume = DayNumberFromUnixSeconds(scale.FromWallClock(next)) - kGateMarginDays;
        return std::max(aos, resume);
    };
}

// The output as it grows, handed on in pieces.
class Spill {
public:
    explicit Spill(const OutputSink& sink) : sink_(sink) {}

    std::string& Text() { return text_; }
    // False once the sink refused bytes.
    bool Flush(bool always = false) {
        if (!ok_ || (!always && text_.size() < kFlushBytes)) return ok_;
        ok_ = sink_(text_);
        text_.clear();
        return ok_;
    }

private:
    const OutputSink& sink_;
    bool ok_ = true;
    std::string text_;
};

bool PictureOutput(const std::vector<SearchSet>& chosen, const ExportRequest& request,
                   WorkPool& pool, const OutputSink& sink);

}  // namespace

std::vector<SearchSet> ChosenSets(const std::vector<SearchSet>& sets, const PassFilter& filter,
                                  const std::string& trackPattern) {
    std::vector<SearchSet> chosen;
    for (const SearchSet& entry : sets) {
        const ElementSet& set = *entry.set;
        if (!set.predictable || !SatelliteSelected(filter, set)) continue;
        if (!trackPattern.empty() && !MatchesPattern(trackPattern, set.satName)) continue;
        chosen.push_back(entry);
    }
    return chosen;
}

std::vector<SearchSet> ChosenSets(const SatelliteTable& table, const PassFilter& filter,
                                  const std::string& trackPattern) {
    return ChosenSets(TableSets(table), filter, trackPattern);
}

bool StreamPrecisePassOutput(const std::vector<SearchSet>& sets, const ExportRequest& request,
                             WorkPool& pool, const OutputSink& sink) {
    if (request.format == OutputFormat::Svg || request.format == OutputFormat::Html) {
        return PictureOutput(sets, request, pool, sink);
    }
    const ExportContext& context = request.context;
    // A set that can never climb to the lowest maximum elevation asked for is not searched,
    // where the model has a bound on its elevation.
    std::vector<SearchSet> chosen;
    for (const SearchSet& entry : sets) {
        const std::optional<double> highest =
            request.filter.minElevation
                ? context.model->HighestElevation(*entry.set, ObserverOf(context))
                : std::nullopt;
        if (!highest || *highest >= *request.filter.minElevation - kElevationMargin) {
            chosen.push_back(entry);
        }
    }
    const std::vector<const ElementSet*> setOfSlot = SetsBySlot(chosen);
    const std::unique_ptr<PassWriter> writer =
        MakePassWriter(request.format, context, request.stampUnixSeconds);
    Spill out(sink);
    writer->Begin(out.Text());
    // Each pass is described and formatted on the pool, then the stretch joined in order.
    StretchSteps steps;
    steps.describe = [&](const PrecisePass& pass, DescribedPass& described) {
        described.facts = KeptFacts(request, *setOfSlot[static_cast<std::size_t>(pass.slot)], pass);
        if (described.facts) described.body = writer->Body(*described.facts);
    };
    steps.put = [&](const std::vector<const PrecisePass*>&, std::vector<DescribedPass>& passes) {
        for (const DescribedPass& described : passes) {
            if (!described.facts) continue;
            writer->Put(out.Text(), *described.facts, described.body);
            if (!out.Flush()) return false;
        }
        return true;
    };
    std::vector<DescribedPass> described;
    const auto put = [&](const std::vector<const PrecisePass*>& stretch) {
        described.assign(stretch.size(), DescribedPass{});
        const std::size_t pieces = (stretch.size() + kFormatPiece - 1) / kFormatPiece;
        pool.ForEach(pieces, [&](std::size_t piece) {
            const std::size_t end = std::min(stretch.size(), (piece + 1) * kFormatPiece);
            for (std::size_t i = piece * kFormatPiece; i < end; ++i) {
                steps.describe(*stretch[i], described[i]);
            }
        });
        return steps.put(stretch, described);
    };
    std::vector<SetNote> notes;
    // With a horizon mask each pass gives its windows above the mask, each a pass of its own;
    // without one the next stretches are searched while one is written.
    MaskedStream masked(context, setOfSlot);
    if (MaskCuts(context.horizon)) {
        StreamPrecisePassStretches(
            chosen, *context.model, ObserverOf(context), context.startUtc, context.endUtc, pool,
            [&](const std::vector<const PrecisePass*>& stretch) {
                return put(masked.Take(stretch, pool));
            },
            0.0, BetweenGate(request), &notes, request.stats);
        put(masked.Rest());
    } else {
        RunStretchPipeline(chosen, *context.model, ObserverOf(context), context.startUtc,
                           context.endUtc, pool, BetweenGate(request), steps, &notes,
                           request.stats);
    }
    Report(request, chosen, notes);
    writer->End(out.Text());
    return out.Flush(true);
}

bool StreamPrecisePassOutput(const SatelliteTable& table, const ExportRequest& request,
                             WorkPool& pool, const OutputSink& sink) {
    return StreamPrecisePassOutput(ChosenSets(table, request.filter), request, pool, sink);
}

std::string PrecisePassOutput(const SatelliteTable& table, const ExportRequest& request) {
    std::string whole;
    WorkPool pool(1);
    StreamPrecisePassOutput(table, request, pool, [&whole](std::string_view bytes) {
        whole += bytes;
        return true;
    });
    return whole;
}

namespace {

// The passes of one set that its track follows.
struct SetPasses {
    std::vector<PrecisePass> passes;
    std::string withoutPass;  // the line for a set without a pass to track
    std::string unplotted;    // the same for standard error, when the track is drawn
    std::vector<SetNote> notes;
};

SetPasses PassesOf(const ExportRequest& request, const SearchSet& chosen) {
    const ElementSet& set = *chosen.set;
    const double start = request.context.startUtc;
    SetPassSearch search(ModelOf(request.context, set), chosen.slot, DayNumber{start},
                         DayNumber{start + kTrackSearchDays});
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
        for (const PrecisePass& window : WindowsOf(request.context, set, *pass)) {
            if (static_cast<int>(result.passes.size()) >= request.trackPasses) break;
            if (KeptFacts(request, set, window, false)) result.passes.push_back(window);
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

// One pass's track, the number-th of count.
TrackedPass TrackOf(const ExportRequest& request, const ElementSet& set, const PrecisePass& pass,
                    int number, int count) {
    TrackedPass track;
    track.name = set.satName;
    track.catalog = set.catalogNumber;
    track.pass = pass;
    track.points = TrackOn(request.context, set, pass, request.stepSeconds);
    track.sky = SkyAlong(request.context, set, track.points);
    track.magnitudes = MagnitudesOn(request.context, set, track.points, track.sky);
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
    if (request.format == OutputFormat::Csv || request.format == OutputFormat::Json) {
        track.facts = KeptFacts(request, set, pass).value_or(DescribePass(set, pass));
        track.ground = GroundOf(request.context, set, track.points);
    }
    return track;
}

// Every window of the run the filters keep, a stretch at a time in AOS order, with its facts
// made on the pool.
void SearchKept(const std::vector<SearchSet>& chosen, const ExportRequest& request, WorkPool& pool,
                const KeptStretch& take) {
    const ExportContext& context = request.context;
    const std::vector<const ElementSet*> setOfSlot = SetsBySlot(chosen);
    std::vector<std::optional<PassFacts>> facts;
    std::vector<SetNote> notes;
    bool going = true;
    const auto put = [&](const std::vector<const PrecisePass*>& stretch) {
        facts.assign(stretch.size(), std::nullopt);
        const std::size_t pieces = (stretch.size() + kFormatPiece - 1) / kFormatPiece;
        pool.ForEach(pieces, [&](std::size_t piece) {
            const std::size_t end = std::min(stretch.size(), (piece + 1) * kFormatPiece);
            for (std::size_t i = piece * kFormatPiece; i < end; ++i) {
                const PrecisePass& pass = *stretch[i];
                // The timeline draws the visible part and the page's table prints it, as the
                // csv does.
                facts[i] =
                    KeptFacts(request, *setOfSlot[static_cast<std::size_t>(pass.slot)], pass);
            }
        });
        going = take(stretch, facts);
        return going;
    };
    // The windows of passes that rose close together come out in AOS order.
    MaskedStream masked(context, setOfSlot);
    const bool cut = MaskCuts(context.horizon);
    StreamPrecisePassStretches(
        chosen, *context.model, ObserverOf(context), context.startUtc, context.endUtc, pool,
        [&](const std::vector<const PrecisePass*>& stretch) {
            return put(cut ? masked.Take(stretch, pool) : stretch);
        },
        0.0, BetweenGate(request), &notes);
    if (cut && going) put(masked.Rest());
    Report(request, chosen, notes);
}

// The timeline, the map or the page: the pictures are drawn from every kept pass.
bool PictureOutput(const std::vector<SearchSet>& chosen, const ExportRequest& request,
                   WorkPool& pool, const OutputSink& sink) {
    const ExportContext& context = request.context;
    const KeptSearch search = [&](const KeptStretch& take) {
        SearchKept(chosen, request, pool, take);
    };
    if (request.format == OutputFormat::Html) {
        const std::vector<const ElementSet*> setOfSlot = SetsBySlot(chosen);
        PageRequest page;
        page.context = &context;
        page.setOfSlot = &setOfSlot;
        page.plots = request.plots;
        if (const auto warning =
                ElementAgeWarning(chosen, request.filter, context.startUtc, request.maxAgeDays)) {
            const std::string prefix = "tav-list: ";
            page.ageWarning = warning->compare(0, prefix.size(), prefix) == 0
                                  ? warning->substr(prefix.size())
                                  : *warning;
        }
        if (request.map) page.mapSvg = MapOf(context, *request.map, {}, {}).Element();
        return StreamPage(page, pool, search, sink);
    }
    std::vector<TimelineBar> bars;
    search([&](const std::vector<const PrecisePass*>& passes,
               const std::vector<std::optional<PassFacts>>& facts) {
        for (std::size_t i = 0; i < passes.size(); ++i) {
            if (facts[i]) bars.push_back(BarOf(*passes[i], *facts[i]));
        }
        return true;
    });
    if (request.map) return sink(MapOf(context, *request.map, {}, {}).File());
    return sink(TimelineOf(context, bars).File());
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
    Spill out(sink);
    std::string withoutPass;
    // svg draws every pass's plot in one picture: the tracks are kept for it.
    const bool drawn = request.format == OutputFormat::Svg;
    // csv and json name each field; the passes without a track go to standard error.
    std::optional<TrackRecordWriter> records;
    if (request.format == OutputFormat::Csv || request.format == OutputFormat::Json) {
        records.emplace(request.format, request.context, request.frequencyMHz.has_value());
        records->Begin(out.Text());
    }
    std::vector<TrackedPass> drawnTracks;
    std::vector<MapPass> mapPasses, groupMaps;
    std::vector<double> mapTcas;
    std::vector<TrackedPass> tracks;
    // The sets are searched a block at a time, then their passes' rows are made a few passes
    // at a time: a day-long pass at a step of a second is megabytes of rows.
    const std::size_t jobs = static_cast<std::size_t>(pool.Jobs());
    const std::size_t blockSize = kTrackSetsPerJob * jobs;
    std::vector<SetPasses> block;
    std::vector<std::pair<std::size_t, std::size_t>> items;  // (set in block, pass)
    std::vector<std::string> texts;
    for (std::size_t first = 0; first < chosen.size(); first += blockSize) {
        const std::size_t count = std::min(blockSize, chosen.size() - first);
        block.assign(count, SetPasses{});
        pool.ForEach(count,
                     [&](std::size_t i) { block[i] = PassesOf(request, chosen[first + i]); });
        items.clear();
        for (std::size_t i = 0; i < count; ++i) {
            withoutPass += block[i].withoutPass;
            Report(request, chosen, block[i].notes);
            output.unplotted += block[i].unplotted;
            for (std::size_t k = 0; k < block[i].passes.size(); ++k) items.push_back({i, k});
        }
        for (std::size_t from = 0; from < items.size(); from += jobs) {
            const std::size_t group = std::min(jobs, items.size() - from);
            texts.assign(group, std::string());
            tracks.assign(group, TrackedPass{});
            groupMaps.assign(request.map ? group : 0, MapPass{});
            pool.ForEach(group, [&](std::size_t g) {
                const auto [i, k] = items[from + g];
                const std::vector<PrecisePass>& passes = block[i].passes;
                if (request.map) {
                    const ElementSet& set = *chosen[first + i].set;
                    groupMaps[g] = MapPassOf(request.context, *ModelOf(request.context, set),
                                             passes[k], TextToUtf8(set.satName));
                    return;
                }
                tracks[g] = TrackOf(request, *chosen[first + i].set, passes[k],
                                    static_cast<int>(k) + 1, static_cast<int>(passes.size()));
                if (records) {
                    texts[g] = records->Body(tracks[g]);
                } else if (!drawn) {
                    texts[g] = WriteTrack(request.context, {tracks[g]});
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
