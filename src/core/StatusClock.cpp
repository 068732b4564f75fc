/*
 * Turns a reading of the PC clock into time and date texts, shifted by a whole number of hours,
 * and draws them when the mode is Visible. Installing stores mode, places and offset in the
 * StatusClock that Program holds. A refresh then rewrites the seconds, on a changed minute also
 * the hour and minute, and on a changed PC hour the date as well. Callers get the numbers back
 * through snapshots, for which part 1 must be asked first.
 */
#include "core/StatusClock.h"

#include "core/CivilCalendar.h"
#include "core/Program.h"
#include "platform/NumberText.h"

namespace tav {

namespace {

// No PC clock ever reads this minute, so the next refresh is a full one.
constexpr int kImpossibleMinute = 99;

void PutTwoDigits(std::string& text, std::size_t at, int value) {
    text.replace(at, 2, TwoDigits(value));
}

// Every month has a day after the 27th, so the month's length matters only from day 28. At the
// year's end 31.12.1999 becomes 01.01.2000.
void StepDayForward(StatusClock& c) {
    if (c.day <= 27) {
        ++c.day;
    } else if (c.day == DaysInMonthEveryFourthYear(c.month, c.year)) {
        c.day = 1;
        if (c.month == 12) {
            c.month = 1;
            if (++c.year > 99) {
                c.year = 0;
                c.century = 20;
            }
        } else {
            ++c.month;
        }
    } else {
        ++c.day;
    }
}

void StepDayBack(StatusClock& c) {
    if (c.day != 1) {
        --c.day;
    } else if (c.month != 1) {
        --c.month;
        // The month is lowered first, so this is the length of the month being entered.
        c.day = DaysInMonthEveryFourthYear(c.month, c.year);
    } else {
        c.month = 12;
        c.day = 31;
        // 01.01.2000 takes year 0 to -1, which becomes 99 in century 19.
        if (--c.year < 0) {
            c.year = 99;
            c.century = 19;
        }
    }
}

}  // namespace

void ClockInstall(Program& program, ClockMode mode, int attribute, int dateRow, int dateCol,
                  int offset, int timeRow, int timeCol) {
    StatusClock& c = program.clock;
    c.mode = mode;
    c.attribute = static_cast<std::uint8_t>(attribute);
    c.dateRow = dateRow;
    c.dateCol = dateCol;
    c.offset = offset;
    c.timeRow = timeRow;
    c.timeCol = timeCol;
    // In the other modes a new offset reaches the shown hour only when the PC minute next changes.
    if (mode == ClockMode::HiddenFullRefresh) {
        c.dateReadFlag = true;
        c.shownMinute = kImpossibleMinute;
    }
}

void ClockRefresh(Program& program) {
    StatusClock& c = program.clock;
    const RtcReading pc = program.platform.ReadRtc(program.pcClockOffsetHours);

    c.fullRefresh = pc.minute != c.shownMinute;
    if (c.fullRefresh) {
        // With whole-hour offsets the shown day can turn only when the PC hour does, so the date
        // is left alone between hours.
        if (pc.hour != c.lastPcHour) c.dateReadFlag = true;
        c.shownHour = pc.hour;
        c.lastPcHour = pc.hour;
        c.shownMinute = pc.minute;
    }
    c.shownSecond = pc.second;

    if (c.fullRefresh) {
        c.dayBack = false;
        c.dayForward = false;
        // PC hour 1 with offset 2 gives -1, shown as 23 on the day before; hour 22 with offset -3
        // gives 25, shown as 1 on the day after. A single wrap suffices only for offsets within 24
        // hours.
        if (c.offset > 0) {
            c.shownHour -= c.offset;
            if (c.shownHour < 0) {
                c.shownHour += 24;
                c.dayBack = true;
            }
        } else if (c.offset < 0) {
            c.shownHour += -c.offset;
            if (c.shownHour >= 24) {
                c.shownHour -= 24;
                c.dayForward = true;
            }
        }
        c.timeText[3] = ':';
        c.timeText[6] = ':';
        PutTwoDigits(c.timeText, 1, c.shownHour);
        PutTwoDigits(c.timeText, 4, c.shownMinute);
    }
    PutTwoDigits(c.timeText, 7, c.shownSecond);

    const bool visible = c.mode == ClockMode::Visible;
    VirtualScreen& screen = program.Screen();
    if (visible) screen.Poke(c.timeRow, c.timeCol, c.timeText, c.attribute);

    if (c.dateReadFlag) {
        c.century = pc.century;
        c.year = pc.year;
        c.month = pc.month;
        c.day = pc.day;
        // The date was just copied unshifted from the PC, so one step applies the midnight
        // crossing found above.
        if (c.dayForward) {
            StepDayForward(c);
        } else if (c.dayBack) {
            StepDayBack(c);
        }
        c.dayForward = false;
        c.dayBack = false;
        c.dateText[3] = '.';
        c.dateText[6] = '.';
        PutTwoDigits(c.dateText, 1, c.day);
        PutTwoDigits(c.dateText, 4, c.month);
        PutTwoDigits(c.dateText, 7, c.century);
        PutTwoDigits(c.dateText, 9, c.year);
        c.dateReadFlag = false;
    }
    if (visible) screen.Poke(c.dateRow, c.dateCol, c.dateText, c.attribute);
}

int ClockTimePart(Program& program, int n) {
    StatusClock& c = program.clock;
    // Part 1 copies all three values, so a tick between calls cannot mix two times, such as 10:59
    // turning into 10:00.
    if (n == 1) {
        c.snapHour = c.shownHour;
        c.snapMinute = c.shownMinute;
        c.snapSecond = c.shownSecond;
        return c.snapHour;
    }
    return n == 2 ? c.snapMinute : c.snapSecond;
}

int ClockDatePart(Program& program, int n) {
    StatusClock& c = program.clock;
    switch (n) {
        case 1:
            c.snapDay = c.day;
            c.snapMonth = c.month;
            c.snapCentury = c.century;
            c.snapYear = c.year;
            return c.snapDay;
        case 2:
            return c.snapMonth;
        case 3:
            return c.snapCentury;
        default:
            return c.snapYear;
    }
}

void ResetClock(Program& program) {
    // This mode draws nothing, so the clock stays off the screen until it is installed as Visible.
    ClockInstall(program, ClockMode::HiddenFullRefresh, program.screenAttribute, kClockDateRow,
                 kClockColumn, program.clockOffsetHours, kClockTimeRow, kClockColumn);
    ClockRefresh(program);
    program.platform.EnableTimer();
}

void HideClock(Program& program) {
    ClockInstall(program, ClockMode::Hidden, program.screenAttribute, kClockDateRow, kClockColumn,
                 program.clockOffsetHours, kClockTimeRow, kClockColumn);
}

void ClockTick(Program& program) { ClockRefresh(program); }

ClockDate ReadClockDate(Program& program) {
    ClockDate date{};
    // Day comes first because part 1 takes the snapshot that the other parts read.
    date.day = ClockDatePart(program, 1);
    date.month = ClockDatePart(program, 2);
    date.century = ClockDatePart(program, 3);
    date.year = ClockDatePart(program, 4);
    return date;
}

}  // namespace tav
