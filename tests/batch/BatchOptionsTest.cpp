// The ranges tav-list's help states are the ranges it takes: both ends pass,
// one beyond each is refused in the help's own words.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "batch/BatchOptions.h"

namespace tav {
namespace {

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

std::string Number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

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
        if (words.size() < 3 || words[0].rfind("--", 0) != 0 || words[0] == "--qth") continue;
        if (!std::regex_search(line, found, range)) continue;
        const std::string name = words[0];
        const double low = std::stod(found[1]), high = std::stod(found[2]);
        const std::string with = company.count(name) ? company.at(name) : "";
        const auto parse = [&](double value) {
            return ParseBatchOptions(Words(name + " " + Number(value) + " " + with + " FILE.TXT"));
        };
        for (const double inside : {low, high}) {
            EXPECT_TRUE(parse(inside).ok) << name << " " << inside << ": " << parse(inside).error;
        }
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

}  // namespace
}  // namespace tav
