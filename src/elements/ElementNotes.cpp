/*
 * Turns the sets of a parsed file that cannot be predicted, or whose checksum fails, into plain
 * text notes. Both kinds of note leave the parsed sets unchanged, name the first few and only
 * count the rest, so a whole catalogue still gives a short report.
 */
#include "elements/ElementNotes.h"

#include <cmath>

#include "platform/Cp437.h"

namespace tav {

std::string UnpredictableReason(const ElementSet& set) {
    if (set.predictable) return "";
    if (set.satName.empty()) return "no name";
    // Tested before the ranges: a NaN eccentricity would fail the range test too and be reported
    // as out of range.
    for (double value : {set.epoch, set.inclination, set.raan, set.eccentricity, set.argPerigee,
                         set.meanAnomaly, set.meanMotion, set.decayRate}) {
        if (!std::isfinite(value)) return "an element is no finite number";
    }
    if (!(set.eccentricity >= 0.0 && set.eccentricity < 1.0)) return "eccentricity out of range";
    if (!(set.meanMotion > 0.0)) return "mean motion not positive";
    // Reached when the flag is false although the name, finiteness and range tests all pass.
    return "elements beyond what the model can compute";
}

std::vector<std::string> UnpredictableNotes(const ParsedElements& parsed, std::size_t named) {
    std::vector<std::string> notes;
    std::size_t more = 0;
    for (const ElementSet& set : parsed.sets) {
        if (set.predictable) continue;
        if (notes.size() < named) {
            notes.push_back(TextToUtf8(set.satName) + ": cannot be predicted (" +
                            UnpredictableReason(set) + "); left out");
        } else {
            // With named 10 and 12 such sets, ten get their own line and more ends at 2.
            ++more;
        }
    }
    if (more > 0) {
        notes.push_back(std::to_string(more) + " more " + (more == 1 ? "set" : "sets") +
                        " cannot be predicted; left out");
    }
    return notes;
}

std::string ChecksumNote(const ParsedElements& parsed) {
    const std::size_t count = parsed.badChecksums.size();
    if (count == 0) return "";
    std::string names;
    for (std::size_t i = 0; i < count && i < kNamedSets; ++i) {
        names += (i == 0 ? "" : ", ") + TextToUtf8(parsed.sets[parsed.badChecksums[i]].satName);
    }
    // Exactly 3 failing sets are all named without dots; with 5, three names and the dots follow
    // the count.
    if (count > kNamedSets) names += ", ...";
    return std::to_string(count) + (count == 1 ? " set fails" : " sets fail") +
           " the two-line checksum (" + names + ")";
}

}  // namespace tav
