#pragma once
// The 80 x 25 text console TAV was written for: cells of (CP437 byte,
// attribute), a cursor with the console's deferred wrap at column 80, a
// scrolling text window, print zones and TAB, and direct cell writes.
// Both the terminal backend and the test fake render/read this one class.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tav {

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0x07;
};

// Print zones are 14 columns wide: a zone step from a column goes to the next
// 14k + 1; past the last column of a line it means a line break.
inline constexpr int kPrintZoneWidth = 14;
constexpr int NextZoneColumn(int column) {
    return ((column - 1) / kPrintZoneWidth + 1) * kPrintZoneWidth + 1;
}

class VirtualScreen {
public:
    static constexpr int kRows = 25;
    static constexpr int kCols = 80;

    VirtualScreen();

    // Foreground 0-31 (16-31 blink), background 0-15; anything else is
    // Failure{IllegalFunctionCall}, as the console refused it.
    void SetColours(int foreground, int background);
    int Foreground() const { return foreground; }
    int Background() const { return background; }
    std::uint8_t CurrentAttribute() const;  // background * 16 + (foreground & 15) | blink

    // Clears the text window (the whole screen when none is set) in the
    // current colours; the cursor goes to column 1 of the window's top row.
    void Clear();
    // Clears all 25 rows whatever the window; cursor to row 1, column 1.
    void ClearAll();

    void Locate(int row, int col);  // 1-based; out of range is Failure{5}
    int CursorRow() const { return row; }
    // The column the next character goes to (81 never shows: a pending wrap
    // reports 80, as the console did).
    int CursorCol() const { return pendingWrap ? kCols : col; }
    bool WrapPending() const { return pendingWrap; }
    void SetCursorVisible(bool visible) {
        cursorVisible = visible;
        ++changes;
    }
    bool CursorVisible() const { return cursorVisible; }

    // Writes bytes at the cursor in the current colours. Byte 13 or 10 is
    // not interpreted here: use NewLine.
    void Write(std::string_view bytes);
    void NewLine();
    void NextZone();  // the comma of a PRINT list

    void SetTextWindow(int top, int bottom);  // VIEW PRINT top TO bottom
    void ResetTextWindow();                   // VIEW PRINT (full screen)
    int WindowTop() const { return windowTop; }
    int WindowBottom() const { return windowBottom; }

    // Direct write into screen memory: cursor, colours and wrap untouched.
    void Poke(int row, int col, std::string_view bytes, std::uint8_t attribute);

    // Reading back (tests, renderer).
    const Cell& At(int row, int col) const { return cells[(row - 1) * kCols + (col - 1)]; }
    std::string RowText(int row) const;  // 80 bytes
    std::string Text(int row, int col, int length) const;
    std::uint8_t Attr(int row, int col) const { return At(row, col).attr; }
    std::uint64_t ChangeCount() const { return changes; }

private:
    void PutChar(std::uint8_t ch);
    void LineFeed();
    void ScrollWindow();

    std::array<Cell, kRows * kCols> cells{};
    int row = 1;
    int col = 1;
    bool pendingWrap = false;
    bool cursorVisible = true;
    int foreground = 7;
    int background = 0;
    int windowTop = 1;
    int windowBottom = kRows;
    std::uint64_t changes = 0;
};

}  // namespace tav
