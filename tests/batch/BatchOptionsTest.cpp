// The ranges tav-list's help states are the ranges it takes: both ends pass,
// one beyond each is refused in the help's own words.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "batch/BatchOptions.h"
#include "companion/OptionValues.h"

namespace tav {
namespace {

// Splits at blanks without regard to quotes, so no argument built this way can contain one. Runs
// of blanks and an empty companion option yield no empty arguments.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Stream output drops needless zeros, so 31.0 is passed as "31", the way a user would type it.
std::string Number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Takes the help text as the test data: each line with an option and an "a to b" range is read,
// and its two ends and the values one beyond them go through the parser. An option added to the
// help with a range is thereby tested too and changes the count at the end.
TEST(BatchOptionsTest, EveryRangeInTheHelpIsTheRangeChecked) {
    // What an option needs beside it to be taken at all.
    const std::map<std::string, std::string> company = {{"--step", "--track ISS"},
                                                        {"--passes", "--track ISS"},
                                                        {"--altitude", "--format csv"},
                                                        {"--alarm", "--format ics"}};
    const std::regex range(R"((-?[0-9.]+) to (-?[0-9.]+))");
    std::istringstream help(BatchUsage());
    int checked = 0;
    for (std::string line; std::getline(help, line);) {
        std::smatch found;
        const std::vector<std::string> words = Words(line);
        // Keeps the lines that begin with an option and have at least a value and a text behind
        // it. --qth is left out because its value is a pair of numbers.
        if (words.size() < 3 || words[0].rfind("--", 0) != 0 || words[0] == "--qth") continue;
        if (!std::regex_search(line, found, range)) continue;
        const std::string name = words[0];
        const double low = std::stod(found[1]), high = std::stod(found[2]);
        // Without its companion such an option would be refused for that reason, and the range
        // would not be reached.
        const std::string with = company.count(name) ? company.at(name) : "";
        const auto parse = [&](double value) {
            return ParseBatchOptions(Words(name + " " + Number(value) + " " + with + " FILE.TXT"));
        };
        for (const double inside : {low, high}) {
            EXPECT_TRUE(parse(inside).ok) << name << " " << inside << ": " << parse(inside).error;
        }
        // For --days this is "--days is 0 to 31". Only the beginning of the error is compared,
        // since more may follow the range.
        const std::string said = name + " is " + found.str(0);
        for (const double outside : {low - 1.0, high + 1.0}) {
            const BatchParse refused = parse(outside);
            EXPECT_FALSE(refused.ok) << name << " " << outside;
            EXPECT_EQ(refused.error.rfind(said, 0), 0u) << refused.error;
        }
        ++checked;
    }
    // --days, --hours, --offset, --altitude, --alarm, --min-elevation, --step, --passes
    EXPECT_EQ(checked, 8);
}

TEST(BatchOptionsTest, StartTakesTheDialogsFormInListingTimeOrIso8601AsUtc) {
    struct Case {
        const char* text;
        bool taken;
        // True when the text names its own zone and the time was converted to UTC, false for the
        // dialog's form in listing time.
        bool utc;
        CivilTime time;
    };
    // The zone offset is subtracted: 00:30 at +01:30 is 23:00 of the day before. The years are
    // judged after that step, so 2100-01-01T00:30 at +01:00 passes as 2099, while the same moment
    // of 1985 falls into 1984 and is refused.
    const Case cases[] = {
        {"20-01-2018 23:00:00", true, false, {2018, 1, 20, 23, 0, 0}},
        {"2018-01-20T23:00:00Z", true, true, {2018, 1, 20, 23, 0, 0}},
        {"2018-01-21T00:30:00+01:30", true, true, {2018, 1, 20, 23, 0, 0}},
        {"2018-01-20T18:00:00-05:00", true, true, {2018, 1, 20, 23, 0, 0}},
        // Across the year's end, and a leap day.
        {"2019-01-01T00:30:00+02:00", true, true, {2018, 12, 31, 22, 30, 0}},
        {"2020-02-29T12:00:00Z", true, true, {2020, 2, 29, 12, 0, 0}},
        // No zone, another zone form, no such day, outside the years, blanks.
        {"2018-01-20T23:00:00", false, false, {}},
        {"2018-01-20 23:00:00Z", false, false, {}},
        {"2018-01-20T23:00:00+0100", false, false, {}},
        {"2018-01-20T23:00:00+15:00", false, false, {}},
        {"2019-02-29T00:00:00Z", false, false, {}},
        {"2100-01-01T00:30:00+01:00", true, true, {2099, 12, 31, 23, 30, 0}},
        {"1985-01-01T00:30:00+01:00", false, false, {}},
        {"2018-01-20T23:00:60Z", false, false, {}},
        {"2018-01-2OT23:00:00Z", false, false, {}},
        {"2018-01-20T23:00:00Z ", false, false, {}},
    };
    for (const Case& c : cases) {
        const std::optional<StartMoment> moment = ParseStartText(c.text);
        // Stops the test on a mismatch, so the fields below are read from a moment that exists.
        // For refused texts the expected fields play no part.
        ASSERT_EQ(moment.has_value(), c.taken) << c.text;
        if (!moment) continue;
        EXPECT_EQ(moment->utc, c.utc) << c.text;
        const CivilTime& t = moment->time;
        // As vectors, all six fields are compared at once and both sides are printed on a
        // mismatch.
        EXPECT_EQ((std::vector<int>{t.year, t.month, t.day, t.hour, t.minute, t.second}),
                  (std::vector<int>{c.time.year, c.time.month, c.time.day, c.time.hour,
                                    c.time.minute, c.time.second}))
            << c.text;
    }
    const BatchParse refused = ParseBatchOptions({"--start", "2018-01-20T23:00:00", "A.TXT"});
    EXPECT_EQ(refused.error,
              "--start wants \"DD-MM-YYYY hh:mm:ss\" or ISO 8601 such as 2018-01-20T00:00:00Z");
}

TEST(BatchOptionsTest, RefusalsSayWhatIsWrongWithTheValue) {
    // 3e5 would lie within the range as a number, so its refusal concerns the way it is written;
    // 2000000 is written correctly but too large.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--locator", "ZZ99"}, "--locator ZZ99: the field is two letters A to R"},
        {{"--locator", "JO4"}, "--locator is a 2-, 4- or 6-character locator"},
        {{"--track", "ISS", "--frequency", "3e5"},
         "--frequency is 0.001 to 1000000 MHz, in plain decimals (digits and one point): 3e5 is "
         "written otherwise"},
        {{"--track", "ISS", "--frequency", "2000000"}, "--frequency is 0.001 to 1000000 MHz"},
        {{"--days", "x"}, "--days is 0 to 31: x is no number"},
    };
    for (const auto& [args, error] : cases) {
        std::vector<std::string> line = args;
        // The element file is added so that the value under test is the one thing left to refuse.
        line.push_back("A.TXT");
        EXPECT_EQ(ParseBatchOptions(line).error, error);
    }
}

}  // namespace
}  // namespace tav
