// The thread pool when the system gives fewer threads than asked: the run goes
// on with those it has and writes the bytes of one thread.

#include <gtest/gtest.h>

#include <string>

#include "support/RunProgram.h"
#include "support/Sanitized.h"
#include "support/TempDir.h"

namespace tav {
namespace {

TEST(WorkPool, AMemoryLimitThatLeavesNoRoomForTheThreadsLeavesTheRunWhole) {
#ifdef TAV_SANITIZED
    GTEST_SKIP() << "a sanitizer's shadow memory does not fit a memory limit";
#endif
    TempDir dir;
    const std::string run = std::string("--qth 8.9/51.9 --utc --start \"20-01-2018 00:00:00\" ") +
                            "--days 1 --format csv '" + TAV_TEST_DATA_DIR + "/real_tle_50.txt'";
    const Outcome whole = RunTavList(dir.path(), "--jobs 1 " + run);
    ASSERT_EQ(whole.status, 0) << whole.err;
    // 40 MB of address space holds the run but not the stacks of 15 threads.
    const Outcome tight = RunProgram("/bin/sh", dir.path(),
                                     std::string("-c 'ulimit -v 40000 && exec \"$0\" \"$@\"' '") +
                                         TAV_LIST_BINARY + "' --jobs 15 " + run);
    EXPECT_EQ(tight.status, 0) << tight.err;
    EXPECT_EQ(tight.err, "");
    EXPECT_TRUE(tight.out == whole.out);
}

}  // namespace
}  // namespace tav
