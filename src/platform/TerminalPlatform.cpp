/*
 * Draws the virtual screen through curses, sending only the cells that differ from a copy of what
 * was last drawn, and supplies the base class with keys, waits and clock seconds. ReadKeyNow takes
 * keys from the terminal; KeyWaiting parks one in a queue that PollKey empties first, so looking
 * for a key does not lose it. The key and wait methods call CheckSignal, where an ending signal
 * closes the channels and leaves as an Interrupted exception. The session, the drawn copy and the
 * queue live in one State object.
 */
#include "platform/TerminalPlatform.h"

// Has to stand before curses.h, which declares wide-character calls such as wget_wch and mvadd_wch
// only when this is set.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>

#include "platform/Cp437.h"
#include "platform/Failure.h"
#include "platform/HeadlessPlatform.h"
#include "platform/Keyboard.h"
#include "platform/RealClock.h"
#include "platform/SpoolerPrinter.h"
#include "platform/TerminalLook.h"
#include "platform/TerminalSession.h"

namespace tav {

namespace {

constexpr int kPresentIntervalMs = 30;
constexpr char kTooSmall[] = "Please enlarge the terminal to 80 x 25";

// Counts on the monotonic clock, so setting the system's time neither stretches nor cuts short a
// pause or the drawing interval.
std::int64_t MonotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

struct Look {
    attr_t attrs = A_NORMAL;
    short pair = 0;
};

}  // namespace

struct TerminalPlatform::State {
    Look LookOf(std::uint8_t attribute);

