/*
 * Checks on real pipes that WriteAll delivers a whole buffer and returns 0, or else the errno of
 * the write that failed.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

#include "platform/WriteAll.h"

namespace tav {
namespace {

// A pipe takes at most its capacity per write: a larger buffer goes out in parts.
TEST(WriteAll, SendsAWholeBufferThroughShortWrites) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ASSERT_GT(::fcntl(fds[1], F_SETPIPE_SZ, 4096), 0);
    std::string bytes(1 << 20, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    std::string got;
    // The reader has to run alongside the writer: with nobody draining the pipe, a blocking write
    // of 1 MiB would never finish.
    std::thread reader([&] {
        char buffer[1000];
        for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) got.append(buffer, n);
    });
    EXPECT_EQ(WriteAll(fds[1], bytes), 0);
    ::close(fds[1]);
    // The write end is closed before the join, because only then does read return 0 and end the
    // reader's loop.
    reader.join();
    ::close(fds[0]);
    EXPECT_EQ(got, bytes);
}

TEST(WriteAll, GivesTheErrnoOfTheFailedWrite) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    struct sigaction ignore {
    }, old{};
    // By default SIGPIPE would kill the test process; when it is ignored, write fails with EPIPE
    // instead.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &old);
    EXPECT_EQ(WriteAll(fds[1], "no reader"), EPIPE);
    ::sigaction(SIGPIPE, &old, nullptr);
    ::close(fds[1]);
    EXPECT_EQ(WriteAll(fds[1], "closed"), EBADF);
    EXPECT_EQ(WriteAll(fds[1], ""), 0);
}

}  // namespace
}  // namespace tav
