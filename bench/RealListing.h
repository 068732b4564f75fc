#pragma once
// The largest listing TAV makes, for the benchmarks that time it: the 300 real
// element sets over 31 days from 20-01-2018 00:00 UTC at 8.9 E / 51.9 N, to a
// temporary file, through the same steps as "Create Lists" and tav-list.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Program.h"
#include "listing/FileListing.h"
#include "listing/PassTable.h"
#include "orbit/Calendar.h"
#include "platform/HeadlessPlatform.h"
#include "run/PassOutput.h"

namespace tav {

inline const Qth kBenchObserver{8.9f, 51.9f};
inline constexpr double kBenchDays = 31.0;

struct ListingFigures {
    long propagations = 0;
    int satellites = 0;
};

// Runs the listing once per iteration of state; a failure skips the benchmark with its reason.
inline ListingFigures TimeRealListing(benchmark::State& state) {
    ListingFigures figures;
    char outPath[] = "/tmp/tav-bench-listing-XXXXXX";
    const int fd = ::mkstemp(outPath);
    if (fd < 0) {
        state.SkipWithError("no temporary file");
        return figures;
    }
    ::close(fd);
    for (auto _ : state) {
        HeadlessPlatform platform;
        Program program(platform);
        program.settings.timeMode = TimeMode::Utc;
        program.activeQth = kBenchObserver;
        if (!ReadListingElements(program, TAV_TEST_DATA_DIR "/real_tle.txt")) {
            state.SkipWithError("real_tle.txt not readable");
            break;
        }
        program.Files().OpenOutput(2, outPath);
        ListingScan run;
        if (!WriteFileListing(program, run, StartChoice{20, 1, 2018, "00:00:00"}, kBenchDays)) {
            state.SkipWithError("the listing stopped early");
            break;
        }
        figures.propagations = run.search.propagations;
        figures.satellites = program.table.satCount;
    }
    std::remove(outPath);
    return figures;
}

// The same sets and window as tav-list's SGP4 csv on one thread, with each pass's visible part
// or without; reports the bytes written.
// The least a pass can cost: 2 evaluations to find it, 2 for each crossing by Newton on the
// rate every evaluation gives, and 2 for its TCA.
inline constexpr double kFloorEvaluationsPerPass = 8.0;

// The run's evaluations per pass, and how far above the floor they are.
inline void CountEvaluations(benchmark::State& state, const SearchStats& stats) {
    if (stats.passes == 0) return;
    const double passes = static_cast<double>(stats.passes);
    const double search = static_cast<double>(stats.search.Total()) / passes;
    const double all = search + static_cast<double>(stats.visibility.load()) / passes;
    state.counters["passes"] = passes;
    state.counters["search_per_pass"] = search;
    state.counters["evals_per_pass"] = all;
    state.counters["floor_ratio"] = all / kFloorEvaluationsPerPass;
}

inline void TimeRealCsv(benchmark::State& state, bool visibility) {
    std::size_t bytes = 0;
    std::optional<SearchStats> stats;  // the last run's
    for (auto _ : state) {
        HeadlessPlatform platform;
        Program program(platform);
        if (!ReadListingElements(program, TAV_TEST_DATA_DIR "/real_tle.txt")) {
            state.SkipWithError("real_tle.txt not readable");
            break;
        }
        ExportRequest request;
        request.format = OutputFormat::Csv;
        request.context.observer = ObserverAt(kBenchObserver);
        request.context.model = OrbitModelNamed("sgp4");
        request.context.visibility = visibility;
        request.context.startUtc = DayNumberFromDate(20, 1, 2018);
        request.context.endUtc = request.context.startUtc + kBenchDays;
        DescribeElements(request.context, program.table);
        request.stats = &stats.emplace();
        bytes = PrecisePassOutput(program.table, request).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    if (stats) CountEvaluations(state, *stats);
}

// Keeps the wall time of each benchmark to print the ratio of two of them after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                times_[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // "label: ratio (target at most target)" for numerator over denominator, when both ran; no
    // target when it is 0.
    void PrintRatio(const std::string& numerator, const std::string& denominator, const char* label,
                    double target) const {
        const auto top = times_.find(numerator);
        const auto bottom = times_.find(denominator);
        if (top == times_.end() || bottom == times_.end() || bottom->second <= 0.0) return;
        std::printf("%s: %.2f", label, top->second / bottom->second);
        if (target > 0.0) std::printf(" (target at most %.2f)", target);
        std::printf("\n");
    }

private:
    std::map<std::string, double> times_;
};

// A ratio a benchmark program prints after its table: numerator over denominator, the label,
// and the target (0: none).
struct TimedRatio {
    const char* numerator;
    const char* denominator;
    const char* label;
    double target;
};

// The main of a benchmark program: the benchmarks asked for, then the ratios.
inline int RunBenchmarksWithRatios(int argc, char** argv, const std::vector<TimedRatio>& ratios) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const TimedRatio& r : ratios) {
        reporter.PrintRatio(r.numerator, r.denominator, r.label, r.target);
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace tav
