#pragma once
// What every fuzz target shares: a scratch folder (in RAM where the machine
// has one) that is the current directory, so the readers open their files
// through the channels exactly as the programs do; and a check that stops the
// run, so that libFuzzer saves the input as a crash.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace tav::fuzz {

// Makes a fresh folder under TAV_FUZZ_TMP, /dev/shm or /tmp (the first that
// exists) and changes into it. Removed again when the process ends.
void EnterScratchFolder();

// Replaces the file of that name in the scratch folder with the bytes.
void WriteScratchFile(const char* name, const std::uint8_t* data, std::size_t size);

[[noreturn]] inline void Broken(const char* what, const std::string& detail = "") {
    std::fprintf(stderr, "invariant broken: %s %s\n", what, detail.c_str());
    std::abort();
}
inline void Require(bool holds, const char* what, const std::string& detail = "") {
    if (!holds) Broken(what, detail);
}

}  // namespace tav::fuzz
