// tav-track as a user runs it: the live screen in tmux at 80 x 24, 80 x 25
// and larger, its keys and its ways to end, and --once against tav-list --track
// at the same second.

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/TestText.h"
#include "support/Tmux.h"

namespace tav {
namespace {

// The demo folder: 8.9 E, 51.9 N, UTC; ISS and CHUBUSAT-1 are up at 21:30 UTC.
void CopyDemo(const TempDir& dir) {
    // Without copy options copy_file throws when the target name exists or the source is not a
    // regular file, so the demo folder must stay flat and each test needs its own fresh TempDir.
    for (const auto& entry : std::filesystem::directory_iterator(TAV_SOURCE_DIR "/demo")) {
        std::filesystem::copy_file(entry.path(), dir.path() / entry.path().filename());
    }
}

// The single quotes keep the path one shell word even with spaces in it, since the command lines
// built from this are run by a shell.
const std::string kTrack = std::string("'") + TAV_TRACK_BINARY + "'";
// The screens' figures below are the listing model's.
const std::string kRehearsal = " --model tav --tz Europe/Berlin --at '20-01-2018 21:30:00' ";

// The row numbers below hold for a window of 25 rows: the pass list takes rows 5 to 10, the
// followed satellite starts at row 12 and the keys fill row 24.
TEST(TrackE2e, TheLiveScreenAt80x25) {
    TempDir dir;
    CopyDemo(dir);
    Tmux tmux(HeldCommand(dir.path(), kTrack + kRehearsal + "--speed 10 NASA50.TXT"),
              dir.path().string());
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.WaitFor("Following", 15)) << tmux.Capture();
    // The simulated clock runs ten seconds a second.
    ASSERT_TRUE(tmux.WaitFor("UTC 20-01-2018 21:30:2", 10)) << tmux.Capture();
    // The text waited for matches 21:30:20 to 21:30:29, which at ten times speed lasts one real
    // second. The rows are therefore read at once, and the checks run on that one copy.
    const std::vector<std::string> rows = tmux.Rows();
    ASSERT_EQ(rows.size(), 25u);
    // Berlin is one hour ahead of UTC in January, so the local time shows 22:30:2x beside
    // 21:30:2x.
    EXPECT_NE(rows[0].find("Local 22:30:2"), std::string::npos) << rows[0];
    EXPECT_NE(rows[0].find("Europe/Berlin"), std::string::npos) << rows[0];
    EXPECT_NE(rows[0].find("SIMULATED x10"), std::string::npos) << rows[0];
    EXPECT_EQ(rows[1].substr(0, 33), "QTH 51.90 N 8.90 E  JO41kv  0 m  ");
    EXPECT_NE(rows[1].find("NASA50.TXT: 50 sets"), std::string::npos) << rows[1];
    EXPECT_EQ(rows[3].substr(0, 35), "Next passes (* up now: time to LOS)");
    // Up now first, marked, with the time to LOS; then the next by AOS.
    EXPECT_EQ(rows[5].substr(0, 26), ">*CHUBUSAT-1    22:21:57  ");
    // The first column is the cursor and the second the mark for up. The ISS is up as well, but
    // its AOS at 22:29:02 is later than the 22:21:57 of CHUBUSAT-1, so it comes second.
    EXPECT_EQ(rows[6].substr(0, 26), " *ISS (ZARYA)   22:29:02  ");
    // Both marker columns are blank because this one is not up yet. The name is cut to 13
    // characters and a blank, which keeps the time column in place.
    EXPECT_EQ(rows[7].substr(0, 16), "  CUBEBUG-1 (CA ");
    EXPECT_EQ(rows[12].substr(0, 28), "Following CHUBUSAT-1 (40300)");
    EXPECT_EQ(rows[13].substr(0, 3), "Az ");
    EXPECT_EQ(rows[15].substr(0, 10), "Sub-point ");
    // Night here, and the satellite in the Earth's shadow.
    EXPECT_EQ(rows[16].substr(0, 36), "Light umbra (eclipsed)   Sun el -49.");
    // The plot shares this row, so only the first 24 columns are compared: the expected text is
    // exactly 24 long and the row's own tail is appended to it.
    EXPECT_EQ(rows[17], std::string("Down -  (--downlink MHZ)").append(rows[17].substr(24)));
    EXPECT_EQ(rows[19].substr(0, 40), "AOS 22:21:57  TCA 22:27:34  LOS 22:33:11");
    EXPECT_EQ(rows[20].substr(0, 7), "Max el ");
    // The plot: N at the top, S at the bottom, W and E on the middle row.
    EXPECT_EQ(rows[3].rfind('N'), 60u) << rows[3];
    // The search runs from the right because the text left of the plot has capitals of its own: in
    // row 3 a search from the left would stop at the N of "Next passes" in column 0.
    EXPECT_EQ(rows[20].rfind('S'), 60u) << rows[20];
    // W stands in column 43, 17 columns left of the centre at 60. The same row starts with the
    // followed satellite's name, hence the fixed position.
    EXPECT_EQ(rows[12].substr(42, 3), " W ") << rows[12];
    EXPECT_EQ(rows[12].back(), 'E') << rows[12];
    EXPECT_EQ(rows[22], "Rotator: none");
    EXPECT_EQ(rows[24],
              "r/R rotor  f/F radio  p park  t tx  +/- tune  c connect  m map  ? help  q quit");
    tmux.SendKeys("q");
    EXPECT_EQ(HeldStatus(dir.path(), 15), 0) << tmux.Capture();
    // tmux reports 1 here while a program holds the alternate screen, so 0 after the end means
    // that the user's normal screen is back.
    EXPECT_EQ(tmux.Query("#{alternate_on}"), "0");
}

// One running program is resized from 40 rows to 23 and then to 24, so this covers the new layout
// after a resize as well as the layout at the start.
TEST(TrackE2e, ALargerWindowListsMorePassesAndASmallerOneAsksToBeEnlarged) {
    TempDir dir;
    CopyDemo(dir);
    Tmux tmux(HeldCommand(dir.path(), kTrack + kRehearsal + "NASA50.TXT"), dir.path().string(), 120,
              40);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.WaitFor("Following", 15)) << tmux.Capture();
    std::vector<std::string> rows = tmux.Rows();
    ASSERT_EQ(rows.size(), 40u);
    // 21 passes instead of 6, the world map beside them and the plot below it, the keys on the
    // last row.
    EXPECT_EQ(rows[25].substr(0, 16), "  ITAMSAT (IO-2 ") << tmux.Capture();
    // The list begins at row 5, so the row 25 checked above is the 21st pass; the 15 rows gained
    // over a height of 25 all go to the list.
    EXPECT_EQ(rows[39].substr(0, 10), "r/R rotor ");
    EXPECT_NE(rows[19].find("S station  @ sub-point"), std::string::npos) << rows[19];
    EXPECT_EQ(rows[20].rfind('N'), 68u) << rows[20];

