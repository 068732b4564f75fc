#include "platform/VirtualScreen.h"

#include <cassert>

#include "platform/Failure.h"

namespace tav {

VirtualScreen::VirtualScreen() { cells.fill(Cell{' ', CurrentAttribute()}); }

void VirtualScreen::SetColours(int newForeground, int newBackground) {
    if (newForeground < 0 || newForeground > 31 || newBackground < 0 || newBackground > 15) {
        Fail(FailureCode::IllegalFunctionCall);
    }
    foreground = newForeground;
    background = newBackground;
}

std::uint8_t VirtualScreen::CurrentAttribute() const {
    // Foregrounds 16-31 are the blinking ones: the blink is bit 7 of the cell.
    const int blink = (foreground & 16) ? 0x80 : 0;
    return static_cast<std::uint8_t>(((background * 16) | (foreground & 15) | blink) & 0xff);
}

void VirtualScreen::Clear() {
    const Cell blank{' ', CurrentAttribute()};
    for (int r = windowTop; r <= windowBottom; ++r) {
        for (int c = 1; c <= kCols; ++c) cells[(r - 1) * kCols + (c - 1)] = blank;
    }
    row = windowTop;
    col = 1;
    pendingWrap = false;
    ++changes;
}

void VirtualScreen::ClearAll() {
    cells.fill(Cell{' ', CurrentAttribute()});
    row = 1;
    col = 1;
    pendingWrap = false;
    ++changes;
}

void VirtualScreen::Locate(int newRow, int newCol) {
    if (newRow < 1 || newRow > kRows || newCol < 1 || newCol > kCols) {
        Fail(FailureCode::IllegalFunctionCall);
    }
    row = newRow;
    col = newCol;
    pendingWrap = false;
    ++changes;
}

void VirtualScreen::Write(std::string_view bytes) {
    for (char ch : bytes) PutChar(static_cast<std::uint8_t>(ch));
}

void VirtualScreen::PutChar(std::uint8_t ch) {
    // The wrap left pending by column 80 happens only now that another
    // character follows: a frame drawn into column 80 of the bottom row
    // therefore never scrolls the screen.
    if (pendingWrap) {
        pendingWrap = false;
        LineFeed();
    }
    cells[(row - 1) * kCols + (col - 1)] = Cell{ch, CurrentAttribute()};
    if (col == kCols) {
        pendingWrap = true;
    } else {
        ++col;
    }
    ++changes;
}

void VirtualScreen::NewLine() {
    pendingWrap = false;
    LineFeed();
    ++changes;
}

void VirtualScreen::LineFeed() {
    col = 1;
    if (row == windowBottom) {
        ScrollWindow();
    } else if (row < kRows) {
        ++row;
    } else {
        // Below a narrowed window on the last screen row: the window scrolls
        // and output goes on at its bottom row, as it had nowhere else to go.
        ScrollWindow();
        row = windowBottom;
    }
}

void VirtualScreen::ScrollWindow() {
    for (int r = windowTop; r < windowBottom; ++r) {
        for (int c = 0; c < kCols; ++c) cells[(r - 1) * kCols + c] = cells[r * kCols + c];
    }
    const Cell blank{' ', CurrentAttribute()};
    for (int c = 0; c < kCols; ++c) cells[(windowBottom - 1) * kCols + c] = blank;
}

void VirtualScreen::NextZone() {
    const int current = pendingWrap ? kCols + 1 : col;
    const int next = NextZoneColumn(current);
    if (next > kCols) {
        NewLine();
        return;
    }
    while (col < next) PutChar(' ');
}

void VirtualScreen::SetTextWindow(int top, int bottom) {
    if (top < 1 || bottom > kRows || top > bottom) Fail(FailureCode::IllegalFunctionCall);
    windowTop = top;
    windowBottom = bottom;
    // The cursor goes to the window's top row, as the console put it there.
    row = top;
    col = 1;
    pendingWrap = false;
    ++changes;
}

void VirtualScreen::ResetTextWindow() { SetTextWindow(1, kRows); }

void VirtualScreen::Poke(int pokeRow, int pokeCol, std::string_view bytes, std::uint8_t attribute) {
    assert(pokeRow >= 1 && pokeRow <= kRows && pokeCol >= 1 && pokeCol <= kCols);
    // Screen memory is one run of cells: a long text goes on at the next row
    // and stops at the end of the screen.
    std::size_t index = static_cast<std::size_t>((pokeRow - 1) * kCols + (pokeCol - 1));
    for (char ch : bytes) {
        if (index >= cells.size()) break;
        cells[index++] = Cell{static_cast<std::uint8_t>(ch), attribute};
    }
    ++changes;
}

std::string VirtualScreen::RowText(int textRow) const { return Text(textRow, 1, kCols); }

std::string VirtualScreen::Text(int textRow, int textCol, int length) const {
    assert(textRow >= 1 && textRow <= kRows && textCol >= 1 && textCol <= kCols);
    std::string text;
    for (int c = textCol; c < textCol + length && c <= kCols; ++c) {
        text.push_back(static_cast<char>(At(textRow, c).ch));
    }
    return text;
}

}  // namespace tav
