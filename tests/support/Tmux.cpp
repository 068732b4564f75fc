#include "Tmux.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace tav {

namespace {

std::vector<std::string> SplitAtBlanks(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

std::string TrimRight(std::string text) {
    const std::size_t last = text.find_last_not_of(' ');
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text;
}

using Clock = std::chrono::steady_clock;

Clock::time_point Deadline(double seconds) {
    return Clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
}

void Nap() { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }

}  // namespace

Tmux::Tmux(const std::string& command, const std::string& workDir, int cols, int rows) {
    static std::atomic<int> counter{0};
    server = "tav-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    target = server + ":0.0";
    // The server's socket lives in a folder of this object's own, not in the
    // system's tmux folder, and goes with it; not in workDir, where TAV's
    // file chooser would list it.
    const std::filesystem::path base = std::filesystem::temp_directory_path() / "tav-tmux-XXXXXX";
    std::string folder = base.string();
    if (::mkdtemp(folder.data()) == nullptr) return;
    socketFolder = folder;
    socket = (socketFolder / "socket").string();
    // One client run: the options are in force before the program starts, so
    // even a program that ends at once leaves its pane behind.
    // clang-format off
    std::vector<std::string> args = {
        "-f", "/dev/null", "start-server", ";",
        "set-option", "-g", "remain-on-exit", "on", ";",
        // Without a text of its own the dead pane keeps every row as the
        // program left it (the default text scrolls the pane up one row).
        "set-option", "-g", "remain-on-exit-format", "", ";",
        "set-option", "-g", "status", "off", ";",
        "set-option", "-g", "default-terminal", "tmux-256color", ";",
        "new-session", "-d", "-s", server, "-x", std::to_string(cols), "-y", std::to_string(rows),
        "-c", workDir};
    // clang-format on
    for (const std::string& word : SplitAtBlanks(command)) args.push_back(word);
    int status = -1;
    Run(args, &status);
    started = status == 0;
}

Tmux::~Tmux() {
    if (socketFolder.empty()) return;
    Run({"kill-server"});
    std::error_code error;
    std::filesystem::remove_all(socketFolder, error);
}

std::string Tmux::Run(const std::vector<std::string>& args, int* status) {
    // Everything the child needs is made before the fork: a child of a
    // threaded process may only call async-signal-safe functions.
    std::vector<std::string> words = {"tmux", "-S", socket};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    static const char* const kEnvironment[] = {"LANG=C.UTF-8", "TERM=xterm-256color"};
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (entry.rfind("LANG=", 0) == 0 || entry.rfind("TERM=", 0) == 0 ||
            entry.rfind("TMUX=", 0) == 0 || entry.rfind("LC_ALL=", 0) == 0) {
            continue;
        }
        environment.push_back(entry);
    }
    for (const char* entry : kEnvironment) environment.emplace_back(entry);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return "";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        const int devNull = ::open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            ::dup2(devNull, 0);
            ::dup2(devNull, 2);
        }
        ::execvpe("tmux", argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(out[1]);
    std::string text;
    if (pid > 0) {
        char buffer[4096];
        for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) != 0;) {
            if (n < 0) {
                if (errno == EINTR) continue;
                break;
            }
            text.append(buffer, static_cast<std::size_t>(n));
        }
        int wstatus = 0;
        while (::waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
        }
        if (status != nullptr) *status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    }
    ::close(out[0]);
    return text;
}

