// Element file bytes through the parser: format detection, the reader it
// picks, the derived constants, the limit of the interactive table, and one
// prediction of every set the parser calls predictable.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzKit.h"
#include "core/WorkPool.h"
#include "elements/ElementParser.h"
#include "elements/ElementPieces.h"
#include "orbit/Propagator.h"

using namespace tav;

namespace {

void CheckSet(const ElementSet& set, int slot) {
    const std::string where = "slot " + std::to_string(slot) + " " + set.satName;
    fuzz::Require(!set.satName.empty(), "a predictable set has a name", where);
    for (double value :
         {set.epoch, set.inclination, set.raan, set.eccentricity, set.argPerigee, set.meanAnomaly,
          set.meanMotion, set.decayRate, set.perigeeTime, set.semiMajorAxis, set.raanRate,
          set.perigeeRate, set.meanMotionRad, set.decayRad, set.minorAxisRatio}) {
        fuzz::Require(std::isfinite(value), "a predictable set is finite", where);
    }
    fuzz::Require(set.eccentricity >= 0.0 && set.eccentricity < 1.0,
                  "a predictable set has an eccentricity in [0, 1)", where);
    fuzz::Require(set.meanMotion > 0.0, "a predictable set has a positive mean motion", where);

    // Two days after the epoch of the reference sets, from central Europe.
    const Qth qth{10.0f, 50.0f};
    const LookAngles look = PropagateSatellite(set, 14631.5, 0.0, qth);
    fuzz::Require(std::isfinite(look.elevation) && std::isfinite(look.azimuth),
                  "a predictable set gives finite look angles", where);
    fuzz::Require(look.elevation >= -90.0 && look.elevation <= 90.0,
                  "the elevation is within -90 to 90",
                  where + " " + std::to_string(look.elevation));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Whatever the bytes hold, the parser either finds sets or says it found
    // none; with a limit it gives the first sets of the whole parse.
    const ParsedElements every = ParseElements(bytes, kEverySet);
    const ParsedElements table = ParseElements(bytes, kMaxSatellites);
    // Read in pieces, wherever their edges fall, the file gives the one reading's sets and skips.
    static WorkPool pool(1);
    const ParsedElements pieces = ParseElementsOn(bytes, pool, kEverySet, false, 2 + size % 11);
    fuzz::Require(pieces.format == every.format, "the pieces find the format");
    fuzz::Require(pieces.sets.size() == every.sets.size(), "the pieces find every set");
    for (std::size_t i = 0; i < every.sets.size(); ++i) {
        fuzz::Require(pieces.sets[i].satName == every.sets[i].satName &&
                          pieces.sets[i].epoch == every.sets[i].epoch,
                      "the pieces' sets are the reading's", every.sets[i].satName);
    }
    fuzz::Require(pieces.skipped.size() == every.skipped.size(), "the pieces skip what it skips");
    for (std::size_t i = 0; i < every.skipped.size(); ++i) {
        fuzz::Require(pieces.skipped[i].where == every.skipped[i].where &&
                          pieces.skipped[i].why == every.skipped[i].why,
                      "the pieces' skips are the reading's", every.skipped[i].why);
    }
    fuzz::Require(pieces.badChecksums == every.badChecksums, "the pieces fail the same checksums");
    fuzz::Require(table.sets.size() <= static_cast<std::size_t>(kMaxSatellites),
                  "the table holds 0 to 300 sets", std::to_string(table.sets.size()));
    fuzz::Require(table.format == every.format, "the limit does not change the format");
    fuzz::Require(
        table.sets.size() == std::min(every.sets.size(), static_cast<std::size_t>(kMaxSatellites)),
        "a limited parse stops only at the limit");
    for (std::size_t i = 0; i < table.sets.size(); ++i) {
        const ElementSet& set = table.sets[i];
        fuzz::Require(set.satName == every.sets[i].satName, "the limited parse is a prefix",
                      set.satName);
        if (set.predictable) CheckSet(set, static_cast<int>(i) + 1);
    }
    return 0;
}
