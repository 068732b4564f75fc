#include "platform/TerminalPlatform.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>

#include "platform/Cp437.h"
#include "platform/Failure.h"
#include "platform/HeadlessPlatform.h"
#include "platform/Keyboard.h"
#include "platform/RealClock.h"
#include "platform/SpoolerPrinter.h"
#include "platform/TerminalLook.h"

namespace tav {

namespace {

constexpr int kPresentIntervalMs = 30;
constexpr char kTooSmall[] = "Please enlarge the terminal to 80 x 25";

volatile std::sig_atomic_t pendingSignal = 0;
termios originalTermios{};
bool haveOriginalTermios = false;
TerminalPlatform* activeTerminal = nullptr;

extern "C" void OnEndSignal(int signal) { pendingSignal = signal; }

// A crash must not leave the user's terminal raw and on the alternate
// screen; only async-signal-safe calls here.
extern "C" void OnFatalSignal(int signal) {
    if (haveOriginalTermios) tcsetattr(STDIN_FILENO, TCSANOW, &originalTermios);
    static const char reset[] = "\x1b[0m\x1b[?25h\x1b[?1049l\r\n";
    [[maybe_unused]] const auto written = write(STDOUT_FILENO, reset, sizeof reset - 1);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void RestoreAtExit() {
    if (activeTerminal != nullptr) activeTerminal->Shutdown("");
}

void Handle(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;  // no SA_RESTART: the wait in poll() must wake up
    sigaction(signal, &action, nullptr);
}

std::int64_t MonotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Waits for a key or the timeout. A terminal that is gone (its master
// closed, the tmux server killed) wakes poll at once for ever and no key ever
// comes: that is taken as the hang-up it is, even when no SIGHUP arrives.
void SleepUntilInput(int timeoutMs) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    // EINTR just ends the wait early.
    if (poll(&input, 1, timeoutMs < 1 ? 1 : timeoutMs) <= 0) return;
    if ((input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) pendingSignal = SIGHUP;
}

}  // namespace

namespace {

struct Look {
    attr_t attrs = A_NORMAL;
    short pair = 0;
};

}  // namespace

struct TerminalPlatform::State {
    Look LookOf(std::uint8_t attribute);

    SCREEN* terminal = nullptr;
    bool open = false;
    bool shutDown = false;
    bool utf8 = false;
    bool colours = false;
    bool brightColours = false;
    bool tooSmall = false;
    bool shownValid = false;
    std::array<Cell, VirtualScreen::kRows * VirtualScreen::kCols> shown{};
    std::uint64_t shownChanges = 0;
    int shownCursorRow = 0, shownCursorCol = 0;
    bool shownCursorVisible = false;
    std::int64_t lastPresentMs = 0;
    std::array<short, 16 * 8> pairOf{};  // 0: not made yet
    short nextPair = 1;
    std::deque<std::string> keys;
    std::string clearSequence = "\x1b[H\x1b[2J";
};

TerminalPlatform::TerminalPlatform() : state(std::make_unique<State>()) {
    // Only the character type follows the user's locale: numbers must keep
    // their decimal point whatever the language.
    std::setlocale(LC_CTYPE, "");
    state->utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    haveOriginalTermios = tcgetattr(STDIN_FILENO, &originalTermios) == 0;

    state->terminal =
        isatty(STDIN_FILENO) && isatty(STDOUT_FILENO) ? newterm(nullptr, stdout, stdin) : nullptr;
    if (state->terminal == nullptr) {
        std::fputs("tav: needs a terminal (stdin and stdout) that can be opened\n", stderr);
        std::exit(1);
    }
    state->open = true;
    set_term(state->terminal);
    raw();  // Ctrl+C arrives as a key and ends TAV the way Ctrl+Break did
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    wtimeout(stdscr, 0);
    set_escdelay(50);
    if (has_colors()) {
        start_color();
        state->colours = true;
        state->brightColours = COLORS >= 16;
    }
    const char* clear = tigetstr(const_cast<char*>("clear"));
    if (clear != nullptr && clear != reinterpret_cast<char*>(-1)) state->clearSequence = clear;

    Handle(SIGTERM, OnEndSignal, 0);
    Handle(SIGHUP, OnEndSignal, 0);
    Handle(SIGINT, OnEndSignal, 0);
    for (int fatal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) {
        Handle(fatal, OnFatalSignal, SA_RESETHAND);
    }
    activeTerminal = this;
    static bool atExitSet = false;
    if (!atExitSet) {
        std::atexit(RestoreAtExit);
        atExitSet = true;
    }
}

TerminalPlatform::~TerminalPlatform() { Shutdown(""); }

void TerminalPlatform::Shutdown(const std::string& farewell) {
    if (state->shutDown) return;
    state->shutDown = true;
    if (state->open) {
        endwin();
        delscreen(state->terminal);
        state->open = false;
    }
    if (haveOriginalTermios) tcsetattr(STDIN_FILENO, TCSANOW, &originalTermios);
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) Handle(signal, SIG_DFL, 0);
    if (activeTerminal == this) activeTerminal = nullptr;
    if (!farewell.empty()) {
        // TAV drew on the alternate screen, which is gone now: the message
        // goes to the top of the normal screen so that it stays readable.
        std::string text;
        if (state->utf8) {
            text = Cp437ToUtf8(farewell);
        } else {
            for (char ch : farewell) text.push_back(Cp437ToAscii(static_cast<std::uint8_t>(ch)));
        }
        std::fputs(state->clearSequence.c_str(), stdout);
        std::fputs(text.c_str(), stdout);
        std::fputs("\n", stdout);
        std::fflush(stdout);
    }
}

// --- rendering -------------------------------------------------------------

void TerminalPlatform::Present() {
    if (!state->open) return;
    int rows = 0, cols = 0;
    getmaxyx(stdscr, rows, cols);
    const bool tooSmall = rows < VirtualScreen::kRows || cols < VirtualScreen::kCols;
    state->lastPresentMs = MonotonicMs();
    const VirtualScreen& screen = Screen();
    if (tooSmall) {
        if (!state->tooSmall) {
            erase();
            mvaddnstr(0, 0, kTooSmall, cols);
            curs_set(0);
            refresh();
        }
        state->tooSmall = true;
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
            Cell& shown = state->shown[(row - 1) * VirtualScreen::kCols + (col - 1)];
            if (state->shownValid && shown.ch == cell.ch && shown.attr == cell.attr) continue;
            shown = cell;
            const Look look = state->LookOf(cell.attr);
            wchar_t glyph[2] = {0, 0};
            glyph[0] = state->utf8 ? static_cast<wchar_t>(Cp437ToUnicode(cell.ch))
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
    move(cursorRow - 1, cursorCol - 1);
    refresh();
}

Look TerminalPlatform::State::LookOf(std::uint8_t attribute) {
    const TerminalLook mapped = LookOfAttribute(attribute, colours, brightColours);
    Look look;
    look.attrs = mapped.attrs;
    if (!colours) return look;
    const int foreground = attribute & 15;
    const int background = (attribute >> 4) & 7;
    short& pair = pairOf[static_cast<std::size_t>(foreground * 8 + background)];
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
    if (pendingSignal != 0) {
        const int signal = pendingSignal;
        pendingSignal = 0;
        EndByInterrupt(signal);
    }
}

void TerminalPlatform::EndByInterrupt(int signal) {
    // As Ctrl+Break did: whatever is open is closed as well as it can be.
    try {
        Files().CloseAll();
    } catch (const Failure&) {
        // A printer or disk that fails now cannot be helped any more.
    }
    throw Interrupted{128 + signal};
}

std::string TerminalPlatform::ReadKeyNow() {
    if (!state->open) return "";
    wint_t value = 0;
    const int status = wget_wch(stdscr, &value);
    if (status == ERR) return "";
    if (status == KEY_CODE_YES && value == KEY_RESIZE) {
        state->shownValid = false;
        clearok(curscr, TRUE);
        Present();
        return "";
    }
    if (status == OK && value == 3) EndByInterrupt(SIGINT);
    // While the screen cannot be seen, keys would act blindly: dropped.
    if (state->tooSmall) return "";
    return DecodeTerminalKey(status == KEY_CODE_YES, static_cast<unsigned int>(value));
}

bool TerminalPlatform::KeyWaiting() {
    CheckSignal();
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
    SleepUntilInput(MsToNextSecond());
    CheckSignal();
}

void TerminalPlatform::Pause(int seconds) {
    const std::int64_t deadline = MonotonicMs() + static_cast<std::int64_t>(seconds) * 1000;
    for (;;) {
        if (KeyWaiting()) return;
        ServiceTimer();
        Present();
        const std::int64_t left = deadline - MonotonicMs();
        if (left <= 0) return;
        SleepUntilInput(static_cast<int>(std::min<std::int64_t>(left, MsToNextSecond())));
    }
}

void TerminalPlatform::Beep() {
    if (state->open) beep();
}

// --- clock and printer -----------------------------------------------------

// The same clock as the wait for the next second (MsToNextSecond), so that
// the wait ends with the tick due.
std::int64_t TerminalPlatform::ClockSeconds() { return ReadRealClock().second; }

std::unique_ptr<PrinterSink> TerminalPlatform::OpenPrinter() { return OpenSpoolerPrinter(); }

}  // namespace tav