    // The socket selects the tmux server of this test, so no other session on the machine is
    // resized.
    const std::string resize = "tmux -S " + tmux.Socket() + " resize-window -x ";
    // The width is already the required 80, so the height alone, one row short of 24, has to bring
    // up the request.
    ASSERT_EQ(std::system((resize + "80 -y 23").c_str()), 0);
    ASSERT_TRUE(tmux.WaitFor("Please enlarge the terminal to 80 x 24", 10)) << tmux.Capture();
    // The most common terminal shows the whole screen: five passes, the
    // followed satellite, the station and the keys.
    ASSERT_EQ(std::system((resize + "80 -y 24").c_str()), 0);
    ASSERT_TRUE(tmux.WaitFor("Following", 10)) << tmux.Capture();
    rows = tmux.Rows();
    ASSERT_EQ(rows.size(), 24u);
    EXPECT_EQ(rows[1].substr(0, 33), "QTH 51.90 N 8.90 E  JO41kv  0 m  ");
    EXPECT_NE(rows[1].find("NASA50.TXT: 50 sets, "), std::string::npos) << rows[1];
    EXPECT_NE(rows[1].find(" days old"), std::string::npos) << rows[1];
    EXPECT_EQ(rows[5].substr(0, 26), ">*CHUBUSAT-1    22:21:57  ") << tmux.Capture();
    // One pass fewer than at 25 rows moves what follows up by one: this line from row 12 to 11,
    // "Max el" from 20 to 19, the rotator from 22 to 21 and the keys from 24 to 23.
    EXPECT_EQ(rows[11].substr(0, 28), "Following CHUBUSAT-1 (40300)") << tmux.Capture();
    EXPECT_EQ(rows[19].substr(0, 7), "Max el ") << tmux.Capture();
    EXPECT_EQ(rows[19].rfind('S'), 61u) << rows[19];
    EXPECT_EQ(rows[21], "Rotator: none");
    EXPECT_EQ(rows[23].substr(0, 12), "r/R rotor  f");
    tmux.SendKeys("q");
    EXPECT_EQ(HeldStatus(dir.path(), 15), 0);
}

