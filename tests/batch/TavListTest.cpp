/*
 * Runs tav-list as a process of its own in a temporary folder and checks its exit status, both
 * output streams and the files it writes. The fixture puts a file with two element sets into that
 * folder; a test adds whatever else it needs, calls Run with a command line and compares the
 * outcome. One test drives the interactive listing inside the test process instead and holds it to
 * the same golden text as the command line. Wrong command lines, file faults and row filters come
 * from parameter tables, each table with one shared test body. Status 2 stands for a refused
 * command, 1 for a run that fails on its files or its output, 0 for success.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/FailureHandler.h"
#include "core/Flow.h"
#include "core/Maidenhead.h"
#include "core/Program.h"
#include "core/Settings.h"
#include "elements/ElementFileReader.h"
#include "listing/FileListing.h"
#include "platform/NumberText.h"
#include "support/FakePlatform.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/TestText.h"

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

// The start and length behind the golden text. No place is included, so a run needs --qth,
// --locator or a settings file as well.
const char* const kWorkedRun = "--start \"03-05-1993 12:00:00\" --days 1";

std::string Golden() {
    // The path is made of adjacent literals joined at compile time, so TAV_SOURCE_DIR has to be a
    // string literal.
    return ReadAll(TAV_SOURCE_DIR "/tests/listing/golden/twosats_from_noon.txt");
}

class TavListTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each one starts with an unchanged
    // TWOSATS.AMS and without a ZEVIRI.SQF. The tests that expect a missing location to be refused
    // depend on that.
    TavListTest() { dir.WriteFile("TWOSATS.AMS", kTwoSats); }

    // Runs tav-list in the test folder; stdout and stderr are caught in files.
    Outcome Run(const std::string& args, const std::string& redirect = "> stdout.txt") {
        // The redirect is passed on as shell text, which lets a test append with ">> LOG.TXT",
        // write to a full device with "> /dev/full" or close the stream with ">&-".
        return RunTavList(dir.path(), args, redirect);
    }

    // Writes the settings file that later runs in this folder take their defaults from, so call it
    // before Run. Mode "L" gives local times and "U" UTC; the offset is in whole hours and is
    // narrowed to 16 bits.
    void WriteSettings(float longitude, float latitude, int offset, const std::string& mode) {
        Settings settings;
        settings.qth = {longitude, latitude};
        settings.dataPath = ".\\";
        settings.fileMask = "*.*";
        settings.utcOffsetHours = static_cast<std::int16_t>(offset);
        SetTimeModeText(settings, mode);
        dir.WriteFile("ZEVIRI.SQF", SettingsFileText(settings));
    }

    TempDir dir;
};

TEST_F(TavListTest, InteractiveFileListingOfTheWorkedRunMatchesTheGoldenFile) {
    FakePlatform platform;
    Program program(platform);
    // UTC and the place 8.9/51.9 must agree with what the command-line tests use, since both sides
    // are compared with one golden text.
    program.settings.timeMode = TimeMode::Utc;
    program.activeQth = {8.9f, 51.9f};
    ASSERT_TRUE(ReadListingElements(program, "TWOSATS.AMS"));
    program.Files().OpenOutput(2, "LIST.TXT");
    // The keys are queued beforehand because WriteFileListing runs to its end on this thread, and
    // nothing could push a key in the meantime.
    for (int n = 0; n < 400; ++n) platform.PushKey("");
    ListingScan run;
    // Day, month, year, time and a length of one day: the same run as kWorkedRun, spelled as
    // values.
    EXPECT_TRUE(WriteFileListing(program, run, StartChoice{3, 5, 1993, "12:00:00"}, 1.0));
    EXPECT_EQ(dir.ReadFile("LIST.TXT"), Golden());
}

TEST_F(TavListTest, WritesTheSameBytesToAFileAndToStandardOutput) {
    const Outcome toFile = Run(std::string(kWorkedRun) + " --qth 8.9/51.9 -o OUT.TXT TWOSATS.AMS");
    EXPECT_EQ(toFile.status, 0);
    EXPECT_EQ(toFile.err, "");
    // With -o the listing goes to the file alone, so standard output has to stay empty.
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(dir.ReadFile("OUT.TXT"), Golden());

    // This run has --utc and the one before it did not, yet both must equal the golden text:
    // without a settings file UTC is the default.
    const Outcome toStdout = Run(std::string(kWorkedRun) + " --qth 8.9/51.9 --utc TWOSATS.AMS");
    EXPECT_EQ(toStdout.status, 0);
    EXPECT_EQ(toStdout.out, Golden());

    // Appending keeps what the file held before.
    dir.WriteFile("LOG.TXT", "earlier\n");
    // The shell opens LOG.TXT here and the program just inherits it. A program that truncated its
    // standard output would lose the first line.
    const Outcome appended =
        Run(std::string(kWorkedRun) + " --qth 8.9/51.9 TWOSATS.AMS", ">> LOG.TXT");
    EXPECT_EQ(appended.status, 0);
    EXPECT_EQ(dir.ReadFile("LOG.TXT"), "earlier\n" + Golden());
}

TEST_F(TavListTest, SettingsFileGivesTheDefaultsThatOptionsOverride) {
    // With an offset of 2 hours the local start 14:00 below is 12:00 UTC, the start of the worked
    // run. The pass that rises at 12:28 UTC must therefore be printed as 14:28.
    WriteSettings(8.9f, 51.9f, 2, "L");
    const Outcome local = Run("--start \"03-05-1993 14:00:00\" --days 0 --hours 1 TWOSATS.AMS");
    ASSERT_EQ(local.status, 0) << local.err;
    EXPECT_NE(local.out.find("AOS (L) LOS"), std::string::npos);
    EXPECT_NE(local.out.find(" 03-05-1993   TESTSAT       14:28   14:39     11     16       2\r\n"),
              std::string::npos)
        << local.out;

    // --utc outweighs the "L" of the settings file, so the 12:00 in kWorkedRun is read as UTC
    // again and the whole golden text comes back.
    const Outcome utc = Run(std::string(kWorkedRun) + " --hours 0 --utc TWOSATS.AMS");
    ASSERT_EQ(utc.status, 0) << utc.err;
    EXPECT_EQ(utc.out, Golden());

    // --offset replaces the 2 hours from the file: 09:00 at -3 is again 12:00 UTC, and the same
    // pass now rises at 09:28. Local time itself still comes from the settings.
    const Outcome moved =
        Run("--start \"03-05-1993 09:00:00\" --days 0 --hours 1 --offset -3 TWOSATS.AMS");
    ASSERT_EQ(moved.status, 0) << moved.err;
    EXPECT_NE(moved.out.find("   09:28   09:39   "), std::string::npos) << moved.out;

    // The expected heading is built from the decoder's own result for "JO41", while the command
    // line says "jo41", so lower case has to give the same square. It also has to win over the
    // place in the settings.
    const LocatorValue jo41 = DecodeLocatorText("JO41");
    ASSERT_TRUE(jo41.valid);
    const Outcome located = Run(std::string(kWorkedRun) + " --locator jo41 TWOSATS.AMS");
    ASSERT_EQ(located.status, 0) << located.err;
    EXPECT_NE(located.out.find("QTH : " + FormatUsing("###.#", jo41.qth.longitude) + " /" +
                               FormatUsing("###.#", jo41.qth.latitude) + "\r\n"),
              std::string::npos)
        << located.out;
}

TEST_F(TavListTest, SettingsFileThatFailsToLoadIsAnError) {
    // One line is too short for a settings file. The run must stop even though --qth already
    // supplies the place, and with status 1, because the command line itself is in order.
    dir.WriteFile("ZEVIRI.SQF", "8.9\r\n");
    const Outcome outcome = Run("--qth 8.9/51.9 TWOSATS.AMS");
    EXPECT_EQ(outcome.status, 1);
    // rfind with position 0 can match at the very start only, so this asks whether stderr begins
    // with the text. The same idiom recurs below.
    EXPECT_EQ(outcome.err.rfind("tav-list: ZEVIRI.SQF: ", 0), 0u) << outcome.err;
    EXPECT_EQ(outcome.out, "");
}

// One wrong command line and what it must lead to. Two suites share this type but read it
// differently: TavListFails takes args as the whole command line and errorStart with its
// "tav-list: " prefix, while TavListRefuses adds the place, the file name and the prefix itself.
struct BadRun {
    const char* what;
    const char* args;
    int status;
    const char* errorStart;  // the first line of stderr begins so
};

class TavListFails : public TavListTest, public ::testing::WithParamInterface<BadRun> {};

TEST_P(TavListFails, WithItsMessageAndStatus) {
    // The second line begins with "1 " as the first line of a two-line set does, but it is no
    // valid set. The NeitherFormat row reads this file.
    dir.WriteFile("NODATA.TXT", "just some text\r\n1 not a two-line set\r\n");
    const Outcome outcome = Run(GetParam().args);
    EXPECT_EQ(outcome.status, GetParam().status) << outcome.err;
    // Cuts stderr at its first newline. Without a newline find gives npos, and substr then takes
    // the whole text.
    EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')).rfind(GetParam().errorStart, 0), 0u)
        << outcome.err;
    // Refused command lines must also show the usage; the rows with status 1 are not checked for
    // it.
    if (GetParam().status == 2) {
        EXPECT_NE(outcome.err.find("Usage: tav-list"), std::string::npos);
    }
    EXPECT_EQ(outcome.out, "");
}

// Values out of range lie just past their limit, such as 32 days where 31 is the most. The start
// rows differ in kind: month 13 is outside its field's range, whereas 31 February and 29 February
// 2019 have plausible fields but name no day of the calendar. An errorStart of just "tav-list: "
// leaves the wording open. The first string becomes part of the test's name, so it must be unique
// in the table and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Errors, TavListFails,
    ::testing::Values(
        BadRun{"NoLocationWithoutSettings", "TWOSATS.AMS", 2, "tav-list: "},
        BadRun{"UnknownOption", "--qth 8.9/51.9 --fast TWOSATS.AMS", 2, "tav-list: "},
        BadRun{"NoElementFile", "--qth 8.9/51.9", 2, "tav-list: "},
        BadRun{"EmptyElementFileName", "--qth 8.9/51.9 \"\"", 2, "tav-list: no element file"},
        BadRun{"TwoElementFiles", "--qth 8.9/51.9 A.TXT B.TXT", 2, "tav-list: "},
        BadRun{"DaysAbove31", "--qth 8.9/51.9 --days 32 TWOSATS.AMS", 2, "tav-list: "},
        BadRun{"HoursAbove24", "--qth 8.9/51.9 --hours 25 TWOSATS.AMS", 2, "tav-list: "},
        BadRun{"OffsetAbove12", "--qth 8.9/51.9 --offset 13 TWOSATS.AMS", 2, "tav-list: "},
        BadRun{"LongitudeAbove360", "--qth 360.01/0 TWOSATS.AMS", 2, "tav-list: --qth"},
        BadRun{"LongitudeBelowMinus180", "--qth -180.5/0 TWOSATS.AMS", 2, "tav-list: --qth"},
        BadRun{"LatitudeBelowMinus90", "--qth 10/-90.5 TWOSATS.AMS", 2, "tav-list: "},
        BadRun{"BadLocator", "--locator JO4 TWOSATS.AMS", 2, "tav-list: "},
        BadRun{"StartOutOfRange", "--qth 8.9/51.9 --start \"03-13-1993 12:00:00\" TWOSATS.AMS", 2,
               "tav-list: "},
        BadRun{"StartOutsideTheCalendar",
               "--qth 8.9/51.9 --start \"31-02-2018 23:00:00\" TWOSATS.AMS", 2,
               "tav-list: --start"},
        BadRun{"StartOnTheLeapDayOfACommonYear",
               "--qth 8.9/51.9 --start \"29-02-2019 00:00:00\" TWOSATS.AMS", 2,
               "tav-list: --start"},
        BadRun{"StartMalformed", "--qth 8.9/51.9 --start \"3-5-1993 12:00\" TWOSATS.AMS", 2,
               "tav-list: "},
        // The precise formats' own options with the text listing, or out of their range.
        BadRun{"ModelWithText", "--qth 8.9/51.9 --model tav TWOSATS.AMS", 2,
               "tav-list: text is the listing's own model"},
        BadRun{"Sgp4WithText", "--qth 8.9/51.9 --model sgp4 --format text TWOSATS.AMS", 2,
               "tav-list: text is the listing's own model"},
        BadRun{"UnknownModel", "--qth 8.9/51.9 --model kepler --format csv TWOSATS.AMS", 2,
               "tav-list: --model is sgp4 or tav"},
        BadRun{"AltitudeWithText", "--qth 8.9/51.9 --altitude 100 TWOSATS.AMS", 2,
               "tav-list: --altitude goes with --model sgp4"},
        BadRun{"AltitudeWithTheListingModel",
               "--qth 8.9/51.9 --altitude 100 --format csv --model tav TWOSATS.AMS", 2,
               "tav-list: --altitude goes with --model sgp4"},
        BadRun{"AltitudeAbove9000", "--qth 8.9/51.9 --altitude 9001 --format csv TWOSATS.AMS", 2,
               "tav-list: --altitude is -500 to 9000 metres"},
        BadRun{"AltitudeNoNumber", "--qth 8.9/51.9 --altitude high --track ISS TWOSATS.AMS", 2,
               "tav-list: --altitude is -500 to 9000 metres"},
        BadRun{"StatsWithText", "--qth 8.9/51.9 --stats TWOSATS.AMS", 2,
               "tav-list: --stats goes with the precise formats"},
        BadRun{"StatsWithTrack", "--qth 8.9/51.9 --stats --track ISS TWOSATS.AMS", 2,
               "tav-list: --stats goes with the precise formats"},
        BadRun{"StatsWithShared",
               "--station home --station wall --shared --format csv --stats TWOSATS.AMS", 2,
               "tav-list: --stats goes with the precise formats, without --track or --shared"},
        // Stations used in a way that means nothing.
        BadRun{"SharedWithOneStation", "--station home --shared --format csv TWOSATS.AMS", 2,
               "tav-list: --shared needs two --station"},
        BadRun{"SharedWithoutStations", "--shared --format csv TWOSATS.AMS", 2,
               "tav-list: --shared needs two --station"},
        BadRun{"SharedWithText", "--station home --station wall --shared TWOSATS.AMS", 2,
               "tav-list: --shared goes with --format table"},
        BadRun{"SharedWithSvg", "--station home --station wall --shared --format svg TWOSATS.AMS",
               2, "tav-list: --shared goes with --format"},
        BadRun{"SharedWithTrack",
               "--station home --station wall --shared --track 'ISS*' --format csv TWOSATS.AMS", 2,
               "tav-list: --shared takes no --track"},
        BadRun{"SharedWithVisible",
               "--station home --station wall --shared --format csv --visible TWOSATS.AMS", 2,
               "tav-list: --shared takes no"},
        BadRun{"TwoStationsWithText", "--station home --station wall TWOSATS.AMS", 2,
               "tav-list: several stations go with --format table, csv"},
        BadRun{"EveryStationWithSvg", "--station '*' --format svg TWOSATS.AMS", 2,
               "tav-list: several stations go with --format table, csv"},
        BadRun{"TwoStationsWithTrack",
               "--station home --station wall --track 'ISS*' --format csv TWOSATS.AMS", 2,
               "tav-list: several stations take no --track: name one --station"},
        BadRun{"NeitherFormat", "--qth 8.9/51.9 NODATA.TXT", 1,
               "tav-list: NODATA.TXT: no valid element set"},
        BadRun{"MissingFile", "--qth 8.9/51.9 NOPE.AMS", 1, "tav-list: NOPE.AMS: not found"}),
    [](const auto& info) { return std::string(info.param.what); });

// A file that can't be read or written, or that yields nothing to list. The args follow the place
// and the start, so each row names its element file itself.
struct FileFault {
    const char* what;
    const char* args;
    const char* err;  // the whole of stderr
};

class TavListFileFaults : public TavListTest, public ::testing::WithParamInterface<FileFault> {};

// Each is one line naming the file and what happened, status 1.
TEST_P(TavListFileFaults, AreOneLineNamingTheFile) {
    dir.WriteFile("NODATA.TXT", "just some text\r\n");
    // The rows use FOLDER both as element file and as output, and either way it must be reported
    // as a directory.
    std::filesystem::create_directory(dir.path() / "FOLDER");
    const Outcome outcome = Run(std::string(kWorkedRun) + " --qth 8.9/51.9 " + GetParam().args);
    EXPECT_EQ(outcome.status, 1);
    // The whole text is compared, including the final newline, so a usage line or a second message
    // would fail the test.
    EXPECT_EQ(outcome.err, GetParam().err);
    EXPECT_EQ(outcome.out, "");
}

// On Linux /dev/full opens normally and fails each write with "no space left", so that row tests
// the writing and not the opening. In the last row the patterns must be named in the order they
// were given, joined by a comma and a space.
INSTANTIATE_TEST_SUITE_P(
    Files, TavListFileFaults,
    ::testing::Values(
        FileFault{"ElementFileIsAFolder", "FOLDER", "tav-list: FOLDER: is a directory\n"},
        FileFault{"ElementFileMissing", "NOPE.AMS", "tav-list: NOPE.AMS: not found\n"},
        FileFault{"NoElementSet", "NODATA.TXT", "tav-list: NODATA.TXT: no valid element set\n"},
        FileFault{"OutputDeviceFull", "-o /dev/full TWOSATS.AMS",
                  "tav-list: /dev/full: no space left\n"},
        FileFault{"OutputIsAFolder", "-o FOLDER TWOSATS.AMS", "tav-list: FOLDER: is a directory\n"},
        FileFault{"OutputFolderMissing", "--format csv -o NOPE/OUT.CSV TWOSATS.AMS",
                  "tav-list: NOPE/OUT.CSV: not found\n"},
        FileFault{"NoSatelliteMatches", "--satellite 'NOSUCH*' --satellite 7 TWOSATS.AMS",
                  "tav-list: TWOSATS.AMS: no satellite matches NOSUCH*, 7\n"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(TavListTest, AnElementFileWithoutReadAccessIsSaidSo) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    // Only the file loses its permission bits. Deleting it depends on those of the folder, so the
    // temporary folder can still be cleared away.
    std::filesystem::permissions(dir.path() / "TWOSATS.AMS", std::filesystem::perms::none);
    const Outcome outcome = Run("--qth 8.9/51.9 TWOSATS.AMS");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "tav-list: TWOSATS.AMS: no access\n");
}

// -o is a Linux path: another case is another file, and a file the run reads is never written.
TEST_F(TavListTest, AnOutputThatIsAFileTheRunReadsIsRefusedAndLeftWhole) {
    // This makes ZEVIRI.SQF one of the files the run reads, and it supplies the place, so the
    // command lines below need no --qth.
    WriteSettings(8.9f, 51.9f, 0, "U");
    const std::string settings = dir.ReadFile("ZEVIRI.SQF");
    // A relative link target is resolved from the link's own folder, so this points to the
    // TWOSATS.AMS beside it.
    std::filesystem::create_symlink("TWOSATS.AMS", dir.path() / "LINK.AMS");
    // A hard link has no target to follow: it is a second name for the same file. Comparing path
    // texts, even resolved ones, would not notice it.
    std::filesystem::create_hard_link(dir.path() / "TWOSATS.AMS", dir.path() / "HARD.AMS");
    // The list covers the text, CSV and track outputs, because the refusal has to hold for each of
    // them.
    for (const char* output : {"-o TWOSATS.AMS", "-o LINK.AMS", "-o ./HARD.AMS", "-o ZEVIRI.SQF",
                               "--format csv -o TWOSATS.AMS", "--track TESTSAT -o LINK.AMS"}) {
        const Outcome refused = Run(std::string(kWorkedRun) + " " + output + " TWOSATS.AMS");
        EXPECT_EQ(refused.status, 2) << output;
        EXPECT_NE(refused.err.find("is a file the run reads"), std::string::npos) << refused.err;
    }
    // The shell opens the file before the program starts, so the program has no output name to
    // compare and must recognise the file behind its standard output. A single > would have
    // emptied the file before any check could run.
    const Outcome appended = Run(std::string(kWorkedRun) + " TWOSATS.AMS", ">> TWOSATS.AMS");
    EXPECT_EQ(appended.status, 2);
    EXPECT_EQ(dir.ReadFile("TWOSATS.AMS"), kTwoSats);
    EXPECT_EQ(dir.ReadFile("ZEVIRI.SQF"), settings);

    // This needs a file system that tells upper from lower case; otherwise both names would be one
    // file and the run would be refused.
    const Outcome lower = Run(std::string(kWorkedRun) + " -o twosats.ams TWOSATS.AMS");
    EXPECT_EQ(lower.status, 0) << lower.err;
    EXPECT_EQ(dir.ReadFile("twosats.ams"), Golden());
    EXPECT_EQ(dir.ReadFile("TWOSATS.AMS"), kTwoSats);
    // A printer's name is a file name too.
    EXPECT_EQ(Run(std::string(kWorkedRun) + " -o LPT1 TWOSATS.AMS").status, 0);
    EXPECT_EQ(dir.ReadFile("LPT1"), Golden());
}

TEST_F(TavListTest, HelpAndLimitsAreAccepted) {
    const Outcome help = Run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: tav-list", 0), 0u);

    // Values at or just inside their limits, which must pass where the error table goes one step
    // further: 24 hours against 25, latitude -90 against -90.5, longitude 359.99 against 360.01.
    const Outcome limits =
        Run("--qth 359.99/-90 --days 0 --hours 24 --offset -12 --local -o X.TXT "
            "TWOSATS.AMS");
    EXPECT_EQ(limits.status, 0) << limits.err;
    // The heading has one decimal, so 359.99 is rounded up to 360.0 and is not wrapped round to 0.
    EXPECT_NE(dir.ReadFile("X.TXT").find("QTH : 360.0 /-90.0\r\n"), std::string::npos);
}

TEST_F(TavListTest, AFailedWriteIsNeverSuccess) {
    const std::string args = std::string(kWorkedRun) + " --qth 8.9/51.9 ";
    EXPECT_EQ(Run(args + "-o /dev/full TWOSATS.AMS").status, 1);
    // Output may wait in a buffer until the end of the run, so such a failure can first show when
    // the buffer is flushed. The status has to reflect that as well.
    const Outcome toStdout = Run(args + "TWOSATS.AMS", "> /dev/full");
    EXPECT_EQ(toStdout.status, 1);
    EXPECT_NE(toStdout.err, "");
    // A closed standard output takes nothing either.
    const Outcome closed = Run(args + "TWOSATS.AMS", ">&-");
    EXPECT_EQ(closed.status, 1);
    EXPECT_EQ(closed.err, "tav-list: standard output: is closed\n");
}

// ---- options beyond the dialog ---------------------------------------------

// The listing's rules as a terminal shows them; its other bytes are ASCII.
std::string WithUtf8Rules(std::string text) {
    std::string out;
    // The single byte C4 is the horizontal line of code page 437; the three bytes are the same
    // line, U+2500, in UTF-8. A rule of 80 bytes thus grows to 240, so byte columns no longer hold
    // in such lines.
    for (char c : text) out += c == '\xc4' ? std::string("\xe2\x94\x80") : std::string(1, c);
    return out;
}

// Splits at the newline alone, so the carriage return of a CRLF line stays at its end. A final
// newline adds no empty line: "a\nb\n" gives two entries.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A pass row of the listing: " dd-mm-yyyy", the name at column 15, AOS at 29, maxEl at 53.
bool IsPassRow(const std::string& line) {
    // The name field is exactly 11 characters wide, which fixes the columns: 1 + 10 + 3 puts the
    // name at index 14, and 14 + 11 + 3 puts AOS at index 28. The tail is [\s\S]* because a dot
    // does not match the carriage return that SplitLines leaves on.
    static const std::regex row(R"(^ \d\d-\d\d-\d{4}   .{11}   \d\d:\d\d   \d\d:\d\d [\s\S]*)");
    return std::regex_match(line, row);
}

// A filter option and the same rule applied to a printed row. As keeps is a plain function
// pointer, the lambdas in the table can't capture anything.
struct RowFilter {
    const char* what;
    const char* option;
    bool (*keeps)(const std::string& row);
};

class TavListRowFilter : public TavListTest, public ::testing::WithParamInterface<RowFilter> {};

// Every line but the dropped rows stays as the plain listing has it.
TEST_P(TavListRowFilter, DropsOnlyTheRowsItRejectsFromTheRealSets) {
    const std::string common = std::string("--qth 8.9/51.9 --start \"20-01-2018 00:00:00\" ") +
                               "--days 1 '" + TAV_TEST_DATA_DIR + "/real_tle.txt'";
    const Outcome plain = Run(common);
    const Outcome filtered = Run(std::string(GetParam().option) + " " + common);
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(filtered.status, 0) << filtered.err;
    std::vector<std::string> expected;
    int rows = 0, kept = 0;
    // Builds the expected output from the unfiltered one: rows that the rule rejects are left out,
    // while headings, rules and blank lines pass unchanged and in order.
    for (const std::string& line : SplitLines(plain.out)) {
        if (IsPassRow(line)) {
            ++rows;
            if (!GetParam().keeps(line)) continue;
            ++kept;
        }
        expected.push_back(line);
    }
    // These two bounds make sure the rule both kept and dropped something. Without them an option
    // that did nothing could pass on data where no row is rejected.
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, rows);
    EXPECT_EQ(SplitLines(filtered.out), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, TavListRowFilter,
    ::testing::Values(RowFilter{"MinElevation", "--min-elevation 10",
                                [](const std::string& row) {
                                    // The elevation fills three characters from index 52, padded
                                    // on the left; stoi skips the leading spaces.
                                    return std::stoi(row.substr(52, 3)) >= 10;
                                }},
                      RowFilter{"Satellites", "--satellite 'noaa*' --satellite '*(AO-7)'",
                                [](const std::string& row) {
                                    // The option says 'noaa*' and the rows say NOAA, so case must
                                    // not matter. The second pattern has to match the full name,
                                    // since the row shows just its first 11 characters, "OSCAR 7
                                    // (AO", without the closing part.
                                    return row.compare(14, 4, "NOAA") == 0 ||
                                           row.compare(14, 11, "OSCAR 7 (AO") == 0;
                                }},
                      RowFilter{"BetweenOverMidnight", "--between=22:00-02:30",
                                [](const std::string& row) {
                                    // Turns the printed AOS into minutes of the day: 23:15 gives
                                    // 23 * 60 + 15 = 1395.
                                    const int minute = std::stoi(row.substr(28, 2)) * 60 +
                                                       std::stoi(row.substr(31, 2));
                                    // The window runs over midnight, so a time belongs to it when
                                    // it is late enough or early enough, not both. 1395 is kept,
                                    // 02:30 is 150 and still kept, 02:31 is 151 and dropped.
                                    return minute >= 22 * 60 || minute <= 150;
                                }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(TavListTest, EqualsFormsVersionAndUtf8Rules) {
    const Outcome equals =
        Run("--qth=8.9/51.9 --start=\"03-05-1993 12:00:00\" --days=1 --output=OUT.TXT TWOSATS.AMS");
    EXPECT_EQ(equals.status, 0) << equals.err;
    EXPECT_EQ(dir.ReadFile("OUT.TXT"), Golden());

    // Asking for the version must work without a place and without an element file.
    const Outcome version = Run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("tav-list ") + TAV_VERSION + "\n");

    const Outcome utf8 =
        Run(std::string(kWorkedRun) + " --qth 8.9/51.9 --encoding utf8 TWOSATS.AMS");
    EXPECT_EQ(utf8.status, 0) << utf8.err;
    // The expectation is the golden text with its rule bytes exchanged, so the encoding may change
    // nothing else, line ends included.
    EXPECT_EQ(utf8.out, WithUtf8Rules(Golden()));
    // An encoding that is asked for applies to a file as well, not just to standard output.
    const Outcome utf8File =
        Run(std::string(kWorkedRun) + " --qth 8.9/51.9 --encoding utf8 -o U.TXT TWOSATS.AMS");
    EXPECT_EQ(utf8File.status, 0) << utf8File.err;
    EXPECT_EQ(dir.ReadFile("U.TXT"), WithUtf8Rules(Golden()));
}

TEST_F(TavListTest, ATerminalGetsBoxDrawingRulesAndAPipeTheBytes) {
    std::string inner;
    for (char c :
         std::string("'") + TAV_LIST_BINARY + "' " + kWorkedRun + " --qth 8.9/51.9 TWOSATS.AMS") {
        // The command sits inside double quotes for the outer shell, so the quotes around the
        // start time need a backslash. The shell that script starts then sees them as plain quotes
        // again; the single quotes round the program's path need no such care.
        if (c == '"') inner += '\\';
        inner += c;
    }
    // script gives the program a terminal of its own as standard output.
    const std::string command = "script -qec \"" + inner + "\" /dev/null > tty.txt < /dev/null";
    // With -e script returns the exit status of the command it ran, so zero means that the listing
    // succeeded too. The relative names work only if the test process has the temporary folder as
    // its working folder.
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string shown = dir.ReadFile("tty.txt");
    EXPECT_NE(shown.find("\xe2\x94\x80\xe2\x94\x80\xe2\x94\x80"), std::string::npos);
    // No raw rule byte may remain, as it would not be valid UTF-8 on its own.
    EXPECT_EQ(shown.find('\xc4'), std::string::npos);
    EXPECT_NE(shown.find(" 03-05-1993   HIGHSAT       13:09   22:49"), std::string::npos);
    const std::string forced =
        "script -qec \"" + inner + " --encoding cp437\" /dev/null > tty.txt < /dev/null";
    // An explicit --encoding outweighs the choice made for a terminal: the rule is 80 single bytes
    // again.
    ASSERT_EQ(std::system(forced.c_str()), 0);
    EXPECT_NE(dir.ReadFile("tty.txt").find(std::string(80, '\xc4')), std::string::npos);
}

TEST_F(TavListTest, TimeZoneGivesTheTextListingTheOffsetAtItsStart) {
    const std::string file = std::string(" '") + TAV_TEST_DATA_DIR + "/real_tle_50.txt'";
    // Summer time starts in Berlin at 01:00 UTC on 25 March 2018.
    for (const auto& [start, hours] :
         {std::pair{"24-03-2018 00:00:00", "1"}, std::pair{"26-03-2018 00:00:00", "2"}}) {
        const std::string common =
            std::string("--qth 8.9/51.9 --days 1 --start \"") + start + "\"" + file;
        // --tz alone has to switch the listing to local times, whereas the fixed offset is given
        // together with --local. Each one-day run lies wholly on one side of the clock change, so
        // a single offset fits all its rows and the outputs can be equal byte for byte.
        const Outcome zone = Run("--tz Europe/Berlin " + common);
        const Outcome fixed = Run(std::string("--local --offset ") + hours + " " + common);
        ASSERT_EQ(zone.status, 0) << zone.err;
        EXPECT_NE(zone.out.find("AOS (L) LOS"), std::string::npos);
        EXPECT_EQ(zone.out, fixed.out) << start;
    }
}

TEST_F(TavListTest, StaleElementSetsGetOneWarningAndChangeNothingElse) {
    const std::string demo = std::string(" '") + TAV_SOURCE_DIR + "/demo/NASA50.TXT'";
    const std::string late = "--qth 8.9/51.9 --start \"20-12-2026 00:00:00\" --hours 6" + demo;
    const Outcome warned = Run(late);
    // A --max-age of 0 turns the warning off, which gives a silent run to compare the listing
    // with.
    const Outcome quiet = Run("--max-age 0 " + late);
    EXPECT_EQ(warned.status, 0);
    EXPECT_EQ(warned.out, quiet.out);
    EXPECT_EQ(quiet.err, "");
    // From 22 January 2018, when the same sets count as fresh below, to 20 December 2026 is 3254
    // days. The check stops after "32" and leaves the remaining digits open.
    EXPECT_EQ(warned.err.rfind("tav-list: 50 of 50 element sets are 32", 0), 0u) << warned.err;
    EXPECT_NE(warned.err.find(" days from the start (oldest: ITUPSAT 1); their passes can be far "
                              "off: get current elements\n"),
              std::string::npos)
        << warned.err;
    // One newline in all of stderr means one warning for the 50 sets together, not one for each.
    EXPECT_EQ(std::count(warned.err.begin(), warned.err.end(), '\n'), 1);

    const Outcome fresh = Run("--qth 8.9/51.9 --start \"22-01-2018 00:00:00\" --hours 6" + demo);
    EXPECT_EQ(fresh.status, 0);
    EXPECT_EQ(fresh.err, "");
}

// An AMSAT epoch with a letter in it reads as a number that is no date: said so, never a count
// of days.
TEST_F(TavListTest, AnEpochThatIsNoDateIsSaidSoAndNeverCounted) {
    std::string text = kTwoSats;
    // Both texts are 14 characters long, so the layout of the line stays as it was. find stops at
    // the first match, so TESTSAT changes and HIGHSAT keeps its valid epoch: hence "1 of 2" below.
    text.replace(text.find("93123.50000000"), 14, "1d020.92882759");
    dir.WriteFile("BAD.AMS", text);
    // The text listing and the precise formats must give the same message. Status 0 shows that it
    // is a warning and that the run still goes through.
    for (const char* format : {"text", "csv", "json"}) {
        const Outcome outcome =
            Run(std::string(kWorkedRun) + " --qth 8.9/51.9 --format " + format + " BAD.AMS");
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_NE(outcome.err.find("1 of 2 element set has an epoch that is no date (first: "
                                   "TESTSAT)"),
                  std::string::npos)
            << outcome.err;
        EXPECT_EQ(outcome.err.find("days from the start"), std::string::npos) << outcome.err;
    }
}

class TavListRefuses : public TavListTest, public ::testing::WithParamInterface<BadRun> {};

// Each wrong command line is one line naming the fault, the usage line, status 2.
TEST_P(TavListRefuses, WithOneLineAndStatusTwo) {
    // The place comes first and the element file last, so each row holds just the options under
    // test. In the ValueMissing row the file name therefore stands where the value of --days
    // belongs.
    const Outcome outcome = Run(std::string("--qth 8.9/51.9 ") + GetParam().args + " TWOSATS.AMS");
    EXPECT_EQ(outcome.status, 2) << outcome.err;
    const std::vector<std::string> lines = SplitLines(outcome.err);
    // An assertion that ends the test, because the lines are indexed right after it.
    ASSERT_EQ(lines.size(), 2u) << outcome.err;
    EXPECT_EQ(lines[0].rfind(std::string("tav-list: ") + GetParam().errorStart, 0), 0u)
        << outcome.err;
    EXPECT_EQ(lines[1].rfind("Usage: tav-list", 0), 0u);
    EXPECT_EQ(outcome.out, "");
}

// Some rows look valid at first sight. 1e1 would be 10 but exponents are refused, 22-06 lacks the
// minutes, and 1441 is one minute more than a day. Asia/Kolkata is a real zone, but its offset of
// 5:30 is not a whole number of hours, which the text listing needs.
INSTANTIATE_TEST_SUITE_P(
    NewOptions, TavListRefuses,
    ::testing::Values(
        BadRun{"UnknownZone", "--tz Europe/Atlantis", 2, "unknown time zone Europe/Atlantis"},
        BadRun{"HalfHourZoneForText", "--tz Asia/Kolkata", 2, "Asia/Kolkata is UTC+5:30"},
        BadRun{"ZoneAndOffset", "--tz Europe/Berlin --offset 1", 2, "--tz"},
        BadRun{"UnknownFormat", "--format xml", 2, "--format is"},
        BadRun{"MinElevationAbove90", "--min-elevation 90.5", 2, "--min-elevation"},
        BadRun{"MinElevationNotANumber", "--min-elevation=1e1", 2, "--min-elevation"},
        BadRun{"BetweenMalformed", "--between 22-06", 2, "--between"},
        BadRun{"EncodingUnknown", "--encoding latin1", 2, "--encoding"},
        BadRun{"MaxAgeNegative", "--max-age -1", 2, "--max-age"},
        BadRun{"StepWithoutTrack", "--step 5", 2, "--step"},
        BadRun{"StepAbove600", "--track ISS --step 601", 2, "--step"},
        BadRun{"PassesZero", "--track ISS --passes 0", 2, "--passes"},
        BadRun{"FrequencyZero", "--track ISS --frequency 0", 2, "--frequency"},
        BadRun{"TrackWithIcs", "--track ISS --format ics", 2, "--track"},
        BadRun{"TrackWithTable", "--track ISS --format table", 2, "--track"},
        BadRun{"TrackWithHtml", "--track ISS --format html", 2, "--track"},
        BadRun{"AlarmWithoutIcs", "--alarm 5", 2, "--alarm goes with --format ics"},
        BadRun{"AlarmAboveADay", "--format ics --alarm 1441", 2, "--alarm is 0 to 1440 minutes"},
        BadRun{"FlagGivenFalse", "--utc=false", 2, "--utc takes no value"},
        BadRun{"ValueMissing", "--days", 2, "--days"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace tav