std::string Tmux::Display(const std::string& format) {
    std::string text = Run({"display-message", "-p", "-t", target, format});
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

void Tmux::SendKeys(const std::string& text) { Run({"send-keys", "-t", target, "-l", text}); }

void Tmux::SendKey(const std::string& name) { Run({"send-keys", "-t", target, name}); }

std::string Tmux::Capture(bool withEscapes) {
    std::vector<std::string> args = {"capture-pane", "-p", "-t", target};
    if (withEscapes) args.push_back("-e");
    return Run(args);
}

std::vector<std::string> Tmux::Rows() {
    std::vector<std::string> rows;
    std::istringstream in(Capture());
    for (std::string line; std::getline(in, line);) rows.push_back(TrimRight(line));
    return rows;
}

std::string Tmux::Row(int row) {
    const std::vector<std::string> rows = Rows();
    return row >= 1 && row <= static_cast<int>(rows.size()) ? rows[row - 1] : "";
}

bool Tmux::WaitUntil(const std::function<bool()>& condition, double seconds) {
    const auto deadline = Deadline(seconds);
    for (;;) {
        if (condition()) return true;
        if (Clock::now() >= deadline) return false;
        Nap();
    }
}

bool Tmux::WaitFor(const std::string& text, double seconds) {
    return WaitUntil([&] { return Capture().find(text) != std::string::npos; }, seconds);
}

int Tmux::CursorRow() {
    const std::string y = Display("#{cursor_y}");
    return y.empty() ? 0 : std::atoi(y.c_str()) + 1;
}

int Tmux::CursorColumn() {
    const std::string x = Display("#{cursor_x}");
    return x.empty() ? 0 : std::atoi(x.c_str()) + 1;
}

bool Tmux::WaitForCursor(int row, int column, double seconds) {
    return WaitUntil(
        [&] {
            // One query for both, so a cursor on its way is never read half-moved.
            const std::string at = Display("#{cursor_y} #{cursor_x}");
            const std::size_t blank = at.find(' ');
            if (blank == std::string::npos) return false;
            return std::atoi(at.c_str()) + 1 == row &&
                   (column == 0 || std::atoi(at.c_str() + blank + 1) + 1 == column);
        },
        seconds);
}

bool Tmux::WaitForExit(double seconds) {
    const auto deadline = Deadline(seconds);
    for (;;) {
        if (Display("#{pane_dead}") == "1") {
            // tmux sees the end of the terminal output before it reaps the
            // process, and now and then it misses the SIGCHLD that would make
            // it do so (the program stays a zombie): a repeated SIGCHLD to
            // our own server lets it collect the status.
            const int serverPid = std::atoi(Display("#{pid}").c_str());
            for (int round = 0; ExitStatus() < 0 && Clock::now() < deadline; ++round) {
                if (round % 4 == 3 && serverPid > 0) ::kill(serverPid, SIGCHLD);
                Nap();
            }
            return true;
        }
        if (Clock::now() >= deadline) return false;
        Nap();
    }
}

int Tmux::ExitStatus() {
    const std::string state = Display("#{pane_dead}/#{pane_dead_status}/#{pane_dead_signal}");
    const std::size_t first = state.find('/');
    const std::size_t second = state.find('/', first + 1);
    if (first == std::string::npos || second == std::string::npos) return -1;
    if (state.substr(0, first) != "1") return -1;
    const std::string status = state.substr(first + 1, second - first - 1);
    if (!status.empty()) return std::atoi(status.c_str());
    // Ended by a signal: reported as a shell does, 128 + the signal number.
    const std::string signal = state.substr(second + 1);
    return signal.empty() ? -1 : 128 + std::atoi(signal.c_str());
}

std::string Tmux::TerminalModes() {
    const std::string tty = Display("#{pane_tty}");
    if (tty.rfind("/dev/", 0) != 0) return "";
    FILE* stty = ::popen(("stty -a -F '" + tty + "' 2>/dev/null").c_str(), "r");
    if (stty == nullptr) return "";
    std::string modes;
    char buffer[512];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, stty)) > 0;) {
        modes.append(buffer, got);
    }
    ::pclose(stty);
    return modes;
}

int Tmux::Pid() { return std::atoi(Display("#{pane_pid}").c_str()); }

int Tmux::ChildPid() {
    const std::string shell = std::to_string(Pid());
    std::ifstream in("/proc/" + shell + "/task/" + shell + "/children");
    int pid = 0;
    in >> pid;
    return pid;
}

std::string HeldCommand(const std::filesystem::path& dir, const std::string& program) {
    const std::filesystem::path script = dir / "held.sh";
    std::ofstream(script) << program << "\necho $? > exit.status\nread line\n";
    return "/bin/sh " + script.string();
}

int HeldStatus(const std::filesystem::path& dir, double seconds) {
    const auto deadline = Deadline(seconds);
    for (;;) {
        std::ifstream in(dir / "exit.status");
        int status = -1;
        // The shell writes the number and its line end at once; a file
        // without the line end is still being written.
        std::string line;
        if (std::getline(in, line) && !in.eof() && std::istringstream(line) >> status) {
            return status;
        }
        if (Clock::now() >= deadline) return -1;
        Nap();
    }
}

}  // namespace tav