    TerminalSession session;
    bool shutDown = false;
    bool tooSmall = false;
    // While false, the next Present draws each cell whatever the copy in shown says.
    bool shownValid = false;
    std::array<Cell, VirtualScreen::kRows * VirtualScreen::kCols> shown{};
    std::uint64_t shownChanges = 0;
    int shownCursorRow = 0, shownCursorCol = 0;
    bool shownCursorVisible = false;
    std::int64_t lastPresentMs = 0;
    std::array<short, 16 * 8> pairOf{};  // 0: not made yet
    // Starts at 1 because curses keeps pair 0 for the terminal's default colours.
    short nextPair = 1;
    std::deque<std::string> keys;
};

TerminalPlatform::TerminalPlatform() : state(std::make_unique<State>()) {
    if (!state->session.Open()) {
        std::fputs("tav: needs a terminal (stdin and stdout) that can be opened\n", stderr);
        std::exit(1);
    }
}

TerminalPlatform::~TerminalPlatform() { Shutdown(""); }

void TerminalPlatform::Shutdown(const std::string& farewell) {
    // The destructor calls this again after an explicit Shutdown; the flag keeps the farewell from
    // being wiped by a second restore.
    if (state->shutDown) return;
    state->shutDown = true;
    state->session.Restore();
    if (!farewell.empty()) {
        // TAV drew on the alternate screen, which is gone now: the message
        // goes to the top of the normal screen so that it stays readable.
        std::string text;
        if (state->session.Utf8()) {
            text = Cp437ToUtf8(farewell);
        } else {
            for (char ch : farewell) text.push_back(Cp437ToAscii(static_cast<std::uint8_t>(ch)));
        }
        std::fputs(state->session.ClearSequence().c_str(), stdout);
        std::fputs(text.c_str(), stdout);
        std::fputs("\n", stdout);
        std::fflush(stdout);
    }
}

// --- rendering -------------------------------------------------------------

void TerminalPlatform::Present() {
    if (!state->session.Open()) return;
    int rows = 0, cols = 0;
    getmaxyx(stdscr, rows, cols);
    const bool tooSmall = rows < VirtualScreen::kRows || cols < VirtualScreen::kCols;
    // Set before the check for changes, so a call that finds nothing to draw also restarts
    // MaybePresent's interval.
    state->lastPresentMs = MonotonicMs();
    const VirtualScreen& screen = Screen();
    if (tooSmall) {
        // The message is drawn once, on the change to too small, not at each call while the window
        // stays so.
        if (!state->tooSmall) {
            erase();
            mvaddnstr(0, 0, kTooSmall, cols);
            curs_set(0);
            refresh();
        }
        state->tooSmall = true;
        // The erase above made the drawn copy untrue, so a full redraw must follow once there is
        // room.
        state->shownValid = false;
        return;
    }
    if (state->tooSmall) {
        state->tooSmall = false;
        erase();
    }
    const bool cursorVisible = screen.CursorVisible();
    const int cursorRow = screen.CursorRow();
    const int cursorCol = screen.CursorCol();
    if (state->shownValid && state->shownChanges == screen.ChangeCount() &&
        state->shownCursorRow == cursorRow && state->shownCursorCol == cursorCol &&
        state->shownCursorVisible == cursorVisible) {
        return;
    }
    for (int row = 1; row <= VirtualScreen::kRows; ++row) {
        for (int col = 1; col <= VirtualScreen::kCols; ++col) {
            const Cell& cell = screen.At(row, col);
            // Screen positions count from 1, the copy from 0: row 2, column 1 is index kCols.
            Cell& shown = state->shown[(row - 1) * VirtualScreen::kCols + (col - 1)];
            if (state->shownValid && shown.ch == cell.ch && shown.attr == cell.attr) continue;
            shown = cell;
            const Look look = state->LookOf(cell.attr);
            wchar_t glyph[2] = {0, 0};
            glyph[0] = state->session.Utf8() ? static_cast<wchar_t>(Cp437ToUnicode(cell.ch))
                                             : static_cast<wchar_t>(Cp437ToAscii(cell.ch));
            cchar_t drawn;
            setcchar(&drawn, glyph, look.attrs, look.pair, nullptr);
            // The bottom right cell reports an error (the cursor cannot move
            // on) but is drawn.
            mvadd_wch(row - 1, col - 1, &drawn);
        }
    }
    state->shownValid = true;
    state->shownChanges = screen.ChangeCount();
    state->shownCursorRow = cursorRow;
    state->shownCursorCol = cursorCol;
    state->shownCursorVisible = cursorVisible;
    curs_set(cursorVisible ? 1 : 0);
    // Drawing cells moved the curses cursor along, so it is placed last, just before the refresh.
    move(cursorRow - 1, cursorCol - 1);
    refresh();
}

Look TerminalPlatform::State::LookOf(std::uint8_t attribute) {
    const TerminalLook mapped =
        LookOfAttribute(attribute, session.Colours(), session.BrightColours());
    Look look;
    look.attrs = mapped.attrs;
    if (!session.Colours()) return look;
    const int foreground = attribute & 15;
    const int background = (attribute >> 4) & 7;
    // Attribute 0x1F has foreground 15 and background 1, so index 15 * 8 + 1 = 121. 0x9F shares
    // that pair: its blink bit is masked off here and travels in attrs.
    short& pair = pairOf[static_cast<std::size_t>(foreground * 8 + background)];
    // Pairs are made at first use. When they run out the entry stays 0 and the cell gets the
    // default pair.
    if (pair == 0 && nextPair < COLOR_PAIRS) {
        pair = nextPair++;
        init_pair(pair, mapped.foreground, mapped.background);
    }
    look.pair = pair;
    return look;
}

void TerminalPlatform::MaybePresent() {
    if (MonotonicMs() - state->lastPresentMs >= kPresentIntervalMs) Present();
}

// --- keyboard --------------------------------------------------------------

void TerminalPlatform::CheckSignal() {
    if (const int signal = TerminalSession::TakeEndSignal(); signal != 0) EndByInterrupt(signal);
    // Continued after a stop: the shell has drawn over the screen.
    if (state->session.TakeResumed()) {
        state->shownValid = false;
        Present();
    }
}

void TerminalPlatform::EndByInterrupt(int signal) {
    // As Ctrl+Break did: whatever is open is closed as well as it can be.
    try {
        Files().CloseAll();
    } catch (const Failure&) {
        // A printer or disk that fails now cannot be helped any more.
    }
    // SIGTERM, number 15, gives exit status 143.
    throw Interrupted{128 + signal};
}

std::string TerminalPlatform::ReadKeyNow() {
    if (!state->session.Open()) return "";
    wint_t value = 0;
    const int status = wget_wch(stdscr, &value);
    if (status == ERR) return "";
    // A resize is no key for the program: clearok makes the next refresh repaint the whole
    // terminal, and the caller sees "".
    if (status == KEY_CODE_YES && value == KEY_RESIZE) {
        state->shownValid = false;
        clearok(curscr, TRUE);
        Present();
        return "";
    }
    // 3 is the byte of Ctrl+C. Tested before the too-small check, so it still ends the program
    // when other keys are dropped.
    if (status == OK && value == 3) EndByInterrupt(SIGINT);
    // While the screen cannot be seen, keys would act blindly: dropped.
    if (state->tooSmall) return "";
    return DecodeTerminalKey(status == KEY_CODE_YES, static_cast<unsigned int>(value));
}

bool TerminalPlatform::KeyWaiting() {
    CheckSignal();
    // Reads only when the queue is empty, so it holds at most one key.
    if (state->keys.empty()) {
        std::string key = ReadKeyNow();
        if (!key.empty()) state->keys.push_back(std::move(key));
    }
    return !state->keys.empty();
}

std::string TerminalPlatform::PollKey() {
    CheckSignal();
    if (!state->keys.empty()) {
        std::string key = std::move(state->keys.front());
        state->keys.pop_front();
        return key;
    }
    return ReadKeyNow();
}

void TerminalPlatform::WaitForInput() {
    if (KeyWaiting()) return;
    TerminalSession::WaitForInput(std::max(1, MsToNextSecond()));
    // A signal that came during the wait is acted on here, before WaitKey runs the timer handler
    // again.
    CheckSignal();
}

// Sleeps in slices up to the next second or the deadline, whichever is nearer, so ticks are
// delivered meanwhile. Pause(2) begun 400 ms into a second waits about 600, 1000 and 400 ms. With
// 0 it still services the timer and presents once.
void TerminalPlatform::Pause(int seconds) {
    const std::int64_t deadline = MonotonicMs() + static_cast<std::int64_t>(seconds) * 1000;
    for (;;) {
        if (KeyWaiting()) return;
        ServiceTimer();
        Present();
        const std::int64_t left = deadline - MonotonicMs();
        if (left <= 0) return;
        TerminalSession::WaitForInput(
            static_cast<int>(std::min<std::int64_t>(left, std::max(1, MsToNextSecond()))));
    }
}

void TerminalPlatform::Beep() {
    if (state->session.Open()) beep();
}

// --- clock and printer -----------------------------------------------------

// The same clock as the wait for the next second (MsToNextSecond), so that
// the wait ends with the tick due.
std::int64_t TerminalPlatform::ClockSeconds() { return ReadRealClock().second; }

// Each successful call starts a spooler process of its own, which the sink waits for when it is
// closed.
std::unique_ptr<PrinterSink> TerminalPlatform::OpenPrinter() { return OpenSpoolerPrinter(); }

}  // namespace tav
