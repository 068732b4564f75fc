// tav-track --station on the live screen: the location line gives the station's locator as the
// stations file writes it, not one worked out again from its centre.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/Tmux.h"

namespace tav {
namespace {

TEST(TrackStationScreen, TheLocationLineShowsTheLocatorAsWritten) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "home" / ".config" / "tav");
    std::ofstream(dir.path() / "home" / ".config" / "tav" / "stations")
        << "club locator=JO41 alt=250 mask=0:5,90:12,180:3,270:8\n";
    std::filesystem::copy_file(TAV_SOURCE_DIR "/demo/NASA50.TXT", dir.path() / "NASA50.TXT");
    const std::string command = "HOME='" + (dir.path() / "home").string() + "' '" +
                                TAV_TRACK_BINARY +
                                "' --station club --model tav --tz UTC --at '20-01-2018 21:30:00' "
                                "NASA50.TXT";
    Tmux tmux(HeldCommand(dir.path(), command), dir.path().string());
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.WaitFor("NASA50.TXT: 50 sets", 15)) << tmux.Capture();
    const std::string row = tmux.Row(2);
    // The listing model has no height: the station stands on the ground.
    EXPECT_NE(row.find("  JO41  0 m  "), std::string::npos) << row;
    tmux.SendKeys("q");
    EXPECT_EQ(HeldStatus(dir.path(), 15), 0) << tmux.Capture();
}

}  // namespace
}  // namespace tav
