/*
 * Runs programs in two ways: RunIn forks and executes directly, changing the folder in the child
 * only, while RunProgram goes through the shell in the caller's current folder and then collects
 * the output files from dir.
 */
#include "RunProgram.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "TestText.h"

namespace tav {

int RunIn(const std::filesystem::path& dir, std::vector<std::string> args) {
    std::vector<char*> argv;
    // The pointers lead into args' own strings, so args must stay unchanged until execv.
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        execv(argv[0], argv.data());
        // Reached only when execv failed; _exit ends the child without running the test process's
        // exit handlers.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool MakeCatalogue(const std::filesystem::path& file, int count) {
    const std::filesystem::path script =
        std::filesystem::path(TAV_SOURCE_DIR) / "scripts/make-catalogue";
    return RunIn(file.parent_path(), {script.string(), std::to_string(count), file.string(),
                                      std::string(TAV_TEST_DATA_DIR) + "/real_tle.txt"}) == 0;
}

Outcome RunTavList(const std::filesystem::path& dir, const std::string& args,
                   const std::string& redirect) {
    return RunProgram(TAV_LIST_BINARY, dir, args, redirect);
}

Outcome RunProgram(const std::string& binary, const std::filesystem::path& dir,
                   const std::string& args, const std::string& redirect) {
    // Only binary is quoted; the shell splits args. As stderr is redirected last, it reaches
    // stderr.txt even if redirect says 2>&1.
    const std::string command =
        "'" + binary + "' " + args + " " + redirect + " 2> stderr.txt < /dev/null";
    const int raw = std::system(command.c_str());
    Outcome outcome;
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    outcome.out = ReadAll(dir / "stdout.txt");
    outcome.err = ReadAll(dir / "stderr.txt");
    return outcome;
}

}  // namespace tav
