#pragma once
// A small table and hand-made precise passes for the writers' tests: one
// known ISS pass, a pass cut by both window edges of a satellite with a comma
// and quotes in its name and no catalogue number, and a next-day pass.

#include <string>
#include <vector>

#include "core/ElementSet.h"
#include "events/PreciseEvents.h"
#include "export/ExportContext.h"
#include "export/PassReport.h"

namespace tav {

// 20-01-2018 00:00 UTC as a DayNumber.
inline constexpr double kJan20 = 14629.0;

inline double At(int day, int hour, int minute, int second) {
    return kJan20 + (day - 20) + (hour * 3600 + minute * 60 + second) / 86400.0;
}

struct ExportFixture {
    SatelliteTable table;
    ExportContext context;
    std::vector<PrecisePass> passes;

    ExportFixture() {
        ElementSet& iss = table.slots[1];
        iss.satName = "ISS (ZARYA)";
        iss.catalogNumber = "25544";
        iss.epoch = 1918020.5;  // 20-01-2018 12:00 UTC
        iss.predictable = true;
        ElementSet& odd = table.slots[2];
        odd.satName = "FOO, \"BAR\"";
        odd.epoch = 1918025.0;  // 25-01-2018 00:00, after the passes
        odd.predictable = true;
        table.satCount = 2;

        context.observer = ObserverAt(Qth{8.9f, 51.9f});
        context.startUtc = At(20, 23, 0, 0);
        context.endUtc = At(21, 23, 0, 0);
        context.elementFile = "real_tle_50.txt";
        DescribeElements(context, table);

        PrecisePass known;
        known.slot = 1;
        known.aos = At(20, 23, 14, 5);
        known.tca = At(20, 23, 19, 40);
        known.los = At(20, 23, 25, 10);
        known.aosAzimuth = 312.04;
        known.tcaAzimuth = 45.0;
        known.losAzimuth = 130.26;
        known.maxElevation = 85.66;
        known.durationSeconds = 665.0;
        PrecisePass edges;
        edges.slot = 2;
        edges.aos = context.startUtc;
        edges.tca = At(21, 11, 0, 0);
        edges.los = context.endUtc;
        edges.aosAzimuth = 180.0;
        edges.tcaAzimuth = 180.0;
        edges.losAzimuth = 359.97;
        edges.maxElevation = 30.0;
        edges.durationSeconds = 86400.0;
        edges.startsBefore = true;
        edges.endsAfter = true;
        PrecisePass nextDay = known;
        nextDay.aos = At(21, 0, 50, 0);
        nextDay.tca = At(21, 0, 55, 0);
        nextDay.los = At(21, 1, 0, 30);
        nextDay.maxElevation = 9.96;
        passes = {edges, known, nextDay};
    }
};

// The fixture's passes as the writers take them.
inline std::vector<PassFacts> Facts(const ExportFixture& fixture) {
    std::vector<PassFacts> facts;
    for (const PrecisePass& pass : fixture.passes) {
        facts.push_back(DescribePass(fixture.table, pass));
    }
    return facts;
}

}  // namespace tav
