// When tav-update asks the server and what it makes of the answer: the
// validators, the two-hour rule, the lock on the folder and what a killed run
// left behind.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>

#include "UpdateFetchKit.h"

namespace tav {
namespace {

const ServerReply::Headers kValidators = {{"ETag", "\"v1\""},
                                          {"Last-Modified", "Sat, 20 Jan 2018 06:00:00 GMT"}};

// Either header is enough, so a run that sends back just the tag or just the date still counts as
// conditional.
bool Conditional(const ServerRequest& request) {
    return request.headers.count("if-none-match") > 0 ||
           request.headers.count("if-modified-since") > 0;
}

// A first good fetch that leaves validators, then the file three hours old.
class UpdateRules : public UpdateFetch {
protected:
    // The server's handler counts in this fixture: it goes first.
    ~UpdateRules() override { server.reset(); }

    // The first request to the new server gets the good file with kValidators, and every one after
    // it goes to later. The ageing by three hours puts the fetch outside the two-hour rule, so the
    // next plain run asks again.
    void FetchOnceThenAge(std::function<ServerReply(const ServerRequest&)> later) {
        // A test may call this more than once, and each new server must begin with the good
        // answer.
        answered = 0;
        server = std::make_unique<LocalServer>([this, later](const ServerRequest& request) {
            if (answered++ == 0)
                return ServerReply{200, TestDataFile("real_tle_50.txt"), kValidators};
            return later(request);
        });
        ASSERT_EQ(Update().status, 0);
        AgeFileAndState(3 * 3600);
        // Read back from disk, so later checks compare with what tav-update wrote, not with what
        // was served.
        written = FileBytes(data / "KEPS.TXT");
    }
    std::string written;
    std::atomic<int> answered{0};  // counted on the server's thread
};

// The answer, not the Last-Modified it carries, decides: an old date on an
// error page once passed for "not modified".
TEST_F(UpdateRules, OnlyA304MeansNotModified) {
    const std::string good = TestDataFile("real_tle_50.txt");
    using Mode = ServerReply::Mode;
    // Each reply carries the same validators as the good fetch, so a matching tag or date cannot
    // excuse it.
    const struct {
        const char* what;
        ServerReply reply;
    } cases[] = {
        {"404", {404, "<html>gone</html>", kValidators}},
        {"HTML page", {200, "<html>Rate limited</html>", kValidators}},
        {"cut body", {200, good, kValidators, Mode::NoLength, good.size() - 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The handler keeps its own copy, because the server outlives this pass of the loop and is
        // replaced only in the next one.
        const ServerReply reply = c.reply;
        FetchOnceThenAge([reply](const ServerRequest&) { return reply; });
        const UpdateResult result = Update();
        EXPECT_EQ(result.status, 1) << result.out;
        // Position 0 means the output begins with this text; a missing text gives npos and fails
        // too.
        EXPECT_EQ(result.out.find("KEPS.TXT      failed"), 0u) << result.out;
        EXPECT_EQ(FileBytes(data / "KEPS.TXT"), written);
        // Request 0 is the good fetch and request 1 the one under test. It was conditional, so a
        // 304 was possible and the reply was still taken as a failure.
        EXPECT_TRUE(Conditional(server->Requests().at(1)));
        // Without the state, the next case's first fetch is not held back by the check just
        // recorded.
        std::filesystem::remove(data / ".tav-update");
    }
}

TEST_F(UpdateRules, ValidatorsGoOnlyWithThePlainRunOfTheFileTavUpdateWrote) {
    FetchOnceThenAge([](const ServerRequest& request) {
        return Conditional(request) ? ServerReply{304, ""}
                                    : ServerReply{200, TestDataFile("real_tle_50.txt")};
    });
    EXPECT_EQ(Update().status, 0);
    // This follows the last check at once, so it reaches the server only because --force passes
    // over the two-hour rule.
    EXPECT_EQ(Update({"--force"}).status, 0);
    // Edited by hand since: its time and tag describe another file.
    dir.WriteFile("DATA/KEPS.TXT", kOldFile);
    AgeFileAndState(3 * 3600);
    // This must come after AgeFileAndState, which would otherwise set the file's time again. The
    // state is then three hours old and the file one minute.
    SetAgeSeconds(data / "KEPS.TXT", 60);
    EXPECT_EQ(Update().status, 0);
    EXPECT_EQ(FileBytes(data / "KEPS.TXT"), written);
    const std::vector<ServerRequest> requests = server->Requests();
    // One first fetch, one plain run, one forced and one after the edit make four; the indexes
    // below rely on it.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_TRUE(Conditional(requests[1]));
    EXPECT_FALSE(Conditional(requests[2])) << "--force";
    EXPECT_FALSE(Conditional(requests[3])) << "a file changed since";
}

// Nothing is aged between the two runs, so the second request can come only from the changed URL.
TEST_F(UpdateRules, TheTwoHourRuleCountsOnlyFetchesOfTheSameUrl) {
    Serve({200, TestDataFile("real_tle_50.txt")});
    ASSERT_EQ(Update().status, 0);
    dir.WriteFile("moved.txt", "keps " + server->Url("/moved.txt") + " KEPS.TXT\n");
    const UpdateResult moved = RunUpdateWith({"--dir", data.string(), "--sources", "moved.txt"});
    EXPECT_EQ(moved.status, 0) << moved.err;
    ASSERT_EQ(server->Requests().size(), 2u);
    EXPECT_EQ(server->Requests()[1].target, "/moved.txt");
}

TEST_F(UpdateRules, AFailedAnswerForANewFileCountsAsACheck) {
    Serve({200, "<html>Too many requests</html>"});
    EXPECT_EQ(Update().status, 1);
    // The second pass shows that a run held back by the rule does not lift it for the next.
    for (int run = 0; run < 2; ++run) {
        const UpdateResult again = Update();
        EXPECT_EQ(again.out,
                  "KEPS.TXT      unchanged  no file (less than two hours since the last fetch; "
                  "--force fetches it)\n");
    }
    EXPECT_EQ(server->Requests().size(), 1u);
}

TEST_F(UpdateRules, AFarSmallerBodyIsTakenAndSaidSo) {
    dir.WriteFile("DATA/KEPS.TXT", TestDataFile("real_tle.txt"));
    // The file was written just now; three hours of age keep the two-hour rule out of this test.
    SetAgeSeconds(data / "KEPS.TXT", 3 * 3600);
    Serve({200, TestDataFile("real_tle_50.txt")});
    const UpdateResult result = Update();
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(FileBytes(data / "KEPS.TXT"), TestDataFile("real_tle_50.txt"));
    EXPECT_NE(result.out.find("(far fewer sets than the 300 of the old file)\n"), std::string::npos)
        << result.out;
}

TEST_F(UpdateRules, AMissingDataFolderIsMade) {
    Serve({200, TestDataFile("real_tle_50.txt")});
    // Two levels are missing, so making the last folder alone would not do.
    const std::filesystem::path fresh = data / "new" / "keps";
    const UpdateResult result =
        RunUpdateWith({"--dir", fresh.string(), "--source", server->Url("/keps.txt")});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(FileBytes(fresh / "KEPS.TXT"), TestDataFile("real_tle_50.txt"));
    std::filesystem::remove_all(data / "new");
}

TEST_F(UpdateRules, ABusyFolderIsToldAfterABoundedWait) {
    Serve({200, TestDataFile("real_tle_50.txt")});
    // A flock lock belongs to the open file description, so it also shuts out a run in this same
    // process that opens the folder for itself.
    const int held = ::open(data.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    ::setenv("TAV_UPDATE_TIMEOUT", "0.2", 1);
    const UpdateResult busy = Update();
    ::unsetenv("TAV_UPDATE_TIMEOUT");
    ::close(held);
    EXPECT_EQ(busy.status, 1);
    EXPECT_EQ(busy.err,
              "tav-update: " + data.string() + ": another run of tav-update is busy with it\n");
    // The lock comes before any request, so a run turned away costs the server nothing.
    EXPECT_TRUE(server->Requests().empty());
    EXPECT_EQ(Update().status, 0) << "the lock goes with the run that held it";
}

TEST_F(UpdateRules, TheTemporaryFilesOfAKilledRunAreRemovedAndNoOthers) {
    Serve({200, TestDataFile("real_tle_50.txt")});
    // The names removed are a dot, a name tav-update writes, a dot and six characters; its state
    // file already starts with a dot, hence two. ZEVIRI.SQF is not such a name, and "notes" has
    // five characters.
    for (const char* name : {".KEPS.TXT.a1B2c3", ".keps.bak.Zz9yY8", "..tav-update.q1w2e3",
                             ".ZEVIRI.SQF.abcdef", ".KEPS.TXT.notes"}) {
        dir.WriteFile(std::string("DATA/") + name, "left");
    }
    EXPECT_EQ(Update().status, 0);
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::vector<std::string> stray = StrayFiles(data);
    std::sort(stray.begin(), stray.end());
    EXPECT_EQ(stray, (std::vector<std::string>{".KEPS.TXT.notes", ".ZEVIRI.SQF.abcdef"}));
    // The fixture's destructor expects no stray files, so the two that rightly stayed must go.
    for (const std::string& name : stray) std::filesystem::remove(data / name);
}

TEST_F(UpdateRules, ATargetThatIsTheSettingsFileOrLeadsOutIsRefused) {
    Serve({200, TestDataFile("real_tle_50.txt")});
    dir.WriteFile("DATA/ZEVIRI.SQF", "settings\r\n");
    dir.WriteFile("outside.txt", kOldFile);
    const struct {
        const char* what;
        std::function<void()> make;
        const char* problem;
    } cases[] = {
        {"hard link to the settings",
         [&] { std::filesystem::create_hard_link(data / "ZEVIRI.SQF", data / "KEPS.TXT"); },
         "refused: the file is the settings file ZEVIRI.SQF"},
        {"symbolic link out of the folder",
         [&] { std::filesystem::create_symlink(dir.path() / "outside.txt", data / "KEPS.TXT"); },
         "refused: the file is a link that leads out of the data folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        // With --force the two-hour rule cannot be what kept the run from fetching.
        const UpdateResult result = Update({"--force"});
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find(c.problem), std::string::npos) << result.err;
        // Both names share one file here, so writing through KEPS.TXT in place would change the
        // settings.
        EXPECT_EQ(FileBytes(data / "ZEVIRI.SQF"), "settings\r\n");
        EXPECT_EQ(FileBytes(dir.path() / "outside.txt"), kOldFile);
        // This removes the link and not what it points to, and frees the name for the next case.
        std::filesystem::remove(data / "KEPS.TXT");
    }
    // Both refusals come before the server is asked.
    EXPECT_TRUE(server->Requests().empty());
}

}  // namespace
}  // namespace tav
