#include "platform/TerminalCheck.h"

#include <curses.h>
#include <fcntl.h>
#include <term.h>
#include <unistd.h>

#include <cstring>

namespace tav {

namespace {

const char* const kRemedy = "set TERM to your terminal type, such as xterm-256color";

}  // namespace

std::string TerminalProblem(const char* term) {
    if (term == nullptr || *term == '\0') return std::string("tav: TERM is not set; ") + kRemedy;
    const std::string name = term;
    // setupterm wants a descriptor for the window size only; /dev/null keeps
    // it from touching the user's terminal.
    const int fd = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    int error = 0;
    TERMINAL* const previous = cur_term;
    const int rc = setupterm(name.c_str(), fd < 0 ? STDOUT_FILENO : fd, &error);
    if (fd >= 0) ::close(fd);
    std::string problem;
    if (rc != OK) {
        if (error == 1) {
            problem = "tav: the terminal type \"" + name + "\" is a hard-copy terminal; " + kRemedy;
        } else if (error == -1) {
            problem = "tav: no terminfo database was found for TERM=" + name +
                      "; install ncurses-base or " + kRemedy;
        } else {
            problem =
                "tav: the terminal type \"" + name + "\" is not known to terminfo; " + kRemedy;
        }
    } else {
        const char* const cup = tigetstr(const_cast<char*>("cup"));
        if (cup == nullptr || cup == reinterpret_cast<char*>(-1)) {
            problem = "tav: the terminal type \"" + name + "\" cannot place the cursor; " + kRemedy;
        }
        del_curterm(cur_term);
    }
    // The screen is set up later from scratch; no entry of ours stays behind.
    set_curterm(previous);
    return problem;
}

}  // namespace tav
