#include "export/ExportRun.h"

#include <map>
#include <set>
#include <vector>

#include "events/PreciseEvents.h"
#include "export/CsvWriter.h"
#include "export/ElementAge.h"
#include "export/HtmlWriter.h"
#include "export/IcsWriter.h"
#include "export/JsonWriter.h"
#include "export/PictureWriter.h"
#include "export/TableWriter.h"
#include "export/TrackWriter.h"

namespace tav {

namespace {

int AosMinuteOfDay(const TimeScale& scale, double aosUtc) {
    const long long wall = scale.ToWallClock(UnixSeconds(aosUtc));
    const long long second = ((wall % 86400) + 86400) % 86400;
    return static_cast<int>(second / 60);
}

std::vector<PrecisePass> SelectedPasses(const SatelliteTable& table, const ExportRequest& request,
                                        double startUtc, double endUtc) {
    std::vector<PrecisePass> kept;
    for (const PrecisePass& pass :
         FindPrecisePasses(table, request.context.qth, startUtc, endUtc)) {
        const ElementSet& set = table.slots[static_cast<std::size_t>(pass.slot)];
        if (PassSelected(request.filter, set, pass.maxElevation,
                         AosMinuteOfDay(request.context.scale, pass.aos))) {
            kept.push_back(pass);
        }
    }
    return kept;
}

// Each pass's sky plot for the page, sampled finely enough for a smooth line.
std::vector<std::string> PagePlots(const SatelliteTable& table, const ExportContext& context,
                                   const std::vector<PrecisePass>& passes,
                                   const std::vector<PassFacts>& facts) {
    constexpr double kPlotStepSeconds = 10.0;
    const PlotClock clock = ClockOf(context.scale);
    std::vector<std::string> plots;
    for (std::size_t i = 0; i < passes.size(); ++i) {
        const ElementSet& set = table.slots[static_cast<std::size_t>(passes[i].slot)];
        const SkyPass sky = SkyPassOf(context, facts[i].name, facts[i].catalog, passes[i],
                                      TrackPass(set, context.qth, passes[i], kPlotStepSeconds));
        plots.push_back(SkyPlots({sky}, clock).Element());
    }
    return plots;
}

std::string PageOutput(const SatelliteTable& table, const ExportRequest& request,
                       const std::vector<PrecisePass>& passes,
                       const std::vector<PassFacts>& facts) {
    const ExportContext& context = request.context;
    HtmlPage page;
    if (const auto warning =
            ElementAgeWarning(table, request.filter, context.startUtc, request.maxAgeDays)) {
        const std::string prefix = "tav-list: ";
        page.ageWarning = warning->compare(0, prefix.size(), prefix) == 0
                              ? warning->substr(prefix.size())
                              : *warning;
    }
    page.timelineSvg = TimelineOf(context, passes, facts).Element();
    page.plotSvgs = PagePlots(table, context, passes, facts);
    return WriteHtml(context, facts, page);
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
    if (request.format == OutputFormat::Svg) return TimelineOf(context, passes, facts).File();
    if (request.format == OutputFormat::Html) return PageOutput(table, request, passes, facts);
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
        for (const PrecisePass& pass : SelectedPasses(chosen, request, start, start + span)) {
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
            const std::string why = neverSet.count(slot)
                                        ? ": still up 31 days after the start, no LOS to track to"
                                        : ": no pass in the 31 days from the start";
            withoutPass += "\r\n" + set.satName + why + "\r\n";
            output.unplotted += "tav-list: " + TextToUtf8(set.satName) + why + "\n";
            continue;
        }
        int number = 0;
        for (const PrecisePass& pass : found->second) {
            TrackedPass track;
            track.name = set.satName;
            track.catalog = set.catalogNumber;
            track.pass = pass;
            track.points = TrackPass(set, request.context.qth, pass, request.stepSeconds);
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
    if (request.format == OutputFormat::Svg) {
        output.text = SkyPlotsOf(request.context, tracks).File();
    } else {
        output.text = WriteTrack(request.context, tracks) + withoutPass;
        output.unplotted.clear();
    }
    return output;
}

}  // namespace tav
