/*
 * Draws canvases on the terminal through curses and turns its input into key codes, on top of a
 * TerminalSession that opens and restores the terminal. The constructor either sets open or leaves
 * a reason in problem; drawing, the bell and key waits do nothing while open is false. Colour
 * pairs are allocated as Draw meets new combinations and are kept for later frames. Ending signals
 * are held by TerminalSession, so a caller has to check EndSignal after WaitKey returns kNone.
 */
#include "track/TrackTerminal.h"

// Has to stand before the include, since curses.h reads it to decide whether to declare its
// wide-character interface.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <csignal>
#include <cstdlib>

#include "platform/TerminalCheck.h"
#include "platform/TerminalLook.h"
#include "platform/TerminalSession.h"

namespace tav {

TrackTerminal::TrackTerminal() {
    problem = TerminalProblem(std::getenv("TERM"));
    if (!problem.empty()) return;
    session = std::make_unique<TerminalSession>(TerminalSession::Cursor::kHidden);
    switch (session->Opened()) {
        case TerminalSession::Opening::kOpen:
            break;
        case TerminalSession::Opening::kNoTerminal:
            problem = "tav-track needs a terminal (or --once)";
            return;
        case TerminalSession::Opening::kFailed:
            problem = "tav-track could not open the terminal";
            return;
    }
    open = true;
}

TrackTerminal::~TrackTerminal() { Restore(); }

void TrackTerminal::Restore() {
    if (!open) return;
    // Cleared first, so that a second call, such as the destructor's after an explicit Restore,
    // does nothing.
    open = false;
    session->Restore();
}

bool TrackTerminal::Utf8() const { return session != nullptr && session->Utf8(); }

void TrackTerminal::Size(int& cols, int& rows) const { getmaxyx(stdscr, rows, cols); }

void TrackTerminal::Draw(const Canvas& canvas) {
    if (!open) return;
    for (int row = 0; row < canvas.Rows(); ++row) {
        for (int col = 0; col < canvas.Cols(); ++col) {
            const CanvasCell& cell = canvas.At(row, col);
            const TerminalLook look =
                LookOfAttribute(cell.attribute, session->Colours(), session->BrightColours());
            short pair = 0;
            if (session->Colours()) {
                // The masks keep the key within the 256 entries of pairs: foreground 7 on
                // background 1 gives 7 * 16 + 1 = 113.
                const std::size_t key =
                    static_cast<std::size_t>((look.foreground & 15) * 16 + (look.background & 15));
                // Zero marks a combination without a pair, which is why nextPair starts at 1. Once
                // the terminal's pairs run out, new combinations are drawn with pair 0, the
                // default colours.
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
    // Without this the message would take on the look of the last cell drawn.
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
    // Ending signals and a resume are checked before the wait and again after it, because either
    // can arrive while the program waits. A key already queued is returned without waiting.
    if (!open || TerminalSession::EndSignal() != 0) return kNone;
    // Continued after a stop: the shell has drawn over the screen.
    if (session->TakeResumed()) return kResize;
    int key = getch();
    if (key == ERR) {
        TerminalSession::WaitForInput(timeoutMs);
        if (TerminalSession::EndSignal() != 0) return kNone;
        if (session->TakeResumed()) return kResize;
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
            // Raw mode delivers Ctrl+C as a character and raises no signal, so it is recorded as
            // SIGINT and EndSignal reports it like the others.
            TerminalSession::NoteEnd(SIGINT);
            return kNone;
        default:
            // Only printable ASCII passes; other function keys and bytes from 0x7f up count as no
            // key.
            return key >= 0x20 && key < 0x7f ? key : kNone;
    }
}

int TrackTerminal::EndSignal() const { return TerminalSession::EndSignal(); }

}  // namespace tav
