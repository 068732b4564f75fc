// The list of next passes: one per satellite, those up first, then by AOS.

#include <gtest/gtest.h>

#include "track/PassBoard.h"

namespace tav {
namespace {

PrecisePass Pass(int slot, double aos, double los) {
    PrecisePass pass;
    pass.slot = slot;
    pass.aos = aos;
    pass.los = los;
    pass.tca = (aos + los) / 2.0;
    return pass;
}

TEST(PassBoard, UpNowFirstThenByAosAndSatellitesWithoutAPassLast) {
    // Ordered by AOS as the search gives them; slot 3 has two passes, slot 5 none.
    const std::vector<PrecisePass> passes = {
        Pass(3, 10.0, 10.2), Pass(1, 10.3, 10.6), Pass(4, 10.4, 10.45),
        Pass(2, 10.5, 10.7), Pass(3, 10.8, 10.9),
    };
    struct Case {
        double now;
        std::vector<int> slots;
        std::vector<bool> up;
    };
    const Case cases[] = {
        // Before everything: plain AOS order, the second pass of 3 unseen.
        {9.0, {3, 1, 4, 2, 5}, {false, false, false, false, false}},
        // 3 and 1 both up: 3 (earlier AOS) first; 3's pass still up at its AOS.
        {10.1, {3, 1, 4, 2, 5}, {true, false, false, false, false}},
        // 1 and 4 up, 3's first pass gone: its next pass counts.
        {10.42, {1, 4, 2, 3, 5}, {true, true, false, false, false}},
        // 4 set exactly at its LOS: no longer listed as up, and nothing after.
        {10.45, {1, 2, 3, 4, 5}, {true, false, false, false, false}},
    };
    for (const Case& c : cases) {
        const std::vector<BoardEntry> board = BoardAt(passes, {1, 2, 3, 4, 5}, DayNumber{c.now});
        ASSERT_EQ(board.size(), 5u) << c.now;
        for (std::size_t i = 0; i < board.size(); ++i) {
            EXPECT_EQ(board[i].slot, c.slots[i]) << "now " << c.now << " row " << i;
            EXPECT_EQ(board[i].up, c.up[i]) << "now " << c.now << " row " << i;
        }
    }
    const std::vector<BoardEntry> late = BoardAt(passes, {1, 2, 3, 4, 5}, DayNumber{10.46});
    EXPECT_FALSE(late[3].hasPass);  // 4 has no further pass in the search
    EXPECT_EQ(late[3].slot, 4);
}

TEST(PassBoard, ASatelliteThatNeverSetsStaysUp) {
    PrecisePass geo = Pass(7, 10.0, 12.0);
    geo.startsBefore = geo.endsAfter = true;
    geo.noAos = geo.noLos = true;  // up beyond the reach: its LOS is where the search stopped
    const std::vector<BoardEntry> board = BoardAt({geo}, {7}, DayNumber{13.0});
    ASSERT_EQ(board.size(), 1u);
    EXPECT_TRUE(board[0].hasPass);
    EXPECT_TRUE(board[0].up);
}

TEST(PassBoard, CountdownsInHoursMinutesSeconds) {
    const std::pair<double, const char*> cases[] = {
        {0.0, "0:00:00"},      {59.9, "0:00:59"}, {312.0, "0:05:12"},
        {97260.0, "27:01:00"}, {-5.0, "0:00:00"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(CountdownText(seconds), text) << seconds;
}

}  // namespace
}  // namespace tav
