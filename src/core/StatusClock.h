#pragma once
// The date and time in the header box, refreshed by the one-second timer: the
// PC clock (the station's local time: UTC plus the settings' offset) shown as
// UTC in UTC mode, with the day stepped when the offset crosses midnight.

#include <cstdint>
#include <string>

namespace tav {

struct Program;

// Where the header box shows the clock: " dd.mm.yyyy " and " hh:mm:ss ".
inline constexpr int kClockDateRow = 2;
inline constexpr int kClockTimeRow = 4;
inline constexpr int kClockColumn = 68;

// Hidden keeps the texts up to date without drawing them; HiddenFullRefresh
// also makes the next refresh read the date and rebuild every field.
enum class ClockMode { Visible = 1, Hidden = 2, HiddenFullRefresh = 3 };

struct StatusClock {
    ClockMode mode = ClockMode::Hidden;
    std::uint8_t attribute = 0x07;
    int dateRow = kClockDateRow, dateCol = kClockColumn;
    int timeRow = kClockTimeRow, timeCol = kClockColumn;
    int offset = 0;
    int shownHour = 0, shownMinute = -1, shownSecond = 0;
    int lastPcHour = -1;
    int day = 1, month = 1, century = 19, year = 78;
    bool dateReadFlag = true;
    bool fullRefresh = false;
    bool dayBack = false, dayForward = false;
    std::string timeText = std::string(10, ' ');
    std::string dateText = std::string(12, ' ');
    int snapHour = 0, snapMinute = 0, snapSecond = 0;
    int snapDay = 1, snapMonth = 1, snapCentury = 19, snapYear = 78;
};

struct ClockDate {
    int day, month, century, year;  // year within the century
};

void ClockInstall(Program& program, ClockMode mode, int attribute, int dateRow, int dateCol,
                  int offset, int timeRow, int timeCol);
void ClockRefresh(Program& program);
int ClockTimePart(Program& program, int n);
int ClockDatePart(Program& program, int n);
void ResetClock(Program& program);
void HideClock(Program& program);
void ClockTick(Program& program);
ClockDate ReadClockDate(Program& program);

}  // namespace tav
