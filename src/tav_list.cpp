// tav-list: the file listing of "Create Lists" for scripts and cron jobs. It
// runs the same steps as an interactive listing to a file, so its bytes are
// those the file destination writes for the same inputs. Beyond the listing
// it writes the precise passes as a table, csv, json or ics, and pass tracks.
// The run itself is in src/batch/.

#include <malloc.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "batch/BatchOptions.h"
#include "batch/BatchRun.h"
#include "core/WorkPool.h"
#include "platform/OutOfMemory.h"

int main(int argc, char** argv) {
    // A reader that goes away (| head) ends the run at once and quietly, as with other tools.
    std::signal(SIGPIPE, SIG_DFL);
    tav::ExitOnOutOfMemory("tav-list");
    tav::RemoveOnStopSignals();
    // One run a process: the end gives its memory back whole.
    tav::LeaveReleasedToProcessEnd();
    // Each thread's heap grows and shrinks by what the moment needs, each time an mprotect that
    // stops every other thread's page faults: some 11,000 of them in a day of 15,000 sets on 15
    // threads. Growing by 8 MB and keeping that much spare makes them a few dozen.
    mallopt(M_TOP_PAD, 8 << 20);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const tav::BatchParse parse = tav::ParseBatchOptions(args);
    if (!parse.ok) return tav::UsageError(parse.error);
    if (parse.options.help || parse.options.version) {
        if (parse.options.help) {
            std::fputs(tav::BatchUsage(), stdout);
        } else {
            std::fputs("tav-list " TAV_VERSION "\n", stdout);
        }
        return std::fflush(stdout) == 0 ? EXIT_SUCCESS : tav::kExitFailure;
    }
    return tav::RunBatch(parse.options);
}
