#include "track/PassWatch.h"

#include <cmath>

#include "track/PassTimes.h"

namespace tav {

namespace {

using Span = PassWatch::Span;

// A pass searched again may move by a fraction of a second: it is the same pass while the two
// overlap. One satellite's passes never do, nor do the windows of one pass behind a mask, however
// close they follow each other.
bool SamePass(const Span& a, const Span& b) {
    return a.slot == b.slot && a.aos < b.los && b.aos < a.los;
}

bool Told(const std::optional<Span>& told, const Span& span) {
    return told && SamePass(*told, span);
}

PassEvent EventOf(const SatelliteNow& s) {
    PassEvent event;
    event.satellite = s.name;
    event.catalog = s.catalog;
    event.aos = NearestSecondOf(AosOf(s.entry.pass));
    event.los = NearestSecondOf(LosOf(s.entry.pass));
    event.noLos = s.entry.pass.noLos;
    event.maxElevation = s.entry.pass.maxElevation;
    return event;
}

}  // namespace

std::vector<PassEvent> PassWatch::Step(const std::vector<SatelliteNow>& board, int followed,
                                       UtcInstant at) {
    std::vector<PassEvent> events;
    const DayNumber day = DayNumberOf(at);
    const SatelliteNow* now = followed >= 0 && followed < static_cast<int>(board.size())
                                  ? &board[static_cast<std::size_t>(followed)]
                                  : nullptr;
    const bool nowUp = now != nullptr && now->entry.hasPass && now->entry.up;
    const Span span = now != nullptr
                          ? Span{now->entry.slot, AosOf(now->entry.pass), LosOf(now->entry.pass)}
                          : Span{};

    // LOS: the pass followed up at the last step is down now, and its time has come (a
    // satellite given up by Enter while still up has no LOS here).
    if (watched && watched->up && !(nowUp && SamePass(watched->span, span))) {
        if (!watched->event.noLos && day >= Later(watched->span.los, -1.0) &&
            !Told(toldLos, watched->span)) {
            PassEvent event = watched->event;
            event.kind = PassEventKind::Los;
            events.push_back(event);
            toldLos = watched->span;
        }
    }
    // AOS: the followed pass is up and rose since the last step, whether it was followed then
    // or became so by rising.
    if (nowUp && lastDay && !Told(toldAos, span)) {
        const bool wasDown = watched && !watched->up && SamePass(watched->span, span);
        if (wasDown || span.aos > *lastDay) {
            PassEvent event = EventOf(*now);
            event.kind = PassEventKind::Aos;
            events.push_back(event);
            toldAos = span;
        }
    }
    if (now != nullptr && now->entry.hasPass) {
        watched = Watched{span, nowUp, EventOf(*now)};
    } else {
        watched.reset();
    }
    lastDay = day;
    return events;
}

}  // namespace tav
