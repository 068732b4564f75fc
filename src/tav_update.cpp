// tav-update: keeps the element files in TAV's data folder current, for
// people and for cron jobs. The work is in src/update.

#include <cstdio>

#include "platform/OutOfMemory.h"
#include "update/UpdateOptions.h"
#include "update/UpdateRun.h"

int main(int argc, char** argv) {
    tav::ExitOnOutOfMemory("tav-update");
    const tav::UpdateParse parse = tav::ParseUpdateOptions(argc, argv, stdout, stderr);
    if (parse.exitStatus) {
        if (*parse.exitStatus == 0 && std::fflush(stdout) != 0) return tav::kUpdateExitFailed;
        return *parse.exitStatus;
    }
    return tav::RunUpdate(parse.options, stdout, stderr);
}
