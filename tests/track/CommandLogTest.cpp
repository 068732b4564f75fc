// --log: a csv header once, then one line per command, appended.

#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "track/CommandLog.h"

namespace tav {
namespace {

// The inner blocks destroy the first log before the second opens the same file, as two runs would.
// The second Open must find the header there and not write another.
TEST(CommandLog, HeaderOnceAndLinesAppendedAcrossRuns) {
    TempDir dir;
    {
        CommandLog log;
        ASSERT_EQ(log.Open("log.csv"), "");
        log.Append(1516483800.7, "rotator", "P 123.4 45.6", "RPRT 0");
    }
    {
        CommandLog log;
        ASSERT_EQ(log.Open("log.csv"), "");
        // A reply with a comma or quotes is put in quotes, with its own quotes doubled.
        log.Append(1516483801.0, "radio", "F 145803368", "RPRT -5, \"timeout\"");
    }
    EXPECT_EQ(dir.ReadFile("log.csv"),
              "time_utc,device,command,reply\n"
              "2018-01-20T21:30:00Z,rotator,P 123.4 45.6,RPRT 0\n"
              "2018-01-20T21:30:01Z,radio,F 145803368,\"RPRT -5, \"\"timeout\"\"\"\n");
}

// Open returns the problem as text, and empty text means success.
TEST(CommandLog, AFileThatCannotBeWrittenIsSaidAtOpen) {
    TempDir dir;
    CommandLog log;
    const std::string problem = log.Open("missing/log.csv");
    EXPECT_EQ(problem, "missing/log.csv: No such file or directory");
    EXPECT_FALSE(log.IsOpen());
    log.Append(0.0, "rotator", "S", "RPRT 0");  // nothing happens
}

}  // namespace
}  // namespace tav
