#include "track/TrackTerminal.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/TerminalCheck.h"
#include "platform/TerminalLook.h"

namespace tav {

namespace {

volatile std::sig_atomic_t endSignal = 0;
termios savedTermios{};
bool haveSavedTermios = false;
TrackTerminal* openTerminal = nullptr;

extern "C" void OnEnd(int signal) { endSignal = signal; }

// A crash still gives the user their terminal back; async-signal-safe calls only.
extern "C" void OnCrash(int signal) {
    if (haveSavedTermios) tcsetattr(STDIN_FILENO, TCSANOW, &savedTermios);
    static const char reset[] = "\x1b[0m\x1b[?25h\x1b[?1049l\r\n";
    [[maybe_unused]] const auto written = write(STDOUT_FILENO, reset, sizeof reset - 1);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void OnSignal(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;  // no SA_RESTART, so that a signal ends the wait in poll()
    sigaction(signal, &action, nullptr);
}

void RestoreOnExit() {
    if (openTerminal != nullptr) openTerminal->Restore();
}

}  // namespace

TrackTerminal::TrackTerminal() {
    std::setlocale(LC_CTYPE, "");
    utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    problem = TerminalProblem(std::getenv("TERM"));
    if (!problem.empty()) return;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        problem = "tav-track needs a terminal (or --once)";
        return;
    }
    haveSavedTermios = tcgetattr(STDIN_FILENO, &savedTermios) == 0;
    if (initscr() == nullptr) {
        problem = "tav-track could not open the terminal";
        return;
    }
    open = true;
    raw();  // Ctrl+C comes as a key and ends the program as q does, with its status
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    curs_set(0);
    set_escdelay(50);
    if (has_colors()) {
        start_color();
        colours = true;
        brightColours = COLORS >= 16;
    }
    OnSignal(SIGTERM, OnEnd, 0);
    OnSignal(SIGHUP, OnEnd, 0);
    OnSignal(SIGINT, OnEnd, 0);
    for (int crash : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) {
        OnSignal(crash, OnCrash, SA_RESETHAND);
    }
    openTerminal = this;
    static bool registered = false;
    if (!registered) {
        std::atexit(RestoreOnExit);
        registered = true;
    }
}

TrackTerminal::~TrackTerminal() { Restore(); }

void TrackTerminal::Restore() {
    if (!open) return;
    open = false;
    endwin();
    if (haveSavedTermios) tcsetattr(STDIN_FILENO, TCSANOW, &savedTermios);
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) OnSignal(signal, SIG_DFL, 0);
    if (openTerminal == this) openTerminal = nullptr;
}

void TrackTerminal::Size(int& cols, int& rows) const { getmaxyx(stdscr, rows, cols); }

void TrackTerminal::Draw(const Canvas& canvas) {
    if (!open) return;
    for (int row = 0; row < canvas.Rows(); ++row) {
        for (int col = 0; col < canvas.Cols(); ++col) {
            const CanvasCell& cell = canvas.At(row, col);
            const TerminalLook look = LookOfAttribute(cell.attribute, colours, brightColours);
            short pair = 0;
            if (colours) {
                const std::size_t key =
                    static_cast<std::size_t>((look.foreground & 15) * 16 + (look.background & 15));
                if (pairs[key] == 0 && nextPair < COLOR_PAIRS) {
                    init_pair(nextPair, look.foreground, look.background);
                    pairs[key] = nextPair++;
                }
                pair = pairs[key];
            }
            attr_set(look.attrs, pair, nullptr);
            // The bottom right cell would scroll some terminals: it stays as it is.
            if (row == canvas.Rows() - 1 && col == canvas.Cols() - 1) continue;
            mvaddstr(row, col, cell.glyph.c_str());
        }
    }
    refresh();
}

void TrackTerminal::DrawTooSmall(int cols, int rows) {
    if (!open) return;
    attr_set(A_NORMAL, 0, nullptr);
    erase();
    const std::string text =
        "Please enlarge the terminal to " + std::to_string(cols) + " x " + std::to_string(rows);
    mvaddnstr(0, 0, text.c_str(), COLS);
    refresh();
}

void TrackTerminal::Bell() {
    if (open) beep();
}

int TrackTerminal::WaitKey(int timeoutMs) {
    if (endSignal != 0) return kNone;
    int key = getch();
    if (key == ERR) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        poll(&input, 1, timeoutMs < 0 ? 0 : timeoutMs);  // a signal ends it early
        if (endSignal != 0) return kNone;
        key = getch();
    }
    switch (key) {
        case ERR:
            return kNone;
        case KEY_UP:
            return kUp;
        case KEY_DOWN:
            return kDown;
        case KEY_ENTER:
        case '\r':
        case '\n':
            return kEnter;
        case KEY_RESIZE:
            return kResize;
        case 3:  // Ctrl+C in raw mode
            endSignal = SIGINT;
            return kNone;
        default:
            return key >= 0x20 && key < 0x7f ? key : kNone;
    }
}

int TrackTerminal::EndSignal() const { return endSignal; }

}  // namespace tav
