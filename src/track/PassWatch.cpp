#include "track/PassWatch.h"

#include <cmath>

#include "core/TimeScale.h"

namespace tav {

namespace {

// A pass searched again may move by a fraction of a second; it is the same pass.
constexpr double kSamePassDays = 30.0 / 86400.0;

bool SamePass(int slot, double aos, int otherSlot, double otherAos) {
    return slot == otherSlot && std::fabs(aos - otherAos) < kSamePassDays;
}

bool Told(const std::optional<std::pair<int, double>>& told, int slot, double aos) {
    return told && SamePass(told->first, told->second, slot, aos);
}

PassEvent EventOf(const SatelliteNow& s) {
    PassEvent event;
    event.satellite = s.name;
    event.catalog = s.catalog;
    event.aosUnix = UnixSeconds(s.entry.pass.aos);
    event.losUnix = UnixSeconds(s.entry.pass.los);
    event.noLos = s.entry.pass.noLos;
    event.maxElevation = s.entry.pass.maxElevation;
    return event;
}

}  // namespace

std::vector<PassEvent> PassWatch::Step(const std::vector<SatelliteNow>& board, int followed,
                                       double nowUnix) {
    std::vector<PassEvent> events;
    const double day = UtcDayNumber(nowUnix);
    const SatelliteNow* now = followed >= 0 && followed < static_cast<int>(board.size())
                                  ? &board[static_cast<std::size_t>(followed)]
                                  : nullptr;
    const bool nowUp = now != nullptr && now->entry.hasPass && now->entry.up;
    const int slot = now != nullptr ? now->entry.slot : 0;
    const double aos = now != nullptr ? now->entry.pass.aos : 0.0;

    // LOS: the pass followed up at the last step is down now, and its time has come (a
    // satellite given up by Enter while still up has no LOS here).
    if (watched && watched->up && !(nowUp && SamePass(watched->slot, watched->aos, slot, aos))) {
        if (!watched->event.noLos && day >= watched->los - 1.0 / 86400.0 &&
            !Told(toldLos, watched->slot, watched->aos)) {
            PassEvent event = watched->event;
            event.kind = PassEventKind::Los;
            events.push_back(event);
            toldLos = std::pair{watched->slot, watched->aos};
        }
    }
    // AOS: the followed pass is up and rose since the last step, whether it was followed then
    // or became so by rising.
    if (nowUp && lastDay && !Told(toldAos, slot, aos)) {
        const bool wasDown =
            watched && !watched->up && SamePass(watched->slot, watched->aos, slot, aos);
        if (wasDown || aos > *lastDay) {
            PassEvent event = EventOf(*now);
            event.kind = PassEventKind::Aos;
            events.push_back(event);
            toldAos = std::pair{slot, aos};
        }
    }
    if (now != nullptr && now->entry.hasPass) {
        watched = Watched{slot, aos, now->entry.pass.los, nowUp, EventOf(*now)};
    } else {
        watched.reset();
    }
    lastDay = day;
    return events;
}

}  // namespace tav
