// A pass up at the edge of the window is reported whole: its own AOS, TCA and LOS, as a scan of
// every second beyond the window finds them, whichever window cuts it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "BruteScan.h"
#include "RealSets.h"
#include "events/ListingModel.h"
#include "events/SetPassSearch.h"
#include "events/Sgp4Model.h"
#include "events/Sgp4Passes.h"
#include "events/WholePass.h"
#include "orbit/Constants.h"
#include "orbit/Propagator.h"
#include "sgp4/Sgp4Set.h"

namespace tav {
namespace {

// A model and where it is seen from.
struct Site {
    const OrbitModelKind* model;
    Observer observer;
};
Site Sgp4At(const Qth& qth) { return {&Sgp4ModelKind(), ObserverAt(qth)}; }
Site ListingAt(const Qth& qth) { return {&ListingModelKind(), ObserverAt(qth)}; }

std::vector<PrecisePass> Search(const ElementSet& set, const Site& site, double start, double end) {
    SetPassSearch search(site.model->Make(set, site.observer), 1, DayNumber{start}, DayNumber{end});
    std::vector<PrecisePass> passes;
    while (std::optional<PrecisePass> pass = search.Next()) passes.push_back(*pass);
    return passes;
}

// The elevation of either model, for the scan; none where SGP4 gives out.
std::function<std::optional<double>(double)> Elevation(const ElementSet& set, const Site& site) {
    if (site.model == &ListingModelKind()) {
        return [set, qth = QthOf(site.observer)](double t) -> std::optional<double> {
            return LookAnglesFrom(TopocentricState(set, t, 0.0, qth)).elevation;
        };
    }
    const Sgp4Elements e = Sgp4ElementsOf(set);
    const Observer o = site.observer;
    return [e, o, model = std::make_shared<Sgp4>(e)](double t) -> std::optional<double> {
        const Sgp4State s = model->Propagate(MinutesSinceEpoch(e, t));
        if (s.error != Sgp4Error::None) return std::nullopt;
        return LookFrom(o, ObserverPosition(o), EarthFixedOf(s, t + kDayNumberJulian)).elevation;
    };
}

// The highest pass of the set in the day from kJan20.
PrecisePass HighestPass(const ElementSet& set, const Site& site) {
    PrecisePass best;
    best.maxElevation = -90.0;
    for (const PrecisePass& p : Search(set, site, kJan20, kJan20 + 1.0)) {
        if (p.maxElevation > best.maxElevation) best = p;
    }
    return best;
}

struct CutCase {
    const char* what;
    ElementSet set;
    Site site;
    double start, end;
};

TEST(WholePassTest, APassOverTheWindowsEdgeIsThePassAScanBeyondItFinds) {
    const ElementSet iss = RealSet("ISS (ZARYA)");
    const Site sgp4 = Sgp4At(kQth);
    const Site listing = ListingAt(kQth);
    const PrecisePass top = HighestPass(iss, sgp4);
    const PrecisePass topListing = HighestPass(iss, listing);
    const CutCase cases[] = {
        // Cut a minute before the peak: the part inside the window is low, the pass is not.
        {"start after AOS, SGP4", iss, sgp4, top.tca + 60 * kSecond, top.tca + 0.25},
        {"end before LOS, SGP4", iss, sgp4, top.tca - 0.25, top.tca - 60 * kSecond},
        {"start after AOS, listing model", iss, listing, topListing.tca + 60 * kSecond,
         topListing.tca + 0.25},
        {"end before LOS, listing model", iss, listing, topListing.tca - 0.25,
         topListing.tca - 60 * kSecond},
        // tav-track's window an hour back from 20-01-2018 22:00:01: up since the early morning.
        {"Molniya up for most of a day", RealSet("MOLNIYA 1-S"), sgp4,
         kJan20 + (21 * 3600 + 1) * kSecond, kJan20 + 2.0},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<PrecisePass> found = Search(c.set, c.site, c.start, c.end);
        const std::vector<BrutePass> brute =
            BruteScan(Elevation(c.set, c.site), c.start - 1.0, c.end + 1.0);
        int cut = 0;
        for (const PrecisePass& p : found) {
            if (!p.startsBefore && !p.endsAfter) continue;
            ++cut;
            const BrutePass* b = nullptr;
            for (const BrutePass& scan : brute) {
                if (scan.aos < p.los && scan.los > p.aos) b = &scan;
            }
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(p.startsBefore, b->aos < c.start);
            EXPECT_EQ(p.endsAfter, b->los > c.end);
            EXPECT_FALSE(p.noAos || p.noLos || p.endsAtDecay);
            EXPECT_NEAR(p.aos, b->aos - 0.5 * kSecond, 0.6 * kSecond);
            EXPECT_NEAR(p.los, b->los - 0.5 * kSecond, 0.6 * kSecond);
            // Two seconds: the peak of a day-long pass is flat.
            EXPECT_NEAR(p.tca, b->tca, 2.0 * kSecond);
            EXPECT_GE(p.maxElevation, b->maxElevation - 0.001);
            EXPECT_NEAR(p.durationSeconds, (p.los - p.aos) * 86400.0, 1e-6);
        }
        EXPECT_GT(cut, 0);
    }
}

// Three windows that cut the same pass differently, and one that holds it, give the same pass.
TEST(WholePassTest, EveryWindowGivesTheSamePass) {
    const ElementSet iss = RealSet("ISS (ZARYA)");
    for (const Site& site : {Sgp4At(kQth), ListingAt(kQth)}) {
        const PrecisePass whole = HighestPass(iss, site);
        const double starts[] = {whole.aos + 30 * kSecond, whole.tca, whole.los - 30 * kSecond};
        for (const double start : starts) {
            const std::vector<PrecisePass> found = Search(iss, site, start, start + 0.1);
            ASSERT_FALSE(found.empty());
            EXPECT_TRUE(found[0].startsBefore);
            EXPECT_NEAR(found[0].aos, whole.aos, 1e-3 * kSecond);
            EXPECT_NEAR(found[0].tca, whole.tca, 0.01 * kSecond);
            EXPECT_NEAR(found[0].los, whole.los, 1e-3 * kSecond);
            EXPECT_NEAR(found[0].maxElevation, whole.maxElevation, 1e-4);
        }
    }
}

// A satellite that never sets is followed as far as the reach, and says it found no end.
TEST(WholePassTest, APassWithoutAnEndWithinTheReachSaysSo) {
    const ElementSet meteosat = RealSet("METEOSAT-8 (MSG-1)");
    for (const Site& site : {Sgp4At(kQth), ListingAt(kQth)}) {
        const std::vector<PrecisePass> found = Search(meteosat, site, kJan20, kJan20 + 0.5);
        ASSERT_EQ(found.size(), 1u);
        const PrecisePass& p = found[0];
        EXPECT_TRUE(p.startsBefore && p.endsAfter && p.noAos && p.noLos);
        EXPECT_NEAR(p.aos, kJan20 - kWholePassReachDays, kSecond);
        EXPECT_NEAR(p.los, kJan20 + 0.5 + kWholePassReachDays, kSecond);
    }
}

// A pass in progress when the set decays ends there, flagged as such and not as cut by the
// window; the observer stands under the satellite shortly before it comes down.
TEST(WholePassTest, APassEndingAtDecayIsFlaggedAsDecay) {
    ElementSet falling = RealSet("ISS (ZARYA)");
    falling.bstar = 0.02;
    falling.hasBstar = true;
    falling.meanMotion = 16.1;
    const Sgp4PassSearch first =
        FindSgp4Passes(TableOf({falling}), {51.9, 8.9, 0.0}, kJan20 + 1.0, kJan20 + 2.0);
    ASSERT_EQ(first.notes.size(), 1u);
    const double decay = first.notes[0].atUtc;
    const Sgp4Elements e = Sgp4ElementsOf(falling);
    Sgp4 model(e);
    const double before = decay - 5 * kSecond;
    const Vec3 r =
        EarthFixedOf(model.Propagate(MinutesSinceEpoch(e, before)), before + kDayNumberJulian)
            .position;
    const Qth under{static_cast<float>(std::atan2(r.y, r.x) / degToRad),
                    static_cast<float>(std::atan2(r.z, std::hypot(r.x, r.y)) / degToRad)};
    const Site site = Sgp4At(under);
    // The window ends after the decay, and so before it.
    for (const double end : {kJan20 + 2.0, decay - 3 * kSecond}) {
        const std::vector<PrecisePass> found = Search(falling, site, kJan20 + 1.0, end);
        ASSERT_FALSE(found.empty());
        const PrecisePass& last = found.back();
        EXPECT_TRUE(last.endsAtDecay);
        EXPECT_FALSE(last.noLos);
        EXPECT_EQ(last.endsAfter, end < decay);
        EXPECT_NEAR(last.los, decay, 2.0 * kSecond);
        EXPECT_LT(last.aos, before);
    }
}

// A search that gives fixed passes, as the window cuts them.
class FixedPasses : public PassSource {
public:
    FixedPasses(std::vector<PrecisePass> passes, double start, double end) {
        for (PrecisePass p : passes) {
            if (p.los < start || p.aos > end) continue;
            p.startsBefore = p.aos < start;
            p.endsAfter = p.los > end;
            p.aos = std::max(p.aos, start);
            p.los = std::min(p.los, end);
            passes_.push_back(p);
        }
    }
    std::optional<PrecisePass> Next() override {
        if (next_ == passes_.size()) return std::nullopt;
        return passes_[next_++];
    }
    SearchEvaluations Evaluations() const override { return {}; }
    void SetGate(AosGate) override {}
    const std::vector<SetNote>& Notes() const override { return notes_; }

private:
    std::vector<PrecisePass> passes_;
    std::size_t next_ = 0;
    std::vector<SetNote> notes_;
};

// The window's own search sets a pass up at its start a second before its end; the search again
// of the whole pass places that set two seconds after the end: the pass says it ends after the
// window, as its times do.
TEST(WholePassTest, APassWhoseSearchAgainSetsAfterTheWindowSaysSo) {
    const double start = kJan20, end = kJan20 + 100.0 * kSecond;
    PrecisePass pass;
    pass.aos = start - 50.0 * kSecond;
    pass.tca = start + 20.0 * kSecond;
    pass.los = end - kSecond;
    PrecisePass again = pass;
    again.los = end + 2.0 * kSecond;
    const std::unique_ptr<PassSource> whole = MakeWholePassSource(
        [&](double from, double to) -> std::unique_ptr<PassSource> {
            // The window's search, and the looks beyond it, see the first; the search again of
            // the whole pass the second.
            const bool window = from == start && to == end;
            return std::make_unique<FixedPasses>(std::vector<PrecisePass>{window ? pass : again},
                                                 from, to);
        },
        start, end);
    const std::optional<PrecisePass> found = whole->Next();
    ASSERT_TRUE(found);
    EXPECT_GT(found->los, end);
    EXPECT_TRUE(found->startsBefore);
    EXPECT_TRUE(found->endsAfter);
}

}  // namespace
}  // namespace tav
