#pragma once
// The real element sets of tests/data, read once by the program's own reader, and the sets the
// event tests pick from them by name.

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Program.h"
#include "elements/ElementFileReader.h"
#include "events/ListingModel.h"
#include "orbit/Calendar.h"
#include "orbit/Propagator.h"
#include "platform/HeadlessPlatform.h"

namespace tav {

inline const SatelliteTable& RealTable(const std::string& file = "real_tle.txt") {
    static std::map<std::string, std::unique_ptr<SatelliteTable>> tables;
    std::unique_ptr<SatelliteTable>& table = tables[file];
    if (!table) {
        HeadlessPlatform platform;
        auto program = std::make_unique<Program>(platform);
        program->elementFileName = std::string(TAV_TEST_DATA_DIR) + "/" + file;
        EXPECT_TRUE(ReadElementFile(*program, program->elementFileName)) << file;
        table = std::make_unique<SatelliteTable>(program->table);
    }
    return *table;
}

// The same sets in a list, slot 1 first.
inline std::vector<ElementSet> RealSetList(const std::string& file = "real_tle.txt") {
    const SatelliteTable& table = RealTable(file);
    return {table.slots.begin() + 1, table.slots.begin() + 1 + table.satCount};
}

inline ElementSet RealSet(const std::string& name) {
    const SatelliteTable& table = RealTable();
    for (int i = 1; i <= table.satCount; ++i) {
        if (table.slots[static_cast<std::size_t>(i)].satName == name) {
            return table.slots[static_cast<std::size_t>(i)];
        }
    }
    ADD_FAILURE() << "no set " << name;
    return {};
}

// A real set with other orbit elements, derived again.
inline ElementSet Reshaped(ElementSet set, double eccentricity, double meanMotion,
                           double inclination, double meanAnomaly) {
    set.eccentricity = eccentricity;
    set.meanAnomaly = meanAnomaly;
    set.meanMotion = meanMotion;
    set.inclination = inclination;
    set.decayRate = 0.0;
    PrepareDerivedConstants(set);
    return set;
}

inline SatelliteTable TableOf(std::initializer_list<ElementSet> sets) {
    SatelliteTable table;
    for (const ElementSet& set : sets) {
        table.slots[static_cast<std::size_t>(++table.satCount)] = set;
    }
    return table;
}

const Qth kQth{8.9f, 51.9f};
// A pass's track on the listing model, from a settings location.
inline std::vector<TrackPoint> ListingTrack(const ElementSet& set, const Qth& qth,
                                            const PrecisePass& pass, double stepSeconds) {
    return ListingModelKind().Make(set, ObserverAt(qth))->Track(pass, stepSeconds);
}

inline const double kJan20 = DayNumberFromDate(20, 1, 2018);  // 00:00 UTC
constexpr double kSecond = 1.0 / 86400.0;

}  // namespace tav
