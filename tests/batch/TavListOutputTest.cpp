// What tav-list writes, wherever it writes it: no control character a name
// or a file brought along reaches an output or a message, and -o replaces
// its file only with a whole output.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/FileSizeLimit.h"
#include "support/RunProgram.h"
#include "support/Sanitized.h"
#include "support/TempDir.h"

namespace tav {
namespace {

// The ISS with a name that clears the screen, rings, and holds the C1 CSI.
const std::string kEvilName = "EVIL\x1b[2J\x07\xc2\x9bZ";
const std::string kEvilSet =
    kEvilName +
    "\n1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992\n"
    "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614\n";
const char* const kDay = "--qth 8.9/51.9 --utc --start \"20-01-2018 23:00:00\" --days 1 ";

class TavListOutputTest : public ::testing::Test {
protected:
    TavListOutputTest() { dir.WriteFile("EVIL.TXT", kEvilSet); }
    Outcome Run(const std::string& args, const std::string& redirect = "> stdout.txt") {
        return RunTavList(dir.path(), args, redirect);
    }
    TempDir dir;
};

// The first control byte of text other than the line ends CR and LF, or "".
std::string FirstControl(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool c1 = c == 0xC2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) < 0xA0;
        if ((c < 0x20 && c != '\r' && c != '\n') || c == 0x7F || c1) {
            return "byte " + std::to_string(c) + " at " + std::to_string(i);
        }
    }
    return "";
}

TEST_F(TavListOutputTest, NoControlCharacterOfANameReachesAnyOutputOrMessage) {
    // --max-age puts the name into a message on stderr too.
    for (const char* format : {"--format table", "--format csv", "--format ics", "--track 'EVIL*'",
                               "--track 'EVIL*' --format svg", "--format html", "--format text",
                               "--format text --encoding utf8"}) {
        const Outcome run = Run(kDay + std::string(format) + " --max-age 0.01 EVIL.TXT");
        ASSERT_EQ(run.status, 0) << format << ": " << run.err;
        EXPECT_EQ(FirstControl(run.out), "") << format;
        EXPECT_EQ(FirstControl(run.err), "") << format;
        EXPECT_NE(run.err.find("EVIL^[[2J^GM-^[Z"), std::string::npos) << format << run.err;
        const bool markup = std::string(format).find("svg") != std::string::npos ||
                            std::string(format).find("html") != std::string::npos;
        if (!markup) {
            EXPECT_NE(run.out.find("EVIL^[[2J^G"), std::string::npos) << format;
        }
    }
    // json keeps the name whole, every control escaped.
    const Outcome json = Run(kDay + std::string("--format json EVIL.TXT"));
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(FirstControl(json.out), "");
    EXPECT_NE(json.out.find("EVIL\\u001b[2J\\u0007\\u009bZ"), std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(json.out)["passes"][0]["satellite"], kEvilName);
    // A pattern and a file name are echoed as they are shown.
    const Outcome none = Run(kDay + std::string("\"EVIL$(printf '\\033').TXT\""));
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "tav-list: EVIL^[.TXT: not found\n");
    const Outcome pattern =
        Run(kDay + std::string("--satellite \"$(printf '\\033]0;x\\007')\" EVIL.TXT"));
    EXPECT_EQ(pattern.status, 1);
    EXPECT_EQ(pattern.err, "tav-list: EVIL.TXT: no satellite matches ^[]0;x^G\n");
    const Outcome track = RunProgram(TAV_TRACK_BINARY, dir.path(),
                                     "--once --qth 8.9/51.9 \"EVIL$(printf '\\033').TXT\"");
    EXPECT_EQ(track.status, 1);
    EXPECT_EQ(FirstControl(track.err), "");
    EXPECT_NE(track.err.find("EVIL^[.TXT"), std::string::npos) << track.err;
}

