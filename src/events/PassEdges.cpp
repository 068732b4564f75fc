/*
 * Turns a scan's alternating rises and sets into passes. A time returned by Began or Rose tells
 * the scan to jump there and report its state through Resumed.
 */
#include "events/PassEdges.h"

namespace tav {

std::optional<double> PassEdges::Began(double start, bool up) {
    if (!up) return std::nullopt;
    pass_.aos = start;
    pass_.startsBefore = true;
    if (gate_) {
        const double resume = gate_(start);
        if (resume > start) return resume;
    }
    return std::nullopt;
}

std::optional<double> PassEdges::Rose(double t) {
    if (gate_) {
        const double resume = gate_(t);
        if (resume > t) return resume;
    }
    // Starting afresh also clears the startsBefore that Began may have left.
    pass_ = PrecisePass{};
    pass_.slot = slot_;
    pass_.aos = t;
    return std::nullopt;
}

std::optional<PrecisePass> PassEdges::Set(double t) {
    // Drops only this one set.
    if (skipping_) {
        skipping_ = false;
        return std::nullopt;
    }
    pass_.los = t;
    return pass_;
}

std::optional<PrecisePass> PassEdges::Ended(double end, bool up) {
    if (!up || skipping_) return std::nullopt;
    pass_.los = end;
    return pass_;
}

}  // namespace tav
