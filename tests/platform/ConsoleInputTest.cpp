/*
 * Plays scripted keys into the console's line and number entry and checks both the returned value
 * and the screen cells left behind. Keys are queued on the fake platform before the call, because
 * entry takes them until Enter; when the queue runs dry, the platform throws ScriptExhausted. The
 * number tests use that exception to stop at the second prompt and look at the screen there.
 */
#include <gtest/gtest.h>

#include "platform/ConsoleInput.h"
#include "support/FakePlatform.h"

namespace tav {
namespace {

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

class ConsoleInput : public ::testing::Test {
protected:
    FakePlatform platform;
    VirtualScreen& screen = platform.Screen();
};

TEST_F(ConsoleInput, LineEchoesAtTheCursorAndKeepsCommasAndQuotes) {
    screen.Locate(20, 30);
    screen.Write("Filename (DOS-format): ");
    platform.Type("\"A,B\".TXT\r");
    EXPECT_EQ(InputLine(platform), "\"A,B\".TXT");
    // The prompt is 23 characters long, so typing starts at column 53, and nine characters leave
    // the cursor at 62.
    EXPECT_EQ(screen.Text(20, 53, 10), "\"A,B\".TXT ");
    EXPECT_EQ(screen.CursorCol(), 62);
    EXPECT_EQ(platform.KeysLeft(), 0u);
}

TEST_F(ConsoleInput, BackspaceTakesTheLastCharacterFromScreenAndText) {
    screen.Locate(21, 30);
    screen.Write("ab:");
    platform.PushKeys({Keys::Backspace});  // nothing typed yet: the prompt stays
    platform.Type("xyz");
    // Two backspaces reduce "xyz" to "x"; F1 and the arrow must add nothing to the text or the
    // screen.
    platform.PushKeys({Keys::Backspace, Keys::Backspace, Keys::F1, Keys::Up});
    platform.Type("q\r");
    EXPECT_EQ(InputLine(platform), "xq");
    EXPECT_EQ(screen.Text(21, 30, 7), "ab:xq  ");
    EXPECT_EQ(screen.CursorCol(), 35);
}

TEST_F(ConsoleInput, BackspaceFollowsAnEntryBackAcrossColumn80) {
    // The letters a, b and c take columns 78 to 80 and d wraps to row 11. Three backspaces must
    // therefore step back up a row before Z lands in column 79.
    screen.Locate(10, 78);
    platform.Type("abcd");
    platform.PushKeys({Keys::Backspace, Keys::Backspace, Keys::Backspace});
    platform.Type("Z\r");
    EXPECT_EQ(InputLine(platform), "aZ");
    EXPECT_EQ(screen.RowText(10), Blanks(77) + "aZ ");
    EXPECT_EQ(screen.RowText(11), Blanks(80));
}

TEST_F(ConsoleInput, NumberEntryAnswersTextThatIsNoNumberWithRedoFromStart) {
    const std::string prompt = "New offset (max. +/-12)  ";
    platform.Type("abc\r");
    platform.Type("-12\r");
    EXPECT_EQ(InputNumber(platform, 16, 30, prompt), -12);
    EXPECT_EQ(screen.Text(16, 30, 30), prompt + "-12  ");
    EXPECT_EQ(screen.Text(17, 30, 16), "Redo from start ");
}

TEST_F(ConsoleInput, NumberEntryTypedFromTheEndOfThePrompt) {
    platform.Type("abc\r");
    // The refused text uses up the script, so the second request throws and freezes the screen as
    // a user would see it while being asked again.
    EXPECT_THROW(InputNumber(platform, 16, 30, "New offset (max. +/-12)  "),
                 FakePlatform::ScriptExhausted);
    // Asked again: the refused text is blanked and the cursor waits at column 55.
    EXPECT_EQ(screen.Text(16, 55, 4), "    ");
    EXPECT_EQ(screen.CursorRow(), 16);
    EXPECT_EQ(screen.CursorCol(), 55);
    EXPECT_EQ(screen.Text(17, 30, 15), "Redo from start");
}

TEST_F(ConsoleInput, RedoFromStartStaysVisibleWhenTheRefusedTextRanOntoItsRow) {
    // 26 characters fill row 16 from column 55, the other 34 reach column 34 of row 17.
    platform.Type(std::string(60, 'x') + "\r");
    EXPECT_THROW(InputNumber(platform, 16, 30, "New offset (max. +/-12)  "),
                 FakePlatform::ScriptExhausted);
    // The message starts at column 30 and the overflow reaches 34. Blanking the refused text after
    // writing the message would wipe out its first five letters.
    EXPECT_EQ(screen.Text(17, 1, 45), Blanks(29) + "Redo from start" + Blanks(1));
    EXPECT_EQ(screen.Text(16, 55, 26), Blanks(26));
}

TEST_F(ConsoleInput, NumberEntryAcceptsOnlyWholeNumbers) {
    struct Case {
        const char* typed;
        bool accepted;
        long value;
    };
    // The accepted range is that of a 16-bit integer, with 32768 just outside. Blanks may surround
    // a number but not split it, and an empty entry counts as 0.
    const Case cases[] = {
        {"12", true, 12},  {" 7 ", true, 7},       {"+5", true, 5},          {"-0", true, 0},
        {"", true, 0},     {"32767", true, 32767}, {"-32768", true, -32768}, {"32768", false, 0},
        {"1.5", false, 0}, {"1 2", false, 0},      {"-", false, 0},          {"12a", false, 0},
        {"1,2", false, 0},
    };
    for (const Case& c : cases) {
        // A fresh platform for each entry keeps an earlier message or leftover key out of the next
        // check.
        FakePlatform local;
        local.Type(std::string(c.typed) + "\r");
        if (c.accepted) {
            EXPECT_EQ(InputNumber(local, 5, 1, "? "), c.value) << '"' << c.typed << '"';
        } else {
            EXPECT_THROW(InputNumber(local, 5, 1, "? "), FakePlatform::ScriptExhausted)
                << '"' << c.typed << '"';
            EXPECT_EQ(local.Screen().Text(6, 1, 15), "Redo from start") << c.typed;
        }
    }
}

}  // namespace
}  // namespace tav
