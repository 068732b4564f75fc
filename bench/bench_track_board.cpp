// One screen tick of tav-track's board with a catalogue of 20,000 sets: the
// pass up now or next of every satellite, ordered, and the rows named, from
// two days of passes (eight a satellite, 160,000 in all). The passes are
// laid out evenly rather than searched, so that only the tick is measured.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "track/PassBoard.h"
#include "track/TrackState.h"

namespace {

constexpr int kSets = 20000;
constexpr int kPassesEach = 8;  // two days of a low orbit seen from one place

class EvenPasses : public tav::TrackModel {
public:
    tav::SatelliteLook LookAt(int, tav::DayNumber) const override { return {}; }
    tav::SkyAt SkyOf(int, tav::DayNumber) const override { return {}; }
    std::vector<tav::PrecisePass> Passes(tav::DayNumber start, tav::DayNumber end) const override {
        std::vector<tav::PrecisePass> passes;
        const double from = start.days;
        const double spacing = (end.days - from) / kPassesEach;
        for (int k = 0; k < kPassesEach; ++k) {
            for (int slot = 1; slot <= kSets; ++slot) {
                tav::PrecisePass pass;
                pass.slot = slot;
                pass.aos = from + k * spacing + spacing * slot / kSets;
                pass.los = pass.aos + 10.0 / 1440.0;
                pass.tca = (pass.aos + pass.los) / 2.0;
                pass.maxElevation = 40.0;
                passes.push_back(pass);
            }
        }
        return passes;  // by AOS, as a search gives them
    }
    std::vector<tav::TrackPoint> Track(const tav::PrecisePass&, double) const override {
        return {};
    }
};

void BM_BoardTick20000Sets(benchmark::State& state) {
    const EvenPasses model;
    tav::TrackSets table(kSets);
    std::vector<int> slots;
    for (int slot = 1; slot <= kSets; ++slot) {
        table[static_cast<std::size_t>(slot - 1)].satName = "K" + std::to_string(slot);
        slots.push_back(slot);
    }
    tav::PassBoard board(model, slots);
    tav::UtcInstant now = tav::UtcInstantOf(tav::DayNumber{18000.0});
    board.At(now);  // the search, once, before the ticks
    const tav::Frequencies frequencies;
    for (auto _ : state) {
        now = tav::Later(now, 1.0);  // one second a tick
        const std::vector<tav::BoardEntry>& entries = board.At(now);
        const std::vector<tav::SatelliteNow> rows =
            tav::BoardSatellites(model, table, entries, now, frequencies, 0);
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["sets"] = kSets;
}

BENCHMARK(BM_BoardTick20000Sets)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
