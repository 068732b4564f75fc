// Nanoseconds per PropagateSatellite call: the innermost operation of every listing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/ElementSet.h"
#include "orbit/Propagator.h"
#include "support/ExampleSets.h"

namespace {

using tav::ElementSet;

const tav::Qth kObserver{8.9f, 51.9f};

ElementSet Prepared(ElementSet set) {
    tav::PrepareDerivedConstants(set);
    return set;
}

ElementSet LowOrbit() { return Prepared(tav::ExampleLowOrbit()); }
ElementSet HighOrbit() { return Prepared(tav::ExampleHighOrbit()); }

// Steps through a day in listing-like steps, so no call repeats the last one's arguments.
void RunOver(benchmark::State& state, const ElementSet& set, double start) {
    double T = start;
    for (auto _ : state) {
        tav::LookAngles look = tav::PropagateSatellite(set, T, 0.0, kObserver);
        benchmark::DoNotOptimize(look);
        T += 0.000645;
        if (T > start + 1.0) {
            T = start;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_LowOrbit(benchmark::State& state) { RunOver(state, LowOrbit(), 5602.0); }
void BM_HighOrbit(benchmark::State& state) { RunOver(state, HighOrbit(), 5601.5); }

// The few columns of a two-line set the model uses; the readers proper live elsewhere.
double Column(const std::string& line, std::size_t from, std::size_t to) {
    if (line.size() < to) {
        return 0.0;
    }
    return std::strtod(line.substr(from - 1, to - from + 1).c_str(), nullptr);
}

std::vector<ElementSet> LoadRealSets() {
    std::vector<ElementSet> sets;
    std::ifstream in(TAV_TEST_DATA_DIR "/real_tle.txt");
    std::string name, line1, line2;
    while (std::getline(in, name) && std::getline(in, line1) && std::getline(in, line2)) {
        ElementSet set;
        set.satName = name;
        set.epoch = Column(line1, 19, 32) + 1900000.0;
        set.decayRate = Column(line1, 34, 43);
        set.inclination = Column(line2, 9, 16);
        set.raan = Column(line2, 18, 25);
        set.eccentricity = Column(line2, 27, 33) * 1e-7;
        set.argPerigee = Column(line2, 35, 42);
        set.meanAnomaly = Column(line2, 44, 51);
        set.meanMotion = Column(line2, 53, 63);
        tav::PrepareDerivedConstants(set);
        if (set.predictable) {
            sets.push_back(set);
        }
    }
    return sets;
}

// Every real set at one scan time, then the next five-minute step: a listing's scan pattern.
void BM_RealSets(benchmark::State& state) {
    static const std::vector<ElementSet> sets = LoadRealSets();
    if (sets.empty()) {
        state.SkipWithError("real_tle.txt not found");
        return;
    }
    const double start = 14629.5;  // 20 January 2018 12:00 UTC
    double T = start;
    std::size_t i = 0;
    for (auto _ : state) {
        tav::LookAngles look = tav::PropagateSatellite(sets[i], T, 0.0, kObserver);
        benchmark::DoNotOptimize(look);
        if (++i == sets.size()) {
            i = 0;
            T += 1.0 / 288.0;
            if (T > start + 31.0) {
                T = start;
            }
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["sets"] = static_cast<double>(sets.size());
}

BENCHMARK(BM_LowOrbit);
BENCHMARK(BM_HighOrbit);
BENCHMARK(BM_RealSets);

}  // namespace

BENCHMARK_MAIN();