// The names in the folder beside the test's own files: a temporary file left behind shows here.
std::vector<std::string> Names(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name != "stdout.txt" && name != "stderr.txt") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(TavListOutputTest, AFailedWriteLeavesTheEarlierOutputWholeAndNoTemporaryFile) {
    dir.WriteFile("out", "the earlier listing\n");
    ::chmod((dir.path() / "out").c_str(), 0640);
    for (const char* format :
         {"--format text", "--format csv", "--format html", "--track 'ISS*'"}) {
        Outcome failed;
        {
            // Writes past 4 kB fail with EFBIG, as a full disk fails them.
            const FileSizeLimit limit(4096);
            failed = Run(kDay + std::string(format) + " -o out '" + TAV_TEST_DATA_DIR +
                         "/real_tle_50.txt'");
        }
        EXPECT_EQ(failed.status, 1) << format;
        // The output, or for text the spool it is copied from, is full.
        EXPECT_EQ(failed.err.rfind("tav-list: ", 0), 0u) << format << failed.err;
        EXPECT_EQ(std::count(failed.err.begin(), failed.err.end(), '\n'), 1) << failed.err;
        EXPECT_EQ(dir.ReadFile("out"), "the earlier listing\n") << format;
        EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"EVIL.TXT", "out"})) << format;
    }
    // A whole run replaces the file, which keeps its mode; a link keeps naming it.
    std::filesystem::create_symlink("out", dir.path() / "link");
    const Outcome whole = Run(kDay + std::string("--format csv -o link EVIL.TXT"));
    ASSERT_EQ(whole.status, 0) << whole.err;
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "link"));
    EXPECT_EQ(dir.ReadFile("out").rfind("satellite,catalog,", 0), 0u);
    struct stat info {};
    ASSERT_EQ(::stat((dir.path() / "out").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"EVIL.TXT", "link", "out"}));
    // A device is written as it is.
    EXPECT_EQ(Run(kDay + std::string("--format csv -o /dev/null EVIL.TXT")).status, 0);
}

// A run stopped by a signal while it writes leaves the earlier file and no temporary one.
TEST_F(TavListOutputTest, AStoppedRunLeavesTheEarlierOutputAndNoTemporaryFile) {
    // A month of 3000 sets on one thread takes long enough to be caught writing.
    ASSERT_TRUE(MakeCatalogue(dir.path() / "MANY.TXT", 3000));
    const std::string many = (dir.path() / "MANY.TXT").string();
    const std::string out = (dir.path() / "out.csv").string();
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        dir.WriteFile("out.csv", "the earlier listing\n");
        std::vector<std::string> args = {TAV_LIST_BINARY,
                                         "--jobs",
                                         "1",
                                         "--qth",
                                         "8.9/51.9",
                                         "--utc",
                                         "--start",
                                         "2018-01-20T23:00:00Z",
                                         "--days",
                                         "31",
                                         "--model",
                                         "sgp4",
                                         "--format",
                                         "csv",
                                         "-o",
                                         out,
                                         many};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        ASSERT_EQ(::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
        // Caught while its temporary file is there, before the rename.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (Names(dir.path()).size() < 4 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ::kill(pid, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal;
        EXPECT_TRUE(dir.ReadFile("out.csv") == "the earlier listing\n") << signal;
        EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"EVIL.TXT", "MANY.TXT", "out.csv"}))
            << signal;
    }
}

TEST_F(TavListOutputTest, RunningOutOfMemoryIsOneLineAndLeavesTheEarlierOutput) {
#ifdef TAV_SANITIZED
    GTEST_SKIP() << "a sanitizer's shadow memory does not fit a memory limit";
#endif
    dir.WriteFile("page.svg", "the earlier page\n");
    // The timeline of 300 sets over a month holds every pass, about 45 MB; 60 MB of address
    // space let it start. On eight threads several run out at once, and still say it once.
    for (const char* jobs : {"1", "8"}) {
        const Outcome run =
            RunProgram("/bin/sh", dir.path(),
                       std::string("-c 'ulimit -v 60000 && exec \"$0\" \"$@\"' '") +
                           TAV_LIST_BINARY + "' --jobs " + jobs +
                           " --qth 8.9/51.9 --utc --start \"20-01-2018 23:00:00\" --days 31 "
                           "--format svg -o page.svg '" +
                           TAV_TEST_DATA_DIR + "/real_tle.txt'");
        EXPECT_EQ(run.status, 1) << jobs;
        EXPECT_EQ(run.err, "tav-list: out of memory\n") << jobs;
        EXPECT_EQ(dir.ReadFile("page.svg"), "the earlier page\n") << jobs;
        EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"EVIL.TXT", "page.svg"})) << jobs;
    }

    // Each companion reads its file whole: 60 MB (15 MB for a fetched body) of nothing.
    std::filesystem::resize_file(dir.path() / "EVIL.TXT", 60u << 20);
    std::filesystem::copy_file(dir.path() / "EVIL.TXT", dir.path() / "BODY.TXT");
    std::filesystem::resize_file(dir.path() / "BODY.TXT", 15u << 20);
    struct Companion {
        const char* binary;
        const char* name;
        std::string args;
    };
    const Companion companions[] = {
        {TAV_LIST_BINARY, "tav-list", "--qth 8.9/51.9 EVIL.TXT"},
        {TAV_TRACK_BINARY, "tav-track", "--once --qth 8.9/51.9 EVIL.TXT"},
        {TAV_UPDATE_BINARY, "tav-update",
         "--dir data --source 'file://" + (dir.path() / "BODY.TXT").string() + "'"},
    };
    for (const Companion& companion : companions) {
        const Outcome tight =
            RunProgram("/bin/sh", dir.path(),
                       std::string("-c 'ulimit -v 40000 && exec \"$0\" \"$@\"' '") +
                           companion.binary + "' " + companion.args);
        EXPECT_EQ(tight.status, 1) << companion.name;
        EXPECT_EQ(tight.err, std::string(companion.name) + ": out of memory\n");
    }
}

