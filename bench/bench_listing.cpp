// The largest listing TAV makes: 300 real element sets over 31 days to a file,
// through the same steps as "Create Lists" and tav-list. Reports the
// PropagateSatellite calls, so the run can be set against their cost.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "core/Program.h"
#include "listing/FileListing.h"
#include "platform/HeadlessPlatform.h"

namespace {

void BM_FileListing31Days(benchmark::State& state) {
    char outPath[] = "/tmp/tav-bench-listing-XXXXXX";
    const int fd = ::mkstemp(outPath);
    if (fd < 0) {
        state.SkipWithError("no temporary file");
        return;
    }
    ::close(fd);
    long propagations = 0;
    int satellites = 0;
    for (auto _ : state) {
        tav::HeadlessPlatform platform;
        tav::Program program(platform);
        program.settings.timeMode = tav::TimeMode::Utc;
        program.activeQth = {8.9f, 51.9f};
        if (!tav::ReadListingElements(program, TAV_TEST_DATA_DIR "/real_tle.txt")) {
            state.SkipWithError("real_tle.txt not readable");
            break;
        }
        program.Files().OpenOutput(2, outPath);
        if (!tav::WriteFileListing(program, tav::StartChoice{20, 1, 2018, "00:00:00"}, 31.0)) {
            state.SkipWithError("the listing stopped early");
            break;
        }
        propagations = program.passSearch.propagations;
        satellites = program.table.satCount;
    }
    std::remove(outPath);
    state.counters["propagations"] = static_cast<double>(propagations);
    state.counters["satellites"] = satellites;
    // Wall time of one run divided by its calls: what each call costs inside the run.
    state.counters["ns_per_propagation"] = benchmark::Counter(
        static_cast<double>(propagations) * 1e-9 * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_FileListing31Days)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
