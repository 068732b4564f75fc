// tav: the interactive pass predictor on the terminal.

#include <memory>

#include "core/Program.h"
#include "app/Startup.h"
#include "platform/TerminalPlatform.h"

int main() {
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
    return rc;
}
