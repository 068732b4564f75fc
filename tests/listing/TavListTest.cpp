/*
 * Runs the built tav-list through the shell in a temporary folder and checks its exit status, both
 * output streams and the files it writes. One test calls the interactive file listing in this
 * process instead and compares it with the same golden file, which ties the two ways of listing
 * together. Each test starts with only the element file in its folder, so a settings file counts
 * only where the test writes one. The statuses expected are 0 for success, 2 for a bad command
 * line and 1 for failures with files, data or output.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/FailureHandler.h"
#include "core/Flow.h"
#include "core/Program.h"
#include "core/Settings.h"
#include "elements/ElementFileReader.h"
#include "listing/FileListing.h"
#include "platform/NumberText.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"
#include "tools/Location.h"

namespace tav {
namespace {

// The two element sets of the worked run, in the AMSAT format.
const char* const kTwoSats =
    "Satellite: TESTSAT\r\n"
    "Catalog number:  99001\r\n"
    "Epoch time:      93123.50000000\r\n"
    "Inclination:     98.6000 deg\r\n"
    "RA of node:      200.0000 deg\r\n"
    "Eccentricity:    0.0012000\r\n"
    "Arg of perigee:  90.0000 deg\r\n"
    "Mean anomaly:    270.0000 deg\r\n"
    "Mean motion:     14.20000000 rev/day\r\n"
    "Decay rate:      0.0 rev/day^2\r\n"
    "Epoch rev:       1\r\n"
    "\r\n"
    "Satellite: HIGHSAT\r\n"
    "Catalog number:  99002\r\n"
    "Epoch time:      93123.50000000\r\n"
    "Inclination:     57.0000 deg\r\n"
    "RA of node:      100.0000 deg\r\n"
    "Eccentricity:    0.7200000\r\n"
    "Arg of perigee:  200.0000 deg\r\n"
    "Mean anomaly:    10.0000 deg\r\n"
    "Mean motion:     2.09700000 rev/day\r\n"
    "Decay rate:      -1.0E-06 rev/day^2\r\n"
    "Epoch rev:       1\r\n";

// Day first: 3 May 1993, noon, which is also the epoch 93123.5 of both element sets. The inner
// quotes are for the shell and keep date and time one argument.
const char* const kWorkedRun = "--start \"03-05-1993 12:00:00\" --days 1";

// Binary mode keeps the CR LF pairs that the listings are compared by. A file that cannot be
// opened reads as an empty string.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Golden() {
    return ReadAll(TAV_SOURCE_DIR "/tests/listing/golden/twosats_from_noon.txt");
}

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

class TavListTest : public ::testing::Test {
protected:
    TavListTest() { dir.WriteFile("TWOSATS.AMS", kTwoSats); }

    // Runs tav-list in the test folder; stdout and stderr are caught in files.
    Outcome Run(const std::string& args, const std::string& redirect = "> stdout.txt") {
        // The arguments are pasted in unquoted so that the shell splits them; only the path of the
        // program is quoted. Standard input is /dev/null, so the program gets end of file at once
        // and cannot wait for a keyboard.
        const std::string command = std::string("'") + TAV_LIST_BINARY + "' " + args + " " +
                                    redirect + " 2> stderr.txt < /dev/null";
        const int raw = std::system(command.c_str());
        Outcome outcome;
        // std::system returns a wait status, not the exit code: on Linux an exit code of 1 arrives
        // as 256. A command that did not exit normally is reported as -1, which no test expects.
        outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        // Holds this run's output only with the default redirect. With another one, stdout.txt is
        // absent or left from an earlier run in the same test, so those tests look at their own
        // target or at the status.
        outcome.out = ReadAll(dir.path() / "stdout.txt");
        outcome.err = ReadAll(dir.path() / "stderr.txt");
        return outcome;
    }

    void WriteSettings(float longitude, float latitude, int offset, const std::string& mode) {
        Settings settings;
        settings.qth = {longitude, latitude};
        settings.dataPath = ".\\";
        settings.fileMask = "*.*";
        settings.utcOffsetHours = static_cast<std::int16_t>(offset);
        settings.timeMode = mode;
        // Written under the name tav-list looks for in its working folder, and from the Settings
        // type itself, so the layout follows the code.
        dir.WriteFile("ZEVIRI.SQF", SettingsFileText(settings));
    }

    TempDir dir;
};

TEST_F(TavListTest, InteractiveFileListingOfTheWorkedRunMatchesTheGoldenFile) {
    FakePlatform platform;
    Program program(platform);
    program.settings.timeMode = "U";
    program.activeQth = {8.9f, 51.9f};
    ASSERT_TRUE(ReadListingElements(program, "TWOSATS.AMS"));
    program.Files().OpenOutput(2, "LIST.TXT");
    // The scan takes a key at each step, and one day has 288 steps of five minutes, so 400 entries
    // outlast the run.
    for (int n = 0; n < 400; ++n) platform.PushKey("");
    EXPECT_TRUE(WriteFileListing(program, StartChoice{3, 5, 1993, "12:00:00"}, 1.0));
    EXPECT_EQ(dir.ReadFile("LIST.TXT"), Golden());
}

TEST_F(TavListTest, WritesTheSameBytesToAFileAndToStandardOutput) {
    // Given without --utc, while the second run has it. Both must match the same golden file, so
    // UTC is the default when there is no settings file.
    const Outcome toFile = Run(std::string(kWorkedRun) + " --qth 8.9/51.9 -o OUT.TXT TWOSATS.AMS");
    EXPECT_EQ(toFile.status, 0);
    EXPECT_EQ(toFile.err, "");
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(dir.ReadFile("OUT.TXT"), Golden());

    const Outcome toStdout = Run(std::string(kWorkedRun) + " --qth 8.9/51.9 --utc TWOSATS.AMS");
    EXPECT_EQ(toStdout.status, 0);
    EXPECT_EQ(toStdout.out, Golden());

    // Appending keeps what the file held before.
    dir.WriteFile("LOG.TXT", "earlier\n");
    // The shell opens the log for appending; the listing has to follow the earlier line without
    // cutting the file short.
    const Outcome appended =
        Run(std::string(kWorkedRun) + " --qth 8.9/51.9 TWOSATS.AMS", ">> LOG.TXT");
    EXPECT_EQ(appended.status, 0);
    EXPECT_EQ(dir.ReadFile("LOG.TXT"), "earlier\n" + Golden());
}

TEST_F(TavListTest, SettingsFileGivesTheDefaultsThatOptionsOverride) {
    WriteSettings(8.9f, 51.9f, 2, "L");
    // The start is read in local time: 14:00 at offset 2 is 12:00 UTC, so the pass of 12:28 UTC is
    // listed at 14:28.
    const Outcome local = Run("--start \"03-05-1993 14:00:00\" --days 0 --hours 1 TWOSATS.AMS");
    ASSERT_EQ(local.status, 0) << local.err;
    EXPECT_NE(local.out.find("AOS (L) LOS"), std::string::npos);
    EXPECT_NE(local.out.find(" 03-05-1993   TESTSAT       14:28   14:39     11     16       2\r\n"),
              std::string::npos)
        << local.out;

    // --utc overrides the stored "L", and the stored offset of 2 must then have no effect on start
    // or rows. The location still comes from the settings file.
    const Outcome utc = Run(std::string(kWorkedRun) + " --hours 0 --utc TWOSATS.AMS");
    ASSERT_EQ(utc.status, 0) << utc.err;
    EXPECT_EQ(utc.out, Golden());

    // The offset replaces the stored 2 and is not added to it: 09:00 at -3 is again 12:00 UTC, and
    // 12:28 becomes 09:28.
    const Outcome moved =
        Run("--start \"03-05-1993 09:00:00\" --days 0 --hours 1 --offset -3 TWOSATS.AMS");
    ASSERT_EQ(moved.status, 0) << moved.err;
    EXPECT_NE(moved.out.find("   09:28   09:39   "), std::string::npos) << moved.out;

    const LocatorValue jo41 = DecodeLocatorText("JO41");
    ASSERT_TRUE(jo41.valid);
    // Lower case on the command line, upper case in the decoded reference: both must give the same
    // location, which also replaces the stored one.
    const Outcome located = Run(std::string(kWorkedRun) + " --locator jo41 TWOSATS.AMS");
    ASSERT_EQ(located.status, 0) << located.err;
    EXPECT_NE(located.out.find("QTH : " + FormatUsing("###.#", jo41.qth.longitude) + " /" +
                               FormatUsing("###.#", jo41.qth.latitude) + "\r\n"),
              std::string::npos)
        << located.out;
}

TEST_F(TavListTest, SettingsFileThatFailsToLoadIsAnError) {
    dir.WriteFile("ZEVIRI.SQF", "8.9\r\n");
    // The location given here would be enough without a settings file, but a file that exists and
    // cannot be read in full still stops the run.
    const Outcome outcome = Run("--qth 8.9/51.9 TWOSATS.AMS");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find("ZEVIRI.SQF\n"), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.out, "");
}

struct BadRun {
    const char* what;
    const char* args;
    int status;
    const char* errorStart;  // the first line of stderr begins so
};

class TavListFails : public TavListTest, public ::testing::WithParamInterface<BadRun> {};

TEST_P(TavListFails, WithItsMessageAndStatus) {
    dir.WriteFile("NODATA.TXT", "just some text\r\n1 not a two-line set\r\n");
    const Outcome outcome = Run(GetParam().args);
    EXPECT_EQ(outcome.status, GetParam().status) << outcome.err;
    // rfind with position 0 can match only at the start, so this tests how the first line begins
    // and ignores the rest.
    EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')).rfind(GetParam().errorStart, 0), 0u)
        << outcome.err;
    if (GetParam().status == 2) {
        EXPECT_NE(outcome.err.find("Usage: tav-list"), std::string::npos);
    }
    EXPECT_EQ(outcome.out, "");
}

// The numeric cases lie just past their limits, such as 32 days or 359.991 degrees. "03-13-1993"
// fails because the day comes first, which makes 13 the month.
INSTANTIATE_TEST_SUITE_P(
    Errors, TavListFails,
    ::testing::Values(
        BadRun{"NoLocationWithoutSettings", "TWOSATS.AMS", 2, "tav-list: "},
        BadRun{"UnknownOption", "--qth 8.9/51.9 --fast TWOSATS.AMS", 2, "tav-list: "},
        BadRun{"NoElementFile", "--qth 8.9/51.9", 2, "tav-list: "},
        BadRun{"TwoElementFiles", "--qth 8.9/51.9 A.TXT B.TXT", 2, "tav-list: "},
        BadRun{"DaysAbove31", "--qth 8.9/51.9 --days 32 TWOSATS.AMS", 2, "tav-list: "},
        BadRun{"HoursAbove24", "--qth 8.9/51.9 --hours 25 TWOSATS.AMS", 2, "tav-list: "},
        BadRun{"OffsetAbove12", "--qth 8.9/51.9 --offset 13 TWOSATS.AMS", 2, "tav-list: "},
        BadRun{"LongitudeAbove359_99", "--qth 359.991/0 TWOSATS.AMS", 2, "tav-list: "},
        BadRun{"LatitudeBelowMinus90", "--qth 10/-90.5 TWOSATS.AMS", 2, "tav-list: "},
        BadRun{"BadLocator", "--locator JO4 TWOSATS.AMS", 2, "tav-list: "},
        BadRun{"StartOutOfRange", "--qth 8.9/51.9 --start \"03-13-1993 12:00:00\" TWOSATS.AMS", 2,
               "tav-list: "},
        BadRun{"StartMalformed", "--qth 8.9/51.9 --start \"3-5-1993 12:00\" TWOSATS.AMS", 2,
               "tav-list: "},
        BadRun{"NeitherFormat", "--qth 8.9/51.9 NODATA.TXT", 1, "No valid data found"},
        BadRun{"MissingFile", "--qth 8.9/51.9 NOPE.AMS", 1, ""}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(TavListTest, MissingFileIsReportedWithItsFailureMessageAndName) {
    const Outcome outcome = Run("--qth 8.9/51.9 NOPE.AMS");
    EXPECT_EQ(outcome.status, 1);
    // The whole of stderr is compared: the name follows the message directly, and no usage text
    // comes after it.
    EXPECT_EQ(outcome.err, std::string(FailureMessage(53)) + "NOPE.AMS\n");
}

TEST_F(TavListTest, HelpAndLimitsAreAccepted) {
    const Outcome help = Run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: tav-list", 0), 0u);

    // Each limit is itself allowed. The longitude 359.99 has one decimal in the header and so
    // appears as 360.0.
    const Outcome limits =
        Run("--qth 359.99/-90 --days 0 --hours 24 --offset -12 --local -o X.TXT "
            "TWOSATS.AMS");
    EXPECT_EQ(limits.status, 0) << limits.err;
    EXPECT_NE(dir.ReadFile("X.TXT").find("QTH : 360.0 /-90.0\r\n"), std::string::npos);
}

TEST_F(TavListTest, AFailedWriteIsNeverSuccess) {
    const std::string args = std::string(kWorkedRun) + " --qth 8.9/51.9 ";
    // On Linux /dev/full opens normally and fails each write for lack of space. With buffered
    // output that can surface as late as the flush or close, so the status must be settled after
    // it.
    EXPECT_EQ(Run(args + "-o /dev/full TWOSATS.AMS").status, 1);
    const Outcome toStdout = Run(args + "TWOSATS.AMS", "> /dev/full");
    EXPECT_EQ(toStdout.status, 1);
    EXPECT_NE(toStdout.err, "");
    // A closed standard output takes nothing either.
    const Outcome closed = Run(args + "TWOSATS.AMS", ">&-");
    EXPECT_EQ(closed.status, 1);
    EXPECT_EQ(closed.err, std::string(FailureMessage(52)) + "standard output\n");
}

}  // namespace
}  // namespace tav
