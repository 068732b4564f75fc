#pragma once
// The AOS and LOS of the followed satellite as the clock steps over them:
// each is told once, also when a fast clock steps over many seconds at a
// time, and never again while the satellite stays up or down.

#include <optional>
#include <string>
#include <vector>

#include "track/TrackState.h"

namespace tav {

enum class PassEventKind { Aos, Los };

struct PassEvent {
    PassEventKind kind = PassEventKind::Aos;
    std::string satellite;  // UTF-8
    std::string catalog;
    UtcInstant aos, los;  // whole seconds
    bool noLos = false;   // a satellite that never sets
    double maxElevation = 0.0;
};

class PassWatch {
public:
    // The board as the screen has it at that instant and the index of the
    // followed satellite in it (-1: none); the events since the last step.
    // The first step only looks: a pass already up at the start has no AOS.
    std::vector<PassEvent> Step(const std::vector<SatelliteNow>& board, int followed,
                                UtcInstant at);

    // Which pass: the slot and its AOS and LOS.
    struct Span {
        int slot = 0;
        DayNumber aos, los;
    };

private:
    struct Watched {
        Span span;
        bool up = false;
        PassEvent event;
    };
    std::optional<Watched> watched;
    std::optional<DayNumber> lastDay;
    std::optional<Span> toldAos, toldLos;
};

}  // namespace tav
