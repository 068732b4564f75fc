// The location entry on the Tools screen: locator or longitude/latitude,
// the checks, and the save question.

#include <gtest/gtest.h>

#include <string>

#include "app/MainMenu.h"
#include "tools/Location.h"
#include "tools/ToolsFixture.h"

namespace tav {
namespace {

using LocationTest = ToolsFixture;

// The typed text and the text decoded are different things here. Row 12 keeps "jo31" as typed,
// while the location equals that of "JO31", because the decoder takes capitals only and
// InputLocation has to upper-case first.
TEST_F(LocationTest, LocatorInLowerCaseSetsTheLocationAndAsksAtRow14) {
    MarkFileOnDisk();
    Enter("jo31");
    // The answer is taken in either case and is not echoed: row 14 still ends after the question.
    platform.PushKey("N");
    InputLocation(program);

    const LocatorValue jo31 = DecodeLocatorText("JO31");
    EXPECT_EQ(program.settings.qth.longitude, jo31.qth.longitude);
    EXPECT_EQ(program.settings.qth.latitude, jo31.qth.latitude);
    EXPECT_EQ(program.confirmedQth.longitude, jo31.qth.longitude);
    EXPECT_EQ(program.confirmedQth.latitude, jo31.qth.latitude);
    EXPECT_EQ(program.qthConfirmed, 1);
    EXPECT_TRUE(FileUntouched());  // "n" keeps the new location in memory only

    EXPECT_EQ(program.Screen().Text(3, 27, 29), "      INPUT LOCATION         ");
    EXPECT_EQ(Row(8), Line(31, "Long/Lat instead of Locator: <RETURN>"));
    EXPECT_EQ(Row(10), Line(31, "QTH "));
    EXPECT_EQ(Row(12), Line(31, "Locator      : jo31"));
    EXPECT_EQ(Row(14), Line(31, "Save? (y/n) "));
    // After a locator, row 22 is written again with the new location: 6.042/51.021 shows as 6.0/
    // 51.0, no longer the fixture's 8.5/ 51.9. Typed coordinates leave the former one standing.
    EXPECT_EQ(Row(22), Line(31, "Former (Long/Lat):   6.0/ 51.0"));
    EXPECT_EQ(platform.beeps, 0);
}

TEST_F(LocationTest, FormerLocationIsShownBeforeTheEntry) {
    // Each number is rounded to one decimal in five columns, so 284.04 fills its field and -33.56
    // becomes -33.6.
    program.settings.qth = {284.04f, -33.56f};
    platform.PushKey(Keys::Enter);  // no locator
    platform.PushKey(Keys::Enter);  // no longitude: the entry ends
    InputLocation(program);
    EXPECT_EQ(Row(22), Line(31, "Former (Long/Lat): 284.0/-33.6"));
}

TEST_F(LocationTest, RejectedLocatorBeepsAndLeavesNothingBehind) {
    Enter("JO31QZ");
    // Only the refused text is queued, so the next key read throws. That stops the entry while it
    // waits at the repeated prompt, the one moment at which the message on row 24 can be checked.
    EXPECT_THROW(InputLocation(program), FakePlatform::ScriptExhausted);
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_EQ(Row(24), Line(1, "  No valid locator       "));
    EXPECT_EQ(Row(12), Line(31, "Locator      : "));  // the rejected text is gone

    platform.beeps = 0;
    // The entry starts afresh: one refusal (Z is past X), then a good locator. The single beep
    // counted below belongs to the refusal, and the message must be gone from row 24 by the end.
    Enter("JO31QZ");
    Enter("JO31");
    platform.PushKey("Y");
    InputLocation(program);

    const LocatorValue jo31 = DecodeLocatorText("JO31");
    EXPECT_EQ(program.settings.qth.longitude, jo31.qth.longitude);
    EXPECT_EQ(program.settings.qth.latitude, jo31.qth.latitude);
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_EQ(Row(12), Line(31, "Locator      : JO31"));
    EXPECT_EQ(Row(24), Line(1, ""));
    EXPECT_EQ(FileOnDisk(), FileOfSettings());
}

TEST_F(LocationTest, LongitudeAndLatitudeAreEnteredAndSavedAtRow18) {
    // An empty locator switches to the longitude and latitude prompts.
    platform.PushKey(Keys::Enter);
    Enter("12.5");
    Enter("-33.25");
    platform.PushKeys({"x", "y"});
    InputLocation(program);

    // 12.5 and -33.25 have exact binary values, so plain equality needs no tolerance.
    EXPECT_EQ(program.settings.qth.longitude, 12.5f);
    EXPECT_EQ(program.settings.qth.latitude, -33.25f);
    EXPECT_EQ(program.confirmedQth.longitude, 12.5f);
    EXPECT_EQ(program.confirmedQth.latitude, -33.25f);
    EXPECT_EQ(program.qthConfirmed, 1);
    EXPECT_EQ(platform.beeps, 1);  // the "x" at the save question
    const std::string file = FileOnDisk();
    // The file begins with longitude, then latitude, one per line. A blank stands in front of a
    // number without a minus sign and another follows each number: 8 characters for the first line
    // and 9 for the second make the 17 compared.
    EXPECT_EQ(file.substr(0, 17), " 12.5 \r\n-33.25 \r\n");
    EXPECT_EQ(file, FileOfSettings());

    EXPECT_EQ(Row(8), Line(31, "Cancel : press <RETURN>"));  // no trace of the locator hint
    EXPECT_EQ(Row(12), Line(31, "Locator      : "));
    EXPECT_EQ(Row(14), Line(31, "Long. (0...359.9): 12.5"));
    EXPECT_EQ(Row(16), Line(31, "Lat. (-90...90) : -33.25"));
    EXPECT_EQ(Row(18), Line(31, "Save? (y/n) "));
    EXPECT_EQ(Row(20), Line(1, ""));
    EXPECT_EQ(Row(22), Line(31, "Former (Long/Lat):   8.5/ 51.9"));  // shown before the entry
}

TEST_F(LocationTest, EmptyAnswerEndsTheEntryWithoutConfirmingOrAsking) {
    MarkFileOnDisk();
    // No longitude: nothing changes.
    platform.PushKeys({Keys::Enter, Keys::Enter});
    InputLocation(program);
    EXPECT_EQ(program.settings.qth.longitude, 8.5f);
    EXPECT_EQ(program.qthConfirmed, 0);

    // A longitude, then no latitude: the longitude stays in the settings only.
    platform.PushKey(Keys::Enter);
    Enter("100");
    platform.PushKey(Keys::Enter);
    InputLocation(program);
    EXPECT_EQ(program.settings.qth.longitude, 100.0f);
    EXPECT_EQ(program.settings.qth.latitude, 51.9f);
    // confirmedQth changes only when an entry is completed, so it still has its starting value
    // although settings.qth already holds 100.
    EXPECT_EQ(program.confirmedQth.longitude, 0.0f);
    EXPECT_EQ(program.qthConfirmed, 0);
    EXPECT_EQ(Row(18), Line(1, ""));
    EXPECT_TRUE(FileUntouched());
    // All keys are used up, so the entry ended at the empty latitude and not earlier.
    EXPECT_EQ(platform.KeysLeft(), 0u);
}

TEST_F(LocationTest, TypedCoordinatesAreCheckedInSinglePrecision) {
    // value counts only for accepted rows; a refused row carries 0 as a filler. Near 90 single
    // values lie about 0.0000076 apart, so 90.00001 is still above 90 after rounding and is
    // refused.
    const struct {
        bool latitude;  // false: the longitude prompt
        const char* typed;
        bool accepted;
        float value;
    } cases[] = {
        {false, "359.99", true, 359.99f},  {false, "359.995", false, 0}, {false, "-0.1", false, 0},
        {false, "0", true, 0.0f},          {false, "abc", true, 0.0f},  // no number counts as 0
        {false, "  12.5xyz", true, 12.5f},  // read up to what cannot continue it
        {false, "1e400", false, 0},        {true, "-90", true, -90.0f},  {true, "90", true, 90.0f},
        {true, "90.00001", false, 0},      {true, "-90.0001", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.latitude ? "latitude \"" : "longitude \"") + c.typed + "\"");
        // The cases share one program. Without clearing the screen, the settings and the beeps, a
        // message or value from the case before could pass for this one's.
        program.Screen().ClearAll();
        program.settings.qth = {8.5f, 51.9f};
        platform.beeps = 0;
        platform.PushKey(Keys::Enter);
        // The latitude prompt comes only after a valid longitude.
        if (c.latitude) Enter("10");
        Enter(c.typed);
        // Each case needs its own last key, or the script runs dry: "n" for the save question
        // after a good latitude, and an empty answer to leave the next prompt after a good
        // longitude or the repeated one after a refusal.
        if (c.accepted && c.latitude) platform.PushKey("n");
        if (c.accepted && !c.latitude) platform.PushKey(Keys::Enter);
        if (!c.accepted) platform.PushKey(Keys::Enter);
        InputLocation(program);

        const int row = c.latitude ? 16 : 14;
        const float stored =
            c.latitude ? program.settings.qth.latitude : program.settings.qth.longitude;
        // A refused value must leave its own coordinate alone. In a latitude case the longitude is
        // 10 by then, so only the coordinate under test is compared.
        const float former = c.latitude ? 51.9f : 8.5f;
        EXPECT_EQ(stored, c.accepted ? c.value : former);
        EXPECT_EQ(platform.beeps, c.accepted ? 0 : 1);
        if (c.accepted) {
            EXPECT_EQ(Row(20), Line(1, ""));
        } else {
            EXPECT_EQ(Row(20), Line(31, "Not valid value  "));
            // The prompt is asked again, blanked from column 46 and rewritten.
            EXPECT_EQ(Row(row),
                      Line(31, c.latitude ? "Lat. (-90...90) : " : "Long. (0...359.9): "));
        }
        EXPECT_EQ(platform.KeysLeft(), 0u);
    }
}

// The menu's listings use the last completed entry, even when a later
// entry changed only the longitude of the settings.
TEST_F(LocationTest, MainMenuUsesTheConfirmedLocationAfterNotSaving) {
    MarkFileOnDisk();
    Enter("jo31");
    platform.PushKey("n");
    InputLocation(program);
    platform.PushKey(Keys::Enter);
    Enter("100");
    platform.PushKey(Keys::Enter);
    InputLocation(program);
    // Settings and confirmed location must differ here, otherwise the checks below could not tell
    // which of them the menu took.
    ASSERT_EQ(program.settings.qth.longitude, 100.0f);

    // The menu draws and then waits for a key. With none queued it throws, and by then activeQth
    // has been set.
    EXPECT_THROW(RunRedrawMainMenu(program), FakePlatform::ScriptExhausted);
    const LocatorValue jo31 = DecodeLocatorText("JO31");
    EXPECT_EQ(program.activeQth.longitude, jo31.qth.longitude);
    EXPECT_EQ(program.activeQth.latitude, jo31.qth.latitude);
    EXPECT_TRUE(FileUntouched());
}

}  // namespace
}  // namespace tav
