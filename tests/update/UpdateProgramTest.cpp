// The real tav-update program: the data folder from ZEVIRI.SQF, usage errors,
// an interrupted download and a folder it may not write to.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "LocalServer.h"
#include "UpdateTestKit.h"
#include "support/RunProgram.h"
#include "support/TestText.h"

namespace tav {
namespace {

// Runs tav-update in two ways: inside the test process where output and status are enough, and as
// a forked child where a signal or a change of user is involved. A child is polled against a
// deadline, so a hang becomes a failed check instead of a blocked test run. The local server stays
// in the parent, and its request list tells whether the child has begun its download or has not
// contacted it at all. The last two tests check the help text and the manual page without a data
// folder.
const std::string kOldFile = "KEEP ME\r\n" + std::string(200, '-') + "\r\n";

// A settings file whose data path is typed in lower case, as a DOS user would.
std::string SettingsWithDataPath(const std::string& dataPath) {
    // The member pointer picks the settings line that gets the given value.
    return SettingsTextWith(&SettingsLines::dataPath, dataPath);
}

// Starts the real program with its output thrown away and returns the process id; the caller has
// to wait for it. Status 126 means that the change of user failed, 127 that the program could not
// be started.
pid_t Start(const std::vector<std::string>& args, bool asNobody = false) {
    const pid_t pid = ::fork();
    // The child leaves through execv or _exit only. A plain return would run the rest of the test
    // a second time, including the removal of the temporary folder.
    if (pid == 0) {
        // The group has to change first: once the user id is no longer root, setgid would be
        // refused.
        if (asNobody && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(126);
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(TAV_UPDATE_BINARY));
        // The pointers refer to the caller's strings, which stay alive until execv has copied
        // them. The casts are needed because execv takes non-const pointers.
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, 1);
        ::dup2(devNull, 2);
        ::execv(TAV_UPDATE_BINARY, argv.data());
        ::_exit(127);
    }
    return pid;
}

// The raw wait status, or -1 when the program has not ended within the time.
int WaitFor(pid_t pid, std::chrono::seconds limit) {
    // The steady clock keeps the deadline right even if the system time is changed meanwhile.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        // With WNOHANG the call returns 0 while the child is still running, so only a match with
        // pid means that status has been filled in.
        if (::waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    // The child has been killed and reaped by now. On Linux the value -1 reads as neither exited
    // nor signalled, so callers that assert one of the two fail on a timeout.
    return -1;
}

class UpdateProgram : public UpdateFolder {};

TEST_F(UpdateProgram, TheDataFolderIsTheDataPathOfTheSettingsFile) {
    LocalServer server([](const ServerRequest&) {
        return ServerReply{200, TestDataFile("real_tle_50.txt")};
    });
    // The trailing backslash and the lower case are DOS habits; the folder on disk is DATA. No
    // --dir is given, so this file is the only way to find it.
    dir.WriteFile("ZEVIRI.SQF", SettingsWithDataPath("data\\"));
    const UpdateResult result = RunUpdateWith({"--source", server.Url("/cubes.txt")});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(FileBytes(data / "CUBES.TXT"), TestDataFile("real_tle_50.txt"));
}

// A catalogue is checked and reported whole, not as the interactive table's 300.
TEST_F(UpdateProgram, TheReportCountsEverySetOfACatalogue) {
    // Stop here on failure: the body read below would be empty, and the later errors would hide
    // the cause.
    ASSERT_TRUE(MakeCatalogue(dir.path() / "catalogue.txt", 20000));
    const std::string body = FileBytes(dir.path() / "catalogue.txt");
    LocalServer server([&body](const ServerRequest&) { return ServerReply{200, body}; });
    dir.WriteFile("ZEVIRI.SQF", SettingsWithDataPath("data\\"));
    const UpdateResult result = RunUpdateWith({"--source", server.Url("/active.txt")});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("updated    20000 sets read"), std::string::npos) << result.out;
    EXPECT_EQ(FileBytes(data / "ACTIVE.TXT"), body);
}

TEST_F(UpdateProgram, UsageErrorsAreOneLineAndStatusTwo) {
    // The message is compared whole, so a second line or an extra word on stderr fails the case.
    // In the last row the addresses differ but both end in x.txt, which gives the same target
    // X.TXT.
    const struct {
        const char* what;
        std::string settings;  // "" for no ZEVIRI.SQF
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {"no settings, no --dir",
         "",
         {"--source", "amateur"},
         "tav-update: no ZEVIRI.SQF in this folder or in " + config.string() +
             ": copy the one tav saves into either, or give the data folder with --dir\n"},
        {"a drive in the data path",
         SettingsWithDataPath("C:\\KEPS\\"),
         {"--source", "amateur"},
         "tav-update: the data path \"C:\\KEPS\\\" of ZEVIRI.SQF names no folder here\n"},
        {"--dir a file",
         "",
         {"--dir", "bad.txt", "--source", "amateur"},
         "tav-update: --dir bad.txt: not a folder\n"},
        {"unknown source",
         "",
         {"--dir", "DATA", "--source", "nosuch"},
         "tav-update: unknown source nosuch (--list shows them)\n"},
        {"unknown option",
         "",
         {"--fast"},
         "tav-update: The following argument was not expected: --fast\n"},
        {"bad sources file",
         "",
         {"--dir", "DATA", "--sources", "bad.txt"},
         "tav-update: --sources bad.txt: line 1: expected NAME URL FILE [kind=KIND]\n"},
        {"two sources, one file",
         "",
         {"--dir", "DATA", "--source", "http://127.0.0.1:1/a/x.txt", "--source",
          "http://127.0.0.1:1/b/x.txt"},
         "tav-update: http://127.0.0.1:1/a/x.txt and http://127.0.0.1:1/b/x.txt both write "
         "X.TXT\n"},
    };
    // Used twice: as a --dir that is a file, and as a sources file whose first line lacks the URL
    // and the target.
    dir.WriteFile("bad.txt", "only-a-name\n");
    for (const auto& c : cases) {
        // Settings written by one case must not be found by the next.
        std::filesystem::remove(dir.path() / "ZEVIRI.SQF");
        if (!c.settings.empty()) dir.WriteFile("ZEVIRI.SQF", c.settings);
        const UpdateResult result = RunUpdateWith(c.args);
        EXPECT_EQ(result.status, 2) << c.what;
        EXPECT_EQ(result.err, c.message) << c.what;
        EXPECT_EQ(result.out, "") << c.what;
    }
    // Checked after the last case: none of these runs left a file in the folder, not even the
    // state.
    EXPECT_TRUE(std::filesystem::is_empty(data));
}

TEST_F(UpdateProgram, AnInterruptedDownloadLeavesTheFolderAsItWas) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        // A new server for each signal, so that its request list starts out empty and the wait
        // below is for this child.
        LocalServer server([](const ServerRequest&) {
            return ServerReply{200, "", {}, ServerReply::Mode::Stall};
        });
        dir.WriteFile("DATA/KEPS.TXT", kOldFile);
        // Three hours old, or the two-hour rule would end the program without a download to
        // interrupt.
        SetAgeSeconds(data / "KEPS.TXT", 3 * 3600);
        const pid_t pid = Start({"--dir", data.string(), "--source", server.Url("/keps.txt")});
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The signal must arrive during the download. Once the server has seen the request the
        // child is certainly past its start, and the stalled reply keeps it waiting there.
        while (server.Requests().empty() && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_FALSE(server.Requests().empty());
        ::kill(pid, signal);
        const int status = WaitFor(pid, std::chrono::seconds(10));
        // The program has to die of the signal itself, not exit with a number of its own, so that
        // a calling shell can tell that it was interrupted.
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_EQ(FileBytes(data / "KEPS.TXT"), kOldFile);
        EXPECT_EQ(StrayFiles(data), std::vector<std::string>{});
    }
}

