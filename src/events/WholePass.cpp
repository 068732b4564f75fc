#include "events/WholePass.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace tav {

namespace {

constexpr double kSecond = 1.0 / 86400.0;
// The first look beyond the edge: a low orbit's pass is over within it. Each further
// look is twice as long, so a long pass costs a few searches, not many.
constexpr double kFirstLookDays = 1.0 / 24.0;
// The whole pass is searched again from just before its AOS to just after its LOS,
// so that its TCA comes from one search, as for a pass the window holds.
constexpr double kMarginDays = 2.0 * kSecond;

class WholePassSource : public PassSource {
public:
    WholePassSource(WindowSearch search, double startUtc, double endUtc)
        : search_(std::move(search)),
          start_(startUtc),
          end_(endUtc),
          window_(search_(startUtc, endUtc)) {}

    std::optional<PrecisePass> Next() override {
        std::optional<PrecisePass> pass = window_->Next();
        if (!pass || !(pass->startsBefore || pass->endsAfter)) return pass;
        return Whole(*pass);
    }

    SearchEvaluations Evaluations() const override {
        SearchEvaluations all = window_->Evaluations();
        all += extra_;
        return all;
    }

    void SetGate(AosGate gate) override {
        if (!gate) return;
        // The search offers a pass up at the window's start by that start: it is kept for
        // the caller, who chooses it by its own AOS.
        const double start = start_;
        window_->SetGate(
            [gate = std::move(gate), start](double aos) { return aos <= start ? aos : gate(aos); });
    }

    const std::vector<SetNote>& Notes() const override { return window_->Notes(); }

private:
    PrecisePass Whole(PrecisePass pass) {
        PrecisePass whole = pass;
        if (pass.startsBefore) FindAos(pass.aos, whole);
        if (pass.endsAfter) FindLos(pass.los, whole);
        const double from = whole.noAos ? whole.aos : whole.aos - kMarginDays;
        const double to = whole.noLos || whole.endsAtDecay ? whole.los : whole.los + kMarginDays;
        if (std::optional<PrecisePass> again = Longest(from, to, pass)) {
            // Its own times, TCA and azimuths; the flags say how it meets the window, by those
            // times too: the search again may place a crossing a second or two beyond the edge
            // where the window's own search placed it inside.
            again->startsBefore = pass.startsBefore || again->aos < start_;
            again->endsAfter = pass.endsAfter || again->los > end_;
            again->noAos = whole.noAos;
            again->noLos = whole.noLos;
            again->endsAtDecay = whole.endsAtDecay || again->endsAtDecay;
            again->slot = pass.slot;
            return *again;
        }
        whole.durationSeconds = (whole.los - whole.aos) * 86400.0;
        return whole;
    }

    // The rise before `to`, looking back as far as the reach.
    void FindAos(double to, PrecisePass& whole) {
        const double limit = start_ - kWholePassReachDays;
        for (double span = kFirstLookDays; to > limit && !Spent(); span *= 2.0) {
            const double from = std::max(limit, to - span);
            const std::optional<PrecisePass> last = Last(from, to);
            // Up at `to`, so the look's last pass reaches it; a look that does not leaves the
            // rise unknown.
            if (!last || !last->endsAfter) break;
            if (!last->startsBefore) {
                whole.aos = last->aos;
                whole.aosAzimuth = last->aosAzimuth;
                return;
            }
            to = from;
        }
        whole.aos = to;
        whole.noAos = true;
    }

    // The set after `from`, looking on as far as the reach.
    void FindLos(double from, PrecisePass& whole) {
        const double limit = end_ + kWholePassReachDays;
        for (double span = kFirstLookDays; from < limit && !Spent(); span *= 2.0) {
            const double to = std::min(limit, from + span);
            std::unique_ptr<PassSource> look = search_(from, to);
            const std::optional<PrecisePass> first = look->Next();
            extra_ += look->Evaluations();
            if (!first || !first->startsBefore) break;
            if (first->endsAtDecay || !first->endsAfter) {
                whole.los = first->los;
                whole.losAzimuth = first->losAzimuth;
                whole.endsAtDecay = first->endsAtDecay;
                return;
            }
            from = first->los;
        }
        whole.los = from;
        whole.noLos = true;
    }

    bool Spent() const { return static_cast<double>(extra_.Total()) >= kWholePassEvaluations; }

    std::optional<PrecisePass> Last(double from, double to) {
        std::unique_ptr<PassSource> look = search_(from, to);
        std::optional<PrecisePass> last;
        while (std::optional<PrecisePass> pass = look->Next()) last = pass;
        extra_ += look->Evaluations();
        return last;
    }

    // The longest pass of the search again that holds some of the cut one: a short bump
    // beside the pass (a grazing rise within the margin) is never taken for it.
    std::optional<PrecisePass> Longest(double from, double to, const PrecisePass& cut) {
        if (!(to > from) || Spent()) return std::nullopt;
        std::unique_ptr<PassSource> look = search_(from, to);
        std::optional<PrecisePass> longest;
        while (std::optional<PrecisePass> pass = look->Next()) {
            // A second's give: the search again may place a crossing a little apart.
            constexpr double kSecondDays = 1.0 / 86400.0;
            if (pass->los < cut.aos - kSecondDays || pass->aos > cut.los + kSecondDays) continue;
            if (!longest || pass->los - pass->aos > longest->los - longest->aos) longest = pass;
        }
        extra_ += look->Evaluations();
        return longest;
    }

    WindowSearch search_;
    double start_, end_;
    std::unique_ptr<PassSource> window_;
    SearchEvaluations extra_;  // of the looks beyond the window
};

}  // namespace

std::unique_ptr<PassSource> MakeWholePassSource(const WindowSearch& search, double startUtc,
                                                double endUtc) {
    return std::make_unique<WholePassSource>(search, startUtc, endUtc);
}

}  // namespace tav
