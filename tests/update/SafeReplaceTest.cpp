// The replacement of an element file: each file keeps its own backup, and a
// run killed between any two steps leaves an element file, old or new, that
// the next run keeps.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "UpdateFetchKit.h"
#include "update/Fetch.h"
#include "update/FolderLock.h"
#include "update/SafeReplace.h"

namespace tav {
namespace {

TEST(BackupName, EveryFileHasItsOwn) {
    // The suffix is added to the whole name and does not replace the extension; otherwise X.TXT
    // and X.CSV would share one X.BAK.
    EXPECT_EQ(BackupName("/d/X.TXT"), "/d/X.TXT.BAK");
    EXPECT_NE(BackupName("/d/X.TXT"), BackupName("/d/X.CSV"));
    EXPECT_EQ(BackupName("KEP"), "KEP.BAK");
}

TEST_F(UpdateFetch, TwoFilesOfOneStemKeepTheirOwnBackups) {
    dir.WriteFile("DATA/X.TXT", "old two-line\n");
    dir.WriteFile("DATA/X.CSV", "old csv\n");
    dir.WriteFile("mirror/x.txt", TestDataFile("real_tle_50.txt"));
    dir.WriteFile("mirror/x.csv", TestDataFile("real_50.csv"));
    const std::string mirror = "file://" + (dir.path() / "mirror").string();
    // Both targets are replaced in a single run, so with a shared backup name the second would
    // overwrite the backup of the first.
    dir.WriteFile("sources", "t " + mirror + "/x.txt X.TXT\nc " + mirror + "/x.csv X.CSV\n");
    const UpdateResult result =
        RunUpdateWith({"--dir", data.string(), "--sources", (dir.path() / "sources").string()});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(FileBytes(data / "X.TXT.BAK"), "old two-line\n");
    EXPECT_EQ(FileBytes(data / "X.CSV.BAK"), "old csv\n");
    EXPECT_EQ(FileBytes(data / "X.CSV"), TestDataFile("real_50.csv"));
}

// Runs the replacement in a child that dies (SIGKILL) right after the step.
void ReplaceKilledAfter(const std::filesystem::path& file, const std::string& bytes,
                        ReplaceStep step) {
    // A process of its own is needed because SIGKILL cannot be caught and no destructor or
    // clean-up code runs after it. What the child wrote stays in the folder for the parent to
    // examine.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ReplaceKeepingBackup(file.string(), bytes, [step](ReplaceStep done) {
            if (done == step) ::kill(::getpid(), SIGKILL);
        });
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // If the step is never reported, the child ends through _exit(0), which is no signal, and this
    // check fails instead of letting the case pass untested.
    ASSERT_TRUE(WIFSIGNALED(status));
}

TEST_F(UpdateFetch, AKillBetweenAnyTwoStepsLeavesAnElementFileTheNextRunKeeps) {
    const std::string body = TestDataFile("real_tle_50.txt");
    const struct {
        // The steps stand in the order of the replacement. The target changes only at the last
        // one, when the backup already exists, so at each point the old content is in at least one
        // of the two files.
        ReplaceStep step;
        const std::string* file;    // what KEPS.TXT holds after the kill
        const std::string* backup;  // what KEPS.TXT.BAK holds, nullptr: none
    } cases[] = {
        {ReplaceStep::NewWritten, &kOldFile, nullptr},
        {ReplaceStep::BackupMade, &kOldFile, &kOldFile},
        {ReplaceStep::NewInPlace, &body, &kOldFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        // A backup from the round before would make the NewWritten case, which expects none, fail.
        std::filesystem::remove(data / "KEPS.TXT.BAK");
        dir.WriteFile("DATA/KEPS.TXT", kOldFile);
        ReplaceKilledAfter(data / "KEPS.TXT", body, c.step);
        EXPECT_EQ(FileBytes(data / "KEPS.TXT"), *c.file);
        EXPECT_EQ(std::filesystem::exists(data / "KEPS.TXT.BAK"), c.backup != nullptr);
        if (c.backup != nullptr) {
            EXPECT_EQ(FileBytes(data / "KEPS.TXT.BAK"), *c.backup);
        }
        // The next run's clean-up keeps whatever file is there.
        RemoveLeftovers(data.string(), {{"KEPS.TXT", BodyKind::Elements}});
        EXPECT_EQ(FileBytes(data / "KEPS.TXT"), *c.file);
    }
}

TEST_F(UpdateFetch, ACompleteBodyLeftWithoutItsFileIsPutInPlaceACutOneRemoved) {
    // What a run that renamed the old file away before the new one was in
    // place left when killed in between.
    const std::string body = TestDataFile("real_tle_50.txt");
    // The leftover decides what happens: the complete body becomes KEPS.TXT, while the one short
    // of its last 40 bytes must not.
    const struct {
        std::string leftover;
        bool kept;
    } cases[] = {{body, true}, {body.substr(0, body.size() - 40), false}};
    for (const auto& c : cases) {
        // The first round leaves KEPS.TXT in place, and each round has to start without it.
        std::filesystem::remove(data / "KEPS.TXT");
        // The leftover carries its target's name between a leading dot and a suffix of six
        // characters; that is how it belongs to KEPS.TXT.
        dir.WriteFile("DATA/.KEPS.TXT.a1B2c3", c.leftover);
        RemoveLeftovers(data.string(), {{"KEPS.TXT", BodyKind::Elements}});
        EXPECT_EQ(std::filesystem::exists(data / "KEPS.TXT"), c.kept);
        if (c.kept) {
            EXPECT_EQ(FileBytes(data / "KEPS.TXT"), body);
        }
    }
}

TEST_F(UpdateFetch, AnOversizedTargetIsNotReadWholeAndIsReplaced) {
    PutOldFile();
    // One byte over the limit is the smallest size that counts as oversized. The file grows with
    // zero bytes after the old set.
    std::filesystem::resize_file(data / "KEPS.TXT", kMaxBodyBytes + 1);
    // Resizing gave the file a new modification time, so the age set by PutOldFile has to be set
    // again.
    SetAgeSeconds(data / "KEPS.TXT", 3 * 3600);
    Serve({200, TestDataFile("real_tle_50.txt")});
    const UpdateResult result = Update();
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out.find("KEPS.TXT      updated    50 sets read"), 0u) << result.out;
    // Compared inside EXPECT_TRUE so that a failure does not print both contents, one of which can
    // be more than 16 MiB.
    EXPECT_TRUE(FileBytes(data / "KEPS.TXT") == TestDataFile("real_tle_50.txt"));
    // The size shows that the backup is the whole oversized file and not just the part up to the
    // limit.
    EXPECT_EQ(std::filesystem::file_size(data / "KEPS.TXT.BAK"), kMaxBodyBytes + 1);
}

TEST_F(UpdateFetch, AnOversizedTargetKeptAfterARefusalIsSaidToBeUnread) {
    PutOldFile();
    std::filesystem::resize_file(data / "KEPS.TXT", kMaxBodyBytes + 1);
    SetAgeSeconds(data / "KEPS.TXT", 3 * 3600);
    Serve({200, "<html>blocked</html>\n"});
    const UpdateResult result = Update();
    EXPECT_EQ(result.status, 1);
    // The line is compared whole: it must give the reason the old file was not read in place of
    // any set counts.
    EXPECT_EQ(result.out,
              "KEPS.TXT      failed     not read (larger than 16 MiB; old file kept)\n");
    EXPECT_EQ(std::filesystem::file_size(data / "KEPS.TXT"), kMaxBodyBytes + 1);
}

}  // namespace
}  // namespace tav
