// The thread pool when the system gives fewer threads than asked: the run goes
// on with those it has and writes the bytes of one thread.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "core/WorkPool.h"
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

// What a run lets go of on the pool is freed once, each piece on some thread, and nothing of it
// is left behind.
TEST(WorkPool, ReleaseOnFreesEveryItemOnce) {
    std::atomic<int> freed{0};
    struct Counted {
        std::atomic<int>* freed = nullptr;
        std::unique_ptr<int> bytes;
        Counted() = default;
        explicit Counted(std::atomic<int>& f) : freed(&f), bytes(std::make_unique<int>(1)) {}
        Counted(Counted&& other) noexcept = default;
        Counted& operator=(Counted&& other) noexcept = default;
        ~Counted() {
            if (bytes) ++*freed;
        }
    };
    for (const int jobs : {1, 4}) {
        freed = 0;
        WorkPool pool(jobs);
        std::vector<Counted> items;
        for (int i = 0; i < 1000; ++i) items.emplace_back(freed);
        ReleaseOn(pool, items);
        EXPECT_EQ(freed.load(), 1000) << jobs << " threads";
        EXPECT_TRUE(items.empty());
    }
}

}  // namespace
}  // namespace tav
