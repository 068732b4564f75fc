// A body whose newest set is old is still taken, and said to be stale: in the
// report line, on stderr and in the exit status; --quiet keeps only that and
// the failures.

#include <gtest/gtest.h>

#include "UpdateFetchKit.h"

namespace tav {
namespace {

TEST_F(UpdateFetch, AnOldBodyIsTakenAndSaidToBeStale) {
    // The 2018 sets are thousands of days old by any clock these tests run on.
    const struct {
        std::vector<std::string> args;
        int status;
        bool reportLine;  // on stdout
        bool staleLine;   // on stderr
    } cases[] = {
        {{"--max-age", "14"}, 3, true, true},    {{"--max-age", "14", "--quiet"}, 3, false, true},
        {{"--max-age", "0"}, 0, true, false},    {{"--max-age", "100000"}, 2, false, false},
        {{"--max-age", "two"}, 2, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1] + (c.args.size() > 2 ? " --quiet" : ""));
        std::filesystem::remove(data / "KEPS.TXT");
        std::filesystem::remove(data / ".tav-update");
        Serve({200, TestDataFile("real_tle_50.txt")});
        const UpdateResult result = Update(c.args);
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_EQ(result.out.find("KEPS.TXT      updated    50 sets read") == 0, c.reportLine)
            << result.out;
        EXPECT_EQ(result.out.find(" (stale)\n") != std::string::npos, c.reportLine && c.staleLine)
            << result.out;
        EXPECT_EQ(result.err.find("tav-update: KEPS.TXT: stale: its newest set is ") == 0,
                  c.staleLine)
            << result.err;
        if (c.status != 2) {
            EXPECT_EQ(FileBytes(data / "KEPS.TXT"), TestDataFile("real_tle_50.txt"));
        }
    }
}

TEST_F(UpdateFetch, AFailureOutranksAStaleFile) {
    Serve({200, TestDataFile("real_tle_50.txt")});
    const std::string missing = "file://" + (dir.path() / "missing.txt").string();
    const UpdateResult result = Update({"--max-age", "14", "--source", missing});
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_NE(result.err.find("KEPS.TXT: stale"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace tav
