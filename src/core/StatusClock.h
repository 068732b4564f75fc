#pragma once
// The date and time in the header box, refreshed by the one-second timer: the
// PC clock (local time) shown as UTC in UTC mode, with the day stepped when
// the offset crosses midnight.

#include <cstdint>
#include <string>

namespace tav {

struct Program;

struct StatusClock {
    int mode = 2;  // 1 visible, 2 hidden, 3 hidden with a forced full refresh
    std::uint8_t attribute = 0x07;
    int dateRow = 2, dateCol = 68;
    int timeRow = 4, timeCol = 68;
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

void ClockInstall(Program& program, int mode, int attribute, int dateRow, int dateCol, int offset,
                  int timeRow, int timeCol);
void ClockRefresh(Program& program);
int ClockTimePart(Program& program, int n);
int ClockDatePart(Program& program, int n);
void ResetClock(Program& program);
void HideClock(Program& program);
void ClockTick(Program& program);
ClockDate ReadClockDate(Program& program);

}  // namespace tav
