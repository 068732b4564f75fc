#include "platform/TerminalSession.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace tav {

namespace {

// What the signal handlers reach: plain data, written before they are set.
volatile std::sig_atomic_t endSignal = 0;
volatile std::sig_atomic_t resumed = 0;
volatile std::sig_atomic_t screenHeld = 0;  // the full screen is up
termios userTermios{};
bool haveUserTermios = false;
TerminalSession* activeSession = nullptr;

// Leaving and entering the full screen from a handler: terminfo's strings,
// copied while it is safe to ask for them.
struct Sequence {
    char bytes[160] = {};
    std::size_t length = 0;

    void Add(const char* text) {
        if (text == nullptr || text == reinterpret_cast<char*>(-1)) return;
        const std::size_t more = std::strlen(text);
        if (length + more >= sizeof bytes) return;
        std::memcpy(bytes + length, text, more);
        length += more;
    }
    void Write() const {
        [[maybe_unused]] const auto written = write(STDOUT_FILENO, bytes, length);
    }
};
Sequence leaveScreen;
Sequence enterScreen;

const char* Terminfo(const char* name) { return tigetstr(const_cast<char*>(name)); }

void LearnSequences() {
    leaveScreen = Sequence{};
    enterScreen = Sequence{};
    for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) leaveScreen.Add(Terminfo(name));
    if (leaveScreen.length == 0) leaveScreen.Add("\x1b[0m\x1b[?25h\x1b[?1049l");
    leaveScreen.Add("\r\n");
    for (const char* name : {"smcup", "smkx"}) enterScreen.Add(Terminfo(name));
}

void Handle(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;  // no SA_RESTART: the wait in poll() must wake up
    sigaction(signal, &action, nullptr);
}

// Async-signal-safe: the user's terminal modes and the normal screen.
void GiveBackFromHandler() {
    if (haveUserTermios) tcsetattr(STDIN_FILENO, TCSANOW, &userTermios);
    if (screenHeld != 0) leaveScreen.Write();
}

extern "C" void OnEndSignal(int signal) { endSignal = signal; }

// A crash must not leave the user's terminal raw and on the alternate
// screen; the signal then does what it would have done.
extern "C" void OnCrash(int signal) {
    GiveBackFromHandler();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Stopped from outside (Ctrl+Z arrives as a key in raw mode, so only a
// kill sends it): the shell gets its terminal while the program waits, and
// the program gets its modes and screen back when it is continued.
extern "C" void OnStop(int) {
    const int savedErrno = errno;
    termios programTermios{};
    const bool havePrograms = tcgetattr(STDIN_FILENO, &programTermios) == 0;
    GiveBackFromHandler();
    Handle(SIGTSTP, SIG_DFL, 0);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    raise(SIGTSTP);  // here the process stands until SIGCONT
    Handle(SIGTSTP, OnStop, 0);
    if (havePrograms) tcsetattr(STDIN_FILENO, TCSANOW, &programTermios);
    if (screenHeld != 0) enterScreen.Write();
    resumed = 1;
    errno = savedErrno;
}

void RestoreAtExit() {
    if (activeSession != nullptr) activeSession->Restore();
}

}  // namespace

TerminalSession::TerminalSession(Cursor cursor) {
    // Only the character type follows the user's locale: numbers must keep
    // their decimal point whatever the language.
    std::setlocale(LC_CTYPE, "");
    utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        opening = Opening::kNoTerminal;
        return;
    }
    haveUserTermios = tcgetattr(STDIN_FILENO, &userTermios) == 0;
    SCREEN* terminal = newterm(nullptr, stdout, stdin);
    if (terminal == nullptr) {
        opening = Opening::kFailed;
        return;
    }
    screen = terminal;
    set_term(terminal);
    open = true;
    opening = Opening::kOpen;
    raw();  // Ctrl+C arrives as a key: each program ends on it in its own way
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    nodelay(stdscr, TRUE);
    if (cursor == Cursor::kHidden) curs_set(0);
    set_escdelay(50);
    if (has_colors()) {
        start_color();
        colours = true;
        brightColours = COLORS >= 16;
    }
    const char* clear = Terminfo("clear");
    if (clear != nullptr && clear != reinterpret_cast<char*>(-1)) clearSequence = clear;
    LearnSequences();
    screenHeld = 1;

    endSignal = 0;
    resumed = 0;
    Handle(SIGTERM, OnEndSignal, 0);
    Handle(SIGHUP, OnEndSignal, 0);
    Handle(SIGINT, OnEndSignal, 0);
    Handle(SIGTSTP, OnStop, 0);
    for (int crash : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        Handle(crash, OnCrash, SA_RESETHAND);
    activeSession = this;
    static bool atExitSet = false;
    if (!atExitSet) {
        std::atexit(RestoreAtExit);
        atExitSet = true;
    }
}

TerminalSession::~TerminalSession() { Restore(); }

void TerminalSession::Restore() {
    if (!open) return;
    open = false;
    screenHeld = 0;
    endwin();
    delscreen(static_cast<SCREEN*>(screen));
    screen = nullptr;
    if (haveUserTermios) tcsetattr(STDIN_FILENO, TCSANOW, &userTermios);
    for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGTSTP}) Handle(signal, SIG_DFL, 0);
    if (activeSession == this) activeSession = nullptr;
}

int TerminalSession::EndSignal() { return endSignal; }

int TerminalSession::TakeEndSignal() {
    const int signal = endSignal;
    endSignal = 0;
    return signal;
}

void TerminalSession::NoteEnd(int signal) { endSignal = signal; }

bool TerminalSession::TakeResumed() {
    if (resumed == 0) return false;
    resumed = 0;
    if (open) clearok(curscr, TRUE);
    return true;
}

void TerminalSession::WaitForInput(int timeoutMs) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    // EINTR just ends the wait early.
    if (poll(&input, 1, timeoutMs < 0 ? 0 : timeoutMs) <= 0) return;
    if ((input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) endSignal = SIGHUP;
}

}  // namespace tav
