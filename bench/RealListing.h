#pragma once
// The largest listing TAV makes, for the benchmarks that time it: the 300 real
// element sets over 31 days from 20-01-2018 00:00 UTC at 8.9 E / 51.9 N, to a
// temporary file, through the same steps as "Create Lists" and tav-list.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>

#include "core/Program.h"
#include "listing/FileListing.h"
#include "listing/PassTable.h"
#include "platform/HeadlessPlatform.h"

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

}  // namespace tav
