// OMM element files (CSV and JSON) give the same listing as the two-line file
// they were made from: through tav-list, and through the chooser and the
// listing dialog of the real program in a terminal.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/TestText.h"
#include "support/Tmux.h"

namespace tav {
namespace {

// The demo's settings: 8.9 E, 51.9 N, no data path, *.*, offset 1, UTC, 7 on 1.
const std::string kSettingsText = SettingsText();
constexpr double kWait = 15.0;
const char* const kHeaderStart = "TAV V.2.0/US";

// The listing with the element file's name in every page header blanked
// (columns 35 to 60), after checking that the name stands there.
std::string WithoutFileName(const std::string& listing, const std::string& name) {
    std::string result;
    int headers = 0;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(kHeaderStart, 0) == 0) {
            ++headers;
            EXPECT_EQ(line.substr(34, name.size()), name) << line;
            line.replace(34, 26, std::string(26, ' '));
        }
        result += line + "\n";
    }
    EXPECT_GT(headers, 0) << "no page header in the listing";
    return result;
}

class OmmE2e : public ::testing::Test {
protected:
    OmmE2e() {
        dir.WriteFile("ZEVIRI.SQF", kSettingsText);
        dir.WriteFile("NASA50.TXT", ReadAll(TAV_TEST_DATA_DIR "/real_tle_50.txt"));
        // As downloaded: the JSON file's name does not fit 8.3 and is listed by its alias.
        dir.WriteFile("AMATEUR.CSV", ReadAll(TAV_TEST_DATA_DIR "/real_50.csv"));
        dir.WriteFile("amateur.json", ReadAll(TAV_TEST_DATA_DIR "/real_50.json"));
    }

    // tav-list's listing of a file over 20-01-2018 06:30 to 18:30.
    std::string TavList(const std::string& file, const std::string& out) {
        EXPECT_EQ(RunIn(dir.path(), {TAV_LIST_BINARY, "--start", "20-01-2018 06:30:00", "--days",
                                     "0", "--hours", "12", "-o", out, file}),
                  0)
            << file;
        return ReadAll(dir.path() / out);
    }

    TempDir dir;
};

TEST_F(OmmE2e, TavListGivesTheTwoLineListingFromEitherOmmForm) {
    const std::string twoLine = TavList("NASA50.TXT", "TLE.LST");
    ASSERT_NE(twoLine.find("Satel.: 50"), std::string::npos) << twoLine.substr(0, 400);
    const std::string expected = WithoutFileName(twoLine, "NASA50.TXT");
    EXPECT_EQ(WithoutFileName(TavList("AMATEUR.CSV", "CSV.LST"), "AMATEUR.CSV"), expected);
    EXPECT_EQ(WithoutFileName(TavList("amateur.json", "JSON.LST"), "amateur.json"), expected);
}

TEST_F(OmmE2e, TheChooserLoadsEitherOmmFormForTheSameListing) {
    Tmux tmux(TAV_BINARY, dir.path().string());
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.WaitFor("Continue: <SPACE>", kWait)) << tmux.Capture();
    tmux.SendKey("Space");
    ASSERT_TRUE(tmux.WaitFor("MAIN MENUE", kWait)) << tmux.Capture();

    const struct {
        const char* entry;   // as the chooser lists it
        const char* loaded;  // the name the listing's header shows
        const char* listing;
    } files[] = {{"AMATEUR  CSV", "AMATEUR.CSV", "CSV.LST"},
                 {"AMATEU~1 JSO", "AMATEU~1.JSO", "JSON.LST"}};
    for (const auto& file : files) {
        SCOPED_TRACE(file.entry);
        tmux.SendKeys("1");
        ASSERT_TRUE(tmux.WaitFor(file.entry, kWait)) << tmux.Capture();
        std::smatch match;
        const std::string pane = tmux.Capture();
        ASSERT_TRUE(
            std::regex_search(pane, match, std::regex(std::string("([0-9]+)  ") + file.entry)))
            << pane;
        tmux.SendKeys(match[1].str());
        tmux.SendKey("Enter");
        ASSERT_TRUE(tmux.WaitFor("Your choice:", kWait)) << tmux.Capture();
        tmux.SendKeys("3");
        tmux.SendKey("Enter");
        ASSERT_TRUE(tmux.WaitFor("Filename (DOS-format):", kWait)) << tmux.Capture();
        tmux.SendKeys(file.listing);
        tmux.SendKey("Enter");
        ASSERT_TRUE(tmux.WaitFor("Start (UTC)", kWait)) << tmux.Capture();
        for (const char* field : {"20", "1", "2018", "6", "30", ""}) {
            tmux.SendKeys(field);
            tmux.SendKey("Enter");
        }
        ASSERT_TRUE(tmux.WaitFor("How long?:", kWait)) << tmux.Capture();
        tmux.SendKeys("0");
        tmux.SendKeys("12");
        tmux.SendKey("Enter");
        ASSERT_TRUE(tmux.WaitFor("Continue: <SPACE>", 60)) << tmux.Capture();
        // The main menu closes the listing file.
        tmux.SendKey("Space");
        ASSERT_TRUE(tmux.WaitFor("MAIN MENUE", kWait)) << tmux.Capture();
    }
    tmux.SendKeys("3");
    EXPECT_TRUE(tmux.WaitForExit(kWait));

    const std::string expected = WithoutFileName(TavList("NASA50.TXT", "TLE.LST"), "NASA50.TXT");
    for (const auto& file : files) {
        SCOPED_TRACE(file.entry);
        EXPECT_EQ(WithoutFileName(ReadAll(dir.path() / file.listing), file.loaded), expected);
    }
}

}  // namespace
}  // namespace tav
