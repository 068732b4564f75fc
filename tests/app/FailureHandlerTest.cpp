/*
 * Checks which message a failure code puts on row 24 and where control goes afterwards. Some tests
 * call HandleFailure directly, others run the program on a queue of scripted keys until the queue
 * is empty. The handler is left by an exception, and its type tells the outcomes apart: ReEnter
 * leads back to the main menu, ProgramEnd stops with exit code 1, and ScriptExhausted means it was
 * still waiting for a key. The recording platform takes its notes during the waits because the
 * handler has already cleared the screen when the test gets control back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>

#include "app/FailureHandler.h"
#include "core/Flow.h"
#include "platform/Failure.h"
#include "support/AppFixture.h"
#include "support/FileSizeLimit.h"

namespace tav {
namespace {

// Records what the screen shows at each pause and where each key poll sits
// on the stack; the key "!" fails as a device would (an unknown failure).
class RecordingPlatform : public FakePlatform {
public:
    // Footer and timer are noted before the base call, so they show what the handler had set up
    // when the pause began.
    void Pause(int seconds) override {
        footerAtPause.push_back(Screen().RowText(24));
        timerAtPause.push_back(Timer());
        FakePlatform::Pause(seconds);
    }

    struct Poll {
        std::string key;
        // Frame address of PollKey itself. With the same chain of callers it differs as soon as
        // the stack below has grown, so equal values mean equal depth.
        std::uintptr_t frame;
        // Row 24 as it stood when the key was delivered, before the caller could react to it.
        std::string footer;
    };
    std::vector<Poll> polls;
    std::vector<std::string> footerAtPause;
    std::vector<TimerState> timerAtPause;

protected:
    std::string PollKey() override {
        // The base call comes first: when the script is empty it throws and no poll is recorded,
        // so polls.back() is the last key really delivered.
        std::string key = FakePlatform::PollKey();
        polls.push_back({key, reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)),
                         Screen().RowText(24)});
        // The poll is recorded before the failure is raised, so a "!" is in the list too.
        if (key == "!") Fail(FailureCode{57});
        return key;
    }
};

using FailureHandlerTest = AppTest<RecordingPlatform>;

// Builds the expected row 24 while the handler waits: the message from column 1, then the 17
// characters of the Continue text over columns 62 to 78. The Continue text goes in last, so it
// overwrites a message longer than 61 characters.
std::string Footer(const std::string& message) {
    std::string row(80, ' ');
    row.replace(0, message.size(), message);
    return row.replace(61, 17, "Continue: <Space>").substr(0, 80);
}

// The trailing blanks belong to the texts, because the file name is appended directly behind them.
// Codes 61 and 62 are listed to show that they share the text of 0 and 5.
TEST(FailureMessages, EachKnownCodeHasItsTextAndEveryOtherIsUnknown) {
    const struct {
        int code;
        const char* message;
    } cases[] = {{25, "  Device not ready:   "},      {52, "  Filename or number not valid   "},
                 {53, "File not found      "},        {64, "  Path/Filename not valid  "},
                 {70, "  No access,     "},           {71, "  Disk not ready,        "},
                 {76, "  Path not found     "},       {5, "  unknown failure          "},
                 {61, "  unknown failure          "}, {62, "  unknown failure          "},
                 {0, "  unknown failure          "}};
    for (const auto& c : cases) {
        EXPECT_STREQ(FailureMessage(FailureCode{c.code}), c.message) << c.code;
    }
}

TEST_F(FailureHandlerTest, KnownFailureWaitsForTheSpaceBarOnly) {
    program->currentFile = "DATA\\GONE.TXT";
    platform.EnableTimer();
    // The element list narrows the text window; the message still gets row 24.
    Screen().SetTextWindow(9, 20);
    platform.PushKeys({Keys::Enter, "x", Keys::F1});
    // Enter, x and F1 are used up without effect, and the empty script then ends the call. A
    // handler that accepted one of them would throw ReEnter instead.
    EXPECT_THROW(HandleFailure(*program, FailureCode{53}), FakePlatform::ScriptExhausted);
    EXPECT_EQ(Row(24), Footer("File not found      DATA\\GONE.TXT"));
    EXPECT_EQ(platform.beeps, 0);
    EXPECT_TRUE(platform.pauses.empty());
    EXPECT_EQ(platform.Timer(), TimerState::Held);

    platform.PushKeys({" "});
    try {
        // The handler reports success by throwing, so an ordinary return is the error that FAIL
        // catches.
        HandleFailure(*program, FailureCode{53});
        FAIL() << "the handler returned";
    } catch (const ReEnter& reEnter) {
        EXPECT_EQ(reEnter.entry, Entry::MainMenu);
    }
    // The text window was narrowed to rows 9 to 20 above, so 25 blank rows show that the clearing
    // reaches beyond it.
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(Row(row), std::string(80, ' ')) << row;
}

TEST_F(FailureHandlerTest, LongFileNameIsCoveredByTheContinueText) {
    program->currentFile = "LPT1";
    platform.PushKeys({"a"});
    EXPECT_THROW(HandleFailure(*program, FailureCode{25}), FakePlatform::ScriptExhausted);
    EXPECT_EQ(Row(24), Footer("  Device not ready:   LPT1"));
    // The message has 21 characters and the name 50, 71 in all, so the last ten of the name lie
    // under the Continue text.
    program->currentFile = std::string(50, 'N');
    platform.PushKeys({"a"});
    EXPECT_THROW(HandleFailure(*program, FailureCode{76}), FakePlatform::ScriptExhausted);
    EXPECT_EQ(Row(24), Footer("  Path not found     " + std::string(50, 'N')));
}

// An unknown failure has two stages: first the bare message for three seconds with the timer
// disabled, then the file name and the Continue text with the timer enabled again. A known failure
// skips the pause and holds the timer.
TEST_F(FailureHandlerTest, UnknownFailureShowsItsMessageAloneForThreeSeconds) {
    program->currentFile = "LIST.TXT";
    platform.EnableTimer();
    platform.PushKeys({FakePlatform::kTick});
    EXPECT_THROW(HandleFailure(*program, FailureCode{61}), FakePlatform::ScriptExhausted);
    EXPECT_EQ(platform.pauses, std::vector<int>{3});
    ASSERT_EQ(platform.footerAtPause.size(), 1u);
    EXPECT_EQ(platform.footerAtPause[0], RowWith("  unknown failure          "));
    EXPECT_EQ(platform.timerAtPause[0], TimerState::Disabled);
    EXPECT_EQ(Row(24), Footer("  unknown failure          LIST.TXT"));
    EXPECT_EQ(platform.Timer(), TimerState::Enabled);
}

// Neither currentFile nor settingsRead is set here. A fresh program stands at the settings file
// and has not read it yet, and without settings there is no menu to return to.
TEST_F(FailureHandlerTest, FailureUnderTheSettingsNameEndsTheProgram) {
    platform.PushKeys({" "});
    try {
        HandleFailure(*program, FailureCode{70});
        FAIL() << "the handler returned";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.exitCode, 1);
        EXPECT_EQ(end.farewell, " Program requires file ZEVIRI.SQF  -  Program terminated  ");
    }
    EXPECT_EQ(Row(1), RowWith(" Program requires file ZEVIRI.SQF  -  Program terminated  "));
    EXPECT_EQ(Row(24), std::string(80, ' '));
    EXPECT_EQ(platform.KeysLeft(), 1u);  // no key is waited for
}

// The keys pass the start, open Tools, choose item 5, confirm and enter L. The last Space answers
// the failure message.
TEST_F(FailureHandlerTest, FailedSaveIsSaidAndTavCarriesOnWithTheNewSettings) {
    dir.WriteFile("ZEVIRI.SQF", kDemoSettings);
    // Tools 5: local time. The save fails before any other file was named.
    platform.PushKeys({" ", "2", "5", "y"});
    platform.Type("L\r");
    platform.PushKeys({FakePlatform::kTick, " "});
    {
        // The limit lives in the inner block, so it is gone before the checks below read the
        // settings file.
        FileSizeLimit limit(10);  // the save fails part-way, as on a full disk
        EXPECT_TRUE(RunUntilScriptEnds());
    }
    // The last delivered key is the Space that answered the message. Its recorded footer still
    // holds the text, while row 24 itself is blank again by now.
    EXPECT_EQ(platform.polls.back().footer, Footer("  unknown failure          ZEVIRI.SQF"));
    EXPECT_TRUE(program->farewell.empty());
    EXPECT_EQ(Row(3).substr(27, 25), "       MAIN MENUE        ");
    EXPECT_EQ(Row(24), std::string(80, ' '));
    // A save that breaks off must leave the earlier settings file whole.
    EXPECT_EQ(dir.ReadFile("ZEVIRI.SQF"), kDemoSettings);
    // The new mode is in force: the clock shows local time.
    EXPECT_EQ(program->settings.timeMode, TimeMode::Local);
    EXPECT_EQ(program->listingOffsetHours, 1);
}

TEST_F(FailureHandlerTest, FailureUnderTheSettingsNameAfterTheStartReturnsToTheMenu) {
    // The one difference from the test that ends the program: once the settings have been read,
    // the same code 70 under the same name leads back to the menu.
    program->settingsRead = true;
    platform.PushKeys({" "});
    try {
        HandleFailure(*program, FailureCode{70});
        FAIL() << "the handler returned";
    } catch (const ReEnter& reEnter) {
        EXPECT_EQ(reEnter.entry, Entry::MainMenu);
    }
    EXPECT_TRUE(program->farewell.empty());
}

TEST_F(FailureHandlerTest, TwoUnknownFailuresInARowBothReturnToTheMenu) {
    // A first failure names a file other than the settings, so none ends TAV.
    dir.WriteFile("ZEVIRI.SQF", SettingsTextWith(&SettingsLines::dataPath, "NOWHERE\\"));
    platform.PushKeys({" ", "1", " "});
    platform.PushKeys({"!", FakePlatform::kTick, " ", "!", FakePlatform::kTick, " "});
    EXPECT_TRUE(RunUntilScriptEnds());
    // Two pauses for three failures: the first one has a known code and does not pause.
    EXPECT_EQ(platform.pauses, (std::vector<int>{3, 3}));
    EXPECT_EQ(platform.polls.back().footer, Footer("  unknown failure          NOWHERE\\"));
    EXPECT_EQ(Row(3).substr(27, 25), "       MAIN MENUE        ");
    EXPECT_EQ(platform.beeps, 0);
}

TEST_F(FailureHandlerTest, AThousandFailuresLeaveTheStackAsDeepAsOne) {
    // No such data folder: every "Create Lists" fails with "Path not found".
    dir.WriteFile("ZEVIRI.SQF", SettingsTextWith(&SettingsLines::dataPath, "NOWHERE\\"));
    platform.PushKeys({" "});
    // Each pair fails once and is answered once. If the handler called the menu instead of
    // unwinding to it, every pair would add frames to the stack.
    for (int i = 0; i < 1000; ++i) platform.PushKeys({"1", " "});
    EXPECT_TRUE(RunUntilScriptEnds());

    std::set<std::uintptr_t> menuFrames, handlerFrames;
    int failures = 0;
    // Poll 0 is the Space that passes the start. It is skipped because it was not read by the
    // handler and would put a second address into handlerFrames.
    for (std::size_t i = 1; i < platform.polls.size(); ++i) {
        const auto& poll = platform.polls[i];
        if (poll.key == "1") menuFrames.insert(poll.frame);
        if (poll.key == " ") {
            handlerFrames.insert(poll.frame);
            // The comparison adds 1 when the footer begins with the expected text and 0 otherwise.
            failures += poll.footer.rfind("  Path not found     NOWHERE\\", 0) == 0;
        }
    }
    EXPECT_EQ(failures, 1000);
    // Every visit waits at the very same stack address.
    EXPECT_EQ(menuFrames.size(), 1u);
    EXPECT_EQ(handlerFrames.size(), 1u);
    EXPECT_EQ(platform.beeps, 0);
    EXPECT_EQ(Row(3).substr(27, 25), "       MAIN MENUE        ");
}

// The folder entries "." and ".." can be picked like files but fail as unknown. The message must
// name the entry picked, not the file that was current before.
TEST_F(FailureHandlerTest, PickingTheFolderEntriesNamesWhatWasPicked) {
    dir.WriteFile("ZEVIRI.SQF", kDemoSettings);
    const struct {
        const char* key;
        const char* name;
    } cases[] = {{"1", "."}, {"2", ".."}};
    for (const auto& c : cases) {
        platform.PushKeys({" ", "1", c.key, Keys::Enter, FakePlatform::kTick});
        EXPECT_TRUE(RunUntilScriptEnds());
        EXPECT_EQ(platform.polls.back().footer,
                  Footer(std::string("  unknown failure          ") + c.name))
            << c.name;
        EXPECT_EQ(program->currentFile, c.name);
    }
}

}  // namespace
}  // namespace tav
