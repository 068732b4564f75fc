// The Tools menu and its four settings tools on the fake platform.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/FailureHandler.h"
#include "core/Flow.h"
#include "elements/ElementFileChooser.h"
#include "platform/Failure.h"
#include "tools/ToolsFixture.h"
#include "tools/ToolsMenu.h"

namespace tav {
namespace {

using ToolsMenuTest = ToolsFixture;

// Four of the five keys are no choice and beep once each; the fifth ends the menu. The key comes
// back as typed, "Q" and not "q", so a caller has to accept both cases.
TEST_F(ToolsMenuTest, MenuScreenBeepsAtOtherKeysAndQuits) {
    MarkFileOnDisk();
    platform.PushKeys({"x", Keys::F1, Keys::Enter, "6", "Q"});
    EXPECT_EQ(ToolsMenu(program), "Q");
    EXPECT_EQ(platform.beeps, 4);
    // Text reads 24 columns of row 3 from column 27, so the blanks around the title are checked
    // too.
    EXPECT_EQ(program.Screen().Text(3, 27, 24), "       T O O L S        ");
    EXPECT_EQ(Row(10), Line(30, "1... Create path      "));
    EXPECT_EQ(Row(12), Line(30, "2... Create mask       "));
    EXPECT_EQ(Row(14), Line(30, "3... Input location   "));
    EXPECT_EQ(Row(16), Line(30, "4... Time offset to UTC"));
    EXPECT_EQ(Row(18), Line(30, "5... Output UTC/Local"));
    EXPECT_EQ(Row(24), Line(3, "Main Menue: q(uit)           "));
    EXPECT_FALSE(program.Screen().CursorVisible());
    EXPECT_TRUE(FileUntouched());
}

// ToolsMenu hands "3" back without running the location entry itself. Only one key is queued, so
// any further read would throw ScriptExhausted.
TEST_F(ToolsMenuTest, LocationChoiceReturnsAtOnceOnAClearedWorkArea) {
    platform.PushKey("3");
    EXPECT_EQ(ToolsMenu(program), "3");
    for (int row = 7; row <= 22; ++row) EXPECT_EQ(Row(row), Line(1, "")) << "row " << row;
    EXPECT_EQ(platform.KeysLeft(), 0u);
}

// Keeping the value writes nothing: y for path and mask, n for offset and mode.
TEST_F(ToolsMenuTest, KeepingTheValueSavesNothing) {
    const struct {
        const char* tool;
        const char* keep;
    } cases[] = {{"1", "Y"}, {"2", "y"}, {"4", "N"}, {"5", "n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("tool ") + c.tool);
        // The marker is written anew for each tool, so a save by one of them cannot hide behind
        // another.
        MarkFileOnDisk();
        // The settings are compared through their file text, which covers every value the file
        // holds in one check.
        const Settings before = program.settings;
        // "z" is neither yes nor no: it beeps and the question goes on waiting for the next key.
        platform.PushKeys({c.tool, "z", c.keep});
        EXPECT_EQ(ToolsMenu(program), c.tool);
        EXPECT_EQ(FileOfSettings(), SettingsFileText(before));
        EXPECT_TRUE(FileUntouched());
        EXPECT_EQ(platform.KeysLeft(), 0u);
    }
    // The beeps are not reset between the tools, so this is the sum over all four.
    EXPECT_EQ(platform.beeps, 4);  // the "z" of each keep question
}

// Keeping the path leaves the screen as it stood at the question: the "y" is not echoed on row 19
// and the cursor stays visible. Entering a new path ends differently, with the "n" shown and the
// cursor hidden.
TEST_F(ToolsMenuTest, PathScreenShowsItsTextsAndTheFormerPath) {
    program.settings.dataPath = "C:\\OLD\\";
    platform.PushKeys({"1", "y"});
    ToolsMenu(program);

    EXPECT_EQ(program.Screen().Text(3, 30, 24), " D E F I N E   P A T H  ");
    EXPECT_EQ(Row(9), Line(12, "With this function you can define diskdrive and directory "));
    EXPECT_EQ(Row(10), Line(12, "where you will save your Keplerian data files. Without "));
    EXPECT_EQ(Row(11), Line(12, "such definition the program looks for the data files in   "));
    EXPECT_EQ(Row(12), Line(12, "the actual directory.                                     "));
    EXPECT_EQ(Row(13), Line(1, ""));
    EXPECT_EQ(Row(14), Line(12, "If you press <RETURN> immediately no path will be defined "));
    EXPECT_EQ(Row(15), Line(12, "and saved.                                                "));
    EXPECT_EQ(Row(17), Line(12, "Former path      : C:\\OLD\\"));
    EXPECT_EQ(Row(19), Line(12, "Keep it?    (y/n): "));
    EXPECT_EQ(Row(24), Line(1, ""));  // the menu's footer is gone
    EXPECT_TRUE(program.Screen().CursorVisible());
}

// The stored path is the typed one in capitals with a backslash added only where it is missing:
// "kep" becomes "KEP\", while "c:\kep\" gets no second one. Empty input stays empty and does not
// turn into a lone backslash, since an empty path means the actual directory.
TEST_F(ToolsMenuTest, NewPathIsUpperCasedEndsInABackslashAndIsSaved) {
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"c:\\kep", "C:\\KEP\\"}, {"c:\\kep\\", "C:\\KEP\\"}, {"", ""}, {"kep", "KEP\\"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        // The old path differs from every stored result, so each case, the empty one included, has
        // to replace it.
        program.settings.dataPath = "OLD\\";
        platform.PushKeys({"1", "N"});
        Enter(c.typed);
        ToolsMenu(program);

        EXPECT_EQ(program.settings.dataPath, c.stored);
        // The key was "N", but the echo is a small "n".
        EXPECT_EQ(Row(19), Line({{12, "Keep it?    (y/n): n"}}));
        // The screen keeps the text as typed; capitals and backslash go into the setting only.
        EXPECT_EQ(Row(21), Line(12, std::string("New path         : ") + c.typed));
        EXPECT_FALSE(program.Screen().CursorVisible());
        EXPECT_EQ(FileOnDisk(), FileOfSettings());
    }
}

// As with the path, the mask is stored in capitals, but empty input has a meaning of its own here:
// it becomes "*.*", which the hint beside the question announces.
TEST_F(ToolsMenuTest, MaskScreenAndNewMask) {
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"*.sf", "*.SF"}, {"", "*.*"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        // Row 19 is expected to show *.TXT in both passes, so the mask stored by the first one has
        // to be put back.
        program.settings.fileMask = "*.TXT";
        platform.PushKeys({"2", "n"});
        Enter(c.typed);
        ToolsMenu(program);

        EXPECT_EQ(program.settings.fileMask, c.stored);
        EXPECT_EQ(FileOnDisk(), FileOfSettings());
        EXPECT_EQ(program.Screen().Text(3, 30, 23), " D E F I N E   M A S K ");
        EXPECT_EQ(Row(9), Line(12, "Before loading a file with Keplerian data you will look"));
        EXPECT_EQ(Row(15), Line(12, "in use, e.g. '310a.sf' for modified AMSAT file or '310n.sf'"));
        EXPECT_EQ(Row(16), Line(12, "for a modified NASA 2line file."));
        EXPECT_EQ(Row(17), Line(12, "Thus the DOS mask would be: *.sf                    "));
        EXPECT_EQ(Row(19), Line(12, "Former mask : *.TXT"));
        EXPECT_EQ(Row(20), Line({{12, "Keep it? (y/n): n"}, {40, "By just pressing <Return>"}}));
        EXPECT_EQ(Row(21), Line(40, "the mask *.* will be defined."));
        EXPECT_EQ(Row(22), Line(12, std::string("New Mask       : ") + c.typed));
        EXPECT_EQ(Row(24), Line(1, ""));
    }
}

// Both ends of the range are accepted, and one step beyond either end is refused. The refusals
// come first, so the loop also shows that the prompt is asked again until a good value arrives.
TEST_F(ToolsMenuTest, OffsetRefusesTextAndValuesBeyondTwelve) {
    for (const int accepted : {-12, 12}) {
        SCOPED_TRACE(accepted);
        platform.beeps = 0;
        // The start value is neither -12 nor 12, so the change shows in both passes; row 12 goes
        // on showing it after the new offset is stored.
        program.settings.utcOffsetHours = -3;
        platform.PushKeys({"4", "Y"});
        Enter("abc");
        Enter("13");
        Enter("-13");
        Enter(std::to_string(accepted));
        ToolsMenu(program);

        EXPECT_EQ(program.settings.utcOffsetHours, accepted);
        // Three entries are refused but only two beep, 13 and -13. The text "abc" is answered with
        // "Redo from start" on row 17, which is still there at the end.
        EXPECT_EQ(platform.beeps, 2);
        EXPECT_EQ(FileOnDisk(), FileOfSettings());
        EXPECT_EQ(program.Screen().Text(3, 27, 29), "    DEFINE TIME OFFSET       ");
        EXPECT_EQ(Row(12), Line(30, "Offset to UTC:     -3 "));
        EXPECT_EQ(Row(14), Line(30, "Change value? (y/n) "));
        // A refused entry has to be blanked before the next is typed: "12" written over a leftover
        // "-13" would read "123".
        EXPECT_EQ(Row(16), Line(30, "New offset (max. +/-12)  " + std::to_string(accepted)));
        EXPECT_EQ(Row(17), Line(30, "Redo from start"));
    }
}

// The whole answer is compared, not its first letter: "local" is refused although it begins with
// l. Together with "x" and the empty answer that makes three beeps, and then a small "u" is
// accepted.
TEST_F(ToolsMenuTest, OutputModeTakesOnlyUOrL) {
    program.settings.timeMode = TimeMode::Local;
    platform.PushKeys({"5", "y"});
    Enter("x");
    Enter("");
    Enter("local");
    Enter("u");
    ToolsMenu(program);

    // The mode is reported as a capital "U", whereas row 16 keeps the "u" as typed.
    EXPECT_EQ(TimeModeText(program.settings), "U");
    EXPECT_EQ(platform.beeps, 3);
    EXPECT_EQ(FileOnDisk(), FileOfSettings());
    EXPECT_EQ(program.Screen().Text(3, 27, 29), "    OUTPUT UTC or LOCAL      ");
    EXPECT_EQ(Row(12), Line(30, "Output (UTC/Local): L"));
    EXPECT_EQ(Row(14), Line(30, "Change value? (y/n) "));
    EXPECT_EQ(Row(16), Line(30, "Output (U/L) u"));
}

// A path typed in lower case and stored upper-cased still lists a folder
// whose real name is lower case.
TEST_F(ToolsMenuTest, LowerCaseFolderIsListedThroughTheUpperCasedPath) {
    dir.WriteFile("kep/amsat.txt", "no elements here\r\n");
    program.settings.fileMask = "*.*";
    platform.PushKeys({"1", "n"});
    Enter("kep");
    ToolsMenu(program);
    ASSERT_EQ(program.settings.dataPath, "KEP\\");

    // The stored path is handed to the listing through currentFile.
    program.currentFile = program.settings.dataPath;
    ListElementFiles(program);
    std::string listed;
    // The rows are joined so that the test does not depend on the place of the file in the
    // listing. A name is padded to eight columns and followed by a blank and the extension, which
    // puts four blanks between AMSAT and TXT.
    for (int row = 9; row <= 20; ++row) listed += Row(row);
    EXPECT_NE(listed.find("AMSAT    TXT"), std::string::npos) << listed;
}

TEST_F(ToolsMenuTest, DriveLetterPathIsNotFoundWhenListed) {
    // A folder of that name does exist in the working folder. The listing must still fail, because
    // the drive letter is kept as part of the path and not dropped.
    std::filesystem::create_directory(dir.path() / "kep");
    platform.PushKeys({"1", "n"});
    Enter("c:\\kep");
    ToolsMenu(program);

    program.currentFile = program.settings.dataPath;
    FailureCode code{};
    // The failure is caught by hand because its code is needed twice: for the check and as the
    // input of HandleFailure.
    try {
        ListElementFiles(program);
    } catch (const Failure& failure) {
        code = failure.code;
    }
    ASSERT_EQ(code, FailureCode::PathNotFound);
    // HandleFailure shows its message and then waits for a key; the empty script ends that wait.
    // The 28 characters compared are the message padded to 21 columns and the 7 of the path.
    EXPECT_THROW(HandleFailure(program, code), FakePlatform::ScriptExhausted);
    EXPECT_EQ(Row(24).substr(0, 28), "  Path not found     C:\\KEP\\");
}

}  // namespace
}  // namespace tav
