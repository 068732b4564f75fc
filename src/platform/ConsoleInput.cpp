#include "platform/ConsoleInput.h"

#include <climits>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/Platform.h"

namespace tav {

namespace {

// The console's line buffer held 255 characters; further keys only beep.
constexpr std::size_t kMaxLine = 255;

// The whole-number form the console accepts: blanks around, an optional
// sign, digits, and within the 16-bit range of the variables it fills. An
// empty answer is 0, as the console gave it.
bool ParseWholeNumber(const std::string& text, long& value) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        value = 0;
        return true;
    }
    const auto last = text.find_last_not_of(' ');
    std::string body = text.substr(first, last - first + 1);
    std::size_t pos = 0;
    bool negative = false;
    if (body[0] == '+' || body[0] == '-') {
        negative = body[0] == '-';
        pos = 1;
    }
    if (pos == body.size()) return false;
    long magnitude = 0;
    for (; pos < body.size(); ++pos) {
        const char ch = body[pos];
        if (ch < '0' || ch > '9') return false;
        magnitude = magnitude * 10 + (ch - '0');
        if (magnitude > 32768) return false;
    }
    value = negative ? -magnitude : magnitude;
    return value >= -32768 && value <= 32767;
}

}  // namespace

std::string InputLine(Platform& platform) {
    VirtualScreen& screen = platform.Screen();
    std::string text;
    // Where each typed character stands, so Backspace can blank it even
    // after the entry has wrapped onto the next row.
    std::vector<std::pair<int, int>> cells;
    for (;;) {
        const std::string key = platform.WaitKey();
        if (key.size() != 1) continue;  // extended keys do nothing here
        const auto ch = static_cast<unsigned char>(key[0]);
        if (ch == 13) break;
        if (ch == 8) {
            if (text.empty()) continue;
            const auto [row, col] = cells.back();
            cells.pop_back();
            text.pop_back();
            screen.Locate(row, col);
            screen.Write(" ");
            screen.Locate(row, col);
            continue;
        }
        if (ch < 32) continue;
        if (text.size() >= kMaxLine) {
            platform.Beep();
            continue;
        }
        // A wrap on the window's bottom row scrolls what was typed before.
        const bool scrolls = screen.WrapPending() && (screen.CursorRow() == screen.WindowBottom() ||
                                                      screen.CursorRow() == VirtualScreen::kRows);
        if (scrolls) {
            for (auto& cell : cells) {
                if (cell.first > screen.WindowTop() && cell.first <= screen.WindowBottom()) {
                    --cell.first;
                }
            }
        }
        screen.Write(key);
        // One character leaves the cursor right behind it (or pending on it).
        cells.emplace_back(screen.CursorRow(),
                           screen.WrapPending() ? VirtualScreen::kCols : screen.CursorCol() - 1);
        text.push_back(key[0]);
    }
    return text;
}

long InputNumber(Platform& platform, int row, int col, const std::string& prompt) {
    VirtualScreen& screen = platform.Screen();
    for (;;) {
        screen.Locate(row, col);
        screen.Write(prompt);
        const int entryRow = screen.CursorRow();
        const int entryCol = screen.CursorCol();
        const std::string text = InputLine(platform);
        long value = 0;
        if (ParseWholeNumber(text, value)) return value;
        // The console wrote this on the next line and asked again below it;
        // here it stands under the prompt so the screen's frame stays whole,
        // and the prompt is asked again in its place. The refused text is
        // blanked first: a long one may have run onto the message's row.
        screen.Locate(entryRow, entryCol);
        screen.Write(std::string(text.size(), ' '));
        if (row < VirtualScreen::kRows) {
            screen.Locate(row + 1, col);
            screen.Write("Redo from start");
        }
    }
}

}  // namespace tav
