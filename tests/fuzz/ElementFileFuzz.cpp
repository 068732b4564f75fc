// A whole element file through the real read path: format detection, the
// reader it picks, the derived constants, and one prediction of every set the
// table calls predictable.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzKit.h"
#include "core/Program.h"
#include "elements/ElementFileReader.h"
#include "orbit/Propagator.h"
#include "platform/Failure.h"
#include "platform/HeadlessPlatform.h"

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

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteScratchFile("SATS.TXT", data, size);
    HeadlessPlatform platform;
    const auto program = std::make_unique<Program>(platform);
    try {
        ReadElementFile(*program, "SATS.TXT");
    } catch (const Failure& failure) {
        // The file is there and readable: whatever it holds, a reader either
        // loads sets or says that it found none.
        fuzz::Broken("the reader failed with code", std::to_string(static_cast<int>(failure.code)));
    }
    const SatelliteTable& table = program->table;
    fuzz::Require(table.satCount >= 0 && table.satCount <= kMaxSatellites,
                  "the table holds 0 to 300 sets", std::to_string(table.satCount));
    fuzz::Require(!program->Files().IsOpen(3), "the reader closes its channel");
    for (int i = 1; i <= table.satCount; ++i) {
        const ElementSet& set = table.slots[static_cast<std::size_t>(i)];
        if (set.predictable) CheckSet(set, i);
    }
    return 0;
}
