#pragma once
// Runs a program in a tmux server of its own (80 x 25, no status line) for
// end-to-end tests: send keys, read the pane, wait for a text or for the
// program to end. The server, on a socket in a temporary folder of its own,
// is killed and its folder removed when the object goes.
//
//   Tmux tmux(TAV_BINARY, dir.path());
//   ASSERT_TRUE(tmux.WaitFor("Continue: <SPACE>", 10));
//   tmux.SendKey("Space");
//   tmux.SendKeys("3");
//   ASSERT_TRUE(tmux.WaitForExit(10));

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tav {

class Tmux {
public:
    // command is run without a shell (split at blanks; no quoting). The pane
    // stays readable after the program ends.
    Tmux(const std::string& command, const std::string& workDir, int cols = 80, int rows = 25);
    ~Tmux();
    Tmux(const Tmux&) = delete;
    Tmux& operator=(const Tmux&) = delete;

    bool Started() const { return started; }
    // The server's socket, for a tmux command of a test's own (tmux -S).
    const std::string& Socket() const { return socket; }

    // Literal text, each character a key (send-keys -l).
    void SendKeys(const std::string& text);
    // One named key as tmux knows it: "Space", "Enter", "Escape", "F1", "Up", "BSpace", "C-c".
    void SendKey(const std::string& name);

    // The visible pane, one line per row, trailing blanks cut (capture-pane -p);
    // withEscapes keeps the colour sequences (-e).
    std::string Capture(bool withEscapes = false);
    // Row 1..rows of the pane, without trailing blanks ("" past the end).
    std::string Row(int row);
    std::vector<std::string> Rows();

    // Polls the pane every 50 ms until text shows anywhere in it.
    bool WaitFor(const std::string& text, double seconds);
    // Polls every 50 ms until condition holds (it is tried at once first).
    bool WaitUntil(const std::function<bool()>& condition, double seconds);
    // The cursor's row and column, 1-based as the program places it (0 when unknown).
    int CursorRow();
    int CursorColumn();
    // Polls until the cursor rests at row (and column, when not 0): how a
    // test knows the program has moved on to the field it asks next.
    bool WaitForCursor(int row, int column, double seconds);
    // Polls until the program in the pane has ended.
    bool WaitForExit(double seconds);
    // The program's exit status once it has ended (128 + n when signal n
    // ended it, as a shell reports it), -1 before.
    int ExitStatus();
    // A tmux format about the pane, e.g. "#{alternate_on}".
    std::string Query(const std::string& format) { return Display(format); }
    // The pane's terminal modes as `stty -a` prints them ("" when unknown).
    std::string TerminalModes();
    // The process id of the program in the pane (0 when unknown).
    int Pid();
    // The process id of the one child of that program: the program a
    // HeldCommand shell runs (0 when unknown).
    int ChildPid();

private:
    std::string Run(const std::vector<std::string>& args, int* status = nullptr);
    std::string Display(const std::string& format);

    std::string server;
    std::string target;
    std::filesystem::path socketFolder;
    std::string socket;
    bool started = false;
};

// The command for Tmux that runs program (a command line as Tmux takes it)
// under /bin/sh, which writes the program's exit status to dir/exit.status
// and then waits for a line. The pane stays alive after the program, so
// tmux has read all it wrote before the test looks: a pane whose program
// has just ended now and then loses the end of its output and its status.
// Enter lets the shell end.
std::string HeldCommand(const std::filesystem::path& dir, const std::string& program);
// The status HeldCommand recorded, -1 when none came within seconds.
int HeldStatus(const std::filesystem::path& dir, double seconds);

}  // namespace tav
