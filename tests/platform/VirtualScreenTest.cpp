/*
 * Pins down the cursor, wrap, scroll and colour rules of a screen of 25 rows and 80 columns, both
 * counted from 1. The tests mostly place the cursor, write, and read back rows, attributes and the
 * cursor. A character in column 80 leaves a wrap pending, and what comes next settles it: another
 * character wraps first, a new line moves down once, and Locate drops it. The window set by
 * SetTextWindow bounds scrolling and Clear, while ClearAll reaches the whole screen.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/Failure.h"
#include "platform/VirtualScreen.h"
#include "support/FakePlatform.h"

namespace tav {
namespace {

// n must not be negative: the cast would turn it into a huge length and the string constructor
// would throw.
std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

TEST(VirtualScreen, WritingColumn80OfTheBottomRowDoesNotScroll) {
    VirtualScreen screen;
    screen.Locate(23, 1);
    screen.Write("top line");
    // One corner, 78 line characters and another corner make exactly 80 bytes, so this row too
    // ends with a wrap pending, which the Locate to row 25 has to drop.
    const std::string frame = "\xc0" + std::string(78, '\xc4') + "\xd9";
    screen.Locate(24, 1);
    screen.Write(frame);
    screen.Locate(25, 1);
    screen.Write(Blanks(79) + "x");

    EXPECT_TRUE(screen.WrapPending());
    EXPECT_EQ(screen.CursorRow(), 25);
    EXPECT_EQ(screen.CursorCol(), 80);
    EXPECT_EQ(screen.RowText(23), "top line" + Blanks(72));
    EXPECT_EQ(screen.RowText(24), frame);
    EXPECT_EQ(screen.RowText(25), Blanks(79) + "x");
}

TEST(VirtualScreen, PendingWrapLeavesTheNextRowUntilAnotherCharacterFollows) {
    VirtualScreen screen;
    screen.Locate(5, 1);
    screen.Write("under");
    screen.Locate(4, 80);
    screen.Write("|");
    EXPECT_EQ(screen.RowText(5), "under" + Blanks(75));

    // "a" and "b" replace the "un" of "under", which leaves "abder" and the cursor in column 3.
    screen.Write("ab");  // wraps first, then writes onto row 5
    EXPECT_EQ(screen.CursorRow(), 5);
    EXPECT_EQ(screen.CursorCol(), 3);
    EXPECT_EQ(screen.RowText(5), "abder" + Blanks(75));
}

TEST(VirtualScreen, NewLineWhilePendingMovesDownOnce) {
    VirtualScreen screen;
    screen.Locate(3, 1);
    screen.Write(std::string(80, 'x'));
    // If the pending wrap were carried out as well as the line break, the cursor would end on row
    // 5 instead of 4.
    screen.NewLine();
    EXPECT_EQ(screen.CursorRow(), 4);
    EXPECT_EQ(screen.CursorCol(), 1);
    EXPECT_FALSE(screen.WrapPending());
}

TEST(VirtualScreen, LocateClearsThePendingWrap) {
    VirtualScreen screen;
    screen.Locate(25, 80);
    screen.Write("x");
    // Were the wrap still pending, "y" would first scroll the screen and the "x" would turn up at
    // the end of row 24, which the last check rules out.
    screen.Locate(25, 80);
    screen.Write("y");
    EXPECT_EQ(screen.RowText(25), Blanks(79) + "y");
    EXPECT_EQ(screen.RowText(24), Blanks(80));
}

TEST(VirtualScreen, ScrollingStaysInsideTheTextWindow) {
    VirtualScreen screen;
    for (int row = 1; row <= 25; ++row) {
        screen.Locate(row, 1);
        screen.Write("row " + std::to_string(row));
    }
    // Background 1 goes into the high four bits and foreground 14 into the low four, which gives
    // the 0x1e expected below.
    screen.SetColours(14, 1);
    screen.SetTextWindow(9, 20);
    screen.Locate(20, 3);
    screen.Write("last");
    // Row 20 is the window's bottom, so rows 10 to 20 move up by one. "last", written from column
    // 3 over "row 20", has made it "rolast", and that text arrives on row 19. Rows 8 and 21 lie
    // outside the window and stay.
    screen.NewLine();
    screen.Write("new");

    EXPECT_EQ(screen.RowText(8), "row 8" + Blanks(75));
    EXPECT_EQ(screen.RowText(9), "row 10" + Blanks(74));
    EXPECT_EQ(screen.RowText(19), "rolast" + Blanks(74));
    EXPECT_EQ(screen.RowText(20), "new" + Blanks(77));
    EXPECT_EQ(screen.RowText(21), "row 21" + Blanks(74));
    // The new row is blank in the current colours.
    EXPECT_EQ(screen.Attr(20, 80), 0x1e);
    EXPECT_EQ(screen.Attr(21, 80), 0x07);
    EXPECT_EQ(screen.CursorRow(), 20);
}

TEST(VirtualScreen, AWrapOnTheWindowBottomScrollsTheWindow) {
    VirtualScreen screen;
    screen.SetTextWindow(9, 20);
    screen.Locate(20, 1);
    screen.Write(std::string(80, 'a'));
    EXPECT_EQ(screen.RowText(19), Blanks(80));  // still pending, nothing moved
    screen.Write("b");
    EXPECT_EQ(screen.RowText(19), std::string(80, 'a'));
    EXPECT_EQ(screen.RowText(20), "b" + Blanks(79));
}

TEST(VirtualScreen, PrintZonesPlaceTheChooserEntriesAtColumns3_29_57) {
    VirtualScreen screen;
    screen.SetTextWindow(9, 20);
    screen.Locate(9, 3);
    const char* names[] = {"AMSAT    TXT", "NASA     TLE", "KEPS        "};
    std::vector<int> starts;
    for (int n = 1; n <= 3; ++n) {
        starts.push_back(screen.CursorCol());
        // Each entry is 17 characters wide (2 + 1 + 2 + 12) and zones start every 14 columns, at
        // 1, 15, 29, 43, 57 and 71. The first entry ends with the cursor at 20, so the next zone
        // is 29; the second ends at 46, so it is 57.
        screen.Write("  " + std::to_string(n) + "  " + names[n - 1]);
        screen.NextZone();
    }
    EXPECT_EQ(starts, (std::vector<int>{3, 29, 57}));
    // The zone after column 71 lies beyond the row: a line break.
    EXPECT_EQ(screen.CursorRow(), 10);
    EXPECT_EQ(screen.CursorCol(), 1);
    EXPECT_EQ(screen.RowText(9), "    1  AMSAT    TXT" + Blanks(9) + "  2  NASA     TLE" +
                                     Blanks(11) + "  3  KEPS        " + Blanks(7));
}

TEST(VirtualScreen, NextZoneFromAZoneStartMovesAWholeZone) {
    VirtualScreen screen;
    screen.NextZone();
    EXPECT_EQ(screen.CursorCol(), 15);
    screen.Locate(1, 14);
    screen.NextZone();
    EXPECT_EQ(screen.CursorCol(), 15);
}

TEST(VirtualScreen, TabOnTheScreenChannelMovesToTheColumnOrToTheNextLineFirst) {
    FakePlatform platform;
    VirtualScreen& screen = platform.Screen();
    platform.Files().OpenOutput(1, "SCRN:");
    OutputChannel& out = platform.Files().Output(1);
    screen.Locate(2, 1);
    out.Write(" 03-05-1993");
    // The date text is 11 characters long and leaves the cursor in column 12, so the tab skips
    // columns 12 to 14.
    out.Tab(15);
    out.Write("TESTSAT");
    EXPECT_EQ(screen.Text(2, 1, 25), " 03-05-1993   TESTSAT    ");

    out.Tab(5);  // already past column 5
    EXPECT_EQ(screen.CursorRow(), 3);
    EXPECT_EQ(screen.CursorCol(), 5);

    out.Tab(5);  // already there: stays
    EXPECT_EQ(screen.CursorRow(), 3);
    EXPECT_EQ(screen.CursorCol(), 5);
}

TEST(VirtualScreen, PokeLeavesCursorColoursAndWrapAlone) {
    VirtualScreen screen;
    screen.SetColours(7, 1);
    screen.Locate(25, 80);
    // The wrap is left pending in the last cell on purpose: a poke that went through the normal
    // write path would scroll the screen and move the cursor.
    screen.Write("x");
    screen.Poke(4, 68, " 12:34:56 ", 0x4e);
    EXPECT_EQ(screen.Text(4, 68, 10), " 12:34:56 ");
    EXPECT_EQ(screen.Attr(4, 70), 0x4e);
    EXPECT_EQ(screen.CursorRow(), 25);
    EXPECT_TRUE(screen.WrapPending());
    EXPECT_EQ(screen.CurrentAttribute(), 0x17);
}

TEST(VirtualScreen, ColoursOutsideTheConsoleRangeFail) {
    struct Case {
        int fg, bg;
        bool ok;
        int attribute;
    };
    // Foregrounds 0 to 31 and backgrounds 0 to 15 are accepted. A foreground of 16 or more sets
    // bit 7: 23 is 16 + 7, so with background 1 the attribute is 0x80 + 0x10 + 0x07 = 0x97.
    const Case cases[] = {
        {7, 1, true, 23},  {15, 0, true, 0x0f}, {23, 1, true, 0x97}, {31, 15, true, 0xff},
        {32, 0, false, 0}, {-1, 0, false, 0},   {7, 16, false, 0},   {7, -1, false, 0},
    };
    for (const Case& c : cases) {
        VirtualScreen screen;
        if (c.ok) {
            screen.SetColours(c.fg, c.bg);
            EXPECT_EQ(screen.CurrentAttribute(), c.attribute) << c.fg << "," << c.bg;
        } else {
            try {
                screen.SetColours(c.fg, c.bg);
                ADD_FAILURE() << "accepted " << c.fg << "," << c.bg;
            } catch (const Failure& failure) {
                EXPECT_EQ(failure.code, FailureCode::IllegalFunctionCall);
            }
            // A rejected call must leave the starting attribute as it was, with neither half of
            // the pair applied.
            EXPECT_EQ(screen.CurrentAttribute(), 0x07);
        }
    }
}

TEST(VirtualScreen, ClearBlanksTheWindowInTheCurrentColoursAndHomesToItsTop) {
    VirtualScreen screen;
    for (int row = 1; row <= 25; ++row) {
        screen.Locate(row, 1);
        screen.Write("x");
    }
    screen.SetColours(7, 1);
    screen.SetTextWindow(6, 22);
    screen.Clear();
    EXPECT_EQ(screen.RowText(5), "x" + Blanks(79));
    EXPECT_EQ(screen.RowText(6), Blanks(80));
    EXPECT_EQ(screen.RowText(22), Blanks(80));
    EXPECT_EQ(screen.RowText(23), "x" + Blanks(79));
    EXPECT_EQ(screen.Attr(6, 1), 0x17);
    EXPECT_EQ(screen.CursorRow(), 6);
    EXPECT_EQ(screen.CursorCol(), 1);

    // The window was set to rows 6 to 22, yet this also blanks rows 1 and 25 and homes the cursor
    // to row 1, still in the current colours.
    screen.ClearAll();
    EXPECT_EQ(screen.RowText(1), Blanks(80));
    EXPECT_EQ(screen.Attr(25, 80), 0x17);
    EXPECT_EQ(screen.CursorRow(), 1);
}

TEST(VirtualScreen, BadPositionsFail) {
    VirtualScreen screen;
    // Each pair is one step past one edge of the screen: above, below, left and right.
    for (auto [row, col] : {std::pair{0, 1}, {26, 1}, {1, 0}, {1, 81}}) {
        EXPECT_THROW(screen.Locate(row, col), Failure);
    }
    // A window is refused when its top lies below its bottom, and when its bottom lies past row
    // 25.
    EXPECT_THROW(screen.SetTextWindow(20, 9), Failure);
    EXPECT_THROW(screen.SetTextWindow(1, 26), Failure);
}

}  // namespace
}  // namespace tav
