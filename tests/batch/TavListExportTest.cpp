// tav-list's precise formats through the real program on the real sets: every
// format tells of the same passes, filters and zones act on them, and the
// pass track runs from AOS to LOS.
#include <gtest/gtest.h>
#include <libical/ical.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "export/CsvReader.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/TestText.h"

namespace tav {
namespace {

// Runs the real tav-list in a temporary folder of its own, which googletest creates anew for each
// test. Relative names such as OUT.TXT therefore end up in dir.
class TavListExportTest : public ::testing::Test {
protected:
    // The arguments are one command line with shell quoting, so patterns with a star and values
    // with blanks need their own quotes.
    Outcome Run(const std::string& args) { return RunTavList(dir.path(), args); }
    // The 50 real sets over one day from 20-01-2018 23:00 UTC at 8.9 E / 51.9 N.
    Outcome RunDay(const std::string& args) {
        // The test's own options stand before the element file and add to a fixed place, start and
        // length, so the outputs of different calls can be compared pass by pass.
        return Run("--qth 8.9/51.9 --utc --start \"20-01-2018 23:00:00\" --days 1 " + args + " '" +
                   TAV_TEST_DATA_DIR + "/real_tle_50.txt'");
    }

    TempDir dir;
};

// Columns a line takes on a terminal: its UTF-8 characters.
std::size_t Columns(const std::string& line) {
    std::size_t count = 0;
    // Bytes of the form 10xxxxxx continue a character and are not counted: a box line of three
    // bytes, E2 94 80, counts as one column.
    for (const char c : line) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

int IcsEventCount(const std::string& text) {
    icalcomponent* calendar = icalparser_parse_string(text.c_str());
    // Text that cannot be parsed gives -1, which differs from any real number of events.
    if (!calendar) return -1;
    const int count = icalcomponent_count_components(calendar, ICAL_VEVENT_COMPONENT);
    // The parsed calendar belongs to the caller and has to be freed here.
    icalcomponent_free(calendar);
    return count;
}

// The CSV is checked first and then serves as the reference: JSON is compared with it field by
// field, the calendar and the table by their number of passes.
TEST_F(TavListExportTest, EveryFormatTellsOfTheSamePasses) {
    const Outcome csv = RunDay("--format csv");
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.err, "");
    // Row 0 is the header, so the passes number rows.size() - 1 and start at index 1.
    const std::vector<Record> rows = ParseCsv(csv.out);
    ASSERT_GT(rows.size(), 100u);
    bool iss = false;
    std::string previousAos;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const Record& row = rows[i];
        // 19 columns without a time zone; --tz adds three more for local times.
        ASSERT_EQ(row.size(), 19u);
        // Columns 2 to 4 are the UTC times of AOS, TCA and LOS. They are written in one
        // fixed-width form, so comparing the text compares the times.
        EXPECT_LE(row[2], row[3]);
        EXPECT_LE(row[3], row[4]);
        EXPECT_GE(row[2], previousAos) << "passes in AOS order";
        previousAos = row[2];
        // A pass over the window's edge is given whole, and says so.
        const std::string& flags = row[11];
        // Tested in both directions: the flag must be there when the pass crosses the edge of the
        // window and must be absent when it does not.
        EXPECT_EQ(row[2] < "2018-01-20T23:00:00Z", flags.find("starts-before") != flags.npos);
        EXPECT_EQ(row[4] > "2018-01-21T23:00:00Z", flags.find("ends-after") != flags.npos);
        EXPECT_GE(std::stod(row[6]), 0.0);
        iss = iss || row[0] == "ISS (ZARYA)";
    }
    EXPECT_TRUE(iss);

    const Outcome json = RunDay("--format json");
    ASSERT_EQ(json.status, 0) << json.err;
    const auto document = nlohmann::json::parse(json.out);
    // Written a field at a time, the bytes are those of the library's dump of the document.
    EXPECT_EQ(nlohmann::ordered_json::parse(json.out).dump(2) + "\n", json.out);
    ASSERT_EQ(document["passes"].size(), rows.size() - 1);
    EXPECT_EQ(document["elements"]["sets_read"], 50);
    EXPECT_EQ(document["window"]["start"], "2018-01-20T23:00:00Z");
    // JSON has no header, so its pass i belongs to CSV row i + 1.
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        EXPECT_EQ(document["passes"][i]["satellite"], rows[i + 1][0]);
        EXPECT_EQ(document["passes"][i]["aos_utc"], rows[i + 1][2]);
        // The duration is a number in JSON and text in CSV, hence the conversion.
        EXPECT_EQ(std::to_string(document["passes"][i]["duration_s"].get<long long>()),
                  rows[i + 1][5]);
    }

