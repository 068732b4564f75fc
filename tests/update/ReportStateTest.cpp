// The report line and the remembered state of the files.

#include <gtest/gtest.h>

#include "update/Report.h"
#include "update/UpdateState.h"

namespace tav {
namespace {

TEST(ReportLine, GivesFileOutcomeSetsAndEpochAges) {
    // The ages are the time given minus the epochs: 100.44 - 100.0 = 0.44 prints as 0.4, and
    // 100.44 - 96.86 = 3.58 as 3.6.
    BodyCheck figures;
    figures.setsRead = 82;
    figures.predictable = 80;
    figures.newestEpoch = 100.0;
    figures.oldestEpoch = 96.86;
    EXPECT_EQ(ReportLine("AMATEUR.TXT", UpdateOutcome::Updated, &figures, 100.44),
              "AMATEUR.TXT   updated    82 sets read, 80 predictable, newest epoch 0.4 days old, "
              "oldest 3.6 days old");
    EXPECT_EQ(ReportLine("NASABARE.TXT", UpdateOutcome::Unchanged, &figures, 100.44, "a note"),
              "NASABARE.TXT  unchanged  82 sets read, 80 predictable, newest epoch 0.4 days old, "
              "oldest 3.6 days old (a note)");
    EXPECT_EQ(ReportLine("WEATHER.TXT", UpdateOutcome::Failed, nullptr, 100.0),
              "WEATHER.TXT   failed     no file");
    // With nothing predictable the line leaves out both ages, although the epochs in figures are
    // still set.
    figures.predictable = 0;
    EXPECT_EQ(ReportLine("X.TXT", UpdateOutcome::Failed, &figures, 100.0, "old file kept"),
              "X.TXT         failed     82 sets read, 0 predictable (old file kept)");
}

TEST(UpdateState, ReadsBackWhatItWroteAndSkipsDamagedLines) {
    UpdateState state;
    // The order is checkedAt, fileTime, lastModified, etag, url; a lastModified of 0 and an empty
    // etag stand for a server that gave neither.
    state["AMATEUR.TXT"] = {1700000000, 1700000001, 1699990000, "\"abc-123\"",
                            "https://example.org/gp.php?GROUP=amateur&FORMAT=tle"};
    state["NASABARE.TXT"] = {1700000100, 1700000101, 0, "", "file:///srv/nasabare.txt"};
    const std::string text = StateText(state);
    // One added line has too few fields, the other a word where a time belongs. Both must be
    // dropped without losing the two good entries before them.
    const UpdateState back = ParseState(text + "BROKEN\tline\nX.TXT\tnot-a-time\t1\t2\t\turl\n");
    ASSERT_EQ(back.size(), 2u);
    const FileState& amateur = back.at("AMATEUR.TXT");
    EXPECT_EQ(amateur.checkedAt, 1700000000);
    EXPECT_EQ(amateur.fileTime, 1700000001);
    EXPECT_EQ(amateur.lastModified, 1699990000);
    EXPECT_EQ(amateur.etag, "\"abc-123\"");
    EXPECT_EQ(amateur.url, "https://example.org/gp.php?GROUP=amateur&FORMAT=tle");
    // An empty tag must stay an empty field; if it were skipped, the URL would move into its
    // place.
    EXPECT_EQ(back.at("NASABARE.TXT").etag, "");
}

}  // namespace
}  // namespace tav