TEST(TrackE2e, ATerminalWithoutUtf8GetsAsciiRulesAndPlot) {
    TempDir dir;
    CopyDemo(dir);
    // LC_ALL overrides LANG and the other LC_ variables, so the locale is C whatever the machine
    // running the test has set.
    Tmux tmux(HeldCommand(dir.path(), "LC_ALL=C " + kTrack + kRehearsal + "NASA50.TXT"),
              dir.path().string());
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.WaitFor("Following", 15)) << tmux.Capture();
    const std::vector<std::string> rows = tmux.Rows();
    EXPECT_EQ(rows[2], std::string(80, '-'));
    std::string plot;
    // Column 41 lies just left of the plot, whose W is in column 43, so the collected text holds
    // the plot without the lists beside it.
    for (int row = 3; row <= 20; ++row) plot += rows[static_cast<std::size_t>(row)].substr(41);
    // Any byte of a UTF-8 line or dot character falls outside this set. Blanks are inside it, so
    // an empty plot would pass here; the two checks after it demand the satellite and its track.
    EXPECT_EQ(plot.find_first_not_of(" .*@+NESW"), std::string::npos) << tmux.Capture();
    EXPECT_NE(plot.find('@'), std::string::npos) << tmux.Capture();
    EXPECT_NE(plot.find('*'), std::string::npos) << tmux.Capture();
    tmux.SendKeys("q");
    EXPECT_EQ(HeldStatus(dir.path(), 15), 0);
}

TEST(TrackE2e, KeysChooseTheFollowedSatelliteShowHelpAndReachTheStation) {
    TempDir dir;
    CopyDemo(dir);
    Tmux tmux(HeldCommand(dir.path(), kTrack + kRehearsal + "--downlink 145.8 NASA50.TXT"),
              dir.path().string());
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.WaitFor("Following CHUBUSAT-1", 15)) << tmux.Capture();
    // The TCA was 21:27:34 UTC, so at 21:30 the range is growing and the Doppler shift lowers the
    // received frequency.
    EXPECT_TRUE(tmux.WaitFor("Down 145.79", 5)) << tmux.Capture();  // receding: below 145.8
    // The cursor starts on the first pass, so two steps down reach the third, CUBEBUG-1, which is
    // not up yet.
    tmux.SendKey("Down");
    tmux.SendKey("Down");
    tmux.SendKey("Enter");
    ASSERT_TRUE(tmux.WaitFor("Chosen CUBEBUG-1 (CAPITAN BETO) (39153)", 10)) << tmux.Capture();
    // Its AOS is 21:31:13 UTC, 73 seconds after the start, so the countdown shows one minute and
    // some seconds only until 21:30:13.
    EXPECT_TRUE(tmux.WaitFor("AOS in 0:01:", 5)) << tmux.Capture();
    EXPECT_EQ(tmux.Row(8).substr(0, 2), "> ");
    // Enter on it again: back to the first one up.
    tmux.SendKey("Enter");
    ASSERT_TRUE(tmux.WaitFor("Following CHUBUSAT-1", 10)) << tmux.Capture();
    tmux.SendKeys("?");
    ASSERT_TRUE(tmux.WaitFor("(again: follow the first up)", 10)) << tmux.Capture();
    tmux.SendKeys("x");
    ASSERT_TRUE(tmux.WaitFor("Next passes", 10)) << tmux.Capture();
    // With no device configured the key must still give an answer on the station's line, which
    // shows that it got there.
    tmux.SendKeys("r");
    EXPECT_TRUE(tmux.WaitFor("Rotator: none  (no rotator is configured)", 10)) << tmux.Capture();
    tmux.SendKeys("f");
    EXPECT_TRUE(tmux.WaitFor("(no radio is configured)", 10)) << tmux.Capture();
    tmux.SendKeys("q");
    EXPECT_EQ(HeldStatus(dir.path(), 15), 0);
}

