#include "elements/SatelliteTable.h"

#include <cassert>

namespace tav {

void StoreElementSet(SatelliteTable& table, int slot) {
    assert(slot >= 1 && slot < kTableSlots);
    StoreRawElements(table.slots[static_cast<std::size_t>(slot)], table.rawElements);
}

void StoreRawElements(ElementSet& set, std::array<double, 13>& raw) {
    // The file writes the year with two digits; the century is added here and read back as a
    // date by DayNumberFromEpoch.
    set.epoch = raw[1] + 1900000.0;
    set.inclination = raw[2];
    set.raan = raw[3];
    set.eccentricity = raw[4];
    set.argPerigee = raw[5];
    set.meanAnomaly = raw[6];
    set.meanMotion = raw[7];
    set.decayRate = raw[8];
    set.epochRev = static_cast<float>(raw[9]);
    set.bstar = raw[11] != 0.0 ? raw[10] : 0.0;
    set.hasBstar = raw[11] != 0.0;
    // A reader that knows no B* (AMSAT) never sets these: no record inherits another's.
    raw[10] = 0.0;
    raw[11] = 0.0;
}

}  // namespace tav
