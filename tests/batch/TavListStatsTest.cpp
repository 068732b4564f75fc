// tav-list --stats: the run's counts on stderr, the output the same bytes as without it.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "export/CsvReader.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace tav {
namespace {

class TavListStatsTest : public ::testing::Test {
protected:
    // The place, the start and the element file are fixed here, so two calls with the same args
    // list the same passes. The path stands in single quotes for the shell.
    Outcome Run(const std::string& args) {
        return RunTavList(dir.path(), "--qth 8.9/51.9 --utc --start \"21-01-2018 00:00:00\" " +
                                          args + " '" + TAV_TEST_DATA_DIR + "/real_tle_50.txt'");
    }
    TempDir dir;
};

// Gives the first captured group as a number, or -1 when the text lacks the pattern. The patterns
// capture no minus sign, so -1 can't be mistaken for a printed figure.
double Figure(const std::string& text, const std::string& pattern) {
    std::smatch match;
    if (!std::regex_search(text, match, std::regex(pattern))) return -1.0;
    return std::stod(match[1].str());
}

TEST_F(TavListStatsTest, CountsAddUpAndLeaveTheOutputAlone) {
    for (const char* model : {"sgp4", "tav"}) {
        const std::string args = std::string("--format csv --days 2 --model ") + model;
        const Outcome plain = Run(args);
        const Outcome counted = Run(args + " --stats");
        ASSERT_EQ(counted.status, 0) << counted.err;
        EXPECT_EQ(counted.out, plain.out) << model;
        const std::string& err = counted.err;
        EXPECT_EQ(Figure(err, "sets: (\\d+)"), 50.0) << err;
        const double passes = Figure(err, "passes: (\\d+)");
        // Every pass is a row, after the header.
        EXPECT_EQ(passes + 1.0, static_cast<double>(ParseCsv(plain.out).size())) << err;
        // The comma must follow the digits directly, so a figure with a decimal point, such as
        // "search 1.25, output", can't match here.
        const double search = Figure(err, "search (\\d+),");
        const double visibility = Figure(err, "visibility (\\d+)\\)");
        EXPECT_EQ(Figure(err, "evaluations: (\\d+)"), search + visibility) << err;
        // SGP4's csv always says the visible part; the listing model's only with --visible.
        EXPECT_EQ(visibility > 0.0, std::string(model) == "sgp4") << err;
        const double scan = Figure(err, "scan ([0-9.]+)");
        const double crossings = Figure(err, "AOS/LOS ([0-9.]+)");
        const double peak = Figure(err, "TCA ([0-9.]+)");
        EXPECT_GT(scan, 0.0) << err;
        EXPECT_GE(crossings, 2.0) << err;  // at least each edge's look
        EXPECT_GT(peak, 0.0) << err;
        // The three parts are averages read back from printed decimals, while search is a whole
        // count. Hence a tolerance and no equality.
        EXPECT_NEAR(scan + crossings + peak, search / passes, 0.2) << err;
        // The newlines in the pattern require the figure to have a line of its own. A value
        // rounded to one decimal is off by at most 0.05, which 0.06 allows for.
        EXPECT_NEAR(Figure(err, "\nevaluations per pass: ([0-9.]+)\n"),
                    (search + visibility) / passes, 0.06)
            << err;
        EXPECT_GE(Figure(err, "total ([0-9.]+)"), Figure(err, "search ([0-9.]+), output")) << err;
    }
}

}  // namespace
}  // namespace tav