TEST(TrackE2e, CtrlCAndTerminationSignalsEndItAndRestoreTheTerminal) {
    struct Case {
        const char* how;
        int signal;  // 0: Ctrl+C typed
        int status;
    };
    // The statuses follow the shell's convention of 128 plus the signal number: SIGINT 2 gives
    // 130, SIGTERM 15 gives 143, SIGHUP 1 gives 129.
    const Case cases[] = {{"Ctrl+C", 0, 130}, {"SIGTERM", SIGTERM, 143}, {"SIGHUP", SIGHUP, 129}};
    for (const Case& c : cases) {
        TempDir dir;
        CopyDemo(dir);
        Tmux tmux(HeldCommand(dir.path(), kTrack + kRehearsal + "NASA50.TXT"), dir.path().string());
        ASSERT_TRUE(tmux.Started());
        ASSERT_TRUE(tmux.WaitFor("Following", 15)) << tmux.Capture();
        if (c.signal == 0) {
            // This goes through the terminal as a typed key, while the other two cases signal the
            // process directly.
            tmux.SendKey("C-c");
        } else {
            const int pid = tmux.ChildPid();
            // kill() takes 0 as the caller's own process group and -1 as every process it may
            // signal, so a failed lookup must stop the test before the call.
            ASSERT_GT(pid, 0);
            ::kill(pid, c.signal);
        }
        EXPECT_EQ(HeldStatus(dir.path(), 15), c.status) << c.how << "\n" << tmux.Capture();
        EXPECT_EQ(tmux.Query("#{alternate_on}"), "0") << c.how;
    }
}

// One step of the listing. The time stays text because it is pasted unchanged into --at and into
// the expected time_utc.
struct TrackRow {
    std::string time;
    double azimuth, elevation, rangeKm, rateKmS, receivedMHz;
    std::string light;  // with the sky's columns
    double sunEl = 0.0;
};

// The step rows of tav-list --track's table (hh:mm:ss, then five numbers; the light and the
// Sun's elevation where they follow).
std::vector<TrackRow> TrackRows(const std::string& text) {
    std::vector<TrackRow> rows;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // The length is tested first, so the indexing after it stays within the line. Headings and
        // blank lines fail one of these tests and are skipped.
        if (line.size() < 20 || line[2] != ':' || line[5] != ':' || line.substr(9, 3) != "   ") {
            continue;
        }
        TrackRow row;
        row.time = line.substr(0, 8);
        std::istringstream numbers(line.substr(12));
        numbers >> row.azimuth >> row.elevation >> row.rangeKm >> row.rateKmS >> row.receivedMHz;
        // In a listing without the sky's columns these reads fail and leave light empty and sunEl
        // at 0.
        numbers >> row.light >> row.sunEl;
        rows.push_back(row);
    }
    return rows;
}

// Rounds to the decimals the listing prints, so that a JSON value with more digits can be compared
// as text: 2.345678 with 3 decimals gives "2.346".
std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// "AOS 21:29:02" and the like from tav-list --track's pass heading, as json has them.
std::string HeadingTime(const std::string& text, const std::string& event) {
    // Takes the first heading in the text, so the listing has to begin with the wanted pass. The
    // three letters and a blank put the time 4 characters on: "AOS 21:29:02" gives
    // "2018-01-20T21:29:02Z". A missing event gives an empty string.
    const std::size_t at = text.find(event + " ");
    return at == std::string::npos ? "" : "2018-01-20T" + text.substr(at + 4, 8) + "Z";
}

