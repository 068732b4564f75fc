#pragma once
// The frame every screen shares: header box rows 1-5, working frame rows
// 6-23, footer row 24.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace tav {

struct Program;

// The row of key hints and failure messages, below the working frame.
inline constexpr int kFooterRow = 24;

// Locate(row, col) and write text at the cursor in the current colours.
void WriteAt(Program& program, int row, int col, std::string_view text);
void WriteAt(Program& program, int row, int col, std::string_view text, bool cursorVisible);

// One text of a static screen: its place, and the width it fills with
// blanks after the text, so that it covers what stood there before (a width
// alone is a run of blanks).
struct ScreenText {
    int row;
    int col;
    std::string_view text;
    std::size_t width = 0;
};
// Writes the texts in their order; the cursor stays after the last.
void WriteTexts(Program& program, std::span<const ScreenText> texts);

void DrawDoubleFrame(Program& program);
void DrawSingleFrame(Program& program, int topRow, int innerRows);
void DrawScreenFrames(Program& program);
void ClearHeaderRows(Program& program);
void ClearWorkArea(Program& program);
void ClearFooterRow(Program& program);
// The header's date and time, read once from the status clock.
struct ClockTexts {
    std::string time;  // hh:mm:ss
    std::string date;  // dd.mm.yyyy
};
ClockTexts BuildClockTexts(Program& program);
void DrawHeader(Program& program);
// 80 x ruleChar and a line end on the output device's channel.
void PrintRule(Program& program);

// Waits for "y" or "n" in either case, beeping at any other key; true for "y".
bool WaitYesNo(Program& program);

}  // namespace tav
