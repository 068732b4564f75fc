// The report line and the remembered state of the files.

#include <gtest/gtest.h>

#include "update/Report.h"
#include "update/UpdateState.h"

namespace tav {
namespace {

// The ages are the last argument minus the epochs, in days: 100.44 - 100.0 gives 0.4 and 100.44 -
// 96.86 = 3.58 gives 3.6. The name is padded to 14 characters and the outcome to 11, so the lines
// of several files stand in columns.
TEST(ReportLine, GivesFileOutcomeSetsAndEpochAges) {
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
    // Without a predictable set the epochs are left out of the line, although the figures still
    // hold them.
    figures.predictable = 0;
    EXPECT_EQ(ReportLine("X.TXT", UpdateOutcome::Failed, &figures, 100.0, "old file kept"),
              "X.TXT         failed     82 sets read, 0 predictable (old file kept)");
    // The kind selects which figures are printed: a list shows entries and satellites, and its bad
    // entries at the end.
    BodyCheck list;
    list.kind = BodyKind::Transmitters;
    list.entries = 412;
    list.satellites = 180;
    list.badEntries = 3;
    EXPECT_EQ(ReportLine("TX.JSN", UpdateOutcome::Updated, &list, 100.0),
              "TX.JSN        updated    412 transmitters read, for 180 satellites, 3 entries not "
              "read");
}

TEST(UpdateState, ReadsBackWhatItWroteAndSkipsDamagedLines) {
    UpdateState state;
    // The values stand in the order checkedAt, fileTime, lastModified, etag, url, then the kind,
    // which is Elements where it is not given.
    state["AMATEUR.TXT"] = {1700000000, 1700000001, 1699990000, "\"abc-123\"",
                            "https://example.org/gp.php?GROUP=amateur&FORMAT=tle"};
    state["NASABARE.TXT"] = {1700000100, 1700000101, 0, "", "file:///srv/nasabare.txt"};
    state["MAGS.TXT"] = {1700000200,          1700000201, 0, "", "https://example.org/m.txt",
                         BodyKind::Magnitudes};
    const std::string text = StateText(state);
    // Each added line is damaged in its own way: too few fields, a time that is no number, and an
    // unknown kind word after six good fields. They follow the text directly, so StateText must
    // end its last line with a newline.
    const UpdateState back = ParseState(text + "BROKEN\tline\nX.TXT\tnot-a-time\t1\t2\t\turl\n" +
                                        "Y.TXT\t1\t1\t0\t\turl\tfrequencies\n");
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back.at("MAGS.TXT").kind, BodyKind::Magnitudes);
    EXPECT_EQ(back.at("NASABARE.TXT").kind, BodyKind::Elements);
    // An element file's line keeps the six fields older versions read.
    EXPECT_NE(text.find("\tfile:///srv/nasabare.txt\n"), std::string::npos);
    const FileState& amateur = back.at("AMATEUR.TXT");
    EXPECT_EQ(amateur.checkedAt, 1700000000);
    EXPECT_EQ(amateur.fileTime, 1700000001);
    EXPECT_EQ(amateur.lastModified, 1699990000);
    EXPECT_EQ(amateur.etag, "\"abc-123\"");
    EXPECT_EQ(amateur.url, "https://example.org/gp.php?GROUP=amateur&FORMAT=tle");
    // The empty etag lies between two tabs and has to be kept as a field, or the URL would move
    // into its place.
    EXPECT_EQ(back.at("NASABARE.TXT").etag, "");
}

}  // namespace
}  // namespace tav
