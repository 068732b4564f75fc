#pragma once
// "Create Lists": element file, output device, start, duration, the run.

#include <string>

namespace tav {

struct Program;
struct ListingScan;

struct StartChoice {
    int day = 1, month = 1, year = 1985;
    std::string timeText = "00:00:00";
};

[[noreturn]] void ListingRun(Program& program);
void ChooseOutputDevice(Program& program);
void AskOutputFileName(Program& program);
StartChoice AskStartTime(Program& program);
double AskDuration(Program& program);

// The steps after the dialog, shared with tav-list: SetStartTime, HideClock,
// BeginListingPage, timer off, offsetDays, RunPassScan on run.
[[noreturn]] void StartListing(Program& program, ListingScan& run, const StartChoice& start,
                               double duration);

}  // namespace tav
