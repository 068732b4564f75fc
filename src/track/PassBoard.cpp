#include "track/PassBoard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tav {

namespace {

constexpr double kHour = 1.0 / 24.0;
// Two days hold the next pass of nearly every orbit; the search starts an
// hour back so that a pass up now keeps its real AOS.
constexpr double kSearchAhead = 2.0;
constexpr double kSearchBack = kHour;
constexpr double kSearchAgainAfter = 1.0;

}  // namespace

std::vector<BoardEntry> BoardAt(const std::vector<PrecisePass>& passes,
                                const std::vector<int>& slots, double now) {
    std::vector<BoardEntry> entries;
    std::vector<BoardEntry> without;
    for (int slot : slots) {
        BoardEntry entry;
        entry.slot = slot;
        for (const PrecisePass& pass : passes) {
            if (pass.slot != slot || (pass.los <= now && !pass.noLos)) continue;
            entry.hasPass = true;
            entry.pass = pass;
            entry.up = pass.aos <= now;
            break;
        }
        (entry.hasPass ? entries : without).push_back(entry);
    }
    std::stable_sort(entries.begin(), entries.end(), [](const BoardEntry& a, const BoardEntry& b) {
        if (a.up != b.up) return a.up;
        return a.pass.aos < b.pass.aos;
    });
    entries.insert(entries.end(), without.begin(), without.end());
    return entries;
}

PassBoard::PassBoard(const TrackModel& model, std::vector<int> slots)
    : model(model), slots(std::move(slots)) {}

const std::vector<BoardEntry>& PassBoard::At(double now) {
    if (!searched || now < searchedFrom || now > searchedFrom + kSearchBack + kSearchAgainAfter) {
        searchedFrom = now - kSearchBack;
        passes = model.Passes(searchedFrom, now + kSearchAhead);
        searched = true;
    }
    entries = BoardAt(passes, slots, now);
    return entries;
}

std::string CountdownText(double seconds) {
    const long long whole = seconds > 0.0 ? static_cast<long long>(std::floor(seconds)) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60,
                  whole % 60);
    return text;
}

}  // namespace tav
