// tav-track's command line: what it takes, and the one-line reason for what it refuses.

#include <gtest/gtest.h>

#include "track/TrackOptions.h"

namespace tav {
namespace {

// Feeds argument lists straight to ParseTrackOptions and checks the TrackParse that comes back, so
// nothing is started, opened or tracked here. A parse carries ok, error and options: accepted
// lines are checked for ok before their options are read, refused ones for the exact text of
// error. The accepting tests cover values, defaults, repeated options and the nested station
// settings; one table of cases covers the refusals. The tests share no state, and the argument
// lists leave out the program's name.
TEST(TrackOptions, ReadsEveryOption) {
    // Several of these options are accepted because of their neighbours: --altitude needs the sgp4
    // model, --inverting needs both frequencies, and --format needs --once. Taking one out of the
    // list can turn the whole parse into a refusal.
    const TrackParse parse = ParseTrackOptions({"--locator",
                                                "JO41",
                                                "--altitude",
                                                "120",
                                                "--tz",
                                                "Europe/Berlin",
                                                "--satellite",
                                                "ISS*",
                                                "--satellite",
                                                "25544",
                                                "--model",
                                                "sgp4",
                                                "--downlink",
                                                "145.8",
                                                "--uplink",
                                                "435",
                                                "--inverting",
                                                "--rate",
                                                "5",
                                                "--at",
                                                "20-01-2018 21:30:00",
                                                "--speed",
                                                "10",
                                                "--once",
                                                "--format",
                                                "json",
                                                "--log",
                                                "commands.csv",
                                                "ISS.TXT"});
    // ASSERT ends the test here on a refusal and prints the parser's reason, rather than letting
    // every value below fail without an explanation.
    ASSERT_TRUE(parse.ok) << parse.error;
    const TrackOptions& o = parse.options;
    ASSERT_TRUE(o.located);
    // The locator's point as Tools computes it, in the settings' single precision.
    EXPECT_NEAR(o.observer.longitude, 8.042, 1e-3);
    // JO41 starts at 8 east, 51 north. The expected point lies half a subsquare inside that
    // corner, 2.5 minutes east and 1.25 minutes north, which gives 8.042 and 51.021. It is not the
    // middle of the square, which would be 9.0 and 51.5.
    EXPECT_NEAR(o.observer.latitude, 51.021, 1e-3);
    // Passes when a round trip through float changes nothing. The tolerance of 1e-3 above is too
    // wide to tell a float from a double, so precision needs this check of its own.
    EXPECT_EQ(o.observer.longitude, static_cast<float>(o.observer.longitude));
    EXPECT_EQ(o.observer.heightM, 120.0);
    EXPECT_EQ(o.model, OrbitModelNamed("sgp4"));
    EXPECT_EQ(o.timeZone, "Europe/Berlin");
    // A repeated --satellite adds to the list in the order given, and a pattern and a catalogue
    // number may stand side by side. This differs from --qth and --locator, where the later one
    // replaces the earlier.
    EXPECT_EQ(o.satellites, (std::vector<std::string>{"ISS*", "25544"}));
    EXPECT_EQ(o.downlinkMHz, 145.8);
    // A whole number without a decimal point is a valid frequency too; the plain-decimals rule
    // shuts out exponents, not integers.
    EXPECT_EQ(o.uplinkMHz, 435.0);
    EXPECT_TRUE(o.inverting);
    EXPECT_EQ(o.rateHz, 5);
    // 1516483800 is 20 January 2018, 21:30:00 UTC. The --tz Europe/Berlin on the same line does
    // not shift it: read as Berlin time, the instant would be 3600 seconds earlier.
    EXPECT_EQ(o.at, UtcInstant{1516483800});
    EXPECT_EQ(o.speed, 10);
    EXPECT_TRUE(o.once);
    EXPECT_EQ(o.format, OnceFormat::Json);
    EXPECT_EQ(o.logFile, "commands.csv");
    EXPECT_EQ(o.elementFile, "ISS.TXT");
}

TEST(TrackOptions, ReadsTheAlarmsAndTheAgeLimit) {
    // The command is kept exactly as written, for /bin/sh -c.
    const std::string command = "notify-send \"AOS $TAV_SATELLITE\" | tee -a 'a b' >/dev/null";
    // --once is left out on purpose, since the alarms are refused together with it.
    const TrackParse parse = ParseTrackOptions(
        {"--bell", "--on-aos", command, "--on-los", "./los.sh", "--max-age", "3.5", "ISS.TXT"});
    ASSERT_TRUE(parse.ok) << parse.error;
    EXPECT_TRUE(parse.options.bell);
    // Quotes, pipe, redirection and $TAV_SATELLITE must all come through untouched: expanding or
    // unquoting anything here would change what the shell later runs.
    EXPECT_EQ(parse.options.onAos, command);
    EXPECT_EQ(parse.options.onLos, "./los.sh");
    EXPECT_EQ(parse.options.maxAgeDays, 3.5);
    // A line with the element file alone shows the defaults: no bell, no command and an age limit
    // of 14 days.
    const TrackParse plain = ParseTrackOptions({"ISS.TXT"});
    EXPECT_FALSE(plain.options.bell);
    EXPECT_TRUE(plain.options.onAos.empty());
    EXPECT_EQ(plain.options.maxAgeDays, 14.0);
}

TEST(TrackOptions, AtTakesTheDialogsFormAndIso8601WithItsZone) {
    // Six spellings of one instant. An offset is subtracted to reach UTC: 22:30 at +01:00 is
    // 21:30, 16:00 at -05:30 is 21:30, and 07:30 on the 21st at +10:00 falls back to 21:30 on the
    // 20th. The half-hour offset catches a parser that drops the minutes, the last one a parser
    // that keeps the local date.
    for (const char* at :
         {"20-01-2018 21:30:00", "2018-01-20T21:30:00Z", "2018-01-20T21:30:00z",
          "2018-01-20T22:30:00+01:00", "2018-01-20T16:00:00-05:30", "2018-01-21T07:30:00+10:00"}) {
        const TrackParse parse = ParseTrackOptions({"--at", at, "A.TXT"});
        ASSERT_TRUE(parse.ok) << at << ": " << parse.error;
        // The spelling is streamed into the message because the loop would otherwise not say which
        // of the six failed.
        EXPECT_EQ(parse.options.at, UtcInstant{1516483800}) << at;
    }
}

TEST(TrackOptions, RefusesWithOneLineSayingWhy) {
    // Three cases share this text: a day that does not exist (32-01-2018), a date without a time,
    // and an ISO time without a zone, which is refused rather than taken as UTC.
    const char* const kAtWants =
        "--at wants \"DD-MM-YYYY hh:mm:ss\" UTC or ISO 8601 with Z or +hh:mm";
    struct Case {
        // The arguments in command-line order. Companion options are there to get past other
        // refusals: --rotator h lets --rotator-step 0 be judged by its range, and --downlink keeps
        // a radio case from being refused for having nothing to tune.
        std::vector<std::string> args;
        // The complete message, not a part of it, so a change of wording in the parser has to be
        // made here as well.
        const char* error;
    };
    // Where a line breaks two rules, the expected text also fixes which one is reported: --once
    // --bell=0 is told that --bell takes no value, not that the bell needs the live screen. For
    // frequencies, the ending tells the faults apart: 0 gets the bare range, 1e3 is within range
    // but written otherwise, and 145,8 is no number.
    const Case cases[] = {
        {{}, "no element file"},
        {{"A.TXT", "B.TXT"}, "only one element file"},
        {{"--bogus", "A.TXT"}, "unknown option --bogus"},
        {{"--qth", "400/10", "A.TXT"}, "--qth is LON/LAT, -180 to 360 east, -90 to 90 north"},
        {{"--locator", "ZZ99", "A.TXT"}, "--locator ZZ99: the field is two letters A to R"},
        {{"--locator", "JOA1", "A.TXT"}, "--locator JOA1: the square is two digits 0 to 9"},
        {{"--locator", "JO41zz", "A.TXT"}, "--locator JO41zz: the subsquare is two letters A to X"},
        {{"--locator", "JO4", "A.TXT"}, "--locator is a 2-, 4- or 6-character locator"},
        {{"--altitude", "10000", "A.TXT"}, "--altitude is -500 to 9000 metres"},
        {{"--tz", "Mars/Olympus", "A.TXT"}, "unknown time zone Mars/Olympus"},
        {{"--model", "sgp5", "A.TXT"}, "--model is sgp4 or tav"},
        {{"--altitude", "100", "--model", "tav", "A.TXT"},
         "--altitude goes with --model sgp4 (the listing model has no height)"},
        {{"--downlink", "0", "A.TXT"}, "--downlink is 0.001 to 1000000 MHz"},
        {{"--uplink", "1e3", "A.TXT"},
         "--uplink is 0.001 to 1000000 MHz, in plain decimals (digits and one point): 1e3 is "
         "written otherwise"},
        {{"--downlink", "3e5", "A.TXT"},
         "--downlink is 0.001 to 1000000 MHz, in plain decimals (digits and one point): 3e5 is "
         "written otherwise"},
        {{"--downlink", "145,8", "A.TXT"},
         "--downlink is 0.001 to 1000000 MHz: 145,8 is no number"},
        {{"--inverting", "--downlink", "145.9", "A.TXT"},
         "--inverting goes with --downlink and --uplink"},
        {{"--rate", "11", "A.TXT"}, "--rate is 1 to 10"},
        {{"--rate", "2.5", "A.TXT"}, "--rate is 1 to 10"},
        {{"--speed", "0", "A.TXT"}, "--speed is 1 to 100"},
        {{"--speed", "101", "A.TXT"}, "--speed is 1 to 100"},
        // The whole numbers and the tone say their range alone, whatever is wrong.
        {{"--rate", "1e1", "A.TXT"}, "--rate is 1 to 10"},
        {{"--tone", "1e2", "A.TXT"}, "--tone is 67 to 254.1 Hz"},
        {{"--altitude", "x", "A.TXT"}, "--altitude is -500 to 9000 metres"},
        {{"--max-age", "1e2", "A.TXT"},
         "--max-age is 0 to 36500 days, in plain decimals (digits and one point): 1e2 is "
         "written otherwise"},
        {{"--station", "*", "A.TXT"},
         "--station '*' lists every station in tav-list; tav-track follows one: name it"},
        {{"--station", "home", "--altitude", "9", "A.TXT"},
         "--station gives the altitude; leave out --altitude"},
        {{"--station", "home", "--qth", "8.9/51.9", "A.TXT"},
         "--station gives the location; leave out --qth and --locator"},
        {{"--stations", "x", "A.TXT"}, "--stations goes with --station"},
        {{"--once", "--bell=0", "A.TXT"}, "--bell takes no value"},
        {{"--at", "32-01-2018 00:00:00", "A.TXT"}, kAtWants},
        {{"--at", "20-01-2018", "A.TXT"}, kAtWants},
        {{"--at", "2018-01-20T00:00:00", "A.TXT"}, kAtWants},
        {{"--format", "json", "A.TXT"}, "--format goes with --once"},
        {{"--once", "--format", "csv", "A.TXT"}, "--format is text or json"},
        {{"--log", "", "A.TXT"}, "--log needs a file name"},
        {{"--on-aos", " ", "A.TXT"}, "--on-aos needs a command"},
        {{"--on-los", "", "A.TXT"}, "--on-los needs a command"},
        {{"--once", "--on-aos", "true", "A.TXT"},
         "--bell, --on-aos and --on-los go with the live screen, not --once"},
        {{"--once", "--bell", "A.TXT"},
         "--bell, --on-aos and --on-los go with the live screen, not --once"},
        {{"--bell=false", "A.TXT"}, "--bell takes no value"},
        {{"--max-age", "-1", "A.TXT"}, "--max-age is 0 to 36500 days"},
        {{"--max-age", "ten", "A.TXT"}, "--max-age is 0 to 36500 days: ten is no number"},
        {{"--once=false", "A.TXT"}, "--once takes no value"},
        {{"--rotator", "host:port", "A.TXT"}, "--rotator is HOST[:PORT]"},
        {{"--rotator", "h", "--rotator-model", "1", "A.TXT"},
         "--rotator and --rotator-model exclude each other"},
        {{"--rotator-device", "/dev/ttyUSB0", "A.TXT"},
         "--rotator-device goes with --rotator-model"},
        {{"--rotator-model", "999999", "A.TXT"},
         "--rotator-model 999999 is not a rotator model of hamlib (see --list-models)"},
        {{"--radio-model", "x", "--downlink", "145.8", "A.TXT"},
         "--radio-model x is not a radio model of hamlib (see --list-models)"},
        {{"--radio", "h", "A.TXT"}, "a radio needs --downlink, --uplink or --transmitters to tune"},
        {{"--park", "180/0", "A.TXT"}, "--park goes with a rotator"},
        {{"--radio-step", "5", "A.TXT"}, "--radio-step goes with a radio"},
        {{"--rotator", "h", "--rotator-min-el", "91", "A.TXT"},
         "--rotator-min-el is 0 to 90 degrees"},
        {{"--rotator", "h", "--rotator-step", "0", "A.TXT"}, "--rotator-step is 0.1 to 30 degrees"},
        {{"--rotator", "h", "--az-max", "720", "A.TXT"}, "--az-max is 360 to 540 degrees"},
        // Beyond 360 only with --az-max, beyond 90 only with --flip.
        {{"--rotator", "h", "--park", "400/0", "A.TXT"},
         "--park is AZ/EL within the rotator's range, e.g. 180/0"},
        {{"--rotator", "h", "--park", "180/120", "A.TXT"},
         "--park is AZ/EL within the rotator's range, e.g. 180/0"},
        {{"--rotator", "h", "--park", "180", "A.TXT"},
         "--park is AZ/EL within the rotator's range, e.g. 180/0"},
        {{"--radio", "h", "--downlink", "145.8", "--radio-step", "0.5", "A.TXT"},
         "--radio-step is 1 to 100000 Hz"},
        {{"--rotator", "h", "--flip=no", "A.TXT"}, "--flip takes no value"},
    };
    // EXPECT rather than ASSERT, so one wrong message does not hide the cases after it.
    for (const Case& c : cases) {
        const TrackParse parse = ParseTrackOptions(c.args);
        EXPECT_FALSE(parse.ok) << c.error;
        EXPECT_EQ(parse.error, c.error);
        // The comparison above would accept a line break that had also been written into the
        // table; this check keeps the message to one line whatever the table says.
        EXPECT_EQ(parse.error.find('\n'), std::string::npos);
    }
}

TEST(TrackOptions, ReadsTheStation) {
    // --park 400/170 comes before the --az-max 450 and --flip that allow it, so the position has
    // to be judged against the final limits, not those known when it is read. --uplink alone is
    // enough to give the radio something to tune.
    const TrackParse parse = ParseTrackOptions({"--rotator",
                                                "shack",
                                                "--rotator-min-el",
                                                "5",
                                                "--rotator-step",
                                                "2.5",
                                                "--park",
                                                "400/170",
                                                "--az-max",
                                                "450",
                                                "--flip",
                                                "--radio-model",
                                                "1",
                                                "--radio-device",
                                                "/dev/ttyUSB1",
                                                "--radio-step",
                                                "25",
                                                "--uplink",
                                                "435",
                                                "A.TXT"});
    ASSERT_TRUE(parse.ok) << parse.error;
    const StationOptions& s = parse.options.station;
    // ASSERT, because the lines below dereference the rotator; the radio and the park position are
    // guarded in the same way.
    ASSERT_TRUE(s.rotator);
    // A host without a port gets 4533 for the rotator; the radio further down gets 4532.
    EXPECT_EQ(s.rotator->path, "shack:4533");
    EXPECT_TRUE(s.rotator->daemon);
    EXPECT_EQ(s.rotator->model, kNetRotatorModel);
    ASSERT_TRUE(s.radio);
    EXPECT_EQ(s.radio->model, 1);
    EXPECT_EQ(s.radio->path, "/dev/ttyUSB1");
    // A radio given by model and device is driven directly, so it is not marked as a daemon,
    // unlike the rotator given by host.
    EXPECT_FALSE(s.radio->daemon);
    EXPECT_EQ(s.rotatorMinElevation, 5.0);
    EXPECT_EQ(s.rotatorStep, 2.5);
    ASSERT_TRUE(s.park);
    EXPECT_EQ(s.park->azimuth, 400.0);
    EXPECT_EQ(s.park->elevation, 170.0);
    EXPECT_EQ(s.limits.azMax, 450.0);
    EXPECT_TRUE(s.limits.flip);
    EXPECT_EQ(s.radioStep, 25.0);

    // The radio's daemon port by default; the models listed without a file.
    const TrackParse radio = ParseTrackOptions({"--radio", "shack", "--downlink", "145.8", "F"});
    ASSERT_TRUE(radio.ok) << radio.error;
    // Compares the last five characters, the length of ":4532". A path shorter than that would
    // make the unsigned subtraction wrap and substr throw.
    EXPECT_EQ(
        radio.options.station.radio->path.substr(radio.options.station.radio->path.size() - 5),
        ":4532");
    // No element file is given, though an empty command line is refused for lacking one:
    // --list-models lifts that requirement.
    const TrackParse models = ParseTrackOptions({"--list-models"});
    ASSERT_TRUE(models.ok) << models.error;
    EXPECT_TRUE(models.options.station.listModels);
}

TEST(TrackOptions, DefaultsAndTheLaterOfQthAndLocator) {
    // Both ways of giving the location are accepted together and the later wins: the longitude
    // below is JO41's 8.042, not the 8.9 of --qth.
    const TrackParse parse = ParseTrackOptions({"--qth", "8.9/51.9", "--locator", "JO41", "F"});
    ASSERT_TRUE(parse.ok) << parse.error;
    EXPECT_NEAR(parse.options.observer.longitude, 8.042, 1e-3);
    EXPECT_EQ(parse.options.rateHz, 1);
    EXPECT_EQ(parse.options.speed, 1);
    EXPECT_FALSE(parse.options.once);
    // The start time stays unset when --at is absent, so callers can tell that apart from a given
    // instant.
    EXPECT_FALSE(parse.options.at);
    EXPECT_EQ(parse.options.format, OnceFormat::Text);
    EXPECT_EQ(parse.options.model, OrbitModelNamed("sgp4"));
    // The tav model is accepted here because no --altitude comes with it.
    EXPECT_EQ(ParseTrackOptions({"--model", "tav", "F"}).options.model, OrbitModelNamed("tav"));
}

}  // namespace
}  // namespace tav