    const Outcome ics = RunDay("--format ics");
    ASSERT_EQ(ics.status, 0) << ics.err;
    EXPECT_EQ(IcsEventCount(ics.out), static_cast<int>(rows.size() - 1));

    const Outcome table = RunDay("--format table");
    ASSERT_EQ(table.status, 0) << table.err;
    std::istringstream lines(table.out);
    int tableRows = 0;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(Columns(line), 81u) << line;  // 80 columns and the CR
        // A pass is recognised by a date such as 20-01-2018 at the start of the line: dashes at 2
        // and 5, a blank at 10. The length is tested first so that index 10 exists.
        if (line.size() > 10 && line[2] == '-' && line[5] == '-' && line[10] == ' ') ++tableRows;
    }
    EXPECT_EQ(tableRows, static_cast<int>(rows.size() - 1));
}

// Table and track are UTF-8 to a pipe or a file as to a terminal; code page 437 when asked.
TEST_F(TavListExportTest, TableAndTrackAreUtf8UnlessCodePage437IsAsked) {
    // The horizontal box line in UTF-8. In code page 437 the same character is the single byte C4,
    // so looking for one and missing the other tells the two encodings apart.
    const std::string rule = "\xe2\x94\x80";
    for (const char* args : {"--format table", "--track 'ISS*'"}) {
        const Outcome piped = RunDay(args);
        ASSERT_EQ(piped.status, 0) << piped.err;
        EXPECT_NE(piped.out.find(rule + rule), std::string::npos) << args;
        EXPECT_EQ(piped.out.find('\xc4'), std::string::npos) << args;
        // Writing to a file must not change the encoding, so the bytes are compared with those
        // from the pipe.
        const Outcome toFile = RunDay(std::string(args) + " -o OUT.TXT");
        EXPECT_EQ(dir.ReadFile("OUT.TXT"), piped.out) << args;
        const Outcome cp437 = RunDay(std::string(args) + " --encoding cp437");
        EXPECT_NE(cp437.out.find("\xc4\xc4"), std::string::npos) << args;
        EXPECT_EQ(cp437.out.find(rule), std::string::npos) << args;
    }
}

// The ics stamp is the run's clock; everything else must match to the byte.
std::string WithoutStamp(const std::string& text) {
    // Two runs may fall into different seconds, and the DTSTAMP lines would then differ although
    // the events are the same.
    std::string out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("DTSTAMP:", 0) != 0) out += line + "\n";
    }
    return out;
}

// The number of threads may change the speed but not the order or the content of the output.
TEST_F(TavListExportTest, EightThreadsWriteTheBytesOfOne) {
    const std::string common = "--qth 8.9/51.9 --utc --start \"20-01-2018 23:00:00\" --days 2 '" +
                               std::string(TAV_TEST_DATA_DIR) + "/real_tle.txt' ";
    for (const char* args : {"--format csv", "--format json", "--format ics", "--format table",
                             "--track '*' --passes 2 --step 30"}) {
        const Outcome one = Run(common + args + " --jobs 1");
        const Outcome eight = Run(common + args + " --jobs 8");
        ASSERT_EQ(one.status, 0) << one.err;
        // The size makes sure there is enough output for an ordering mistake between threads to
        // show.
        EXPECT_GT(one.out.size(), 100000u) << args;
        EXPECT_EQ(WithoutStamp(eight.out), WithoutStamp(one.out)) << args;
    }
}

TEST_F(TavListExportTest, AReaderThatStopsEndsTheRunQuietly) {
    // head closes the pipe after 100 bytes, while 31 days of passes are still being written. The
    // program must take this as the end of its work and print no error; own.txt collects what it
    // says, and --max-age 0 keeps the warning about old sets out of it.
    const std::string command = std::string("'") + TAV_LIST_BINARY +
                                "' --qth 8.9/51.9 --start \"20-01-2018 00:00:00\" --days 31 "
                                "--max-age 0 --format csv '" TAV_TEST_DATA_DIR
                                "/real_tle.txt' 2> own.txt < /dev/null | head -c 100 > cut.txt";
    // The status of a pipeline is that of its last command, so this 0 comes from head and says
    // nothing about tav-list. The relative names need the test's current folder to be dir.
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(dir.ReadFile("cut.txt").size(), 100u);
    EXPECT_EQ(dir.ReadFile("own.txt"), "");
}

