// The html page through the real tav-list: its table holds every pass whatever --plots says, the
// plots are the first passes' and the page tells how many went without; and the spool that keeps
// the rows until the timeline above them is drawn gives back every byte.
#include <gtest/gtest.h>

#include <string>

#include "export/Spool.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace tav {
namespace {

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

std::string Between(const std::string& text, const std::string& from, const std::string& to) {
    const std::size_t a = text.find(from);
    const std::size_t b = text.find(to, a);
    return a == std::string::npos || b == std::string::npos ? "" : text.substr(a, b - a);
}

TEST(HtmlPageTest, PlotsAreBoundedAndTheTableKeepsEveryPass) {
    TempDir dir;
    const std::string common =
        "--qth 8.9/51.9 --utc --start \"20-01-2018 00:00:00\" --max-age 0 "
        "--days 1 --format html " +
        std::string(TAV_TEST_DATA_DIR) + "/real_tle.txt ";
    const Outcome all = RunTavList(dir.path(), common + "--plots 0");
    ASSERT_EQ(all.status, 0) << all.err;
    const std::size_t rows = Count(all.out, "<tr><td>");
    ASSERT_GT(rows, 150u);
    EXPECT_EQ(Count(all.out, "<figure>"), rows);
    const std::string table = Between(all.out, "<h2>Passes</h2>", "<h2>Sky plots</h2>");
    ASSERT_FALSE(table.empty());
    struct Case {
        std::string args;
        std::size_t plots;
    };
    for (const Case& c : {Case{"", 100}, Case{"--plots 1", 1}, Case{"--plots 5000", rows}}) {
        const Outcome page = RunTavList(dir.path(), common + c.args);
        ASSERT_EQ(page.status, 0) << c.args << page.err;
        EXPECT_EQ(Between(page.out, "<h2>Passes</h2>", "<h2>Sky plots</h2>"), table) << c.args;
        EXPECT_EQ(Count(page.out, "<figure>"), c.plots) << c.args;
        // The plots are the first passes', in the order of --plots 0.
        const std::size_t end = all.out.find("</figure>\n", all.out.find("<h2>Sky plots</h2>"));
        const std::string firstPlot = all.out.substr(end - 200, 200);
        EXPECT_NE(page.out.find(firstPlot), std::string::npos) << c.args;
        const std::string note = std::to_string(rows - c.plots) + " passes after the first " +
                                 std::to_string(c.plots) + " without a sky plot";
        EXPECT_EQ(page.out.find(note) != std::string::npos, c.plots < rows) << c.args;
        EXPECT_EQ(page.out.substr(page.out.size() - 16), "</body>\n</html>\n") << c.args;
    }
    const Outcome csv = RunTavList(dir.path(), "--format csv --plots 5");
    EXPECT_NE(csv.status, 0);
    EXPECT_NE(csv.err.find("--plots goes with --format html"), std::string::npos) << csv.err;
}

TEST(HtmlPageTest, SpoolGivesBackEveryByteInOrder) {
    for (const std::size_t size : {std::size_t{0}, std::size_t{7}, std::size_t{700000}}) {
        Spool spool;
        std::string want;
        for (std::size_t i = 0; i < size; i += 13) {
            const std::string piece = std::to_string(i) + ",";
            want += piece;
            ASSERT_TRUE(spool.Append(piece));
        }
        EXPECT_EQ(spool.Empty(), want.empty());
        std::string got;
        EXPECT_TRUE(spool.Drain([&](std::string_view bytes) {
            got += bytes;
            return true;
        }));
        EXPECT_EQ(got, want) << size;
        // A refusing taker ends the drain with false.
        if (!want.empty()) {
            EXPECT_FALSE(spool.Drain([](std::string_view) { return false; }));
        }
    }
}

}  // namespace
}  // namespace tav
