#pragma once
// An allocation that fails, on any thread, ends the program with one line
// "PROGRAM: out of memory" and status 1, instead of an abort: the half-written
// temporary file named here is removed first, so the file it was to replace
// stays as it was. A stop signal can remove it the same way.

namespace tav {

// Installs the handler for the program named (at most 63 characters used).
void ExitOnOutOfMemory(const char* program);
// The temporary file to remove on the way out, or nullptr for none.
void RemoveOnOutOfMemory(const char* path);
// SIGINT, SIGTERM and SIGHUP then also remove that file before they end the
// program as they would have: an interrupted run leaves no half-written file.
void RemoveOnStopSignals();
// Between these two a stop signal waits: a file made in between (mkstemp) is
// named by RemoveOnOutOfMemory before the signal can end the program.
void HoldStopSignals();
void ReleaseStopSignals();

}  // namespace tav
