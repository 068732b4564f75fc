/*
 * Builds the per-satellite records of the live tracker from an element table, a pass board and the
 * model, and reports how old the elements in use are. ChosenSets narrows the table and lists the
 * slots left, in the form that DescribeSets and AnySetStale take. SatelliteAt does the full
 * computation for one board entry, SatellitesAt repeats it for a whole board, and BoardSatellites
 * limits it to one row at most. No state is kept between calls.
 */
#include "track/TrackState.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/TimeScale.h"
#include "export/ElementAge.h"
#include "export/PassFilters.h"
#include "model/Doppler.h"
#include "platform/Cp437.h"

namespace tav {

// The transmitters and the magnitude stay empty here. TransmitterBook::Describe clears and
// rewrites both frequencies when it is run on the result.
SatelliteNow SatelliteAt(const TrackModel& model, const TrackSets& table, const BoardEntry& entry,
                         UtcInstant at, const Frequencies& frequencies) {
    const DayNumber day = DayNumberOf(at);
    SatelliteNow now;
    const ElementSet& set = SetOfSlot(table, entry.slot);
    // Names from PC files are code page 437; every consumer here takes UTF-8.
    now.name = TextToUtf8(set.satName);
    now.catalog = set.catalogNumber;
    now.entry = entry;
    now.look = model.LookAt(entry.slot, day);
    now.sky = model.SkyOf(entry.slot, day);
    // An epoch that is no date leaves the age empty, which ElementsStale counts as stale.
    if (EpochIsDate(set)) now.elementAgeDays = ElementAgeDays(set, day.days);
    if (frequencies.downlinkMHz) {
        now.downlinkMHz = DopplerShiftedMHz(*frequencies.downlinkMHz, now.look.rangeRateKmS);
    }
    if (frequencies.uplinkMHz) {
        now.uplinkMHz = UplinkShiftedMHz(*frequencies.uplinkMHz, now.look.rangeRateKmS);
    }
    return now;
}

std::vector<SatelliteNow> SatellitesAt(const TrackModel& model, const TrackSets& table,
                                       const std::vector<BoardEntry>& board, UtcInstant at,
                                       const Frequencies& frequencies) {
    std::vector<SatelliteNow> result;
    for (const BoardEntry& entry : board) {
        result.push_back(SatelliteAt(model, table, entry, at, frequencies));
    }
    return result;
}

// The result has the board's size and order, so an index into one is valid in the other. Rows
// other than placed keep a default look, sky and age, which must not be read as a position.
std::vector<SatelliteNow> BoardSatellites(const TrackModel& model, const TrackSets& table,
                                          const std::vector<BoardEntry>& board, UtcInstant at,
                                          const Frequencies& frequencies, int placed) {
    std::vector<SatelliteNow> result(board.size());
    for (std::size_t i = 0; i < board.size(); ++i) {
        if (static_cast<int>(i) == placed) {
            result[i] = SatelliteAt(model, table, board[i], at, frequencies);
            continue;
        }
        const ElementSet& set = SetOfSlot(table, board[i].slot);
        result[i].name = TextToUtf8(set.satName);
        result[i].catalog = set.catalogNumber;
        result[i].entry = board[i];
    }
    return result;
}

TrackSets ChosenSets(const TrackSets& table, const std::vector<std::string>& patterns,
                     std::vector<int>& slots) {
    TrackSets chosen = table;
    PassFilter filter;
    filter.satellites = patterns;
    slots.clear();
    // Slots count from 1 while the vector counts from 0. The copy keeps each set in its place, so
    // a slot number names the same set in the full table and in the chosen one.
    for (int slot = 1; slot <= static_cast<int>(chosen.size()); ++slot) {
        ElementSet& set = chosen[static_cast<std::size_t>(slot - 1)];
        set.predictable = set.predictable && SatelliteSelected(filter, set);
        if (set.predictable) slots.push_back(slot);
    }
    return chosen;
}

bool ElementsStale(const std::optional<double>& ageDays, double maxAgeDays) {
    // A limit of zero or less turns the check off even for a set without a date. With a limit of
    // 14, an age of 14.0 passes, while 14.1 and -15 are stale.
    if (maxAgeDays <= 0.0) return false;
    // Far either way: a rehearsal long before the epoch predicts as badly as old elements.
    return !ageDays || std::fabs(*ageDays) > maxAgeDays;
}

bool AnySetStale(const TrackSets& table, const std::vector<int>& slots, UtcInstant at,
                 double maxAgeDays) {
    const double day = DayNumberOf(at).days;
    return std::any_of(slots.begin(), slots.end(), [&](int slot) {
        const ElementSet& set = SetOfSlot(table, slot);
        return ElementsStale(
            EpochIsDate(set) ? std::optional<double>(ElementAgeDays(set, day)) : std::nullopt,
            maxAgeDays);
    });
}

std::string DescribeSets(const std::string& file, const TrackSets& table,
                         const std::vector<int>& slots, UtcInstant at) {
    std::string text =
        file + ": " + std::to_string(slots.size()) + (slots.size() == 1 ? " set" : " sets");
    if (slots.empty()) return text;
    const double day = DayNumberOf(at).days;
    double youngest = 0.0, oldest = 0.0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const double age = ElementAgeDays(SetOfSlot(table, slots[i]), day);
        // The first age seeds both ends: starting from 0.0, ages of 2 and 3 days would give a
        // youngest of 0.
        youngest = i == 0 ? age : std::min(youngest, age);
        oldest = i == 0 ? age : std::max(oldest, age);
    }
    // Negative: the epoch is later than the clock (a rehearsal with --at before it).
    const auto days = [](double value) {
        char number[32];
        // Values that round to zero are printed from a plain 0.0, since -0.03 would otherwise come
        // out as "-0.0".
        std::snprintf(number, sizeof number, "%.1f", std::fabs(value) < 0.05 ? 0.0 : value);
        return std::string(number);
    };
    const std::string low = days(youngest), high = days(oldest);
    // The ends are compared as printed, so ages of 2.01 and 2.04 give "2.0 days old" and not "2.0
    // to 2.0".
    return text + ", " + low + (high == low ? "" : " to " + high) + " days old";
}

}  // namespace tav
