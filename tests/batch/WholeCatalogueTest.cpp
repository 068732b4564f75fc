// A catalogue of 20,000 sets through the real tav-list: the precise outputs
// reach its last sets, and the text listing keeps its 300 and says so.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "export/CsvReader.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace tav {
namespace {

constexpr int kCatalogueSets = 20000;
const std::string kWindow = "--qth 8.9/51.9 --utc --start '20-01-2018 23:00:00' ";

// Copy 66 of the ISS: set 19,883 of the catalogue, far past the table's 300.
const std::string kLateSet = "K066 ISS (ZARYA)";

class WholeCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(MakeCatalogue(dir.path() / "CAT.TXT", kCatalogueSets)); }

    TempDir dir;
};

TEST_F(WholeCatalogueTest, ThePreciseOutputsReadEverySet) {
    const Outcome hour =
        RunTavList(dir.path(), kWindow + "--days 0 --hours 1 --format csv CAT.TXT");
    ASSERT_EQ(hour.status, 0) << hour.err;
    EXPECT_EQ(hour.err, "");
    std::set<std::string> satellites;
    for (const Record& row : ParseCsv(hour.out))
        satellites.insert(row.at(1));  // the catalogue number
    EXPECT_GT(satellites.size(), 3000u);

    // Every format and the track find the one late set by its name.
    for (const std::string format : {"table", "csv", "json", "ics", "svg", "html"}) {
        const Outcome one = RunTavList(dir.path(), kWindow + "--days 1 --format " + format +
                                                       " --satellite '" + kLateSet + "' CAT.TXT");
        ASSERT_EQ(one.status, 0) << format << ": " << one.err;
        EXPECT_EQ(one.err, "") << format;
        EXPECT_NE(one.out.find("K066 ISS"), std::string::npos) << format;
    }
    const Outcome track =
        RunTavList(dir.path(), kWindow + "--days 1 --track '" + kLateSet + "' CAT.TXT");
    ASSERT_EQ(track.status, 0) << track.err;
    EXPECT_NE(track.out.find("K066 ISS"), std::string::npos);
}

TEST_F(WholeCatalogueTest, TheTextListingKeepsTheFirst300AndSaysSo) {
    const std::string args = kWindow + "--days 1 CAT.TXT";
    const std::string said = "tav-list: CAT.TXT: 20000 sets, the listing holds the first 300\n";
    const Outcome whole = RunTavList(dir.path(), args);
    ASSERT_EQ(whole.status, 0) << whole.err;
    EXPECT_EQ(whole.err, said);
    // A set past the 300 is none the listing can choose.
    const Outcome late = RunTavList(dir.path(), "--satellite '" + kLateSet + "' " + args);
    EXPECT_EQ(late.status, 1);
    EXPECT_EQ(late.err.rfind(said + "tav-list: CAT.TXT: no satellite matches", 0), 0u) << late.err;
    // The same bytes as from a file of those 300 alone, which gets no line.
    ASSERT_TRUE(MakeCatalogue(dir.path() / "CAT.TXT", 300));
    const Outcome first = RunTavList(dir.path(), args);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.err, "");
    EXPECT_EQ(whole.out, first.out);
}

}  // namespace
}  // namespace tav
