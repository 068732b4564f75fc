#pragma once
// The terminal while tav or tav-track holds it: ncursesw opened on stdin and
// stdout in raw mode, and the terminal the user had given back however the
// program ends: a normal end or a thrown value (the destructor), exit()
// (at exit), SIGTERM, SIGHUP and SIGINT (noted here, acted on by the
// program's loop), a crash signal (restored, then raised again), SIGTSTP
// (restored while stopped, raw again on SIGCONT). A changed window size
// comes through ncurses as KEY_RESIZE.
//
// One session at a time: signals are the process's, not an object's.

#include <string>

namespace tav {

class TerminalSession {
public:
    enum class Opening { kOpen, kNoTerminal, kFailed };
    enum class Cursor { kShown, kHidden };

    // Opens the terminal; Opened() says whether and why not.
    explicit TerminalSession(Cursor cursor = Cursor::kShown);
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    Opening Opened() const { return opening; }
    bool Open() const { return open; }
    bool Utf8() const { return utf8; }
    bool Colours() const { return colours; }
    bool BrightColours() const { return brightColours; }
    // The terminal's "clear" (home and erase when terminfo has none).
    const std::string& ClearSequence() const { return clearSequence; }

    // Ends the full screen and raw mode and gives the ending signals their
    // default action back; idempotent.
    void Restore();

    // The ending signal asked for (SIGTERM, SIGHUP, SIGINT), 0 when none.
    static int EndSignal();
    // The same, cleared.
    static int TakeEndSignal();
    // An end the program saw itself (Ctrl+C read as a key in raw mode).
    static void NoteEnd(int signal);

    // True once after the program was stopped and continued; the next
    // refresh then draws the whole screen again.
    bool TakeResumed();

    // Waits in the kernel up to timeoutMs for input; a signal ends the wait
    // early. A terminal that is gone (its master closed) wakes the wait at
    // once for ever and no key comes: it is noted as the hang-up it is.
    static void WaitForInput(int timeoutMs);

private:
    Opening opening = Opening::kFailed;
    bool open = false;
    bool utf8 = false;
    bool colours = false;
    bool brightColours = false;
    std::string clearSequence = "\x1b[H\x1b[2J";
    void* screen = nullptr;  // ncurses' SCREEN, kept out of this header
};

}  // namespace tav
