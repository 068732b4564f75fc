#pragma once
// The terminal of tav-track: a canvas of the window's size drawn through
// ncursesw, keys read without waiting, waits in the kernel, and the terminal
// restored however the program ends (q, Ctrl+C, SIGTERM, SIGHUP, a crash).

#include <memory>
#include <string>

#include "track/Canvas.h"

namespace tav {

class TerminalSession;

class TrackTerminal {
public:
    // Opens the terminal; Problem() says why when it could not.
    TrackTerminal();
    ~TrackTerminal();
    TrackTerminal(const TrackTerminal&) = delete;
    TrackTerminal& operator=(const TrackTerminal&) = delete;

    const std::string& Problem() const { return problem; }
    bool Utf8() const;
    void Size(int& cols, int& rows) const;
    void Draw(const Canvas& canvas);
    // The one line for a window smaller than cols x rows.
    void DrawTooSmall(int cols, int rows);
    // The terminal's bell (its flash where it has none).
    void Bell();

    enum Key { kNone = -1, kUp = -2, kDown = -3, kEnter = -4, kResize = -5 };
    // Waits up to timeoutMs for a key, a resize or an ending signal: a
    // printable key is its character.
    int WaitKey(int timeoutMs);
    // The signal that asks to end (SIGTERM, SIGHUP, or SIGINT for a typed
    // Ctrl+C), 0 when none.
    int EndSignal() const;
    void Restore();

private:
    std::string problem;
    std::unique_ptr<TerminalSession> session;
    bool open = false;
    short pairs[256] = {};
    short nextPair = 1;
};

}  // namespace tav