TEST_F(TavListOutputTest, AnIsoStartIsTheInstantItNamesInEveryTimeMode) {
    const std::string file = std::string(" '") + TAV_TEST_DATA_DIR + "/real_tle_50.txt'";
    struct Pair {
        const char* common;
        const char* listingTime;
        const char* iso;
    };
    const Pair pairs[] = {
        {"--utc", "20-01-2018 23:00:00", "2018-01-21T00:00:00+01:00"},
        {"--local --offset 2", "21-01-2018 01:00:00", "2018-01-20T23:00:00Z"},
        {"--tz Europe/Berlin", "21-01-2018 00:00:30", "2018-01-20T23:00:30Z"},
        {"--tz Europe/Berlin --format csv", "21-01-2018 00:00:00", "2018-01-20T18:00:00-05:00"},
    };
    for (const Pair& pair : pairs) {
        const std::string common = std::string("--qth 8.9/51.9 --days 1 ") + pair.common;
        const Outcome dialog = Run(common + " --start \"" + pair.listingTime + "\"" + file);
        const Outcome iso = Run(common + " --start " + pair.iso + file);
        ASSERT_EQ(dialog.status, 0) << dialog.err;
        ASSERT_EQ(iso.status, 0) << iso.err;
        EXPECT_GT(dialog.out.size(), 1000u);
        EXPECT_EQ(iso.out, dialog.out) << pair.iso;
    }
}

// Columns a line takes on a terminal: its UTF-8 characters, without the CR.
std::size_t Columns(const std::string& line) {
    std::size_t count = 0;
    for (const char c : line) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 && c != '\r';
    return count;
}

TEST_F(TavListOutputTest, EveryTrackFitsEightyColumnsWithItsValuesUnderTheirHeads) {
    for (const char* columns : {"", "--frequency 145.8", "--model tav",
                                "--model tav --frequency 145.8", "--frequency 1000"}) {
        const Outcome run = Run(kDay + std::string("--track 'ISS*' ") + columns + " '" +
                                TAV_TEST_DATA_DIR + "/real_tle_50.txt'");
        ASSERT_EQ(run.status, 0) << columns << run.err;
        std::istringstream lines(run.out);
        std::string head;
        int rows = 0;
        for (std::string line; std::getline(lines, line);) {
            EXPECT_LE(Columns(line), 80u) << columns << ": " << line;
            if (line.rfind("Time ", 0) == 0) head = line;
            // A row's frequency ends where its head does.
            const std::size_t mhz = head.find("MHz");
            if (line.size() > 9 && line[2] == ':' && line[5] == ':' && mhz != std::string::npos) {
                ASSERT_GT(line.size(), mhz + 3) << line;
                EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(line[mhz + 2]))) << line;
                EXPECT_TRUE(line[mhz + 3] == ' ' || line[mhz + 3] == '\r') << line;
                ++rows;
            }
        }
        const bool frequency = std::string(columns).find("frequency") != std::string::npos;
        EXPECT_EQ(rows > 10, frequency) << columns;
    }
}

}  // namespace
}  // namespace tav
