// The largest listing TAV makes: 300 real element sets over 31 days to a file,
// through the same steps as "Create Lists" and tav-list. Reports the
// PropagateSatellite calls, so the run can be set against their cost.
#include <benchmark/benchmark.h>

#include "RealListing.h"

namespace {

void BM_FileListing31Days(benchmark::State& state) {
    const tav::ListingFigures figures = tav::TimeRealListing(state);
    const long propagations = figures.propagations;
    state.counters["propagations"] = static_cast<double>(propagations);
    state.counters["satellites"] = figures.satellites;
    // Wall time of one run divided by its calls: what each call costs inside the run.
    state.counters["ns_per_propagation"] = benchmark::Counter(
        static_cast<double>(propagations) * 1e-9 * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_FileListing31Days)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
