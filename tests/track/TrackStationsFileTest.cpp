// tav-track --station: the stations file's location and altitude, as --locator and
// --altitude would give them; the options that would contradict it refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace tav {
namespace {

TEST(TrackStationsFile, TheStationGivesTheLocationAndAltitude) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "home" / ".config" / "tav");
    std::ofstream(dir.path() / "home" / ".config" / "tav" / "stations")
        << "club locator=JO41kv alt=250\n";
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", (dir.path() / "home").c_str(), 1);
    const std::string sets = std::string(" '") + TAV_TEST_DATA_DIR + "/real_tle_50.txt'";
    const std::string at = "--once --format json --satellite 'ISS*' --at '20-01-2018 21:33:00'";
    const Outcome station = RunProgram(TAV_TRACK_BINARY, dir.path(), at + " --station club" + sets);
    const Outcome typed =
        RunProgram(TAV_TRACK_BINARY, dir.path(), at + " --locator JO41kv --altitude 250" + sets);
    ASSERT_EQ(station.status, 0) << station.err;
    EXPECT_EQ(station.out, typed.out);
    const struct {
        std::string args;
        int status;
        const char* error;
    } cases[] = {
        {" --station club --qth 8.9/51.9", 2, "--station gives the location"},
        {" --station club --altitude 3", 2, "--station gives the altitude"},
        {" --stations x", 2, "--stations goes with --station"},
        {" --station nowhere", 1, "no station named 'nowhere'"},
    };
    for (const auto& c : cases) {
        const Outcome run = RunProgram(TAV_TRACK_BINARY, dir.path(), at + c.args + sets);
        EXPECT_EQ(run.status, c.status) << c.args;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << c.args << ": " << run.err;
    }
}

}  // namespace
}  // namespace tav