TEST_F(TavListExportTest, NoSatelliteMatchingIsAFailureInEveryFormat) {
    for (const char* format : {"text", "table", "csv", "json", "ics"}) {
        const Outcome none = RunDay(std::string("--format ") + format + " --satellite 'NOSUCH*'");
        EXPECT_EQ(none.status, 1) << format;
        // Standard output must stay empty, without even a CSV header or an empty calendar that a
        // later program could take for a valid result.
        EXPECT_EQ(none.out, "") << format;
        EXPECT_NE(none.err.find(": no satellite matches NOSUCH*\n"), std::string::npos) << none.err;
    }
}

TEST_F(TavListExportTest, HoursAloneAndWestLongitudesMeanWhatTheySay) {
    const Outcome hours =
        Run("--qth -74.01/40.71 --utc --start \"20-01-2018 23:00:00\" --hours 3 --format json '" +
            std::string(TAV_TEST_DATA_DIR) + "/real_tle_50.txt'");
    ASSERT_EQ(hours.status, 0) << hours.err;
    const auto document = nlohmann::json::parse(hours.out);
    // 23:00 plus three hours. Without --days the hours alone give the length, with no whole day
    // added.
    EXPECT_EQ(document["window"]["end"], "2018-01-21T02:00:00Z");
    EXPECT_EQ(document["observer"]["longitude"], -74.01);
    // The same place given east of Greenwich gives the same passes.
    const Outcome east =
        Run("--qth 285.99/40.71 --utc --start \"20-01-2018 23:00:00\" --hours 3 --format json '" +
            std::string(TAV_TEST_DATA_DIR) + "/real_tle_50.txt'");
    // 285.99 is 360 - 74.01. Just the passes are compared, as the observer's longitude is echoed
    // in the document.
    EXPECT_EQ(nlohmann::json::parse(east.out)["passes"], document["passes"]);
}

