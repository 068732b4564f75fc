// The cost of one pass's visibility: the Sun, the shadow and the twilight at each step and the
// root searches, on a circular orbit whose own evaluation is cheap, so the figure is the search's.
// Argument 1: with the orbit's reach, so stretches are proven; 0: the stepped search.
// The counter "models" is the evaluations of the orbit model per pass, the figure that multiplies
// with a real propagator's cost. Then what it adds to the largest csv: the 300 real sets over 31
// days with SGP4, with each pass's visible part and without, on one thread.
#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>
#include <vector>

#include "RealListing.h"
#include "sky/CircularOrbit.h"
#include "sky/PassVisibility.h"

namespace {

struct Window {
    double aos, tca, los;
};

// The whole passes of a few days, to the second.
std::vector<Window> Passes(const tav::CircularOrbit& orbit, double days) {
    std::vector<Window> passes;
    bool wasUp = true;  // a pass under way at the start is not whole
    for (int s = 0; s <= static_cast<int>(days * 86400.0); ++s) {
        const double jd = orbit.epochJd + s / 86400.0;
        const double elevation = orbit(jd).elevationDeg;
        const bool up = elevation > 0.0;
        if (up && !wasUp) passes.push_back({jd, jd, jd});
        if (up && !passes.empty()) {
            Window& w = passes.back();
            if (elevation > orbit(w.tca).elevationDeg) w.tca = jd;
            w.los = jd;
        }
        wasUp = up;
    }
    return passes;
}

// With the orbit's reach the search proves stretches of each pass; without, it steps along.
void TimePasses(benchmark::State& state, const tav::CircularOrbit& orbit, double days) {
    const std::vector<Window> passes = Passes(orbit, days);
    const double period =
        2.0 * M_PI * std::sqrt(orbit.radiusKm * orbit.radiusKm * orbit.radiusKm / orbit.mu);
    const std::optional<tav::OrbitReach> reach = tav::OrbitReachOf(86400.0 / period, 0.0);
    const tav::OrbitReach* proofs = state.range(0) != 0 && reach ? &*reach : nullptr;
    long models = 0;
    const tav::PassGeometryAt counted = [&](double jd) {
        ++models;
        return orbit(jd);
    };
    std::size_t i = 0;
    for (auto _ : state) {
        const Window& w = passes[i++ % passes.size()];
        benchmark::DoNotOptimize(tav::FindPassVisibility(w.aos, w.tca, w.los, counted, {}, proofs));
    }
    state.counters["models"] =
        benchmark::Counter(static_cast<double>(models), benchmark::Counter::kAvgIterations);
}

// Autumn evenings at 51.9 N: a 400 km orbit at 51.6 degrees, passes of up to ten minutes.
void BM_LeoPassVisibility(benchmark::State& state) {
    TimePasses(state, {tav::earthRadiusKm + 400.0, 51.6, 240.0, 51.9, 8.9, 2460568.5}, 2.0);
}

// An equinox at 10 N: a 26560 km orbit at 10 degrees, passes of hours cut by the shadow.
void BM_MeoPassVisibility(benchmark::State& state) {
    TimePasses(state, {26560.0, 10.0, 180.0, 10.0, 8.9, 2460387.5}, 3.0);
}

void BM_CsvWithoutVisibility(benchmark::State& state) { tav::TimeRealCsv(state, false); }
void BM_CsvWithVisibility(benchmark::State& state) { tav::TimeRealCsv(state, true); }

BENCHMARK(BM_LeoPassVisibility)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MeoPassVisibility)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CsvWithoutVisibility)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_CsvWithVisibility)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return tav::RunBenchmarksWithRatios(argc, argv,
                                        {{"BM_CsvWithVisibility", "BM_CsvWithoutVisibility",
                                          "csv with visibility / without", 1.25}});
}
