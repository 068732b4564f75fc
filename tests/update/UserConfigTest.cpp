// tav-update without arguments, as a timer runs it: the sources file and
// ZEVIRI.SQF from the user's configuration folder, the settings of the
// current folder first.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "LocalServer.h"
#include "UpdateTestKit.h"
#include "support/TestText.h"
#include "update/UserConfig.h"

// Checks where tav-update looks when the command line says little: which folder counts as the
// configuration folder, what is read from it, and what outranks it. Most tests run in the test
// process with the configuration folder prepared by the fixture. The last one starts the real
// program with an environment and a current folder of its own, since changing those in the test
// process would affect the other tests. One server offers both element sets and a transmitter
// list, so a single sources file covers both kinds.
extern char** environ;

namespace tav {
namespace {

// Two entries with different catalogue numbers, hence "2 transmitters read, for 2 satellites" in
// the report. The files written are compared with this text byte for byte.
const std::string kTransmitters =
    "[{\"norad_cat_id\":25544,\"downlink_low\":437800000},"
    "{\"norad_cat_id\":7530,\"downlink_low\":145977500}]\n";

// Serves the 50 sets at /keps.txt and a transmitter list at /tx.json.
LocalServer ServeBoth() {
    // The server is built directly in the caller's variable, so nothing is moved after it has been
    // set up. Any path other than /tx.json gets the element sets.
    return LocalServer([](const ServerRequest& request) {
        if (request.target == "/tx.json") return ServerReply{200, kTransmitters};
        return ServerReply{200, TestDataFile("real_tle_50.txt")};
    });
}

// Adds a sources file to the fixture's configuration folder, which the base class names but does
// not create.
class UserConfig : public UpdateFolder {
protected:
    void WriteSources(const LocalServer& server) {
        // The folder created follows config, but the file below goes to a fixed path in the
        // temporary directory. A test that points config elsewhere has to move the file itself.
        std::filesystem::create_directories(config);
        dir.WriteFile("config/tav/sources", "keps " + server.Url("/keps.txt") +
                                                " KEPS.TXT\n"
                                                "radios " +
                                                server.Url("/tx.json") +
                                                " TX.JSN kind=transmitters\n");
    }
};

TEST(UserConfigFolder, FollowsXdgConfigHomeElseHome) {
    // Copied into strings because a later setenv may invalidate what getenv returned.
    const std::string oldHome = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    const std::string savedXdg = oldXdg != nullptr ? oldXdg : "";
    const struct {
        // An empty value counts as unset and so does a relative path; in both cases the folder is
        // .config/tav below HOME.
        const char* xdg;  // nullptr: unset
        const char* home;
        const char* folder;
    } cases[] = {
        {"/srv/conf", "/home/ann", "/srv/conf/tav"},
        {"", "/home/ann", "/home/ann/.config/tav"},
        {"conf", "/home/ann", "/home/ann/.config/tav"},  // relative: ignored
        {nullptr, "/home/bob", "/home/bob/.config/tav"},
    };
    for (const auto& c : cases) {
        if (c.xdg != nullptr) {
            ::setenv("XDG_CONFIG_HOME", c.xdg, 1);
        } else {
            ::unsetenv("XDG_CONFIG_HOME");
        }
        ::setenv("HOME", c.home, 1);
        EXPECT_EQ(UserConfigFolder(), c.folder) << (c.xdg ? c.xdg : "unset");
    }
    ::setenv("HOME", oldHome.c_str(), 1);
    // The old pointer is only compared with null here, its text was saved before. A variable that
    // was unset is unset again instead of being left empty.
    if (oldXdg != nullptr) {
        ::setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }
}

// The data path of a ZEVIRI.SQF in the configuration folder counts from there.
TEST_F(UserConfig, APlainRunFetchesTheSourcesFileIntoTheDataPathOfTheSettings) {
    const LocalServer server = ServeBoth();
    WriteSources(server);
    // "keps\" finds the folder KEPS beside this settings file, whatever the case. The current
    // folder holds no ZEVIRI.SQF in this test, so this one is used.
    dir.WriteFile("config/tav/ZEVIRI.SQF", SettingsTextWith(&SettingsLines::dataPath, "keps\\"));
    // The folder must exist beforehand: a data path that names no folder is reported as an error.
    std::filesystem::create_directories(config / "KEPS");
    const UpdateResult result = RunUpdateWith({});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(FileBytes(config / "KEPS" / "KEPS.TXT"), TestDataFile("real_tle_50.txt"));
    EXPECT_EQ(FileBytes(config / "KEPS" / "TX.JSN"), kTransmitters);
    EXPECT_NE(result.out.find("KEPS.TXT      updated    50 sets read"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("TX.JSN        updated    2 transmitters read, for 2 satellites"),
              std::string::npos)
        << result.out;
    // The fixture looks for stray files in DATA only, so this folder is checked here.
    EXPECT_EQ(StrayFiles(config / "KEPS"), std::vector<std::string>{});
}

TEST_F(UserConfig, TheSettingsOfTheCurrentFolderComeFirst) {
    const LocalServer server = ServeBoth();
    WriteSources(server);
    // There is no folder elsewhere, so if this file were used the run would end with an error
    // instead of passing unnoticed.
    dir.WriteFile("config/tav/ZEVIRI.SQF", SettingsTextWith(&SettingsLines::dataPath, "elsewhere"));
    dir.WriteFile("ZEVIRI.SQF", SettingsTextWith(&SettingsLines::dataPath, "data"));
    const UpdateResult result = RunUpdateWith({});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(FileBytes(data / "TX.JSN"), kTransmitters);
}

// A --sources file replaces the one of the configuration folder; --source
// picks from it.
TEST_F(UserConfig, TheCommandLineOutranksTheConfigurationFolder) {
    const LocalServer server = ServeBoth();
    WriteSources(server);
    dir.WriteFile("other.txt", "mine " + server.Url("/keps.txt") + " MINE.TXT\n");
    UpdateResult result = RunUpdateWith({"--dir", "DATA", "--sources", "other.txt"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(std::filesystem::exists(data / "MINE.TXT"));
    // TX.JSN is listed only in the configuration folder's sources file; its absence shows that the
    // two files are not merged.
    EXPECT_FALSE(std::filesystem::exists(data / "TX.JSN"));
    // Without --sources the name radios is looked up in the configuration folder's file, and only
    // that one entry is fetched.
    result = RunUpdateWith({"--dir", "DATA", "--source", "radios"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(FileBytes(data / "TX.JSN"), kTransmitters);
    EXPECT_FALSE(std::filesystem::exists(data / "KEPS.TXT"));
}

TEST_F(UserConfig, FaultsOfTheConfigurationFolderAreNamed) {
    const std::string folder = config.string();
    // Null leaves a file out. For settings an empty string has a meaning of its own: the file is
    // written but cut in half. The first row lacks its third field, so it fails before its address
    // is used.
    const struct {
        const char* what;
        const char* sources;   // nullptr: no sources file
        const char* settings;  // nullptr: no ZEVIRI.SQF
        int status;
        std::string message;
    } cases[] = {
        {"a bad sources line", "keps http://127.0.0.1:1/k.txt\n", nullptr, 2,
         "tav-update: " + folder + "/sources: line 1: expected NAME URL FILE [kind=KIND]\n"},
        {"a data path that names nothing", nullptr, "missing", 2,
         "tav-update: the data path \"missing\" of " + folder + "/ZEVIRI.SQF names no folder in " +
             folder + "\n"},
        {"a cut settings file", nullptr, "", 2,
         "tav-update: " + folder + "/ZEVIRI.SQF cannot be read (it ends before its eighth line)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case with an empty folder, so that a faulty file from one case cannot cause
        // the message of the next.
        std::filesystem::remove_all(config);
        std::filesystem::create_directories(config);
        if (c.sources != nullptr) dir.WriteFile("config/tav/sources", c.sources);
        if (c.settings != nullptr) {
            const std::string text = SettingsTextWith(&SettingsLines::dataPath, c.settings);
            // Half of a complete settings text ends before the eighth line, which is the fault the
            // last case expects to be named.
            dir.WriteFile("config/tav/ZEVIRI.SQF",
                          *c.settings != '\0' ? text : text.substr(0, text.size() / 2));
        }
        const UpdateResult result = RunUpdateWith({});
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.err, c.message);
        EXPECT_EQ(result.out, "");
    }
}

// The real program as the timer starts it: no arguments but --quiet, HOME
// set, no XDG_CONFIG_HOME, the home as the current folder.
TEST_F(UserConfig, TheTimersCommandKeepsTheFilesCurrent) {
    const LocalServer server = ServeBoth();
    const std::filesystem::path home = dir.path() / "home";
    std::filesystem::create_directories(home / ".config" / "tav");
    std::filesystem::create_directories(home / "tav");
    // WriteSources creates this new folder but still writes to config/tav in the temporary
    // directory, which is why the file is moved just after.
    config = home / ".config" / "tav";
    WriteSources(server);
    std::filesystem::rename(dir.path() / "config" / "tav" / "sources", config / "sources");
    // The settings lie in the home folder itself, which the child makes its current folder; "tav"
    // then names home/tav.
    dir.WriteFile("home/ZEVIRI.SQF", SettingsTextWith(&SettingsLines::dataPath, "tav"));
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        // The comparison includes the equals sign, 5 and 16 characters, so that a variable whose
        // name merely starts with HOME is kept. XDG_CONFIG_HOME must go because the fixture has
        // set it, and it would win over HOME.
        if (std::strncmp(*entry, "HOME=", 5) != 0 &&
            std::strncmp(*entry, "XDG_CONFIG_HOME=", 16) != 0) {
            environment.push_back(*entry);
        }
    }
    environment.push_back("HOME=" + home.string());
    std::vector<char*> envp;
    // These pointers lead into the strings of environment, so nothing may be added to it from here
    // on.
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    const std::string outPath = (dir.path() / "out.txt").string();
    const std::string errPath = (dir.path() / "err.txt").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The folder is changed in the child only, so the test process keeps its own. Status 125
        // marks a failed preparation.
        if (out < 0 || err < 0 || ::chdir(home.c_str()) != 0) ::_exit(125);
        ::dup2(out, 1);
        ::dup2(err, 2);
        char* argv[] = {const_cast<char*>(TAV_UPDATE_BINARY), const_cast<char*>("--quiet"),
                        nullptr};
        ::execve(TAV_UPDATE_BINARY, argv, envp.data());
        ::_exit(127);
    }
    int status = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    bool ended = false;
    while (!ended && std::chrono::steady_clock::now() < end) {
        // An unfinished child makes waitpid return 0, so ended turns true only once status is
        // valid. After 30 s the child is killed and the assertion below fails because ended is
        // still false.
        ended = ::waitpid(pid, &status, WNOHANG) == pid;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(ended && WIFEXITED(status));
    // The 2018 sets are stale: said on stderr, status 3; nothing else is printed.
    EXPECT_EQ(WEXITSTATUS(status), 3) << FileBytes(errPath);
    // With --quiet the usual report lines are missing, though both files were updated.
    EXPECT_EQ(FileBytes(outPath), "");
    // Only the start is compared because the age named after it grows from day to day.
    // RunUpdateWith would have switched this warning off with --max-age 0.
    EXPECT_EQ(FileBytes(errPath).rfind("tav-update: KEPS.TXT: stale: its newest set is ", 0), 0u)
        << FileBytes(errPath);
    // Stale sets are still written: status 3 is a warning about their age, not a refused download.
    EXPECT_EQ(FileBytes(home / "tav" / "KEPS.TXT"), TestDataFile("real_tle_50.txt"));
    EXPECT_EQ(FileBytes(home / "tav" / "TX.JSN"), kTransmitters);
}

}  // namespace
}  // namespace tav