TEST_F(TavListExportTest, HelpFitsEightyColumnsAndEchoedValuesAreCut) {
    const Outcome help = Run("--help");
    EXPECT_EQ(help.out.rfind("Usage: tav-list [OPTIONS] ELEMENTFILE\n", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("OMM"), std::string::npos);
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(Columns(line), 80u) << line;

    // A zone name of 5000 characters is refused with status 2, the one for wrong arguments, and
    // the short message shows that the name is not repeated in full.
    const Outcome zone = RunDay("--tz " + std::string(5000, 'x'));
    EXPECT_EQ(zone.status, 2);
    EXPECT_LT(zone.err.size(), 300u) << zone.err.size();
}

// Filters are tested against the unfiltered run: the test picks the rows itself and expects the
// program to give exactly these, in the same order.
TEST_F(TavListExportTest, MinimumElevationAndSatellitesChooseAmongTheSamePasses) {
    const std::vector<Record> all = ParseCsv(RunDay("--format csv").out);
    const Outcome high = RunDay(
        "--format csv --min-elevation 10 --satellite 'noaa*' "
        "--satellite 'ISS*'");
    ASSERT_EQ(high.status, 0) << high.err;
    // The header is put in first, so that the whole outputs can be compared.
    std::vector<Record> expected = {all[0]};
    for (std::size_t i = 1; i < all.size(); ++i) {
        // The patterns are given as noaa* and ISS*, so this also covers that case is ignored and
        // that a second --satellite adds to the first.
        const bool named = all[i][0].rfind("NOAA", 0) == 0 || all[i][0].rfind("ISS", 0) == 0;
        if (named && std::stod(all[i][6]) >= 10.0) expected.push_back(all[i]);
    }
    // At least two passes besides the header, or the comparison would prove little.
    EXPECT_GT(expected.size(), 2u);
    EXPECT_EQ(ParseCsv(high.out), expected);
}

// --between spares the search the time in which no wanted pass rises: the passes kept are those
// of the whole search, over a change of the clock and over midnight.
TEST_F(TavListExportTest, BetweenKeepsThePassesOfTheWholeSearch) {
    const std::string common =
        "--qth 8.9/51.9 --tz Europe/Berlin --start \"23-03-2018 12:00:00\" --days 4 "
        "--format csv '" TAV_TEST_DATA_DIR "/real_tle.txt'";
    // Four days from 23 March cover the night of the 25th, when Berlin's clock changes.
    const std::vector<Record> all = ParseCsv(Run(common).out);
    // The bounds in minutes of the day: 22:00 is 1320 and 02:30 is 150, a window over midnight;
    // 10:15 and 10:45 are 615 and 645.
    for (const auto& [window, first, last] :
         {std::tuple{"22:00-02:30", 22 * 60, 150}, std::tuple{"10:15-10:45", 615, 645}}) {
        const Outcome between = Run(common + " --between " + window + " --jobs 4");
        ASSERT_EQ(between.status, 0) << between.err;
        std::vector<Record> expected = {all[0]};
        for (std::size_t i = 1; i < all.size(); ++i) {
            const std::string& local = all[i][19];  // 2018-03-24T22:14:05+01:00
            // Characters 11 and 14 start the hour and the minute, so 22:14:05 gives 22 * 60 + 14 =
            // 1334. The seconds are dropped, which keeps the whole last minute inside.
            const int minute = std::stoi(local.substr(11, 2)) * 60 + std::stoi(local.substr(14, 2));
            // When the first bound is the larger one, the window runs over midnight and a time is
            // inside on either side of it: 1334 is past 1320, and 01:00, which is 60, is before
            // 150.
            const bool inside = first <= last ? minute >= first && minute <= last
                                              : minute >= first || minute <= last;
            if (inside) expected.push_back(all[i]);
        }
        EXPECT_GT(expected.size(), 20u) << window;
        EXPECT_EQ(ParseCsv(between.out), expected) << window;
    }
}

// Sets that can never climb so high are not searched; the passes are the same.
TEST_F(TavListExportTest, MinimumElevationKeepsThePassesOfTheWholeSearch) {
    const std::string common =
        "--qth 8.9/51.9 --utc --start \"20-01-2018 00:00:00\" --days 2 "
        "--format csv '" TAV_TEST_DATA_DIR "/real_tle.txt'";
    const std::vector<Record> all = ParseCsv(Run(common).out);
    // Three limits, as a higher one lets more sets be skipped. A set skipped wrongly would be
    // missing from the filtered output but present in the list taken from the full search.
    for (const double lowest : {25.0, 45.0, 80.0}) {
        std::vector<Record> expected = {all[0]};
        for (std::size_t i = 1; i < all.size(); ++i) {
            if (std::stod(all[i][6]) >= lowest) expected.push_back(all[i]);
        }
        // Even at 80 degrees at least five passes must remain for the comparison to mean
        // something.
        EXPECT_GT(expected.size(), 5u) << lowest;
        EXPECT_EQ(ParseCsv(Run(common + " --min-elevation " + std::to_string(lowest)).out),
                  expected);
    }
}

TEST_F(TavListExportTest, BerlinLocalColumnsChangeToSummerTimeAtOneUtc) {
    const Outcome csv =
        Run("--qth 8.9/51.9 --tz Europe/Berlin --start \"24-03-2018 00:00:00\" "
            "--days 2 --format csv '" TAV_TEST_DATA_DIR "/real_tle_50.txt'");
    ASSERT_EQ(csv.status, 0) << csv.err;
    const std::vector<Record> rows = ParseCsv(csv.out);
    ASSERT_GT(rows.size(), 10u);
    // 19 columns plus the local times of AOS, TCA and LOS.
    ASSERT_EQ(rows[0].size(), 22u);
    EXPECT_EQ(rows[0][19], "aos_local");
    // The window starts at midnight on Berlin's clock: 23:00 UTC the day before.
    EXPECT_GE(rows[1][2], "2018-03-23T23:00:00Z");
    int winter = 0, summer = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        for (int column : {2, 3, 4}) {
            // Local columns 19 to 21 stand 17 places behind their UTC columns 2 to 4.
            const std::string& local = rows[i][static_cast<std::size_t>(column + 17)];
            // The clock changes at 01:00 UTC on 25 March 2018. The UTC column decides which offset
            // is due, so a pass over that moment may have both.
            const bool beforeChange =
                rows[i][static_cast<std::size_t>(column)] < "2018-03-25T01:00:00Z";
            // Date and time take the first 19 characters; the offset follows.
            EXPECT_EQ(local.substr(19), beforeChange ? "+01:00" : "+02:00") << local;
            (beforeChange ? winter : summer)++;
        }
    }
    // Both must occur, otherwise the window would have missed the change and the test would have
    // shown nothing.
    EXPECT_GT(winter, 0);
    EXPECT_GT(summer, 0);
}

