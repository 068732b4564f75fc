// The precise pass search against the plain listing it goes beyond: 300 real element sets over
// 31 days at 8.9 E / 51.9 N, both in one run, and the ratio of their wall times.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "RealListing.h"
#include "events/PreciseEvents.h"
#include "orbit/Calendar.h"

namespace {

void BM_Listing31Days(benchmark::State& state) {
    state.counters["propagations"] = static_cast<double>(tav::TimeRealListing(state).propagations);
}

// The setup inside the loop is timed too: reading the element file and building the program count
// towards the wall time, as they do in the listing it is held against.
void BM_PrecisePasses31Days(benchmark::State& state) {
    std::size_t passes = 0;
    long propagations = 0;
    for (auto _ : state) {
        // Zeroed for each iteration so that the counters below describe the last run alone, as
        // passes does.
        propagations = 0;
        tav::HeadlessPlatform platform;
        tav::Program program(platform);
        if (!tav::ReadListingElements(program, TAV_TEST_DATA_DIR "/real_tle.txt")) {
            state.SkipWithError("real_tle.txt not readable");
            break;
        }
        const double start = tav::DayNumberFromDate(20, 1, 2018);
        passes = tav::FindPrecisePasses(program.table, tav::kBenchObserver, start,
                                        start + tav::kBenchDays, &propagations)
                     .size();
        benchmark::DoNotOptimize(passes);
    }
    state.counters["passes"] = static_cast<double>(passes);
    state.counters["propagations"] = static_cast<double>(propagations);
    // A skipped run leaves passes at 0, which must not become a divisor. With 1,000 passes and
    // 12,000 propagations, evals_per_pass is 12 and floor_ratio 12 / 8 = 1.5.
    if (passes > 0) {
        const double perPass = static_cast<double>(propagations) / static_cast<double>(passes);
        state.counters["evals_per_pass"] = perPass;
        state.counters["floor_ratio"] = perPass / tav::kFloorEvaluationsPerPass;
    }
}

BENCHMARK(BM_Listing31Days)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
// Keep the unit equal to the listing's: the reporter stores times scaled to it and divides them as
// they stand.
BENCHMARK(BM_PrecisePasses31Days)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    // Both names must match the registered functions, or the ratio line is silently left out.
    return tav::RunBenchmarksWithRatios(
        argc, argv,
        {{"BM_PrecisePasses31Days", "BM_Listing31Days", "precise search / listing", 2.0}});
}
