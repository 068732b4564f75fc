/*
 * Draws frames, cleared regions and the header on the test screen and compares whole 80-column
 * rows, so a stray character beside the drawn part also fails. The screen is split into a double
 * frame for the header, a single frame for the work area and a footer on row 24. The header takes
 * its date and time from the status clock, so its tests set the PC clock and call ResetClock
 * before reading any text.
 */
#include <gtest/gtest.h>

#include "core/ScreenKit.h"
#include "core/StatusClock.h"
#include "support/AppFixture.h"

namespace tav {
namespace {

using ScreenKitTest = AppTest<>;

TEST_F(ScreenKitTest, ScreenFramesCoverRowsOneToTwentyThree) {
    Screen().Write("x");
    DrawScreenFrames(*program);
    const std::string inner(78, ' ');
    EXPECT_EQ(Row(1), "\xc9" + std::string(78, '\xcd') + "\xbb");
    for (int row = 2; row <= 4; ++row) EXPECT_EQ(Row(row), "\xba" + inner + "\xba") << row;
    EXPECT_EQ(Row(5), "\xc8" + std::string(78, '\xcd') + "\xbc");
    EXPECT_EQ(Row(6), "\xda" + std::string(78, '\xc4') + "\xbf");
    for (int row = 7; row <= 22; ++row) EXPECT_EQ(Row(row), "\xb3" + inner + "\xb3") << row;
    EXPECT_EQ(Row(23), "\xc0" + std::string(78, '\xc4') + "\xd9");
    EXPECT_EQ(Row(24), std::string(80, ' '));
}

// Top row 3 with one inner row puts the bottom border on row 5.
TEST_F(ScreenKitTest, SmallSingleFrameIsThreeRows) {
    DrawSingleFrame(*program, 3, 1);
    EXPECT_EQ(Row(2), std::string(80, ' '));
    EXPECT_EQ(Row(3), "\xda" + std::string(78, '\xc4') + "\xbf");
    EXPECT_EQ(Row(4), "\xb3" + std::string(78, ' ') + "\xb3");
    EXPECT_EQ(Row(5), "\xc0" + std::string(78, '\xc4') + "\xd9");
    EXPECT_EQ(Row(6), std::string(80, ' '));
}

// Filling all 25 rows with # first shows what each clear leaves alone: the borders in columns 1
// and 80 survive, but the footer has none and is blanked over its full width.
TEST_F(ScreenKitTest, ClearsBlankTheirRegionsOnly) {
    for (int row = 1; row <= 25; ++row) WriteAt(*program, row, 1, std::string(80, '#'));
    ClearHeaderRows(*program);
    ClearWorkArea(*program);
    ClearFooterRow(*program);
    const std::string framed = "#" + std::string(78, ' ') + "#";
    for (int row : {1, 5, 6, 23, 25}) EXPECT_EQ(Row(row), std::string(80, '#')) << row;
    for (int row : {2, 3, 4}) EXPECT_EQ(Row(row), framed) << row;
    for (int row = 7; row <= 22; ++row) EXPECT_EQ(Row(row), framed) << row;
    // Column 80 of the footer is written without scrolling or touching row 25.
    EXPECT_EQ(Row(24), std::string(80, ' '));
    EXPECT_FALSE(Screen().CursorVisible());
}

TEST_F(ScreenKitTest, ClockTextsHaveLeadingZeros) {
    platform.SetClock(2001, 4, 3, 9, 5, 7);
    ResetClock(*program);
    const ClockTexts texts = BuildClockTexts(*program);
    EXPECT_EQ(texts.time, "09:05:07");
    EXPECT_EQ(texts.date, "03.04.2001");
}

TEST_F(ScreenKitTest, HeaderWritesNameDateTimeAndMode) {
    platform.SetClock(2018, 1, 20, 13, 4, 5);
    program->settings.timeMode = TimeMode::Utc;
    program->clockOffsetHours = 1;
    program->screenAttribute = 0x17;
    ResetClock(*program);
    DrawDoubleFrame(*program);
    WriteAt(*program, 24, 1, "footer stays");
    DrawHeader(*program);
    // 16 + 51 + 12 + 1 characters make 80, so the date field starts in column 68.
    EXPECT_EQ(Row(2), "\xba TAV  V. 2.0/US" + std::string(51, ' ') + " 20.01.2018 \xba");
    EXPECT_EQ(Row(4), "\xba" + std::string(66, ' ') + " 12:04:05 U \xba");
    // An empty footerText leaves the footer as it was.
    EXPECT_EQ(Row(24), RowWith("footer stays"));
    EXPECT_EQ(program->clock.mode, ClockMode::Visible);

    program->footerText = "hint";
    DrawHeader(*program);
    // The hint starts in column 3 and replaces only "oter"; the rest of the row is not cleared.
    EXPECT_EQ(Row(24), RowWith("fohint stays"));
}

}  // namespace
}  // namespace tav