TEST_F(TavListExportTest, TheTrackRunsFromAosToLosWithDopplerAroundTca) {
    // The name is given in small letters although the set is called ISS (ZARYA); --frequency adds
    // the Doppler column in MHz.
    const Outcome track = RunDay("--track 'iss (zarya)' --step 10 --frequency 145.8");
    ASSERT_EQ(track.status, 0) << track.err;
    std::istringstream lines(track.out);
    struct Row {
        std::string kind;
        double range, rate, mhz;
    };
    std::vector<Row> rows;
    for (std::string line; std::getline(lines, line);) {
        // Keeps the lines that start with a time such as 23:00:00. The minimum length also makes
        // the substr calls below valid.
        if (line.size() < 60 || line[2] != ':' || line[5] != ':') continue;
        std::istringstream fields(line.substr(12));
        // The three characters at 9 name the kind of the row: AOS, TCA, LOS or an ordinary step.
        Row row{line.substr(9, 3), 0, 0, 0};
        double azimuth = 0, elevation = 0;
        // Azimuth and elevation are read just to reach the fields behind them.
        fields >> azimuth >> elevation >> row.range >> row.rate >> row.mhz;
        rows.push_back(row);
    }
    ASSERT_GT(rows.size(), 10u) << track.out;
    EXPECT_EQ(rows.front().kind, "AOS");
    EXPECT_EQ(rows.back().kind, "LOS");
    std::size_t tca = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].kind == "TCA") tca = i;
    }
    // Zero would mean that no TCA row was found, or that it was the very first one.
    ASSERT_GT(tca, 0u);
    EXPECT_LT(rows[tca].range, rows.front().range);
    EXPECT_LT(rows[tca].range, rows.back().range);
    // Shortly after AOS the satellite comes nearer: the range shrinks, the rate is negative and
    // the received frequency lies above 145.8 MHz. The row before LOS shows the opposite.
    EXPECT_LT(rows[1].rate, 0.0);
    EXPECT_GT(rows[1].mhz, 145.8);
    EXPECT_GT(rows[rows.size() - 2].rate, 0.0);
    EXPECT_LT(rows[rows.size() - 2].mhz, 145.8);

    const Outcome none = RunDay("--track 'NO SUCH SAT*'");
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_NE(none.err.find("matches NO SUCH SAT*"), std::string::npos) << none.err;
}

// Every event of the real calendar reminds a quarter of an hour before its AOS, as libical
// reads the alarm: the same events as without it.
TEST_F(TavListExportTest, AlarmsRemindBeforeEveryAos) {
    const Outcome plain = RunDay("--format ics");
    const Outcome alarmed = RunDay("--format ics --alarm 15");
    ASSERT_EQ(alarmed.status, 0) << alarmed.err;
    ASSERT_GT(IcsEventCount(plain.out), 10);
    // An alarm is nested in its event, so it must not change the number of events.
    EXPECT_EQ(IcsEventCount(alarmed.out), IcsEventCount(plain.out));
    icalcomponent* calendar = icalparser_parse_string(alarmed.out.c_str());
    ASSERT_NE(calendar, nullptr);
    // libical keeps what it could not read as error entries in the tree, so a parse that succeeds
    // may still contain some.
    EXPECT_EQ(icalcomponent_count_errors(calendar), 0);
    int alarms = 0;
    // The position of this loop is kept in the calendar. Looking up the alarm uses the event's own
    // position and does not disturb it.
    for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); c;
         c = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        icalcomponent* alarm = icalcomponent_get_first_component(c, ICAL_VALARM_COMPONENT);
        ASSERT_NE(alarm, nullptr) << icalcomponent_get_summary(c);
        const icalproperty* trigger =
            icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
        ASSERT_NE(trigger, nullptr);
        // A negative duration lies before the start of the event: 15 minutes are -900 seconds.
        EXPECT_EQ(icaldurationtype_as_int(icalproperty_get_trigger(trigger).duration), -15 * 60);
        const icalproperty* action = icalcomponent_get_first_property(alarm, ICAL_ACTION_PROPERTY);
        EXPECT_TRUE(action && icalproperty_get_action(action) == ICAL_ACTION_DISPLAY);
        ++alarms;
    }
    // Events, alarms and properties belong to the calendar, so it is freed after the last of them
    // has been read.
    icalcomponent_free(calendar);
    EXPECT_EQ(alarms, IcsEventCount(plain.out));
}

