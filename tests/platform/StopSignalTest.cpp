#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/OutOfMemory.h"

namespace {

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// A file made and named while stop signals are held, as a run's temporary output is.
[[noreturn]] void MakeAndName(const std::string& path, bool signalWhileHeld) {
    tav::RemoveOnStopSignals();
    tav::HoldStopSignals();
    std::ofstream(path) << "half a listing\n";
    if (signalWhileHeld) ::raise(SIGTERM);  // held: the file is not yet named
    tav::RemoveOnOutOfMemory(path.c_str());
    tav::ReleaseStopSignals();
    if (!signalWhileHeld) ::raise(SIGTERM);
    std::_Exit(0);
}

// Either way the signal ends the program as it would have, and the file is gone: caught
// between the file's making and its naming, the signal waits for the naming.
TEST(StopSignalTest, ASignalWhileTheTemporaryFileIsMadeStillRemovesIt) {
    for (const bool held : {true, false}) {
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("tav-stop-" + std::to_string(::getpid()) + (held ? "h" : "r")))
                                     .string();
        EXPECT_EXIT(MakeAndName(path, held), ::testing::KilledBySignal(SIGTERM), "") << held;
        EXPECT_FALSE(Exists(path)) << held;
        std::filesystem::remove(path);
    }
}

}  // namespace
