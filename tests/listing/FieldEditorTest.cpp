/*
 * Drives the two field editors with scripted keys and checks what comes back: the value, the typed
 * text, the zero flags, the beeps, the screen row and the keys left unread. The fixture draws a
 * default at column 50, fills a FieldEntry and calls the editor for the case's kind, which takes
 * its keys from the fake platform's queue. Keys therefore have to be queued before the call. A
 * table covers entries that end normally, and a separate test covers q, which leaves the editor by
 * an exception.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Flow.h"
#include "core/Program.h"
#include "listing/FieldEditor.h"
#include "support/FakePlatform.h"

namespace tav {
namespace {

constexpr int kRow = 10;
// A bare Enter leaves this text on the screen but gives value 0 and an empty typed text: the
// editor does not hand back the 7.
const std::string kDefault = "07";

enum class Kind { Number, Duration };

struct FieldCase {
    const char* name;
    Kind kind;
    // The field starts at column 50 and lastColumn is the column after its last digit: 51 takes
    // one digit, 52 two, 54 four.
    int lastColumn, minimum, maximum;
    std::vector<std::string> keys;
    int value;
    // The digits since the last reset, with a leading zero kept: "07" beside the value 7. One
    // digit too many starts afresh, so 1, 2, 3, 4 in a two-digit field leaves "4".
    std::string typed;
    // zeroKeyLast marks a duration field that a 0 ended at once, without Enter or range check: 4
    // then 0 gives 40 although the maximum is 31. zeroEntered marks a number field in which Enter
    // accepted a zero. It tells that zero from a kept default, since both have the value 0 and the
    // typed text can be empty in both.
    bool zeroKeyLast, zeroEntered;
    // An out-of-range value beeps once in both kinds. Backspace and a digit too many beep in a
    // number field but are silent in a duration field.
    int beeps;
    std::string shown;  // the field's row from column 50 on, after the call
    // 1 where a 0 ends a duration field early: the 9 queued after it must stay for the next
    // reader.
    std::size_t keysLeft = 0;
};

// gtest names a failing case by this instead of its bytes.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

const std::string kEnter = Keys::Enter;
const std::string kBack = Keys::Backspace;

// The field's row: blanks before column 50, the shown text, blanks after.
std::string FieldRow(const std::string& shown) {
    // Columns count from 1 and the string from 0, so 49 is column 50. Replacing as many blanks as
    // the text is long keeps the row 80 wide.
    std::string row(80, ' ');
    row.replace(49, shown.size(), shown);
    return row;
}

class FieldTest : public ::testing::Test {
protected:
    FieldTest() : program(std::make_unique<Program>(platform)) {}

    // Starts from a field already drawn with its default, and lets the editor's exception through,
    // which the quit test relies on.
    FieldEntry Run(Kind kind, int lastColumn, int minimum, int maximum) {
        program->Screen().Locate(kRow, 50);
        program->Screen().Write(kDefault);
        FieldEntry entry;
        entry.row = kRow;
        entry.lastColumn = lastColumn;
        entry.minimum = minimum;
        entry.maximum = maximum;
        if (kind == Kind::Number) {
            EditNumberField(*program, entry);
        } else {
            EditDurationField(*program, entry);
        }
        return entry;
    }

    // Declared before program, which is built on it: members are destroyed in reverse, so the
    // platform outlives the program.
    FakePlatform platform;
    std::unique_ptr<Program> program;
};

class FieldEditor : public FieldTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(FieldEditor, EndsWithTheValueTheKeysGive) {
    const FieldCase& c = GetParam();
    for (const auto& key : c.keys) platform.PushKey(key);
    const FieldEntry entry = Run(c.kind, c.lastColumn, c.minimum, c.maximum);
    EXPECT_EQ(entry.value, c.value);
    EXPECT_EQ(entry.typed, c.typed);
    EXPECT_EQ(entry.zeroKeyLast, c.zeroKeyLast);
    EXPECT_EQ(entry.zeroEntered, c.zeroEntered);
    EXPECT_EQ(platform.beeps, c.beeps);
    // The whole row is compared, so an echo that strays outside the field fails too.
    EXPECT_EQ(program->Screen().RowText(kRow), FieldRow(c.shown));
    // Shows that the editor stopped at the right key, neither reading on nor ending early.
    EXPECT_EQ(platform.KeysLeft(), c.keysLeft);
}

// One case a row or two, aligned by hand, so the table reads as a table.
// clang-format off
const FieldCase kFieldCases[] = {
    // Number fields (two digits unless stated).
    {"EnterFirstKeepsTheDefault", Kind::Number, 52, 1, 31, {kEnter},
     0, "", false, false, 0, "07    "},
    {"OutOfRangeBlanksAndStartsOver", Kind::Number, 52, 1, 31, {"3", "2", kEnter, "3", "1", kEnter},
     31, "31", false, false, 1, "31    "},
    {"ThirdDigitOverflows", Kind::Number, 52, 1, 31, {"1", "2", "3", "4", kEnter},
     4, "4", false, false, 1, "4     "},
    {"BackspaceRestartsTheEntry", Kind::Number, 52, 1, 31, {"2", kBack, "1", "5", kEnter},
     15, "15", false, false, 1, "15    "},
    {"BackspaceAsFirstKey", Kind::Number, 52, 1, 31, {kBack, "9", kEnter},
     9, "9", false, false, 1, "9     "},
    {"EnterAfterResetMovesTheEcho", Kind::Number, 52, 1, 31,
     {"3", "2", kEnter, kEnter, "5", kEnter}, 5, "5", false, false, 1, " 5    "},
    {"OneDigitFieldOverflowsAfterEnter", Kind::Number, 51, 1, 3,
     {"4", kEnter, kEnter, "2", "3", kEnter}, 3, "3", false, false, 2, "3     "},
    {"EnterTwiceAfterResetIsAnEnteredZero", Kind::Number, 52, 0, 59,
     {"9", "9", kEnter, kEnter, kEnter}, 0, "", false, true, 1, "      "},
    {"ZeroTypedIsAnEnteredZero", Kind::Number, 52, 0, 23, {"0", kEnter},
     0, "0", false, true, 0, "0     "},
    {"LeadingZeroKept", Kind::Number, 52, 0, 23, {"0", "7", kEnter},
     7, "07", false, false, 0, "07    "},
    {"OtherKeysBeepAndAreIgnored", Kind::Number, 52, 1, 31,
     {"a", ",", Keys::F1, Keys::Up, Keys::Escape, "7", kEnter}, 7, "7", false, false, 5, "7     "},
    {"FourDigitYearChecked", Kind::Number, 54, 1985, 2099,
     {"1", "9", "8", "4", kEnter, "2", "0", "1", "8", kEnter}, 2018, "2018", false, false, 1,
     "2018  "},
    {"FifthDigitOverflows", Kind::Number, 54, 1985, 2099,
     {"2", "0", "1", "8", "5", "2", "0", "2", "0", kEnter}, 2020, "2020", false, false, 1,
     "2020  "},
    // Duration fields: two digits, range 0 to 31.
    {"ZeroKeyEndsUncheckedAboveTheRange", Kind::Duration, 52, 0, 31, {"4", "0", "9"},
     40, "40", true, false, 0, "40    ", 1},
    {"ZeroKeyAlone", Kind::Duration, 52, 0, 31, {"0", "9"}, 0, "0", true, false, 0, "0     ", 1},
    {"DurationInRange", Kind::Duration, 52, 0, 31, {"2", "5", kEnter},
     25, "25", false, false, 0, "25    "},
    {"DurationOutOfRangeBeepsOnce", Kind::Duration, 52, 0, 31, {"3", "5", kEnter, "7", kEnter},
     7, "7", false, false, 1, "7     "},
    {"DurationBackspaceIsSilent", Kind::Duration, 52, 0, 31, {"1", kBack, "3", kEnter},
     3, "3", false, false, 0, "3     "},
    {"DurationThirdDigitIsSilent", Kind::Duration, 52, 0, 31, {"1", "2", "3", "5", kEnter},
     5, "5", false, false, 0, "5     "},
    {"DurationEnterFirst", Kind::Duration, 52, 0, 31, {kEnter},
     0, "", false, false, 0, "07    "},
    {"DurationZeroAfterEnterAfterReset", Kind::Duration, 52, 0, 31, {"3", "5", kEnter, kEnter, "0"},
     0, "0", true, false, 1, " 0    "},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Keys, FieldEditor, ::testing::ValuesIn(kFieldCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct CancelCase {
    const char* name;
    Kind kind;
    std::vector<std::string> keys;
};

// "q" abandons the run from any point of a field, and the clock's tick waits
// for the main menu.
TEST_F(FieldTest, QuitCancelsWithTheTimerHeld) {
    // The 35 is above the maximum of 31 used below, so its Enter resets the field and the q meets
    // an entry begun again.
    const CancelCase cases[] = {
        {"q first", Kind::Number, {"q"}},
        {"Q after a digit", Kind::Number, {"1", "Q"}},
        {"q after a reset", Kind::Number, {"3", "5", kEnter, "q"}},
        {"Q in a duration", Kind::Duration, {"Q"}},
        {"q after a duration digit", Kind::Duration, {"2", "q"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Enabled anew for each case, because the case before left the timer held.
        platform.EnableTimer();
        for (const auto& key : c.keys) platform.PushKey(key);
        EXPECT_THROW(Run(c.kind, 52, 0, 31), ListingCancelled);
        EXPECT_EQ(platform.Timer(), TimerState::Held);
        EXPECT_EQ(platform.KeysLeft(), 0u);
    }
}

}  // namespace
}  // namespace tav