// A single tav-list run supplies the seconds and the expected values; tav-track is then run once
// for each row, at that row's time.
TEST(TrackE2e, OnceGivesTavListsTrackAtTheSameSecond) {
    TempDir dir;
    CopyDemo(dir);
    // SGP4 by default, for an observer above the ellipsoid; the listing's model asked by name.
    for (const std::string model : {"--altitude 350", "--model tav"}) {
        // --utc matters: --at is read as UTC, so the listed times can be handed over without
        // conversion.
        const Outcome list = RunTavList(
            dir.path(), "--utc " + model +
                            " --start '20-01-2018 21:00:00' --track 'ISS (ZARYA)' --step 60 "
                            "--frequency 145.8 NASA50.TXT");
        ASSERT_EQ(list.status, 0) << list.err;
        const std::vector<TrackRow> rows = TrackRows(list.out);
        // Keeps the loop from passing on an empty or misread table.
        ASSERT_GE(rows.size(), 8u) << list.out;
        for (const TrackRow& row : rows) {
            const Outcome once =
                RunProgram(TAV_TRACK_BINARY, dir.path(),
                           "--once --format json " + model +
                               " --satellite 'ISS (ZARYA)' --downlink 145.8 --at '20-01-2018 " +
                               row.time + "' NASA50.TXT");
            ASSERT_EQ(once.status, 0) << once.err;
            const nlohmann::json report = nlohmann::json::parse(once.out);
            EXPECT_EQ(report["time_utc"], "2018-01-20T" + row.time + "Z");
            ASSERT_EQ(report["satellites"].size(), 1u);
            const nlohmann::json& iss = report["satellites"][0];
            const std::string at = model + " " + row.time;
            EXPECT_EQ(Fixed(iss["azimuth_deg"], 1), Fixed(row.azimuth, 1)) << at;
            EXPECT_EQ(Fixed(iss["elevation_deg"], 1), Fixed(row.elevation, 1)) << at;
            EXPECT_EQ(Fixed(iss["range_km"], 1), Fixed(row.rangeKm, 1)) << at;
            EXPECT_EQ(Fixed(iss["range_rate_km_s"], 3), Fixed(row.rateKmS, 3)) << at;
            EXPECT_EQ(Fixed(iss["downlink_mhz"], 6), Fixed(row.receivedMHz, 6)) << at;
            EXPECT_EQ(iss["up"], true) << at;
            // Each listed second lies within the pass, so the "next" AOS is that of the pass under
            // way and already in the past.
            EXPECT_EQ(iss["next_aos_utc"], HeadingTime(list.out, "AOS")) << at;
            EXPECT_EQ(iss["next_tca_utc"], HeadingTime(list.out, "TCA")) << at;
            EXPECT_EQ(iss["next_los_utc"], HeadingTime(list.out, "LOS")) << at;
        }
        // The text form gives the same row.
        const Outcome text = RunProgram(TAV_TRACK_BINARY, dir.path(),
                                        "--once " + model +
                                            " --satellite 'ISS*' --downlink 145.8 --at "
                                            "'20-01-2018 21:33:00' NASA50.TXT");
        ASSERT_EQ(text.status, 0) << text.err;
        for (const TrackRow& row : rows) {
            // The text report was asked for this one second, which lies in the pass that began at
            // 21:29:02, so the other rows have nothing to compare with.
            if (row.time != "21:33:00") continue;
            EXPECT_NE(text.out.find(Fixed(row.azimuth, 1)), std::string::npos) << text.out;
            EXPECT_NE(text.out.find(Fixed(row.elevation, 1)), std::string::npos) << text.out;
            EXPECT_NE(text.out.find(Fixed(row.rangeKm, 1)), std::string::npos) << text.out;
            EXPECT_NE(text.out.find(Fixed(row.receivedMHz, 6)), std::string::npos) << text.out;
        }
    }
}

// A catalogue is read whole: a set far past the interactive table's 300 is
// chosen, and without a pattern every set is reported.
TEST(TrackE2e, OnceReadsEverySetOfACatalogue) {
    TempDir dir;
    ASSERT_TRUE(MakeCatalogue(dir.path() / "CAT.TXT", 20000));
    // The demo folder is not copied here, so there is no ZEVIRI.SQF to give the station and --qth
    // has to; longitude comes first, as in 8.9 E, 51.9 N.
    const std::string at = "--once --qth 8.9/51.9 --at '20-01-2018 23:30:00' ";
    const Outcome late = RunProgram(TAV_TRACK_BINARY, dir.path(),
                                    at + "--format json --satellite 'K066 ISS*' CAT.TXT");
    ASSERT_EQ(late.status, 0) << late.err;
    const nlohmann::json report = nlohmann::json::parse(late.out);
    ASSERT_EQ(report["satellites"].size(), 1u);
    EXPECT_EQ(report["satellites"][0]["satellite"], "K066 ISS (ZARYA)");
    EXPECT_EQ(report["satellites"][0]["up"], true);
    const Outcome all = RunProgram(TAV_TRACK_BINARY, dir.path(), at + "--format json CAT.TXT");
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(nlohmann::json::parse(all.out)["satellites"].size(), 20000u);
}

