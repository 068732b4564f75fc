// tav-track's alarms through a simulated pass: --on-aos and --on-los run a
// script that records its environment, a name made of shell syntax reaches
// it only as a value, and a failing command and old elements show on the
// screen in the warning colour.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempDir.h"
#include "support/Tmux.h"

namespace tav {
namespace {

// CUBEBUG-1 of the demo under a name that a shell line would run: up from
// 21:31:13 to 21:43:25 UTC on 20-01-2018 as the listing model has it.
const std::string kEvilName = "C\"$(touch P1);touch P2;'";

void WriteFixture(const TempDir& dir) {
    std::filesystem::copy_file(TAV_SOURCE_DIR "/demo/ZEVIRI.SQF", dir.path() / "ZEVIRI.SQF");
    dir.WriteFile("EVIL.TXT", kEvilName +
                                  "\r\n1 39153U 13018D   18021.22854164  .00000213  00000-0  "
                                  "34914-4 0  9999\r\n2 39153  97.9812 117.3529 0018188  "
                                  "64.8459 295.4637 14.80327767255855\r\n");
    dir.WriteFile("record.sh",
                  "#!/bin/sh\nenv | grep '^TAV_' | sort > \"$1.tmp\"\n"
                  "mv \"$1.tmp\" \"$1.env\"\n");
    chmod((dir.path() / "record.sh").c_str(), 0755);
}

std::string Variable(const std::string& env, const std::string& name) {
    const std::string key = "\n" + name + "=";
    const std::size_t at = ("\n" + env).find(key);
    if (at == std::string::npos) return "(none)";
    const std::size_t from = at + key.size() - 1;
    return env.substr(from, env.find('\n', from) - from);
}

TEST(TrackAlarmsE2e, CommandsRunAtAosAndLosWithThePassInTheirEnvironmentOnly) {
    TempDir dir;
    WriteFixture(dir);
    // The LOS command also uses the name the way a user would, and then fails.
    const std::string command =
        std::string("'") + TAV_TRACK_BINARY +
        "' --model tav --at '20-01-2018 21:31:00' --speed 100 --max-age 0.1 --bell "
        "--on-aos './record.sh aos' "
        "--on-los './record.sh los; printf \"%s\\n\" \"$TAV_SATELLITE\" > los.name; exit 4' "
        "EVIL.TXT";
    Tmux tmux(HeldCommand(dir.path(), command), dir.path().string());
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.WaitFor("failed: exit status 4", 30)) << tmux.Capture();

    const std::string aos = dir.ReadFile("aos.env");
    EXPECT_EQ(Variable(aos, "TAV_EVENT"), "AOS");
    EXPECT_EQ(Variable(aos, "TAV_SATELLITE"), kEvilName);
    EXPECT_EQ(Variable(aos, "TAV_CATALOG"), "39153");
    EXPECT_EQ(Variable(aos, "TAV_AOS_UTC"), "2018-01-20T21:31:13Z");
    EXPECT_EQ(Variable(aos, "TAV_LOS_UTC"), "2018-01-20T21:43:25Z");
    EXPECT_EQ(Variable(aos, "TAV_MAX_ELEVATION"), "30.7");
    const std::string los = dir.ReadFile("los.env");
    EXPECT_EQ(Variable(los, "TAV_EVENT"), "LOS");
    for (const char* name :
         {"TAV_SATELLITE", "TAV_CATALOG", "TAV_AOS_UTC", "TAV_LOS_UTC", "TAV_MAX_ELEVATION"}) {
        EXPECT_EQ(Variable(los, name), Variable(aos, name)) << name;
    }
    EXPECT_EQ(dir.ReadFile("los.name"), kEvilName + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "P1"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "P2"));

    // The failure sits in the rule above the station in the warning colour, as does the age of
    // elements further than --max-age from the clock; the rest keeps its colours.
    const std::string escaped = tmux.Capture(true);
    const std::size_t failure = escaped.find(" --on-los (LOS of ");
    ASSERT_NE(failure, std::string::npos) << escaped;
    const std::size_t colour = escaped.rfind("\x1b[", failure);
    EXPECT_NE(escaped.substr(colour, failure - colour).find("91"), std::string::npos)
        << escaped.substr(colour, failure - colour + 20);
    EXPECT_NE(tmux.Capture().find("epoch in 0.3 d"), std::string::npos) << tmux.Capture();
    tmux.SendKeys("q");
    EXPECT_EQ(HeldStatus(dir.path(), 15), 0) << tmux.Capture();
}

}  // namespace
}  // namespace tav
