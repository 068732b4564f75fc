/*
 * Draws the fixed 80-column layout and the header's clock fields, and supplies the small output
 * and key helpers that screens share. Drawing goes through WriteAt to the virtual screen, while
 * PrintRule writes to the channel of the chosen output device. The clearing functions for the
 * header and work area stay inside columns 2 to 79, so the frames survive. DrawHeader shows what
 * the status clock last stored, so the clock must have been refreshed before it.
 */
#include "core/ScreenKit.h"

#include <string>

#include "core/Program.h"
#include "core/Settings.h"
#include "core/StatusClock.h"
#include "platform/NumberText.h"

namespace tav {

namespace {

constexpr char kDoubleTopLeft = '\xc9';
constexpr char kDoubleTopRight = '\xbb';
constexpr char kDoubleBottomLeft = '\xc8';
constexpr char kDoubleBottomRight = '\xbc';
constexpr char kDoubleHorizontal = '\xcd';
constexpr char kDoubleVertical = '\xba';
constexpr char kSingleTopLeft = '\xda';
constexpr char kSingleTopRight = '\xbf';
constexpr char kSingleBottomLeft = '\xc0';
constexpr char kSingleBottomRight = '\xd9';
constexpr char kSingleVertical = '\xb3';

// Takes a string because ruleChar is one; a count of zero or less gives an empty text.
std::string Repeat(const std::string& piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

}  // namespace

void WriteAt(Program& program, int row, int col, std::string_view text) {
    program.Screen().Locate(row, col);
    program.Screen().Write(text);
}

void WriteAt(Program& program, int row, int col, std::string_view text, bool cursorVisible) {
    program.Screen().Locate(row, col);
    program.Screen().SetCursorVisible(cursorVisible);
    program.Screen().Write(text);
}

void WriteTexts(Program& program, std::span<const ScreenText> texts) {
    for (const ScreenText& text : texts) {
        WriteAt(program, text.row, text.col, text.text);
        // The sizes are unsigned, so the comparison must come before the subtraction: a text
        // longer than its width would otherwise wrap to a huge count. The blanks need no Locate,
        // as they follow on from the cursor.
        if (text.width > text.text.size()) {
            program.Screen().Write(std::string(text.width - text.text.size(), ' '));
        }
    }
}

void DrawDoubleFrame(Program& program) {
    const std::string rule(78, kDoubleHorizontal);
    WriteAt(program, 1, 1, kDoubleTopLeft + rule + kDoubleTopRight);
    for (int row = 2; row <= 4; ++row) {
        WriteAt(program, row, 1, std::string(1, kDoubleVertical));
        WriteAt(program, row, 80, std::string(1, kDoubleVertical));
    }
    WriteAt(program, 5, 1, kDoubleBottomLeft + rule + kDoubleBottomRight);
}

// innerRows counts only the rows between the two rules, so the box takes innerRows + 2 rows. With
// topRow 6 and innerRows 16 the sides fill rows 7 to 22 and the bottom rule lands on row 23.
void DrawSingleFrame(Program& program, int topRow, int innerRows) {
    const std::string rule = Repeat(program.ruleChar, 78);
    WriteAt(program, topRow, 1, kSingleTopLeft + rule + kSingleTopRight);
    for (int row = topRow + 1; row <= topRow + innerRows; ++row) {
        WriteAt(program, row, 1, std::string(1, kSingleVertical));
        WriteAt(program, row, 80, std::string(1, kSingleVertical));
    }
    WriteAt(program, topRow + innerRows + 1, 1, kSingleBottomLeft + rule + kSingleBottomRight);
}

void DrawScreenFrames(Program& program) {
    DrawDoubleFrame(program);
    DrawSingleFrame(program, 6, 16);
}

void ClearHeaderRows(Program& program) {
    for (int row = 2; row <= 4; ++row) WriteAt(program, row, 2, std::string(78, ' '));
}

void ClearWorkArea(Program& program) {
    for (int row = 7; row <= 22; ++row) {
        WriteAt(program, row, 2, std::string(78, ' '));
        program.Screen().NewLine();
    }
}

void ClearFooterRow(Program& program) {
    program.Screen().SetCursorVisible(false);
    // Column 80 is written too; the console's deferred wrap keeps row 25 untouched.
    WriteAt(program, kFooterRow, 1, std::string(80, ' '));
}

ClockTexts BuildClockTexts(Program& program) {
    // Hours first: that call takes the snapshot the other two read.
    const int hour = ClockTimePart(program, 1);
    const int minute = ClockTimePart(program, 2);
    const int second = ClockTimePart(program, 3);
    // The date has its own snapshot, taken inside ReadClockDate. Century and year are separate
    // two-digit numbers, so 20 and 5 join as "2005".
    const ClockDate date = ReadClockDate(program);
    return {TwoDigits(hour) + ":" + TwoDigits(minute) + ":" + TwoDigits(second),
            TwoDigits(date.day) + "." + TwoDigits(date.month) + "." + TwoDigits(date.century) +
                TwoDigits(date.year)};
}

void DrawHeader(Program& program) {
    // Installing in Visible mode only sets the clock's fields and reads no time. It gives the
    // clock the same cells as the texts below, so later refreshes overwrite them in place.
    ClockInstall(program, ClockMode::Visible, program.screenAttribute, kClockDateRow, kClockColumn,
                 program.clockOffsetHours, kClockTimeRow, kClockColumn);
    const ClockTexts texts = BuildClockTexts(program);
    WriteAt(program, 2, 3, "TAV  V. 2.0/US");
    // Inside the clock's fields, past their leading blank.
    WriteAt(program, kClockDateRow, kClockColumn + 1, texts.date);
    WriteAt(program, kClockTimeRow, kClockColumn + 1,
            texts.time + " " + TimeModeText(program.settings));
    WriteAt(program, kFooterRow, 3, program.footerText);
}

void PrintRule(Program& program) {
    Channels& files = program.Files();
    files.Write(ChannelOf(program.outputDevice), Repeat(program.ruleChar, 80));
    files.EndLine(ChannelOf(program.outputDevice));
}

// Returns only on an answer, and neither echoes the key nor moves the cursor; the caller writes
// the prompt first.
bool WaitYesNo(Program& program) {
    for (;;) {
        const std::string key = program.platform.WaitKey();
        if (key == "y" || key == "Y") return true;
        if (key == "n" || key == "N") return false;
        program.platform.Beep();
    }
}

}  // namespace tav
