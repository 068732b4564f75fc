// SGP4 against the listing's own model: one call of each (a position and the look angles from
// it), and tav-list's csv of the 300 real sets over 31 days with SGP4 against the text listing
// of the same work, with the ratio of their wall times.
#include <benchmark/benchmark.h>

#include <string>

#include "RealListing.h"
#include "orbit/Calendar.h"
#include "orbit/Propagator.h"
#include "run/PassOutput.h"
#include "sgp4/Frames.h"
#include "sgp4/Sgp4Set.h"

namespace {

const tav::Observer kObserver{51.9, 8.9, 0.0};

// A set of real_tle.txt by its name, as the listing reads it.
tav::ElementSet RealSet(const char* name) {
    tav::HeadlessPlatform platform;
    tav::Program program(platform);
    if (tav::ReadListingElements(program, TAV_TEST_DATA_DIR "/real_tle.txt")) {
        for (int slot = 1; slot <= program.table.satCount; ++slot) {
            const tav::ElementSet& set = program.table.slots[static_cast<std::size_t>(slot)];
            if (set.satName == name) return set;
        }
    }
    return {};
}

// Steps through a day in listing-like steps, so no call repeats the last one's arguments.
void Sgp4Over(benchmark::State& state, const char* name) {
    const tav::ElementSet set = RealSet(name);
    const tav::Sgp4Elements elements = tav::Sgp4ElementsOf(set);
    tav::Sgp4 model(elements);
    const tav::Vec3 site = tav::ObserverPosition(kObserver);
    const double start = tav::DayNumberFromDate(21, 1, 2018);
    double t = start;
    for (auto _ : state) {
        const tav::Sgp4State s = model.Propagate(tav::MinutesSinceEpoch(elements, t));
        tav::LookState look =
            tav::LookFrom(kObserver, site, tav::EarthFixedOf(s, t + tav::kDayNumberJulian));
        benchmark::DoNotOptimize(look);
        t += 0.000645;
        if (t > start + 1.0) t = start;
    }
    state.SetItemsProcessed(state.iterations());
}

void ListingModelOver(benchmark::State& state, const char* name) {
    const tav::ElementSet set = RealSet(name);
    const double start = tav::DayNumberFromDate(21, 1, 2018);
    double t = start;
    for (auto _ : state) {
        tav::LookAngles look = tav::PropagateSatellite(set, t, 0.0, tav::kBenchObserver);
        benchmark::DoNotOptimize(look);
        t += 0.000645;
        if (t > start + 1.0) t = start;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Sgp4Call(benchmark::State& state) { Sgp4Over(state, "ISS (ZARYA)"); }
void BM_Sdp4Call(benchmark::State& state) { Sgp4Over(state, "MOLNIYA 1-29"); }
void BM_ListingModelCall(benchmark::State& state) { ListingModelOver(state, "ISS (ZARYA)"); }
void BM_ListingModelHighCall(benchmark::State& state) { ListingModelOver(state, "MOLNIYA 1-29"); }

void BM_Listing31Days(benchmark::State& state) {
    state.counters["propagations"] = static_cast<double>(tav::TimeRealListing(state).propagations);
}

// Without the visible parts, as the csv was before them: bench_visibility times them.
void BM_Sgp4Csv31Days(benchmark::State& state) { tav::TimeRealCsv(state, false); }

BENCHMARK(BM_Sgp4Call);
BENCHMARK(BM_Sdp4Call);
BENCHMARK(BM_ListingModelCall);
BENCHMARK(BM_ListingModelHighCall);
BENCHMARK(BM_Listing31Days)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Sgp4Csv31Days)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return tav::RunBenchmarksWithRatios(
        argc, argv,
        {{"BM_Sgp4Call", "BM_ListingModelCall", "SGP4 call / listing-model call", 0.0},
         {"BM_Sgp4Csv31Days", "BM_Listing31Days", "csv with SGP4 / text listing", 4.0}});
}
