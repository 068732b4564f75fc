#pragma once
// The five-minute scan over the listing window: AOS detection, the AOS minute
// search and the look-ahead for LOS and maximum elevation.

#include <array>
#include <cstdint>
#include <string>

#include "core/ElementSet.h"

namespace tav {

struct Program;

struct PassRecord {
    std::string passName;
    double aosTime = 0.0;   // DayNumber, listing time
    std::string timesText;  // "hh:mm   hh:mm"
    float maxElevation = 0.0f;
    double aosAzimuth = 0.0;
};

struct PassSearchState {
    float stepsPerDay = 288.0f;
    char firstStepFlag = '+';
    std::array<double, kTableSlots> prevElevation{};
    std::array<std::int16_t, kTableSlots> skipCount{};
    std::array<PassRecord, kTableSlots> passes{};
    std::array<std::int16_t, kTableSlots> stepPasses{};
    std::int16_t stepPassCount = 0;
    long propagations = 0;  // counted for the benchmarks
};

// Ends in EnterMainMenu ("q") or ShowTitleScreen (printer or file past endTime).
[[noreturn]] void RunPassScan(Program& program);
void ScanStep(Program& program);
void FindLos(Program& program, int slot);

}  // namespace tav
