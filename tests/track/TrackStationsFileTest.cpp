// tav-track --station: the stations file's location and altitude, as --locator and
// --altitude would give them; and behind a station's horizon mask, every AOS and LOS where the
// satellite crosses the mask.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "station/StationServers.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/Tmux.h"

namespace tav {
namespace {

const std::string kSets = std::string(" '") + TAV_TEST_DATA_DIR + "/real_tle_50.txt'";

// HOME in dir with a stations file of these lines, for this process and the programs it runs.
std::filesystem::path HomeWithStations(const TempDir& dir, const std::string& lines) {
    const std::filesystem::path home = dir.path() / "home";
    std::filesystem::create_directories(home / ".config" / "tav");
    std::ofstream(home / ".config" / "tav" / "stations") << lines;
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", home.c_str(), 1);
    return home;
}

TEST(TrackStationsFile, TheStationGivesTheLocationAndAltitude) {
    TempDir dir;
    HomeWithStations(dir, "club locator=JO41kv alt=250\n");
    const std::string at = "--once --format json --satellite 'ISS*' --at '20-01-2018 21:33:00'";
    const Outcome station =
        RunProgram(TAV_TRACK_BINARY, dir.path(), at + " --station club" + kSets);
    const Outcome typed =
        RunProgram(TAV_TRACK_BINARY, dir.path(), at + " --locator JO41kv --altitude 250" + kSets);
    ASSERT_EQ(station.status, 0) << station.err;
    EXPECT_EQ(station.out, typed.out);
    // The listing model has no height: the station's is not shown as if it counted.
    const Outcome flat =
        RunProgram(TAV_TRACK_BINARY, dir.path(), at + " --model tav --station club" + kSets);
    ASSERT_EQ(flat.status, 0) << flat.err;
    EXPECT_NE(flat.out.find("\"altitude_m\":0.0"), std::string::npos) << flat.out.substr(0, 300);
    // The command line's refusals are TrackOptions'; a station the file lacks is the run's.
    const Outcome missing =
        RunProgram(TAV_TRACK_BINARY, dir.path(), at + " --station nowhere" + kSets);
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("no station named 'nowhere'"), std::string::npos) << missing.err;
}

// A tower at azimuth 110 splits ISS's pass of 2018-01-20 21:29 in two; DUCHIFAT-1's of 21:36,
// 2.5 degrees high, never clears the 8 degrees of the rest of the horizon.
const char* const kTower =
    "tower lat=51.9 lon=8.9 alt=100 mask=0:8,100:8,110:70,120:8,250:20,300:8\n";

// tav-list's masked windows of ISS in the hour from 21:00: "hh:mm:ss" of AOS and LOS each.
std::vector<std::pair<std::string, std::string>> ListedWindows(const TempDir& dir) {
    const Outcome list = RunProgram(TAV_LIST_BINARY, dir.path(),
                                    "--station tower --format csv --utc --satellite 'ISS*' "
                                    "--start '20-01-2018 21:00:00' --days 0 --hours 1" +
                                        kSets);
    EXPECT_EQ(list.status, 0) << list.err;
    std::vector<std::pair<std::string, std::string>> windows;
    std::istringstream lines(list.out);
    std::string line;
    std::getline(lines, line);  // the heading
    while (std::getline(lines, line)) {
        // satellite,catalog,aos_utc,tca_utc,los_utc: "2018-01-20T21:32:01Z"
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
        if (fields.size() > 4)
            windows.emplace_back(fields[2].substr(11, 8), fields[4].substr(11, 8));
    }
    return windows;
}

TEST(TrackStationsFile, BehindTheMaskThePassListGivesTheWindowsAboveIt) {
    TempDir dir;
    HomeWithStations(dir, kTower);
    const auto windows = ListedWindows(dir);
    ASSERT_EQ(windows.size(), 2u);
    const std::string once = "--once --station tower --satellite 'ISS*' --satellite DUCHIFAT-1";
    // Before the pass the next AOS is the rise over the mask; between the windows, behind the
    // tower, the rise of the second; DUCHIFAT-1's hidden pass is never next.
    const struct {
        const char* at;
        std::string aos, los;
    } cases[] = {{"21:20:00", windows[0].first, windows[0].second},
                 {"21:35:10", windows[1].first, windows[1].second}};
    for (const auto& c : cases) {
        const Outcome run = RunProgram(TAV_TRACK_BINARY, dir.path(),
                                       once + " --at '20-01-2018 " + c.at + "'" + kSets);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::size_t iss = run.out.find("ISS (ZARYA)  ");
        ASSERT_NE(iss, std::string::npos) << run.out;
        const std::string row = run.out.substr(iss, run.out.find('\n', iss) - iss);
        EXPECT_NE(row.find("2018-01-20 " + c.aos + "  "), std::string::npos) << c.at << row;
        EXPECT_NE(row.find("  " + c.los + "  "), std::string::npos) << c.at << row;
        EXPECT_EQ(row.find("up"), std::string::npos) << c.at << row;
        EXPECT_EQ(run.out.find("2018-01-20 21:35:56"), std::string::npos) << run.out;
    }
}

TEST(TrackStationsFile, TheRotatorWaitsForTheRiseOverTheMask) {
    TempDir dir;
    const std::filesystem::path home = HomeWithStations(dir, kTower);
    const auto windows = ListedWindows(dir);
    ASSERT_EQ(windows.size(), 2u);
    tav::Daemon rotctld(TAV_ROTCTLD, FreePort());
    const std::string command = "HOME='" + home.string() + "' '" + TAV_TRACK_BINARY +
                                "' --station tower --tz UTC --satellite 'ISS*' --rotator " +
                                rotctld.HostPort() + " --at '20-01-2018 21:20:00'" + kSets;
    Tmux tmux(HeldCommand(dir.path(), command), dir.path().string());
    ASSERT_TRUE(tmux.Started());
    const std::string waiting = "waiting for AOS " + windows[0].first;
    ASSERT_TRUE(tmux.WaitFor(waiting, 15)) << tmux.Capture();
    // The pass list's row gives the same AOS.
    bool listed = false;
    for (const std::string& row : tmux.Rows())
        listed = listed || (row.find("ISS") != std::string::npos &&
                            row.find(windows[0].first) != std::string::npos &&
                            row.find(waiting) == std::string::npos);
    EXPECT_TRUE(listed) << tmux.Capture();
    tmux.SendKeys("q");
    EXPECT_EQ(HeldStatus(dir.path(), 15), 0) << tmux.Capture();
}

}  // namespace
}  // namespace tav
