/*
 * Checks how settings travel between the program and a text file of eight lines, whose order gives
 * each value its meaning: longitude, latitude, data path, file mask, UTC offset, time mode and two
 * colours. The first tests run the number and text readers alone. The others load and save through
 * a program on a fake platform, in a temporary folder, with scripted keys answering the questions
 * and notices. Together they hold two rules: a failed load changes no setting, and a failed save
 * leaves the old file whole.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "platform/Failure.h"
#include "platform/NumberReader.h"
#include "support/AppFixture.h"
#include "support/FileSizeLimit.h"

namespace tav {
namespace {

using SettingsTest = AppTest<>;

struct NumberForm {
    float value;
    const char* written;
};

TEST(SettingsNumbers, LocationIsWrittenInPlainFormAndReadsBack) {
    // The written form has a blank where a minus sign would go, drops the zero before a decimal
    // point and ends with a blank, so 0.5 becomes " .5 ".
    const NumberForm forms[] = {{8.5f, " 8.5 "},      {-12.25f, "-12.25 "}, {0.5f, " .5 "},
                                {0.0f, " 0 "},        {-33.5f, "-33.5 "},   {51.9f, " 51.9 "},
                                {359.99f, " 359.99 "}};
    for (const NumberForm& form : forms) {
        Settings settings;
        settings.qth.latitude = form.value;
        const std::string text = SettingsFileText(settings);
        // Latitude is the second line, so the text is taken from just past the first CRLF.
        const std::string line2 = text.substr(text.find("\r\n") + 2);
        EXPECT_EQ(line2.substr(0, line2.find("\r\n")), form.written) << form.value;
        // The reader works in double, where 51.9 differs from 51.9f; narrowing to float first
        // makes an exact comparison possible.
        EXPECT_EQ(static_cast<float>(ReadNumber(form.written, NumberMode::SettingsLine)),
                  form.value)
            << form.value;
    }
}

TEST(SettingsNumbers, ReaderAcceptsEveryFormAWriterMightUse) {
    // Reading stops at the first character that does not fit, so "3 4" gives 3 and an exponent
    // without digits is dropped. D works as an exponent letter like E, and text without a number
    // gives 0 rather than a failure.
    const struct {
        const char* line;
        double value;
    } cases[] = {{"0.5", 0.5}, {" -0.25 ", -0.25}, {" 1E-03 ", 1e-3}, {"2.5D+01", 25.0},
                 {"+7", 7.0},  {"\t12 ", 12.0},    {"", 0.0},         {"  ", 0.0},
                 {"abc", 0.0}, {"3 4", 3.0},       {"1E", 1.0},       {".", 0.0}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(ReadNumber(c.line, NumberMode::SettingsLine), c.value) << c.line;
    }
}

TEST(SettingsText, LeadingBlanksGoAndACommaEndsTheField) {
    EXPECT_EQ(ReadSettingsText("  C:\\DATA\\"), "C:\\DATA\\");
    EXPECT_EQ(ReadSettingsText("*.TXT,rest"), "*.TXT");
    EXPECT_EQ(ReadSettingsText("   "), "");
    // Inside quotes a comma is part of the text, and what follows the closing quote is dropped.
    EXPECT_EQ(ReadSettingsText("\"a,b\" tail"), "a,b");
}

TEST_F(SettingsTest, LoadAndSaveRoundTripByteForByte) {
    // The text is already in the form the writer uses, blanks and CRLF included, which is what
    // allows a comparison byte for byte after saving.
    const std::string file = " 8.75 \r\n-33.5 \r\nDATA\\\r\n*.TXT\r\n-5 \r\nL\r\n 14 \r\n 4 \r\n";
    dir.WriteFile("ZEVIRI.SQF", file);
    LoadSettings(*program);
    const Settings& s = program->settings;
    EXPECT_FLOAT_EQ(s.qth.longitude, 8.75f);
    EXPECT_FLOAT_EQ(s.qth.latitude, -33.5f);
    EXPECT_EQ(s.dataPath, "DATA\\");
    EXPECT_EQ(s.fileMask, "*.TXT");
    EXPECT_EQ(s.utcOffsetHours, -5);
    EXPECT_EQ(TimeModeText(s), "L");
    EXPECT_EQ(s.foregroundColour, 14);
    EXPECT_EQ(s.backgroundColour, 4);
    EXPECT_FALSE(program->Files().IsOpen(6));

    SaveSettings(*program);
    EXPECT_EQ(dir.ReadFile("ZEVIRI.SQF"), file);
    // A second save must replace the text, not add to it.
    SaveSettings(*program);
    EXPECT_EQ(dir.ReadFile("ZEVIRI.SQF"), file);
    EXPECT_EQ(program->currentFile, kSettingsFile);
}

TEST_F(SettingsTest, LowerCaseNameWithLfLinesIsReadAndKeepsItsName) {
    dir.WriteFile("zeviri.sqf", "8.9\n51.9\n\n*.*\n1\nU\n7\n1");
    LoadSettings(*program);
    EXPECT_FLOAT_EQ(program->settings.qth.latitude, 51.9f);
    EXPECT_EQ(program->settings.fileMask, "*.*");
    EXPECT_EQ(program->settings.backgroundColour, 1);
    SaveSettings(*program);
    EXPECT_EQ(dir.ReadFile("zeviri.sqf"), kDemoSettings);
    // Saving has to reuse the name found on disk; on a case-sensitive file system the upper-case
    // name would otherwise become a second settings file.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "ZEVIRI.SQF"));
}

// Files in the folder other than the visible ones (a left-over temporary file).
std::vector<std::string> HiddenFiles(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    // The iterator leaves out the . and .. entries, so a leading dot here belongs to a real file.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!name.empty() && name[0] == '.') names.push_back(name);
    }
    return names;
}

TEST_F(SettingsTest, FailedSaveIsShownUnderItsNameAndKeepsTheOldFileWhole) {
    dir.WriteFile("ZEVIRI.SQF", kDemoSettings);
    LoadSettings(*program);
    program->settings.fileMask = "*.TLE";
    // Set to another file so that the check below can tell whether a failed save leaves the
    // current name alone.
    program->currentFile = "DATA\\AMSAT.TXT";
    {
        // The write fails part-way, as on a full disk; the notice waits for
        // the space bar, and the script has none.
        FileSizeLimit limit(10);
        // Neither a tick nor x dismisses the notice. The script then runs out and throws, which
        // leaves the notice on the screen for the checks below.
        platform.PushKeys({FakePlatform::kTick, "x"});
        EXPECT_THROW(SaveSettings(*program), FakePlatform::ScriptExhausted);
    }
    std::string footer(80, ' ');
    // Each replacement is as long as the stretch it covers, 37 and 17 characters, so the row stays
    // 80 wide.
    footer.replace(0, 37, "  unknown failure          ZEVIRI.SQF");
    footer.replace(61, 17, "Continue: <Space>");
    EXPECT_EQ(Row(24), footer.substr(0, 80));
    EXPECT_EQ(platform.pauses, std::vector<int>{3});
    EXPECT_EQ(dir.ReadFile("ZEVIRI.SQF"), kDemoSettings);
    EXPECT_EQ(program->currentFile, "DATA\\AMSAT.TXT");
    EXPECT_EQ(program->settings.fileMask, "*.TLE");
    EXPECT_TRUE(HiddenFiles(dir.path()).empty());
    EXPECT_FALSE(program->Files().IsOpen(6));

    // The size limit ended with its block, so this save must succeed, which also shows that the
    // failed one left nothing open or half done.
    SaveSettings(*program);
    EXPECT_NE(dir.ReadFile("ZEVIRI.SQF").find("*.TLE\r\n"), std::string::npos);
    EXPECT_TRUE(HiddenFiles(dir.path()).empty());
}

TEST_F(SettingsTest, SaveIntoAFolderWithoutWriteAccessSaysNoAccessAndReturns) {
    // Permission bits do not stop root, so the save would succeed and the test would prove
    // nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
    dir.WriteFile("ZEVIRI.SQF", kDemoSettings);
    LoadSettings(*program);
    program->settings.utcOffsetHours = 3;
    ::chmod(dir.path().c_str(), 0555);
    // The n is ignored and the space ends the notice, so this time the save returns normally; no
    // keys left over shows that both were read.
    platform.PushKeys({"n", " "});
    SaveSettings(*program);
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(platform.KeysLeft(), 0u);
    EXPECT_EQ(program->failureMessage, "  No access,     ");
    EXPECT_EQ(Row(24), std::string(80, ' '));
    EXPECT_EQ(dir.ReadFile("ZEVIRI.SQF"), kDemoSettings);
    EXPECT_EQ(program->settings.utcOffsetHours, 3);
}

TEST_F(SettingsTest, SaveQuestionTakesEitherCaseOfYesAndBeepsAtOthers) {
    dir.WriteFile("ZEVIRI.SQF", kDemoSettings);
    LoadSettings(*program);
    program->settings.qth.longitude = 10.5f;

    // The first three keys are no answer and beep once each; n then ends the question without
    // writing.
    platform.PushKeys({"x", Keys::Enter, Keys::F1, "n"});
    AskSaveSettings(*program, 15);
    EXPECT_EQ(Row(17), RowWith("Save? (y/n) ", 31));
    // The question starts at column 31 and is 12 characters long with its trailing blank, so the
    // cursor waits at 43.
    EXPECT_EQ(Screen().CursorCol(), 43);
    EXPECT_EQ(platform.beeps, 3);
    EXPECT_EQ(dir.ReadFile("ZEVIRI.SQF"), kDemoSettings);

    platform.PushKeys({"Y"});
    AskSaveSettings(*program, 15);
    EXPECT_EQ(dir.ReadFile("ZEVIRI.SQF").substr(0, 8), " 10.5 \r\n");
    // The count runs on from the first question, so still 3 means the capital Y was taken without
    // a beep.
    EXPECT_EQ(platform.beeps, 3);
}

TEST_F(SettingsTest, MissingLineIsAFailure) {
    dir.WriteFile("ZEVIRI.SQF", SettingsText({}, 7));
    // The mask is the fourth line and so is read before the failure; a marker value shows whether
    // it was stored too early.
    program->settings.fileMask = "KEPT";
    EXPECT_THROW(LoadSettings(*program), Failure);
    // Nothing of the six lines read before the failure is taken.
    EXPECT_EQ(program->settings.fileMask, "KEPT");
    EXPECT_THROW(ReadSettingsFile(platform.Files(), Settings{}), Failure);
}

}  // namespace
}  // namespace tav
