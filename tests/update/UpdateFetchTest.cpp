// tav-update against a server of the test's own on 127.0.0.1: what is written,
// what is refused, and that the data folder is never left half changed.

#include <gtest/gtest.h>

#include <chrono>
#include <regex>

#include "UpdateFetchKit.h"
#include "support/FileSizeLimit.h"
#include "update/Fetch.h"
#include "update/UpdateState.h"

namespace tav {
namespace {

// Each test sets up a server reply and often an old file, runs tav-update in the test process, and
// compares exit status, printed report, folder contents and the requests the server recorded. Two
// things outlive a run and steer the next one: the age of the target file and the .tav-update
// state, which holds the last check and the validators of the address. Tests that run twice
// therefore either age both past two hours, pass --force, or delete the state between cases.
// Request counts add up over the life of one server, so a later expected count includes the
// earlier runs.
TEST_F(UpdateFetch, AGoodFileInEitherFormatIsWrittenAndTheOldOneKeptAsItsBackup) {
    const struct {
        const char* what;
        std::string body;
        const char* figures;
    } cases[] = {
        {"two-line", TestDataFile("real_tle_50.txt"), "50 sets read, 50 predictable"},
        {"AMSAT", DemoFile("AMSAT.TXT"), "8 sets read, 8 predictable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PutOldFile();
        // The count of exactly one request further down holds in the second pass too because each
        // Serve starts with an empty request list.
        Serve({200, c.body});
        const UpdateResult result = Update();
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(FileBytes(data / "KEPS.TXT"), c.body);
        EXPECT_EQ(FileBytes(data / "KEPS.TXT.BAK"), kOldFile);
        // The ages depend on the day the test runs, so they are matched by pattern while the set
        // counts are fixed. regex_match must cover the whole output, so a second report line would
        // fail the test as well.
        const std::regex line(
            std::string("KEPS.TXT      updated    ") + c.figures +
            ", newest epoch [0-9]+\\.[0-9] days old, oldest [0-9]+\\.[0-9] days old\n");
        EXPECT_TRUE(std::regex_match(result.out, line)) << result.out;
        const std::vector<ServerRequest> requests = server->Requests();
        ASSERT_EQ(requests.size(), 1u);
        // Header names are looked up in lower case. The at() throws when the header is missing,
        // which fails the test.
        EXPECT_EQ(requests[0].headers.at("user-agent"), "tav-update/" TAV_VERSION);
        // A file tav-update did not write is fetched whole: its time says
        // nothing about the server's copy.
        EXPECT_EQ(requests[0].headers.count("if-modified-since"), 0u);
        // Both cases expect the same backup bytes, so a backup left from the first pass would
        // satisfy the second even if none was made. The state goes too, so that the second format
        // is not treated as just fetched.
        std::filesystem::remove(data / "KEPS.TXT.BAK");
        std::filesystem::remove(data / ".tav-update");
    }
}

// With no KEPS.TXT and no state there is nothing to back up and no validator to send. The missing
// .BAK shows that a backup is made from an existing file and not from the new body.
TEST_F(UpdateFetch, TheFirstDownloadAsksUnconditionally) {
    Serve({200, TestDataFile("real_tle_50.txt")});
    const UpdateResult result = Update();
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(FileBytes(data / "KEPS.TXT"), TestDataFile("real_tle_50.txt"));
    EXPECT_FALSE(std::filesystem::exists(data / "KEPS.TXT.BAK"));
    ASSERT_EQ(server->Requests().size(), 1u);
    EXPECT_EQ(server->Requests()[0].headers.count("if-modified-since"), 0u);
    EXPECT_EQ(server->Requests()[0].headers.count("if-none-match"), 0u);
}

TEST_F(UpdateFetch, NotModifiedLeavesTheFileAloneAndTheTagGoesBack) {
    const std::string body = TestDataFile("real_tle_50.txt");
    // The reply depends on the request: the first run carries no tag and gets the body with its
    // validators, the second one carries the tag and gets a bare 304.
    server = std::make_unique<LocalServer>([&body](const ServerRequest& request) {
        if (request.headers.count("if-none-match") > 0) return ServerReply{304, ""};
        return ServerReply{
            200, body, {{"ETag", "\"v1\""}, {"Last-Modified", "Sat, 20 Jan 2018 06:00:00 GMT"}}};
    });
    ASSERT_EQ(Update().status, 0);
    // Three hours is past the two-hour limit. Without this step the second run would not ask the
    // server, and there would be no second request to look at.
    AgeFileAndState(3 * 3600);
    // Read after the ageing, which itself changes the file time. An equal time after the second
    // run then means that the file was not rewritten with the same bytes.
    const std::time_t written = ModifiedAt(data / "KEPS.TXT");

    const UpdateResult again = Update();
    EXPECT_EQ(again.status, 0) << again.err;
    // rfind with position 0 can match at the start only, so this is a starts-with test. The epoch
    // ages that follow vary with the date and are left out.
    EXPECT_TRUE(again.out.rfind("KEPS.TXT      unchanged  50 sets read, 50 predictable", 0) == 0)
        << again.out;
    EXPECT_EQ(FileBytes(data / "KEPS.TXT"), body);
    EXPECT_EQ(ModifiedAt(data / "KEPS.TXT"), written);
    EXPECT_FALSE(std::filesystem::exists(data / "KEPS.TXT.BAK"));
    const std::vector<ServerRequest> requests = server->Requests();
    ASSERT_EQ(requests.size(), 2u);
    // The tag goes back with its quotes, which belong to the value, and the date goes back exactly
    // as the server wrote it.
    EXPECT_EQ(requests[1].headers.at("if-none-match"), "\"v1\"");
    EXPECT_EQ(requests[1].headers.at("if-modified-since"), "Sat, 20 Jan 2018 06:00:00 GMT");
}

// A source whose address changed (a built-in group moved to another format, a
// mirror replaced) must not send the old address's validators: the new one
// could answer "unchanged" for a file it never served.
TEST_F(UpdateFetch, ValidatorsOfOneAddressAreNeverSentToAnother) {
    const std::string body = TestDataFile("real_tle_50.txt");
    server = std::make_unique<LocalServer>([&body](const ServerRequest& request) {
        // Either validator is enough to get a 304 here, so one that leaks to the new address
        // changes the outcome of the run as well as the recorded headers.
        if (request.headers.count("if-none-match") > 0 ||
            request.headers.count("if-modified-since") > 0) {
            return ServerReply{304, ""};
        }
        return ServerReply{
            200, body, {{"ETag", "\"v1\""}, {"Last-Modified", "Sat, 20 Jan 2018 06:00:00 GMT"}}};
    });
    ASSERT_EQ(Update().status, 0);
    // Source name, host, port and target file stay as they could be for the old address; the path
    // alone differs. That is enough to count as another address.
    dir.WriteFile("moved.txt", "keps " + server->Url("/moved.txt") + " KEPS.TXT\n");
    // The file was written a moment ago, so without --force the two-hour rule would end the run
    // before any request.
    const UpdateResult moved =
        RunUpdateWith({"--dir", data.string(), "--sources", "moved.txt", "--force"});
    EXPECT_EQ(moved.status, 0) << moved.err;
    const std::vector<ServerRequest> requests = server->Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].target, "/moved.txt");
    EXPECT_EQ(requests[1].headers.count("if-none-match"), 0u);
    EXPECT_EQ(requests[1].headers.count("if-modified-since"), 0u);
}

TEST_F(UpdateFetch, WhatIsNotAWholeGoodFileFailsAndTheOldFileStays) {
    const std::string good = TestDataFile("real_tle_50.txt");
    // One byte over the limit is the smallest body that must be refused.
    const std::string huge(kMaxBodyBytes + 1, 'x');
    using Mode = ServerReply::Mode;
    // Each row pairs a reply with the start of the error expected after the URL. The two cut-off
    // rows differ in who notices: with a known length the transfer itself comes up short, while
    // without one it looks complete and the missing last 30 bytes show up when the sets are read.
    // The two oversized rows likewise cover a length announced beforehand and one found out while
    // receiving.
    const struct {
        const char* what;
        ServerReply reply;
        const char* error;
    } cases[] = {
        {"404", {404, "<html>not here</html>"}, "HTTP status 404"},
        {"500", {500, "oops"}, "HTTP status 500"},
        {"HTML page",
         {200, "<!DOCTYPE html><html><body>Rate limited</body></html>"},
         "refused: an HTML page, not element sets"},
        {"empty", {200, ""}, "refused: the body is empty"},
        {"wrong file", {200, "#!/bin/sh\necho hello\n"}, "refused: no element sets in it"},
        {"cut off, length known",
         {200, good, {}, Mode::CutOff, good.size() / 2},
         "the transfer was cut off part-way"},
        {"cut off, no length",
         {200, good, {}, Mode::NoLength, good.size() - 30},
         "refused: the body ends inside an element set"},
        {"over the cap, length known", {200, huge}, "the file is larger than 16 MiB"},
        {"over the cap, no length",
         {200, huge, {}, Mode::NoLength, huge.size()},
         "the file is larger than 16 MiB"},
        {"redirect to a local file",
         {302, "", {{"Location", "file:///etc/hostname"}}},
         "not an allowed protocol"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PutOldFile();
        Serve(c.reply);
        const UpdateResult result = Update();
        EXPECT_EQ(result.status, 1);
        // The source was given as a bare URL, so the message names it by that URL. A source with a
        // name of its own is printed as name and URL in brackets.
        EXPECT_NE(result.err.find("tav-update: " + server->Url("/keps.txt") + ": " + c.error),
                  std::string::npos)
            << result.err;
        EXPECT_NE(result.err.find("KEPS.TXT left as it was"), std::string::npos) << result.err;
        // Even after a failure the report describes the file that is in the folder: the old one
        // with its single set, not the refused body.
        const std::regex line(
            "KEPS.TXT      failed     1 sets read, 1 predictable, newest epoch "
            "[0-9.]+ days old, oldest [0-9.]+ days old \\(old file kept\\)\n");
        EXPECT_TRUE(std::regex_match(result.out, line)) << result.out;
        ExpectOldFileUntouched();
        // Catches a partly written temporary file, which would have a name starting with a dot.
        // The state file is exempt from this check.
        EXPECT_EQ(StrayFiles(data), std::vector<std::string>{});
        // The failed answer counted as a check; the next case starts afresh.
        std::filesystem::remove(data / ".tav-update");
    }
}

TEST_F(UpdateFetch, AStalledServerFailsWithinTheTimeout) {
    PutOldFile();
    // The server accepts the request and then holds back its answer, so the time limit of the
    // client is what ends the run.
    Serve({200, "", {}, ServerReply::Mode::Stall});
    ::setenv("TAV_UPDATE_TIMEOUT", "1", 1);
    const auto start = std::chrono::steady_clock::now();
    const UpdateResult result = Update();
    const auto took = std::chrono::steady_clock::now() - start;
    ::unsetenv("TAV_UPDATE_TIMEOUT");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("no complete answer within 1 s"), std::string::npos) << result.err;
    // The limit is 1 s; the bound of 20 s leaves room for a slow machine and still tells a working
    // limit from a hang.
    EXPECT_LT(took, std::chrono::seconds(20));
    ExpectOldFileUntouched();
}

TEST_F(UpdateFetch, AFileYoungerThanTwoHoursIsFetchedOnlyWithForce) {
    Serve({200, TestDataFile("real_tle_50.txt")});
    // 30 * 60 is 1800 s, well under the limit of 7200 s. There is no state yet, so the age of the
    // file alone holds back the fetch.
    PutOldFile(30 * 60);
    const UpdateResult young = Update();
    EXPECT_EQ(young.status, 0);
    // An empty request list proves that the server was not contacted, not even with a conditional
    // request.
    EXPECT_TRUE(server->Requests().empty());
    EXPECT_NE(young.out.find("KEPS.TXT      unchanged  1 sets read"), std::string::npos)
        << young.out;
    EXPECT_NE(young.out.find("(less than two hours since the last fetch; --force fetches it)"),
              std::string::npos);
    ExpectOldFileUntouched();

    const UpdateResult forced = Update({"--force"});
    EXPECT_EQ(forced.status, 0) << forced.err;
    // This is the first request the server sees, as the run before it made none.
    EXPECT_EQ(server->Requests().size(), 1u);
    EXPECT_EQ(FileBytes(data / "KEPS.TXT"), TestDataFile("real_tle_50.txt"));

    // Just written: the next run leaves it; past two hours it is asked for again.
    EXPECT_EQ(Update().status, 0);
    EXPECT_EQ(server->Requests().size(), 1u);
    // 2 * 3600 + 60 is 7260 s, one minute past the limit, so rounding to whole seconds cannot
    // bring it back under.
    AgeFileAndState(2 * 3600 + 60);
    EXPECT_EQ(Update().status, 0);
    EXPECT_EQ(server->Requests().size(), 2u);
}

TEST_F(UpdateFetch, AServerThatAnsweredWithAnErrorPageIsNotAskedAgainAtOnce) {
    bool blocked = false;
    // The flag is captured by reference, so one server can change its behaviour between runs and
    // keep a single request list.
    server = std::make_unique<LocalServer>([&blocked](const ServerRequest&) {
        // The status is 200 on purpose: the page has to be refused for its content.
        if (blocked) return ServerReply{200, "<html>Too many requests</html>"};
        return ServerReply{200, TestDataFile("real_tle_50.txt")};
    });
    ASSERT_EQ(Update().status, 0);
    AgeFileAndState(3 * 3600);
    blocked = true;
    EXPECT_EQ(Update().status, 1);
    // The refused run left the file three hours old, so its age would allow a fetch. What holds
    // this run back is the check recorded by the failed one, and the total stays at two requests.
    const UpdateResult again = Update();
    EXPECT_EQ(again.status, 0);
    EXPECT_NE(again.out.find("less than two hours since the last fetch"), std::string::npos)
        << again.out;
    EXPECT_EQ(server->Requests().size(), 2u);
    EXPECT_EQ(FileBytes(data / "KEPS.TXT"), TestDataFile("real_tle_50.txt"));
}

TEST_F(UpdateFetch, ASourcesFileAddsSourcesThatAreAllUpdated) {
    server = std::make_unique<LocalServer>([](const ServerRequest& request) {
        if (request.target == "/amsat.txt") return ServerReply{200, DemoFile("AMSAT.TXT")};
        if (request.target == "/tle") return ServerReply{200, TestDataFile("real_tle_50.txt")};
        return ServerReply{404, ""};
    });
    // Covers a comment line, a target typed in lower case that is written as BULLETIN.TXT, and an
    // address that answers 404.
    dir.WriteFile("mine.txt", "# two mirrors\nbulletin " + server->Url("/amsat.txt") +
                                  " bulletin.txt\nnasa " + server->Url("/tle") + " NASA.TLE\n" +
                                  "gone " + server->Url("/gone") + " GONE.TXT\n");
    const UpdateResult result = RunUpdateWith({"--dir", data.string(), "--sources", "mine.txt"});
    // One failed source out of three sets the status to 1, yet the other two are still fetched and
    // written.
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(FileBytes(data / "BULLETIN.TXT"), DemoFile("AMSAT.TXT"));
    EXPECT_EQ(FileBytes(data / "NASA.TLE"), TestDataFile("real_tle_50.txt"));
    EXPECT_FALSE(std::filesystem::exists(data / "GONE.TXT"));
    // There was no GONE.TXT before, so the message says "not written" where it would otherwise say
    // "left as it was".
    EXPECT_NE(result.err.find("tav-update: gone (" + server->Url("/gone") +
                              "): HTTP status 404; GONE.TXT not written"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.out.find("GONE.TXT      failed     no file\n"), std::string::npos)
        << result.out;

    // A name from the file, and a --list that shows it beside the built-in ones.
    const UpdateResult one = RunUpdateWith(
        {"--dir", data.string(), "--sources", "mine.txt", "--source", "NASA", "--force"});
    EXPECT_EQ(one.status, 0) << one.err;
    // NASA on the command line finds the source spelled nasa. The server sends the full body
    // again, and equal bytes are reported as unchanged.
    EXPECT_EQ(one.out.find("NASA.TLE      unchanged"), 0u) << one.out;
    const UpdateResult list = RunUpdateWith({"--sources", "mine.txt", "--list"});
    // The columns have fixed widths: amateur and bulletin are both padded to 11 characters,
    // AMATEUR.TXT and BULLETIN.TXT both to 14.
    EXPECT_NE(list.out.find("amateur    AMATEUR.TXT   https://"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("bulletin   BULLETIN.TXT  " + server->Url("/amsat.txt")),
              std::string::npos);
}

TEST_F(UpdateFetch, WithoutSourcesTheFilesAlreadyThereAreUpdated) {
    Serve({200, TestDataFile("real_tle_50.txt")});
    ASSERT_EQ(Update().status, 0);  // KEPS.TXT, remembered with its URL
    AgeFileAndState(3 * 3600);
    // No --source and no sources file: the address comes from what the first run remembered for
    // KEPS.TXT.
    const UpdateResult result = RunUpdateWith({"--dir", data.string()});
    EXPECT_EQ(result.status, 0) << result.err;
    // The same bytes again: nothing is rewritten and no backup made.
    EXPECT_EQ(result.out.find("KEPS.TXT      unchanged  50 sets read"), 0u) << result.out;
    EXPECT_FALSE(std::filesystem::exists(data / "KEPS.TXT.BAK"));
    // The second request shows that "unchanged" came from comparing a fresh download, not from
    // skipping it.
    EXPECT_EQ(server->Requests().size(), 2u);
}

TEST_F(UpdateFetch, AFileUrlIsReadLikeAMirrorWithoutTheTwoHourRule) {
    dir.WriteFile("mirror/amsat.txt", DemoFile("AMSAT.TXT"));
    // With the first version dated an hour back, the rewrite below gets a clearly later time even
    // if both runs fall within the same second.
    SetAgeSeconds(dir.path() / "mirror" / "amsat.txt", 3600);
    const std::string url = "file://" + (dir.path() / "mirror" / "amsat.txt").string();
    ASSERT_EQ(RunUpdateWith({"--dir", data.string(), "--source", url}).status, 0);
    EXPECT_EQ(FileBytes(data / "AMSAT.TXT"), DemoFile("AMSAT.TXT"));
    dir.WriteFile("mirror/amsat.txt", TestDataFile("real_tle_50.txt"));
    // No --force, though the first run was only a moment ago. A file URL is read again at once,
    // and the target name again comes from the last part of the path, in upper case.
    const UpdateResult again = RunUpdateWith({"--dir", data.string(), "--source", url});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out.find("AMSAT.TXT     updated    50 sets read"), 0u) << again.out;
    EXPECT_EQ(FileBytes(data / "AMSAT.TXT.BAK"), DemoFile("AMSAT.TXT"));
}

TEST_F(UpdateFetch, AFullDiskLeavesTheOldFileItsBackupAndNoTemporaryFile) {
    // The limit lets the old file be copied but not the new body be written:
    // the backup from an earlier update must survive.
    PutOldFile();
    dir.WriteFile("DATA/KEPS.TXT.BAK", "the older backup\n");
    Serve({200, TestDataFile("real_tle_50.txt")});
    UpdateResult result;
    {
        // Fifty two-line sets take at least 50 * 2 * 69 = 6900 bytes, so the new body cannot fit
        // into 4096. The inner block lifts the limit again before the checks run.
        const FileSizeLimit limit(4096);
        result = Update();
    }
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find(": the disk is full; KEPS.TXT left as it was"), std::string::npos)
        << result.err;
    EXPECT_EQ(FileBytes(data / "KEPS.TXT"), kOldFile);
    // Had the old file been copied over its backup before the new body was complete, this would
    // hold kOldFile and the older backup would be lost.
    EXPECT_EQ(FileBytes(data / "KEPS.TXT.BAK"), "the older backup\n");
}

}  // namespace
}  // namespace tav
