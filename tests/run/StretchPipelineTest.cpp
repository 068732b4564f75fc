// The pipelined run: while one stretch is written the next are searched, yet the passes come
// in the one order of the stream and the bytes are those of one thread; a refusing writer or a
// failing pass ends the run with nothing of it still running.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "events/OrbitModels.h"
#include "events/RealSets.h"
#include "run/PassOutput.h"
#include "run/SetChoice.h"
#include "run/StretchPipeline.h"

namespace tav {
namespace {

// Two days of the 300 real sets: some six stretches.
constexpr double kDays = 2.0;

struct RealRun {
    std::vector<SearchSet> sets = ChosenSets(SetsOf(Sets()), PassFilter{});
    const OrbitModelKind& model = *OrbitModelNamed("sgp4");
    Observer observer = ObserverAt(kQth);

    static const std::vector<ElementSet>& Sets() {
        static const std::vector<ElementSet> sets = RealSetList();
        return sets;
    }
};

std::vector<std::pair<int, double>> Keys(const std::vector<PrecisePass>& passes) {
    std::vector<std::pair<int, double>> keys;
    for (const PrecisePass& pass : passes) keys.emplace_back(pass.slot, pass.aos);
    return keys;
}

TEST(StretchPipeline, PutsTheStreamsPassesInItsOrderForAnyPool) {
    const RealRun run;
    // Some six stretches, all open at once; then a month of a few sets, more stretches than
    // are held, so that the search waits for the writing.
    const struct {
        std::size_t sets;
        double days;
    } cases[] = {{run.sets.size(), kDays}, {12, 40.0}};
    for (const auto& c : cases) {
        const std::vector<SearchSet> sets(run.sets.begin(), run.sets.begin() + c.sets);
        WorkPool one(1);
        std::vector<PrecisePass> streamed;
        StreamPrecisePasses(sets, run.model, run.observer, kJan20, kJan20 + c.days, one,
                            [&](const PrecisePass& pass) {
                                streamed.push_back(pass);
                                return true;
                            });
        ASSERT_GT(streamed.size(), 1000u);
        for (const int jobs : {1, 8}) {
            SCOPED_TRACE(testing::Message() << c.sets << " sets, " << jobs << " threads");
            WorkPool pool(jobs);
            std::vector<PrecisePass> put;
            std::atomic<long> described{0};
            int stretches = 0;
            StretchSteps steps;
            steps.describe = [&](const PrecisePass&, DescribedPass&) { ++described; };
            steps.put = [&](const std::vector<const PrecisePass*>& passes,
                            std::vector<DescribedPass>& made) {
                EXPECT_EQ(made.size(), passes.size());
                for (const PrecisePass* pass : passes) put.push_back(*pass);
                ++stretches;
                return true;
            };
            SearchStats stats;
            EXPECT_TRUE(RunStretchPipeline(sets, run.model, run.observer, kJan20, kJan20 + c.days,
                                           pool, {}, steps, nullptr, &stats));
            EXPECT_EQ(Keys(put), Keys(streamed));
            EXPECT_EQ(described.load(), static_cast<long>(streamed.size()));
            EXPECT_EQ(stats.passes, static_cast<long>(streamed.size()));
            EXPECT_GT(stretches, 3) << "the window is cut into stretches";
        }
    }
}

// Each block of sets frees its searches once it has searched the last stretch: what they cost
// and the notes of the sets that could not be searched still come out whole, in the order of
// sets, as the stream gives them.
TEST(StretchPipeline, CountsAndNotesAreTheStreamsForAnyPool) {
    const RealRun run;
    std::vector<ElementSet> broken;
    for (const std::size_t at : {std::size_t{3}, std::size_t{150}, std::size_t{290}}) {
        broken.push_back(*run.sets[at].set);
        broken.back().eccentricity = 1.5;
    }
    std::vector<SearchSet> sets = run.sets;
    for (std::size_t k = 0; k < broken.size(); ++k) sets[3 + 140 * k].set = &broken[k];
    WorkPool one(1);
    std::vector<SetNote> streamedNotes;
    SearchStats streamed;
    StreamPrecisePassStretches(
        sets, run.model, run.observer, kJan20, kJan20 + kDays, one,
        [](const std::vector<const PrecisePass*>&) { return true; }, 0.0, {}, &streamedNotes,
        &streamed);
    ASSERT_EQ(streamedNotes.size(), broken.size());
    for (const int jobs : {1, 3, 8}) {
        SCOPED_TRACE(testing::Message() << jobs << " threads");
        WorkPool pool(jobs);
        StretchSteps steps;
        steps.describe = [](const PrecisePass&, DescribedPass&) {};
        steps.put = [](const std::vector<const PrecisePass*>&, std::vector<DescribedPass>&) {
            return true;
        };
        std::vector<SetNote> notes;
        SearchStats stats;
        EXPECT_TRUE(RunStretchPipeline(sets, run.model, run.observer, kJan20, kJan20 + kDays, pool,
                                       {}, steps, &notes, &stats));
        ASSERT_EQ(notes.size(), streamedNotes.size());
        for (std::size_t k = 0; k < notes.size(); ++k) {
            EXPECT_EQ(notes[k].slot, streamedNotes[k].slot);
            EXPECT_EQ(notes[k].reason, streamedNotes[k].reason);
        }
        EXPECT_EQ(stats.sets, streamed.sets);
        EXPECT_EQ(stats.passes, streamed.passes);
        EXPECT_EQ(stats.search.Total(), streamed.search.Total());
    }
}

TEST(StretchPipeline, TheBytesOfEveryFormatAreOneThreadsOnAnyPool) {
    const RealRun run;
    for (const OutputFormat format : {OutputFormat::Csv, OutputFormat::Json, OutputFormat::Table}) {
        ExportRequest request;
        request.format = format;
        request.context.observer = ObserverAt(kQth);
        request.context.startUtc = kJan20;
        request.context.endUtc = kJan20 + kDays;
        request.context.model = &run.model;
        request.context.visibility = true;
        std::string bytes[2];
        for (const int i : {0, 1}) {
            WorkPool pool(i == 0 ? 1 : 8);
            EXPECT_TRUE(StreamPrecisePassOutput(run.sets, request, pool, [&](std::string_view b) {
                bytes[i] += b;
                return true;
            }));
        }
        EXPECT_GT(bytes[0].size(), 100000u);
        EXPECT_TRUE(bytes[0] == bytes[1]) << static_cast<int>(format);
    }
}

// The runs whose passes are cut at a horizon mask or drawn into a picture, on the pipeline too:
// masked windows come out in AOS order however the stretches fell.
struct PipedCase {
    const char* name;
    OutputFormat format;
    bool masked;
    int plots;
    std::size_t sets = 0;       // the first sets only (a plot of every pass takes long); 0: all
    double minElevation = 0.0;  // above 0: the passes left out move the page's plots on
};
constexpr PipedCase kPipedCases[] = {
    {"masked csv", OutputFormat::Csv, true, 100},
    {"masked json", OutputFormat::Json, true, 100},
    {"masked table", OutputFormat::Table, true, 100},
    {"svg", OutputFormat::Svg, false, 100},
    {"masked svg", OutputFormat::Svg, true, 100},
    {"masked html", OutputFormat::Html, true, 150},
    {"html, every plot", OutputFormat::Html, false, 0, 40},
    {"html of high passes", OutputFormat::Html, false, 400, 0, 40.0},
};

std::vector<SearchSet> PipedSets(const RealRun& run, const PipedCase& c) {
    return {run.sets.begin(), run.sets.begin() + (c.sets ? c.sets : run.sets.size())};
}

ExportRequest PipedRequest(const RealRun& run, const PipedCase& c) {
    ExportRequest request;
    request.format = c.format;
    request.plots = c.plots;
    if (c.minElevation > 0.0) request.filter.minElevation = c.minElevation;
    request.context.observer = ObserverAt(kQth);
    request.context.startUtc = kJan20;
    request.context.endUtc = kJan20 + kDays;
    request.context.model = &run.model;
    request.context.visibility = true;
    if (c.masked) {
        request.context.horizon =
            HorizonMask({{0.0, 5.0}, {90.0, 12.0}, {180.0, 3.0}, {270.0, 8.0}});
    }
    return request;
}

TEST(StretchPipeline, MaskedAndPictureRunsGiveOneThreadsBytesOnAnyPool) {
    const RealRun run;
    for (const PipedCase& c : kPipedCases) {
        SCOPED_TRACE(c.name);
        const ExportRequest request = PipedRequest(run, c);
        std::string bytes[2];
        for (const int i : {0, 1}) {
            WorkPool pool(i == 0 ? 1 : 8);
            EXPECT_TRUE(
                StreamPrecisePassOutput(PipedSets(run, c), request, pool, [&](std::string_view b) {
                    bytes[i] += b;
                    return true;
                }));
        }
        EXPECT_GT(bytes[0].size(), 100000u);
        EXPECT_TRUE(bytes[0] == bytes[1]);
    }
    // A mask that cuts every pass in two at the south gives each window once, in AOS order.
    ExportRequest request = PipedRequest(run, kPipedCases[0]);
    request.context.horizon = HorizonMask({{170.0, 0.0}, {180.0, 89.0}, {190.0, 0.0}});
    WorkPool pool(8);
    std::string csv;
    ASSERT_TRUE(StreamPrecisePassOutput(run.sets, request, pool, [&](std::string_view b) {
        csv += b;
        return true;
    }));
    std::vector<std::string> aos;
    for (std::size_t at = csv.find('\n'); at + 1 < csv.size(); at = csv.find('\n', at + 1)) {
        const std::size_t first = csv.find("Z,", at);  // the row's first time is its AOS
        aos.push_back(csv.substr(first - 19, 20));
    }
    ASSERT_GT(aos.size(), 1000u);
    EXPECT_TRUE(std::is_sorted(aos.begin(), aos.end()));
}

TEST(StretchPipeline, ARefusingSinkEndsAMaskedOrPictureRunCleanly) {
    const RealRun run;
    WorkPool pool(8);
    for (const PipedCase& c : kPipedCases) {
        SCOPED_TRACE(c.name);
        // The timeline is one piece, written at the end; the others refuse their second.
        const int refused = c.format == OutputFormat::Svg ? 1 : 2;
        int chunks = 0;
        EXPECT_FALSE(StreamPrecisePassOutput(PipedSets(run, c), PipedRequest(run, c), pool,
                                             [&](std::string_view) { return ++chunks < refused; }));
        EXPECT_EQ(chunks, refused) << "nothing more is offered once the sink refused";
    }
    std::atomic<int> ran{0};
    pool.ForEach(100, [&](std::size_t) { ++ran; });
    EXPECT_EQ(ran.load(), 100);
}

TEST(StretchPipeline, ARefusingWriterOrAFailingPassEndsTheRunWithNothingLeftRunning) {
    const RealRun run;
    WorkPool pool(8);
    std::atomic<int> inFlight{0};
    std::atomic<long> described{0};
    int puts = 0;
    StretchSteps steps;
    steps.describe = [&](const PrecisePass&, DescribedPass&) {
        ++inFlight;
        ++described;
        --inFlight;
    };
    steps.put = [&](const std::vector<const PrecisePass*>&, std::vector<DescribedPass>&) {
        return ++puts < 2;
    };
    std::vector<SetNote> notes;
    EXPECT_FALSE(RunStretchPipeline(run.sets, run.model, run.observer, kJan20, kJan20 + kDays, pool,
                                    {}, steps, &notes));
    EXPECT_EQ(puts, 2) << "no stretch is put after the refusal";
    EXPECT_EQ(inFlight.load(), 0);
    const long describedAtReturn = described.load();

    // A failing pass reaches the caller as itself, not as the end of the process.
    steps.describe = [](const PrecisePass&, DescribedPass&) { throw std::runtime_error("sky"); };
    steps.put = [](const std::vector<const PrecisePass*>&, std::vector<DescribedPass>&) {
        return true;
    };
    EXPECT_THROW(RunStretchPipeline(run.sets, run.model, run.observer, kJan20, kJan20 + kDays, pool,
                                    {}, steps),
                 std::runtime_error);

    // The pool is free again, and nothing of the first run went on after it returned.
    std::atomic<int> ran{0};
    pool.ForEach(100, [&](std::size_t) { ++ran; });
    EXPECT_EQ(ran.load(), 100);
    EXPECT_EQ(described.load(), describedAtReturn);

    // Through the writers: the run reports the refusal.
    ExportRequest request;
    request.format = OutputFormat::Csv;
    request.context.observer = ObserverAt(kQth);
    request.context.startUtc = kJan20;
    request.context.endUtc = kJan20 + kDays;
    int chunks = 0;
    EXPECT_FALSE(StreamPrecisePassOutput(run.sets, request, pool,
                                         [&](std::string_view) { return ++chunks < 2; }));
    EXPECT_EQ(chunks, 2);
}

}  // namespace
}  // namespace tav
