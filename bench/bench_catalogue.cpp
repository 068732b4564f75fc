// Whole catalogues: the precise search of a catalogue-size file on every core
// against one thread and against the largest listing, a --satellite choice in
// a catalogue against the same set alone, each precise format against the
// listing, and the peak memory of streamed runs.
// The catalogue file is made by scripts/make-catalogue; its path is the
// environment's TAV_CATALOGUE (bench/catalogue_run.sh sets it).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <string>
#include <vector>

#include "RealListing.h"
#include "orbit/Calendar.h"
#include "run/PassOutput.h"
#include "run/SetChoice.h"

namespace {

using tav::SearchSet;

// The catalogue read 300 sets at a time (the table's size) by the program's own reader.
struct Catalogue {
    std::deque<tav::SatelliteTable> tables;
    std::vector<SearchSet> sets;
};

const Catalogue& CatalogueFile() {
    static const Catalogue catalogue = [] {
        Catalogue read;
        const char* path = std::getenv("TAV_CATALOGUE");
        std::ifstream in(path ? path : "");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        char piece[] = "/tmp/tav-bench-piece-XXXXXX";
        const int fd = ::mkstemp(piece);
        if (fd >= 0) ::close(fd);
        for (std::size_t first = 0; first + 2 < lines.size(); first += 900) {
            std::ofstream out(piece, std::ios::trunc);
            for (std::size_t i = first; i < lines.size() && i < first + 900; ++i) {
                out << lines[i] << "\n";
            }
            out.close();
            tav::HeadlessPlatform platform;
            tav::Program program(platform);
            if (!tav::ReadListingElements(program, piece)) break;
            read.tables.push_back(program.table);
            const tav::SatelliteTable& table = read.tables.back();
            for (int slot = 1; slot <= table.satCount; ++slot) {
                read.sets.push_back({&table.slots[static_cast<std::size_t>(slot)],
                                     static_cast<int>(read.sets.size()) + 1});
            }
        }
        std::remove(piece);
        return read;
    }();
    return catalogue;
}

tav::ExportRequest Request(tav::OutputFormat format, double days) {
    tav::ExportRequest request;
    request.format = format;
    request.context.observer = tav::ObserverAt(tav::kBenchObserver);
    request.context.startUtc = tav::DayNumberFromDate(20, 1, 2018);
    request.context.endUtc = request.context.startUtc + days;
    request.context.elementFile = "catalogue";
    return request;
}

// Runs the output of the sets into a counting sink as tav-list would write it: the filter's
// choice of sets first, then the search of those.
void Output(benchmark::State& state, const std::vector<SearchSet>& sets,
            const tav::ExportRequest& request, int jobs) {
    if (sets.empty()) {
        state.SkipWithError("no sets: run bench/catalogue_run.sh");
        return;
    }
    std::size_t bytes = 0;
    tav::WorkPool pool(jobs > 0 ? jobs : tav::MachineCores());
    std::size_t chosen = 0;
    for (auto _ : state) {
        bytes = 0;
        const std::vector<SearchSet> searched = tav::ChosenSets(sets, request.filter);
        chosen = searched.size();
        tav::StreamPrecisePassOutput(searched, request, pool, [&bytes](std::string_view text) {
            bytes += text.size();
            return true;
        });
    }
    state.counters["sets"] = static_cast<double>(sets.size());
    state.counters["searched"] = static_cast<double>(chosen);
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["jobs"] = pool.Jobs();
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

std::vector<SearchSet> RealSets(tav::SatelliteTable& table) {
    tav::HeadlessPlatform platform;
    tav::Program program(platform);
    if (tav::ReadListingElements(program, TAV_TEST_DATA_DIR "/real_tle.txt")) table = program.table;
    return tav::ChosenSets(table, tav::PassFilter{});
}

// 15,000 sets x 1 day of csv: the argument is the threads, 0 for every core.
void BM_Catalogue1DayCsv(benchmark::State& state) {
    Output(state, CatalogueFile().sets, Request(tav::OutputFormat::Csv, 1.0),
           static_cast<int>(state.range(0)));
}

void BM_Listing31Days(benchmark::State& state) { tav::TimeRealListing(state); }

// --satellite 'ISS*' in the catalogue, and the one set alone, over the argument's days: the
// choice comes before any search.
void BM_IssInCatalogue(benchmark::State& state) {
    tav::ExportRequest request =
        Request(tav::OutputFormat::Csv, static_cast<double>(state.range(0)));
    request.filter.satellites = {"ISS*"};
    Output(state, CatalogueFile().sets, request, 1);
}

void BM_IssAlone(benchmark::State& state) {
    tav::ExportRequest request =
        Request(tav::OutputFormat::Csv, static_cast<double>(state.range(0)));
    request.filter.satellites = {"ISS*"};
    std::vector<SearchSet> one = tav::ChosenSets(CatalogueFile().sets, request.filter);
    one.resize(std::min<std::size_t>(one.size(), 1));
    Output(state, one, request, 1);
}

// Each precise format of the 300 real sets over 31 days on one thread (0 table, 1 csv, 2 json,
// 3 ics), to hold against BM_Listing31Days.
void BM_Format31Days(benchmark::State& state) {
    static const tav::OutputFormat formats[] = {tav::OutputFormat::Table, tav::OutputFormat::Csv,
                                                tav::OutputFormat::Json, tav::OutputFormat::Ics};
    static tav::SatelliteTable table;
    static const std::vector<SearchSet> sets = RealSets(table);
    Output(state, sets, Request(formats[state.range(0)], tav::kBenchDays), 1);
}

// Peak memory of streamed runs, each best measured in a process of its own.
void BM_Json300Sets31Days(benchmark::State& state) {
    static tav::SatelliteTable table;
    static const std::vector<SearchSet> sets = RealSets(table);
    Output(state, sets, Request(tav::OutputFormat::Json, tav::kBenchDays), 0);
}

void BM_Csv5000Sets7Days(benchmark::State& state) {
    std::vector<SearchSet> sets = CatalogueFile().sets;
    sets.resize(std::min<std::size_t>(sets.size(), 5000));
    Output(state, sets, Request(tav::OutputFormat::Csv, 7.0), 0);
}

constexpr auto kMs = benchmark::kMillisecond;
BENCHMARK(BM_Catalogue1DayCsv)->Arg(1)->Arg(4)->Arg(0)->Unit(kMs)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Listing31Days)->Unit(kMs)->UseRealTime()->Iterations(1);
BENCHMARK(BM_IssInCatalogue)->Arg(1)->Arg(7)->Unit(kMs)->UseRealTime()->Iterations(3);
BENCHMARK(BM_IssAlone)->Arg(1)->Arg(7)->Unit(kMs)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Format31Days)->DenseRange(0, 3)->Unit(kMs)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Json300Sets31Days)->Unit(kMs)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Csv5000Sets7Days)->Unit(kMs)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