TEST_F(TavListExportTest, AFileGetsTheSameBytesAndAFailedWriteIsNeverSuccess) {
    const Outcome toStdout = RunDay("--format json");
    const Outcome toFile = RunDay("--format json -o OUT.JSON");
    ASSERT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    // Two separate runs give equal bytes, so the JSON may not contain anything taken from the
    // run's clock.
    EXPECT_EQ(dir.ReadFile("OUT.JSON"), toStdout.out);
    // On Linux each write to /dev/full fails for lack of space, so the program meets the error
    // while writing and must end with status 1.
    EXPECT_EQ(RunDay("--format ics -o /dev/full").status, 1);
    const std::string full = std::string("'") + TAV_LIST_BINARY +
                             "' --qth 8.9/51.9 --format csv '" TAV_TEST_DATA_DIR
                             "/real_tle_50.txt' > /dev/full 2> /dev/null";
    // std::system returns a wait status; WEXITSTATUS takes the program's exit code out of it.
    EXPECT_EQ(WEXITSTATUS(std::system(full.c_str())), 1);
}

TEST_F(TavListExportTest, StaleSetsWarnOnceAndTheCsvStaysTheSame) {
    const std::string late = std::string(
                                 "--qth 8.9/51.9 --start \"20-12-2026 00:00:00\" --hours "
                                 "6 --format csv '") +
                             TAV_SOURCE_DIR + "/demo/NASA50.TXT'";
    const Outcome warned = Run(late);
    // --max-age 0 turns the warning off and gives the output to compare with.
    const Outcome quiet = Run("--max-age 0 " + late);
    EXPECT_EQ(warned.status, 0);
    // The warning goes to standard error, so a program that reads the CSV is not affected by it.
    EXPECT_EQ(warned.out, quiet.out);
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(warned.err.rfind("tav-list: 50 of 50 element sets are ", 0), 0u) << warned.err;
    const std::vector<Record> rows = ParseCsv(warned.out);
    ASSERT_GT(rows.size(), 1u);
    EXPECT_GT(std::stod(rows[1][10]), 3000.0);  // the age travels with every pass
}

// Satellites numbered above 99999 come only in OMM files; their numbers reach
// every export and choose the satellite like any other number.
TEST_F(TavListExportTest, ACatalogueNumberAboveFiveDigitsReachesCsvAndJson) {
    const std::string csv = ReadAll(std::filesystem::path(TAV_TEST_DATA_DIR) / "real_50.csv");
    const std::size_t header = csv.find('\n') + 1;
    // The start of the second data row, so the piece cut out below is the first row with its line
    // end.
    const std::size_t firstRow = csv.find('\n', header) + 1;
    std::string row = csv.substr(header, firstRow - header);
    // OSCAR 7's row with a new name and number: the two-line form could not hold it.
    row.replace(0, row.find(','), "NEWSAT");
    // The commas on both sides keep the search to a whole field, so the same digits inside another
    // number are not hit.
    row.replace(row.find(",7530,"), 6, ",123456,");
    dir.WriteFile("NEW.CSV", csv.substr(0, header) + row);
    const std::string common = "--qth 8.9/51.9 --utc --start \"20-01-2018 00:00:00\" --days 1 ";

    // --satellite accepts a catalogue number as well as a name pattern.
    const Outcome table = Run(common + "--format csv --satellite 123456 NEW.CSV");
    ASSERT_EQ(table.status, 0) << table.err;
    const std::vector<Record> rows = ParseCsv(table.out);
    ASSERT_GT(rows.size(), 1u);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][0], "NEWSAT");
        EXPECT_EQ(rows[i][1], "123456");
    }

    const Outcome json = Run(common + "--format json NEW.CSV");
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json document = nlohmann::json::parse(json.out);
    // No filter this time: the file holds a single set, so the passes must be the same in number.
    ASSERT_EQ(document["passes"].size(), rows.size() - 1);
    // In JSON the catalogue number is a number, while the CSV check above compares text.
    EXPECT_EQ(document["passes"][0]["catalog"], 123456);
}

}  // namespace
}  // namespace tav