TEST_F(UpdateProgram, AFolderWithoutWriteAccessIsToldBeforeAnyDownload) {
    LocalServer server([](const ServerRequest&) {
        return ServerReply{200, TestDataFile("real_tle_50.txt")};
    });
    dir.WriteFile("DATA/KEPS.TXT", kOldFile);
    SetAgeSeconds(data / "KEPS.TXT", 3 * 3600);
    // Root passes every permission check; the program runs as nobody then.
    std::filesystem::permissions(dir.path(), std::filesystem::perms(0755));
    // 0555 allows listing and entering the folder but not creating files in it.
    std::filesystem::permissions(data, std::filesystem::perms(0555));
    const std::string errPath = (dir.path() / "err.txt").string();
    dir.WriteFile("err.txt", "");
    // The child opens this file after it has given up root, and it could not create one in a
    // folder with mode 0755. So the file is made beforehand and opened for everyone.
    std::filesystem::permissions(errPath, std::filesystem::perms(0666));
    // A copy of the program nobody can reach: the build folder may lie in a
    // folder only root may enter (a private temporary clone, say).
    const std::string program = (dir.path() / "tav-update").string();
    std::filesystem::copy_file(TAV_UPDATE_BINARY, program);
    std::filesystem::permissions(program, std::filesystem::perms(0755));
    // Forks by itself because stderr has to be captured here, while Start throws it away.
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(126);
        const int errFd = ::open(errPath.c_str(), O_WRONLY | O_TRUNC);
        if (errFd < 0) ::_exit(125);
        ::dup2(errFd, 2);
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, 1);
        const std::string url = server.Url("/keps.txt");
        ::execl(program.c_str(), program.c_str(), "--dir", data.c_str(), "--source", url.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const int status = WaitFor(pid, std::chrono::seconds(20));
    // Write access comes back before anything below can leave the test early, so that the folder
    // can be cleared away afterwards.
    std::filesystem::permissions(data, std::filesystem::perms(0755));
    // 125 and 126 come from the child's own preparation, before tav-update was started, so they
    // say nothing about the program.
    if (WIFEXITED(status) && (WEXITSTATUS(status) == 126 || WEXITSTATUS(status) == 125)) {
        GTEST_SKIP() << "cannot run as another user here";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(FileBytes(errPath),
              "tav-update: " + server.Url("/keps.txt") +
                  ": no write access to the data folder; KEPS.TXT left as it was\n");
    // The old file is three hours old and would be due, so the missing request shows that access
    // is checked before the download.
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(FileBytes(data / "KEPS.TXT"), kOldFile);
}

// A file error names the file and says what happened, in one line, status 1;
// a value echoed in a message is cut to a length a line can carry.
TEST_F(UpdateProgram, FileErrorsNameTheFileInOneLine) {
    const std::string longName(5000, 'x');
    // The status is part of each row because the two kinds differ: a file that cannot be read
    // gives 1, a wrong argument gives 2. The 5000-character name is echoed as its first 60
    // characters and three dots.
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::string message;
        int status;
    } cases[] = {
        {"missing sources file",
         {"--dir", "DATA", "--sources", "nosuch.txt"},
         "tav-update: nosuch.txt: not found\n",
         1},
        {"sources file a folder",
         {"--dir", "DATA", "--sources", "DATA"},
         "tav-update: DATA: is a directory\n",
         1},
        {"long source name",
         {"--dir", "DATA", "--source", longName},
         "tav-update: unknown source " + longName.substr(0, 60) + "... (--list shows them)\n",
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const UpdateResult result = RunUpdateWith(c.args);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.err, c.message);
    }
    // Each write to this Linux device fails with "no space left". Output is buffered, so the error
    // may show only when the stream is flushed.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    // RunUpdate is called directly because RunUpdateWith supplies an output stream of its own.
    UpdateOptions list;
    list.list = true;
    char* errText = nullptr;
    std::size_t errSize = 0;
    std::FILE* err = open_memstream(&errText, &errSize);
    EXPECT_EQ(RunUpdate(list, full, err), 1);
    std::fclose(full);
    // The text and size of a memory stream can be relied on only after a flush or close, so this
    // comes before the comparison. The buffer then belongs to the test, which frees it.
    std::fclose(err);
    EXPECT_EQ(std::string(errText, errSize), "tav-update: standard output: no space left\n");
    std::free(errText);
}

TEST(UpdateHelp, SaysWhatIsReadWithinEightyColumns) {
    const UpdateResult help = RunUpdateWith({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* format : {"two-line", "AMSAT", "OMM in CSV or JSON"}) {
        EXPECT_NE(help.out.find(format), std::string::npos) << format;
    }
    std::istringstream lines(help.out);
    // getline drops the line end, so 80 is the visible width as long as the text is plain ASCII.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

TEST(UpdateManPage, RendersWithoutWarnings) {
    // -z suppresses the formatted page and -ww turns on every warning. With stderr sent into the
    // pipe, the text read back is just the status line if groff had nothing to say. Without groff
    // the shell's own message and status 127 fail the test.
    const std::string command =
        "groff -man -ww -z " TAV_SOURCE_DIR "/man/tav-update.1 2>&1; echo status $?";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string said;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) said += buffer;
    ::pclose(pipe);
    EXPECT_EQ(said, "status 0\n");
}

}  // namespace
}  // namespace tav