TEST(TrackE2e, OnceGivesTavListsLightAndSunAtTheSameSecond) {
    TempDir dir;
    CopyDemo(dir);
    std::filesystem::copy_file(TAV_TEST_DATA_DIR "/real_tle.txt", dir.path() / "real_tle.txt");
    // This pass leaves the Earth's shadow halfway, through the penumbra.
    const std::string set = " --altitude 350 --satellite 'THOR AGENA D R/B' ";
    // The step is short so that at least one row falls into the brief penumbra. The frequency is
    // not compared, but it fills the fifth number that TrackRows reads before the light.
    const Outcome list = RunTavList(dir.path(),
                                    "--utc --altitude 350 --start '20-01-2018 17:15:00' --track "
                                    "'THOR AGENA D R/B' --step 20 --frequency 145.8 real_tle.txt");
    ASSERT_EQ(list.status, 0) << list.err;
    const std::vector<TrackRow> rows = TrackRows(list.out);
    std::set<std::string> lights;
    for (const TrackRow& row : rows) {
        lights.insert(row.light);
        const Outcome once = RunProgram(
            TAV_TRACK_BINARY, dir.path(),
            "--once --format json" + set + "--at '20-01-2018 " + row.time + "' real_tle.txt");
        ASSERT_EQ(once.status, 0) << once.err;
        const nlohmann::json report = nlohmann::json::parse(once.out);
        const nlohmann::json& sat = report["satellites"][0];
        EXPECT_EQ(sat["illumination"], row.light) << row.time;
        EXPECT_EQ(Fixed(sat["sun_elevation_deg"], 1), Fixed(row.sunEl, 1)) << row.time;
    }
    // All three states must occur, which also fails the test when the listing gave no rows and the
    // loop compared nothing.
    EXPECT_EQ(lights, (std::set<std::string>{"umbra", "penumbra", "sunlit"})) << list.out;
    // The text form's columns.
    const Outcome text = RunProgram(TAV_TRACK_BINARY, dir.path(),
                                    "--once" + set + "--at '20-01-2018 17:27:00' real_tle.txt");
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("  Light     SunEl  "), std::string::npos) << text.out;
    // The Sun is 14.4 degrees below the station's horizon while the satellite is sunlit, so the
    // two columns are independent.
    EXPECT_NE(text.out.find("  sunlit    -14.4  "), std::string::npos) << text.out;
}

TEST(TrackE2e, BadCommandLinesAndMissingInputsSayWhy) {
    TempDir dir;
    CopyDemo(dir);
    struct Case {
        std::string args;
        int status;
        std::string err;
    };
    // A wrong command line ends with status 2 and the usage after its message; a correct one whose
    // input or log cannot be used ends with 1 and the message alone.
    const std::string usage =
        "Usage: tav-track [OPTIONS] ELEMENTFILE ('tav-track --help' lists the options)\n";
    // Several cases leave out --once: they must be refused before the live screen starts, or
    // standard output would not stay empty. Port 99999 is above the highest possible, 65535.
    const Case cases[] = {
        {"--speed 0 NASA50.TXT", 2, "tav-track: --speed is 1 to 100\n" + usage},
        {"--frobnicate NASA50.TXT", 2, "tav-track: unknown option --frobnicate\n" + usage},
        {"--once", 2, "tav-track: no element file\n" + usage},
        {"--once MISSING.TXT", 1, "File not found      MISSING.TXT\n"},
        {"--once --satellite 'NOPE*' NASA50.TXT", 1,
         "tav-track: no satellite of NASA50.TXT is chosen\n"},
        {"--rotator localhost:99999 NASA50.TXT", 2,
         "tav-track: --rotator is HOST[:PORT]\n" + usage},
        {"--log nodir/log.csv NASA50.TXT", 1,
         "tav-track: cannot open nodir/log.csv: No such file or directory\n"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = RunProgram(TAV_TRACK_BINARY, dir.path(), c.args);
        EXPECT_EQ(outcome.status, c.status) << c.args;
        EXPECT_EQ(outcome.err, c.err) << c.args;
        EXPECT_EQ(outcome.out, "") << c.args;
    }
    // A full disk is no success.
    const Outcome full =
        RunProgram(TAV_TRACK_BINARY, dir.path(), "--once NASA50.TXT", "> /dev/full");
    // Writing to /dev/full fails with "no space left", and buffered output may notice that only
    // when flushed, so the status has to depend on the flush too.
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "tav-track: cannot write to standard output\n");
    // Removed last, because the runs above without --qth take their station from this file.
    std::filesystem::remove(dir.path() / "ZEVIRI.SQF");
    const Outcome without = RunProgram(TAV_TRACK_BINARY, dir.path(), "--once NASA50.TXT");
    EXPECT_EQ(without.status, 2);
    EXPECT_EQ(without.err,
              "tav-track: without ZEVIRI.SQF, --qth, --locator or --station is required\n" + usage);
}

}  // namespace
}  // namespace tav
