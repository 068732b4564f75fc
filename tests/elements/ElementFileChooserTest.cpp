/*
 * Drives LoadElementFile with queued keys and checks the screen, the beeps, the path chosen and
 * the table left behind. Tests write their files under DATA and queue the keys before the call,
 * because it runs until Escape, a finished load or a failure ends it. Escape returns true and
 * leaves the list and the typed digits on the screen, which is why rows can be compared after the
 * call. A load returns false and blanks the work area.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "ElementTestKit.h"
#include "core/ScreenKit.h"
#include "elements/ElementFileChooser.h"
#include "platform/Failure.h"

namespace tav {
namespace {

const std::string kBar = "\xb3";
// One bar, 78 blanks and one bar make the 80 columns of a full row.
const std::string kWorkRow = kBar + std::string(78, ' ') + kBar;  // a blank row of the frame

// Columns count from 1, as on the screen. The text takes the place of as many characters as it
// has, so the row keeps its 80 columns as long as the text ends inside it.
std::string Overlay(std::string row, int col, const std::string& text) {
    row.replace(static_cast<std::size_t>(col - 1), text.size(), text);
    return row;
}

std::string Tle(int set) { return Joined({"SAT", Line1(set), Line2(set)}); }

// Removes a file when a given key is read: the file goes away between the
// listing and the choice.
class DeletingPlatform : public PauseRecordingPlatform {
public:
    std::string deleteOnKey;
    std::string fileToDelete;

protected:
    std::string PollKey() override {
        std::string key = PauseRecordingPlatform::PollKey();
        // The key has been fetched but not yet handed on, so the listing already holds the file
        // while the later open no longer finds it. An empty fileToDelete switches this off, which
        // is the state the other tests run in.
        if (!fileToDelete.empty() && key == deleteOnKey) std::remove(fileToDelete.c_str());
        return key;
    }
};

class Chooser : public ::testing::Test {
protected:
    // The frames are drawn here because the tests compare whole rows against kWorkRow, and its
    // side bars have to be on the screen already.
    Chooser() {
        program.settings.dataPath = "DATA\\";
        program.settings.fileMask = "*.*";
        DrawScreenFrames(program);
    }
    // ".", "..", AMSAT.TXT, NASA.TXT and SUB: five entries.
    void FiveEntries() {
        dir.WriteFile("DATA/AMSAT.TXT", "no elements here\r\n");
        dir.WriteFile("DATA/NASA.TXT", Tle(0) + Tle(1));
        dir.WriteFile("DATA/SUB/X.TXT", "");
    }
    VirtualScreen& Screen() { return program.Screen(); }

    TempDir dir;
    DeletingPlatform platform;
    // Program is bound to the platform, so it is declared after it: members are built in this
    // order and destroyed in reverse, and the platform outlives the program.
    Program program{platform};
};

TEST_F(Chooser, ListsTheEntriesAndAsksForANumber) {
    FiveEntries();
    // A count that no listing or load here would produce. Finding 12 again after Escape shows that
    // the table was left alone.
    program.table.satCount = 12;
    platform.PushKeys({Keys::Escape});
    const bool leftWithEscape = LoadElementFile(program);

    EXPECT_EQ(Screen().Text(3, 28, 26), "   LOADING SOURCE FILE    ");
    EXPECT_EQ(Screen().RowText(7), Overlay(kWorkRow, 3, "Available Keplerian data in  DATA\\ : "));
    EXPECT_EQ(Screen().RowText(8), kWorkRow);
    // Entries stand three to a row at columns 3, 29 and 57. Each is 17 characters wide: a number
    // of three, two blanks, a name padded to eight, a blank and an extension of three.
    std::string row9 = Overlay(kWorkRow, 3, "  1  .           ");
    row9 = Overlay(row9, 29, "  2  ..          ");
    row9 = Overlay(row9, 57, "  3  AMSAT    TXT");
    EXPECT_EQ(Screen().RowText(9), row9);
    EXPECT_EQ(Screen().RowText(10),
              Overlay(Overlay(kWorkRow, 3, "  4  NASA     TXT"), 29, "  5  SUB          "));
    EXPECT_EQ(Screen().RowText(11), kWorkRow);
    EXPECT_EQ(Screen().RowText(22), Overlay(kWorkRow, 30, "Choice  (1 - 5) "));
    EXPECT_EQ(Screen().RowText(24), "  Cancel : <ESC>     " + std::string(59, ' '));
    EXPECT_TRUE(Screen().CursorVisible());
    EXPECT_EQ(Screen().CursorRow(), 22);
    // The prompt starts at column 30 and is 16 characters long with its closing blank, so the
    // first digit goes to column 46.
    EXPECT_EQ(Screen().CursorCol(), 46);
    EXPECT_EQ(Screen().WindowTop(), 1);
    EXPECT_EQ(Screen().WindowBottom(), 25);

    EXPECT_EQ(program.dirCount, 5);
    // Entries are held from index 1, so the index is the number shown in the list.
    EXPECT_EQ(program.dirEntries[4], "NASA     TXT");
    EXPECT_TRUE(leftWithEscape);
    EXPECT_EQ(program.currentFile, "DATA\\");
    EXPECT_EQ(program.table.satCount, 12);
    EXPECT_EQ(kAmsatKeys[9], "rev:");
    EXPECT_EQ(platform.Timer(), TimerState::Enabled);
    // The listing is TAV's own, left in the current directory.
    EXPECT_NE(dir.ReadFile("dir.dat").find("NASA     TXT"), std::string::npos);
    EXPECT_FALSE(program.Files().IsOpen(3));
}

TEST_F(Chooser, DigitsBackspaceAndBeeps) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;  // ESC follows
        std::string typed;              // the digits left after the prompt
        int beeps;
    };
    // A digit that takes the value above the entry count still appears but beeps, and so does a
    // Backspace that leaves the value too high: 9, 99 and back to 9 give three beeps. The length
    // limit is separate. 00003 is a valid 3, and the sixth key is refused with one beep and not
    // shown.
    const Case cases[] = {
        {"12 exceeds 5: the 2 beeps and stays", {"1", "2"}, "12", 1},
        {"Backspace takes it away without a beep", {"1", "2", Keys::Backspace}, "1", 1},
        {"Backspace to a value still above 5 beeps again", {"9", "9", Keys::Backspace}, "9", 3},
        {"Backspace with nothing typed", {Keys::Backspace, Keys::Backspace}, "", 0},
        {"keys that are no digit", {"a", Keys::F1, Keys::Up, " ", "-"}, "", 5},
        {"a sixth digit is refused", {"0", "0", "0", "0", "3", "4"}, "00003", 1},
        {"Enter with nothing typed", {Keys::Enter}, "", 1},
        {"Enter with 0: the digits go", {"0", Keys::Enter}, "", 1},
        {"Enter above n: the digits go, a new number follows", {"9", Keys::Enter, "2"}, "2", 2},
    };
    FiveEntries();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The platform serves all the cases, so the count has to start from zero for each. The
        // closing Escape uses up the last queued key, and no key leaks into the next case.
        platform.beeps = 0;
        for (const auto& key : c.keys) platform.PushKey(key);
        platform.PushKey(Keys::Escape);
        const bool leftWithEscape = LoadElementFile(program);
        EXPECT_EQ(Screen().RowText(22), Overlay(kWorkRow, 30, "Choice  (1 - 5) " + c.typed));
        EXPECT_EQ(Screen().CursorCol(), 46 + static_cast<int>(c.typed.size()));
        EXPECT_EQ(platform.beeps, c.beeps);
        EXPECT_TRUE(leftWithEscape);
    }
}

TEST_F(Chooser, ANumberAndEnterLoadTheFile) {
    FiveEntries();
    program.table.satCount = 12;
    platform.PushKeys({"4", Keys::Enter});
    EXPECT_FALSE(LoadElementFile(program));
    EXPECT_EQ(program.currentFile, "DATA\\NASA.TXT");
    EXPECT_EQ(program.elementFileName, "DATA\\NASA.TXT");
    EXPECT_EQ(program.table.satCount, 2);
    EXPECT_FALSE(Screen().CursorVisible());
    // A load clears the list, the prompt and the typed digit but keeps the side bars, so these
    // rows equal the blank frame row.
    for (int row = 7; row <= 22; ++row) EXPECT_EQ(Screen().RowText(row), kWorkRow) << row;
    EXPECT_EQ(Screen().RowText(24), std::string(80, ' '));
    EXPECT_EQ(platform.beeps, 0);
}

TEST_F(Chooser, AFileWithoutDataBringsTheListBack) {
    FiveEntries();
    dir.WriteFile("DATA/NEW.TXT", Tle(2));  // appears in the fresh listing
    // The tick keeps the next key from ending the pause early.
    platform.PushKeys({"3", Keys::Enter, FakePlatform::kTick, "5", Keys::Enter});
    LoadElementFile(program);
    EXPECT_EQ(platform.pauses, std::vector<int>{3});
    ASSERT_EQ(platform.pausedRow24.size(), 1u);
    EXPECT_EQ(platform.pausedRow24[0], "  No valid data found      " + std::string(53, ' '));
    // The names sort as ".", "..", AMSAT.TXT, NASA.TXT, NEW.TXT and SUB, which is why the second
    // choice, 5, is NEW.TXT. Choice 3 held no elements and led to the pause and back to the list.
    EXPECT_EQ(program.dirCount, 6);
    EXPECT_EQ(program.currentFile, "DATA\\NEW.TXT");
    EXPECT_EQ(program.table.satCount, 1);
}

TEST_F(Chooser, AnEntryWithoutExtensionGetsALonePoint) {
    dir.WriteFile("DATA/NOEXT", Tle(3));
    // "." and ".." take numbers 1 and 2, so the lone file is 3.
    platform.PushKeys({"3", Keys::Enter});
    LoadElementFile(program);
    EXPECT_EQ(program.currentFile, "DATA\\NOEXT.");
    EXPECT_EQ(program.table.satCount, 1);
}

TEST_F(Chooser, FortyEntriesScrollTheWindowTwice) {
    // Numbered as listed: ".", "..", then F03.TXT to F40.TXT in name order.
    for (int i = 3; i <= 40; ++i) {
        dir.WriteFile("DATA/F" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".TXT", "");
    }
    platform.PushKeys({"4", "0", Keys::Escape});
    LoadElementFile(program);

    auto entry = [](int n) {
        // 17 characters of entry and the closing null fill the 18 bytes exactly, so a number of
        // more than three digits would be cut.
        char text[18];
        std::snprintf(text, sizeof text, "%3d  F%02d      TXT", n, n);
        return std::string(text);
    };
    auto threeEntries = [&](int first) {
        return Overlay(Overlay(Overlay(kWorkRow, 3, entry(first)), 29, entry(first + 1)), 57,
                       entry(first + 2));
    };
    // Entries 1 to 6 are out of sight; 7 to 9 head the window.
    EXPECT_EQ(Screen().RowText(9), threeEntries(7));
    // At three to a row from row 9, entry 40 would fall on row 22, where the prompt stands. Two
    // scrolls bring it to row 20 and leave row 21 blank above the prompt.
    EXPECT_EQ(Screen().RowText(19), threeEntries(37));
    EXPECT_EQ(Screen().RowText(20), Overlay(kWorkRow, 3, entry(40)));
    EXPECT_EQ(Screen().RowText(21), kWorkRow);
    EXPECT_EQ(Screen().RowText(22), Overlay(kWorkRow, 30, "Choice  (1 - 40) 40"));
    EXPECT_EQ(platform.beeps, 0);
}

TEST_F(Chooser, MoreThan320EntriesListTheFirst320) {
    char name[20];
    // With "." and ".." in front, files 3 to 330 make 330 entries, ten more than are kept.
    // Starting at 3 makes the number in each name equal its place in the list.
    for (int i = 3; i <= 330; ++i) {
        std::snprintf(name, sizeof name, "DATA/F%03d.TXT", i);
        dir.WriteFile(name, "");
    }
    platform.PushKeys({"3", "2", "1", Keys::Escape});
    LoadElementFile(program);
    EXPECT_EQ(program.dirCount, 320);
    EXPECT_EQ(Screen().RowText(22), Overlay(kWorkRow, 30, "Choice  (1 - 320) 321"));
    // 3 and 32 are within 320, so the one beep comes from the last digit, which makes 321.
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_EQ(program.dirEntries[320], "F320     TXT");
    // 106 full rows hold 318 entries, which leaves 319 and 320 for the last row.
    EXPECT_EQ(Screen().RowText(20),
              Overlay(Overlay(kWorkRow, 3, "319  F319     TXT"), 29, "320  F320     TXT"));
}

// Typed digits still echo at the list's first row, inside the frame, and
// Enter takes them away again; the frame's top row is never touched.
TEST_F(Chooser, AnEmptyListingAsksForNothing) {
    dir.WriteFile("DATA/A.TXT", "");
    program.settings.fileMask = "*.XYZ";
    const std::string topRow = Screen().RowText(1);
    // The mask matches nothing, not even "." and "..". Enter removes the 1, so the 2 lands at
    // column 3 again and the cursor ends at column 4.
    platform.PushKeys({"1", Keys::Enter, "2", Keys::Escape});
    const bool leftWithEscape = LoadElementFile(program);
    EXPECT_EQ(program.dirCount, 0);
    EXPECT_EQ(Screen().RowText(9), Overlay(kWorkRow, 3, "2"));
    for (int row = 10; row <= 22; ++row) EXPECT_EQ(Screen().RowText(row), kWorkRow) << row;
    EXPECT_EQ(Screen().RowText(1), topRow);
    EXPECT_EQ(Screen().CursorRow(), 9);
    EXPECT_EQ(Screen().CursorCol(), 4);
    EXPECT_TRUE(leftWithEscape);
}

TEST_F(Chooser, FailuresNameWhatWasBeingOpened) {
    struct Case {
        const char* what;
        std::string dataPath;
        FailureCode code;
        std::string currentFile;
    };
    dir.WriteFile("DATA/AMSAT.TXT", Tle(0));
    // The order matters: the first case needs AMSAT.TXT on disk for the listing and loses it when
    // Enter is read. The second fails on the directory, before a name could be added, so
    // currentFile is still the bare data path.
    const Case cases[] = {
        {"the chosen file deleted after listing", "DATA\\", FailureCode::FileNotFound,
         "DATA\\AMSAT.TXT"},
        {"a missing data path", "NODIR\\", FailureCode::PathNotFound, "NODIR\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        program.settings.dataPath = c.dataPath;
        platform.deleteOnKey = Keys::Enter;
        platform.fileToDelete = "DATA/AMSAT.TXT";
        platform.PushKeys({"3", Keys::Enter});
        try {
            LoadElementFile(program);
            FAIL() << "no failure";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.code, c.code);
        }
        EXPECT_EQ(program.currentFile, c.currentFile);
    }
}

TEST_F(Chooser, ADirectoryChosenAsFileFailsAndLeavesNoChannelOpen) {
    FiveEntries();
    for (const char* choice : {"1", "5"}) {  // "." and SUB
        SCOPED_TRACE(choice);
        platform.PushKeys({choice, Keys::Enter});
        EXPECT_THROW(LoadElementFile(program), Failure);
        // The exception leaves LoadElementFile early, so a channel opened on the way has to be
        // closed during unwinding. One left open would still be in use at the next choice.
        for (int channel = 3; channel <= Channels::kMaxChannel; ++channel) {
            EXPECT_FALSE(program.Files().IsOpen(channel)) << channel;
        }
    }
}

}  // namespace
}  // namespace tav
