// tav-track's panel gives the followed satellite's magnitude while it is sunlit in a dark sky,
// from --magnitudes FILE; nothing for a satellite the file does not list, and a file that cannot
// be read ends the run with its name.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/Tmux.h"

namespace tav {
namespace {

const std::string kTrack = std::string("'") + TAV_TRACK_BINARY + "'";
// ISS sunlit with the Sun at -14.8 degrees over the demo's station.
const std::string kDusk = " --model tav --tz UTC --satellite 'ISS*' --at '20-01-2018 17:30:00' ";

std::string LightLine(const std::string& args, const TempDir& dir) {
    Tmux tmux(HeldCommand(dir.path(), kTrack + kDusk + args + " NASA50.TXT"), dir.path().string());
    if (!tmux.Started() || !tmux.WaitFor("Light sunlit", 15)) return "no screen: " + tmux.Capture();
    std::string line;
    for (const std::string& row : tmux.Rows())
        if (row.rfind("Light ", 0) == 0) line = row;
    tmux.SendKeys("q");
    HeldStatus(dir.path(), 15);
    return line;
}

TEST(TrackMagnitude, ThePanelShowsTheMagnitudeOfAListedSatellite) {
    TempDir dir;
    for (const auto& entry : std::filesystem::directory_iterator(TAV_SOURCE_DIR "/demo"))
        std::filesystem::copy_file(entry.path(), dir.path() / entry.path().filename());
    std::ofstream(dir.path() / "mags.txt")
        << "# catalogue, standard magnitude\n25544 -1.8 x\nbad\n";
    std::ofstream(dir.path() / "other.txt") << "40300 4.0\n";
    const std::string listed = LightLine("--magnitudes mags.txt", dir);
    double sun = 0.0, mag = 99.0;
    ASSERT_EQ(std::sscanf(listed.c_str(), "Light sunlit   Sun el %lf   Mag %lf", &sun, &mag), 2)
        << listed;
    EXPECT_NEAR(sun, -14.8, 0.1);
    // Below -1.8 at 1,000 km and 90 degrees: far off and at a wide phase it is fainter.
    EXPECT_GT(mag, -1.8) << listed;
    EXPECT_LT(mag, 6.0) << listed;
    const std::string unlisted = LightLine("--magnitudes other.txt", dir);
    EXPECT_EQ(unlisted.find("Mag"), std::string::npos) << unlisted;
    EXPECT_NE(unlisted.find("Light sunlit"), std::string::npos) << unlisted;

    // Refused before the screen starts.
    const Outcome missing =
        RunProgram(TAV_TRACK_BINARY, dir.path(), kDusk + "--magnitudes nowhere.txt NASA50.TXT");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("tav-track: nowhere.txt: "), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace tav
