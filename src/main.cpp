// tav: the interactive pass predictor on the terminal.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/FirstRunHint.h"
#include "app/Startup.h"
#include "core/Program.h"
#include "core/Settings.h"
#include "platform/TerminalCheck.h"
#include "platform/TerminalPlatform.h"

namespace {

const char* const kHelp =
    "Usage: tav [--help | --version]\n"
    "\n"
    "TAV predicts when satellites pass over your station. It reads Keplerian\n"
    "element files (NASA two-line, AMSAT verbose, OMM CSV or JSON) and lists\n"
    "each pass with its AOS, LOS, duration, maximum elevation and azimuth, on\n"
    "the screen, to the printer or to a file. It is driven by single keys and\n"
    "runs in a terminal of at least 80 x 25.\n"
    "\n"
    "TAV reads its settings, ZEVIRI.SQF, from the current directory and cannot\n"
    "start without it. To try it, start it in a copy of the demo folder:\n"
    "\n"
    "  cp -r /usr/share/doc/tav/examples ~/tav-demo && cd ~/tav-demo && tav\n"
    "\n"
    "(in a source tree, `make run` does the same with demo/).\n"
    "\n"
    "The status clock shows the true UTC in UTC mode and UTC plus the time\n"
    "offset of ZEVIRI.SQF in local mode, whatever the machine's time zone;\n"
    "Tools 4 sets the offset. See tav(1).\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        const std::string option = argv[1];
        if (argc == 2 && option == "--version") {
            std::printf("tav %s\n", TAV_VERSION);
            return 0;
        }
        if (argc == 2 && (option == "--help" || option == "-h")) {
            std::fputs(kHelp, stdout);
            return 0;
        }
        std::fprintf(stderr, "tav: unknown argument '%s'; tav takes none (see tav --help)\n",
                     argv[argc == 2 ? 1 : 2]);
        return 2;
    }
    // Before the screen is touched: a terminal that cannot show TAV gets one
    // line, and the terminal stays as it was.
    const std::string problem = tav::TerminalProblem(std::getenv("TERM"));
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }

    auto platform = std::make_unique<tav::TerminalPlatform>();
    // Program holds the fixed tables: far too large for the stack.
    auto program = std::make_unique<tav::Program>(*platform);
    int rc = 0;
    try {
        rc = tav::RunTav(*program);
    } catch (const tav::Interrupted& interrupted) {
        // Ctrl+C, SIGTERM or SIGHUP: ends TAV at once, as Ctrl+Break did.
        rc = interrupted.exitStatus;
        program->farewell.clear();
    }
    platform->Shutdown(program->farewell);
    // Only the settings file's failure ends TAV with a farewell; a first-time
    // user then learns where to start, once the terminal is back.
    if (!program->farewell.empty()) {
        std::error_code error;
        const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
        // A file that is there but fails to load needs mending, not the examples.
        const auto hint =
            tav::SettingsFilePresent()
                ? tav::UnreadableSettingsHint()
                : tav::MissingSettingsHint(tav::ExamplesFolder(error ? argv[0] : self));
        std::fprintf(stderr, "%s\n", hint.c_str());
    }
    return rc;
}
