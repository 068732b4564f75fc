/*
 * Exercises the numbered channels through which the program reads and writes disk files, the
 * printer and the screen. The fixture supplies a temporary working directory and a fake platform
 * whose Channels object is under test; the tests put raw bytes on disk, work through a channel
 * number, then compare the bytes, positions or screen cells that result. A channel stays taken
 * from its open to its Close, and output may wait in a buffer until then, so files are compared
 * after closing. Errors arrive as thrown Failure objects and are compared by number.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Channels.h"
#include "platform/Failure.h"
#include "support/FakePlatform.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace tav {
namespace {

// The number of the failure an action throws, or 0 when it throws none.
template <typename Action>
int FailureOf(Action&& action) {
    // Only Failure is turned into a number. Another kind of exception passes through and makes the
    // test fail by itself.
    try {
        action();
    } catch (const Failure& failure) {
        return static_cast<int>(failure.code);
    }
    return 0;
}

constexpr int Number(FailureCode code) { return static_cast<int>(code); }

class ChannelsTest : public ::testing::Test {
protected:
    // Writes the bytes as a file and reads it line by line until AtEnd. For an empty file AtEnd
    // holds before the first read, so the list comes back empty.
    std::vector<std::string> ReadAllLines(const std::string& bytes) {
        dir.WriteFile("in.txt", bytes);
        files.OpenInput(3, "in.txt");
        std::vector<std::string> lines;
        while (!files.AtEnd(3)) lines.push_back(files.ReadLine(3));
        // One read beyond the end must throw rather than return an empty line, which a caller
        // could not tell from a blank line in the file.
        EXPECT_EQ(FailureOf([&] { files.ReadLine(3); }), Number(FailureCode::InputPastEnd));
        // The helper runs repeatedly within one test; with channel 3 still open, the next
        // OpenInput would throw.
        files.Close(3);
        return lines;
    }

    // The same path as ReadAllLines, but split by ReadItem, so commas and quotes count as well as
    // line ends.
    std::vector<std::string> ReadAllItems(const std::string& bytes) {
        dir.WriteFile("in.txt", bytes);
        files.OpenInput(3, "in.txt");
        std::vector<std::string> items;
        while (!files.AtEnd(3)) items.push_back(files.ReadItem(3));
        EXPECT_EQ(FailureOf([&] { files.ReadItem(3); }), Number(FailureCode::InputPastEnd));
        files.Close(3);
        return items;
    }

    // The order of these members matters. They are destroyed in reverse, so channels a test left
    // open are flushed while the directory still exists, and files can only be bound once platform
    // is built.
    TempDir dir;
    FakePlatform platform;
    Channels& files = platform.Files();
};

using Lines = std::vector<std::string>;

TEST_F(ChannelsTest, LinesEndAtCrLfLfOrCrAndTheLastMayLackItsEnd) {
    // A CR directly followed by LF counts once: the bytes LF, CR LF, CR make three blank lines,
    // not four. A line end at the very end of the file adds no empty line after it.
    const struct {
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
        {"a\r\r\nb", {"a", "", "b"}},  // a lone CR ends a line of its own
        {"\n\r\n\r", {"", "", ""}},
        {"  last  ", {"  last  "}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadAllLines(c.bytes), c.lines) << c.bytes;
}

TEST_F(ChannelsTest, LongLinesAreCutAndLineEndsSurviveTheBufferEdges) {
    const std::string longLine(70000, 'x');
    // Of the 70000 characters the first 32767 are kept and the other 37233 dropped. They must not
    // come back as a line of their own, so the next read gives "next".
    const Lines cut = ReadAllLines(longLine + "\r\nnext\r\n");
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[0], std::string(32767, 'x'));
    EXPECT_EQ(cut[1], "next");

    // A CR LF whose two bytes fall into different reads is still one line end.
    for (std::size_t length : {65535u, 65534u, 32767u, 32768u}) {
        // The CR sits at the offset equal to the length. With 65535 it is the last byte of a 64
        // KiB block and the LF the first of the next; 32767 does the same for 32 KiB. Treating
        // them separately would yield an extra empty line.
        const Lines lines = ReadAllLines(std::string(length, 'y') + "\r\nz");
        ASSERT_EQ(lines.size(), 2u) << length;
        EXPECT_EQ(lines[0].size(), std::min<std::size_t>(length, 32767)) << length;
        EXPECT_EQ(lines[1], "z") << length;
    }
}

TEST_F(ChannelsTest, ItemsEndAtCommasAndLineEndsAndQuotesHoldCommas) {
    // Blanks around a plain item go, those inside it stay. Text between a closing quote and the
    // next comma is dropped, so "rest" vanishes. An unclosed quote ends with its line, and a comma
    // right before a line end leaves an empty item.
    const struct {
        std::string bytes;
        Lines items;
    } cases[] = {
        {"  ISS (ZARYA)   \r\n1 25544U\r\n", {"ISS (ZARYA)", "1 25544U"}},
        {"a, b ,c\r\nd", {"a", "b", "c", "d"}},
        {"\t \"x, y\" rest, z\r\n", {"x, y", "z"}},
        {"\"open to the end\r\nnext", {"open to the end", "next"}},
        {"\r\n\r\nname\n", {"", "", "name"}},  // blank lines are empty items
        {"a,\r\nb", {"a", "", "b"}},
        {"one\rtwo", {"one", "two"}},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadAllItems(c.bytes), c.items) << c.bytes;
}

TEST_F(ChannelsTest, SeekReturnsToARememberedPosition) {
    dir.WriteFile("in.txt", "NAME\r\n1 line one\r\n2 line two\r\n");
    files.OpenInput(4, "in.txt");
    EXPECT_EQ(files.Position(4), 0u);
    EXPECT_EQ(files.ReadItem(4), "NAME");
    const std::uint64_t afterName = files.Position(4);
    // Four letters plus CR and LF: ReadItem has already consumed the line end, so the remembered
    // position is the start of the next line.
    EXPECT_EQ(afterName, 6u);
    EXPECT_EQ(files.ReadLine(4), "1 line one");
    EXPECT_EQ(files.ReadLine(4), "2 line two");
    EXPECT_TRUE(files.AtEnd(4));
    files.Seek(4, afterName);
    // The end state must be worked out again after a seek; if it stuck, nothing could be read a
    // second time.
    EXPECT_FALSE(files.AtEnd(4));
    EXPECT_EQ(files.ReadLine(4), "1 line one");
    files.Seek(4, 0);
    EXPECT_EQ(files.ReadLine(4), "NAME");
}

TEST_F(ChannelsTest, SeekAndPositionHoldAcrossBufferRefills) {
    std::string bytes;
    // The file comes to 228890 bytes, more than three blocks of 64 KiB, so reading it has to
    // refill a buffer of that size.
    for (int i = 0; i < 20000; ++i) bytes += "line " + std::to_string(i) + "\r\n";
    dir.WriteFile("big.txt", bytes);
    files.OpenInput(3, "big.txt");
    std::vector<std::uint64_t> starts;
    for (int i = 0; i < 20000; ++i) {
        // The position has to count the bytes handed to the caller, not those already read ahead
        // into the buffer, or the later seeks would land in the wrong line.
        starts.push_back(files.Position(3));
        ASSERT_EQ(files.ReadLine(3), "line " + std::to_string(i));
    }
    EXPECT_EQ(files.Position(3), bytes.size());
    for (int i : {17, 19999, 0, 12345}) {
        files.Seek(3, starts[static_cast<std::size_t>(i)]);
        EXPECT_EQ(files.Position(3), starts[static_cast<std::size_t>(i)]);
        EXPECT_EQ(files.ReadLine(3), "line " + std::to_string(i));
    }
}

TEST_F(ChannelsTest, FailuresOfOpenAndUseCarryTheirCodes) {
    dir.WriteFile("here.txt", "x");
    // The table opens this as "SUB", so code 75 also depends on a lookup that ignores letter case;
    // an exact lookup would find no such file.
    std::filesystem::create_directory("sub");
    const struct {
        const char* what;
        std::function<void()> action;
        // Written as plain numbers, so a renumbered FailureCode breaks this table.
        int code;
    } cases[] = {
        {"missing file", [&] { files.OpenInput(3, "NOFILE.TXT"); }, 53},
        {"missing directory", [&] { files.OpenInput(3, "NODIR\\X.TXT"); }, 76},
        {"missing directory out", [&] { files.OpenOutput(3, "NODIR\\X.TXT"); }, 76},
        {"file as directory", [&] { files.OpenInput(3, "here.txt\\x"); }, 76},
        {"drive", [&] { files.OpenInput(3, "C:\\HERE.TXT"); }, 76},
        {"empty name", [&] { files.OpenOutput(3, ""); }, 64},
        {"name too long", [&] { files.OpenOutput(3, std::string(300, 'n')); }, 64},
        {"channel 0", [&] { files.OpenInput(0, "here.txt"); }, 52},
        {"channel 16", [&] { files.OpenOutput(16, "o.txt"); }, 52},
        {"read not open", [&] { files.ReadLine(5); }, 52},
        {"write not open", [&] { files.Write(5, "x"); }, 52},
        {"write to input", [&] { files.OpenInput(7, "here.txt"), files.Write(7, "x"); }, 52},
        {"open twice", [&] { files.OpenInput(8, "here.txt"), files.OpenInput(8, "here.txt"); }, 55},
        {"directory as file", [&] { files.OpenInput(3, "SUB"); }, 75},
        {"disk full",
         [&] { files.OpenOutput(3, "/dev/full"), files.WriteLine(3, "x"), files.Close(3); }, 61},
    };
    for (const auto& c : cases) {
        // Several actions open a channel first and fail at a later call, and FailureOf covers the
        // whole sequence. The disk-full action ends with Close because a short line may stay
        // buffered until then; /dev/full refuses the bytes when they are written out.
        EXPECT_EQ(FailureOf(c.action), c.code) << c.what;
        // Frees channels that an action left open, such as 7 and 8, so that one row cannot disturb
        // the next.
        files.CloseAll();
    }
}

TEST_F(ChannelsTest, NoAccessIsCode70) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads and writes everything";
    dir.WriteFile("locked.txt", "x");
    ::chmod("locked.txt", 0);
    EXPECT_EQ(FailureOf([&] { files.OpenInput(3, "locked.txt"); }), 70);
    EXPECT_EQ(FailureOf([&] { files.OpenOutput(3, "locked.txt"); }), 70);
}

TEST_F(ChannelsTest, OutputIsCrLfWithZonesAndTabAndReplacesTheOldFile) {
    // Longer than the new contents, so old bytes would show at the end if opening for output did
    // not empty the file.
    dir.WriteFile("out.txt", std::string(500, 'o'));
    // An upper-case name reaches the existing lower-case file.
    files.OpenOutput(2, "OUT.TXT");
    OutputChannel& out = files.Output(2);
    out.Write("ab");
    // Zones are 14 columns wide and start at 1, 15, 29 and so on. From column 3 this writes 12
    // blanks.
    out.NextZone();
    out.Write("c");
    EXPECT_EQ(out.Column(), 16);
    out.Tab(20);
    out.Write("d");
    out.Tab(5);  // past column 5: a new line first
    out.Write("e");
    out.EndLine();
    // Column 75 lies in the zone that starts at 71. The next one would start at 85, beyond the
    // line, so NextZone ends the line after these 74 blanks.
    out.Tab(75);
    out.NextZone();  // no zone left on the line
    files.WriteLine(2, "\xc4\xc4");
    files.Close(2);
    // "c" in column 15, "d" in column 20, "e" in column 5.
    EXPECT_EQ(dir.ReadFile("out.txt"),
              "ab            c    d\r\n    e\r\n" + std::string(74, ' ') + "\r\n\xc4\xc4\r\n");
    EXPECT_FALSE(std::filesystem::exists("OUT.TXT"));
}

TEST_F(ChannelsTest, WrittenBytesSurviveWhenTheChannelsGoAwayUnclosed) {
    {
        // Leaving the block destroys this platform with channel 2 still open, so the buffered line
        // can only reach the disk during that destruction.
        FakePlatform other;
        other.Files().OpenOutput(2, "left.txt");
        other.Files().WriteLine(2, "half a listing");
    }
    EXPECT_EQ(dir.ReadFile("left.txt"), "half a listing\r\n");
}

TEST_F(ChannelsTest, AReplacementTakesTheNameOnlyWhenClosed) {
    dir.WriteFile("zeviri.sqf", "old\r\n");
    {
        // This replacement is abandoned by destroying its platform without Close. Unlike plain
        // output, its bytes must then be discarded and the old file kept.
        FakePlatform other;
        other.Files().OpenReplacing(6, "ZEVIRI.SQF");
        other.Files().WriteLine(6, "abandoned");
    }
    EXPECT_EQ(dir.ReadFile("zeviri.sqf"), "old\r\n");
    files.OpenReplacing(6, "ZEVIRI.SQF");
    files.WriteLine(6, "new");
    files.Close(6);
    EXPECT_EQ(dir.ReadFile("zeviri.sqf"), "new\r\n");
    // One directory entry means that neither the abandoned nor the completed replacement left its
    // working file behind. The surviving name is the existing lower-case one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                            std::filesystem::directory_iterator()),
              1);
}

// What a save killed before its Close leaves goes once it is an hour old;
// a younger one may be a save under way, and look-alike names stay.
TEST_F(ChannelsTest, LeftoverReplacementsOlderThanAnHourAreRemoved) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        int ageMinutes;
        bool kept;
    };
    // The ages 61 and 59 minutes lie on either side of the one-hour limit passed below. The other
    // kept rows are ten hours old, so only their names can save them.
    const Case cases[] = {
        {".zeviri.sqf.a1B2c3", 61, false},  // another letter case of the same name
        {".ZEVIRI.SQF.Xy9kQz", 600, false},
        {".ZEVIRI.SQF.Xy9kQ1", 59, true},   // perhaps a save under way
        {".ZEVIRI.SQF.bak", 600, true},     // not six characters
        {".ZEVIRI.SQF.ab-def", 600, true},  // not what mkostemp writes
        {"ZEVIRI.SQF.abcdef", 600, true},   // no leading dot
        {".OTHER.SQF.abcdef", 600, true},
        {"ZEVIRI.SQF", 600, true},
    };
    for (const Case& c : cases) {
        dir.WriteFile(c.name, "x");
        // Set after writing, since writing the file gives it the current time.
        fs::last_write_time(c.name,
                            fs::file_time_type::clock::now() - std::chrono::minutes(c.ageMinutes));
    }
    // Name and age both fit a leftover, so only its being a directory keeps it.
    fs::create_directory(".ZEVIRI.SQF.dirABC");
    fs::last_write_time(".ZEVIRI.SQF.dirABC",
                        fs::file_time_type::clock::now() - std::chrono::hours(10));

    files.RemoveLeftoverReplacements("ZEVIRI.SQF", std::chrono::hours(1));
    for (const Case& c : cases) EXPECT_EQ(fs::exists(c.name), c.kept) << c.name;
    EXPECT_TRUE(fs::is_directory(".ZEVIRI.SQF.dirABC"));
}

TEST_F(ChannelsTest, AReplacementThatFailedToWriteNeverTakesTheName) {
    dir.WriteFile("ZEVIRI.SQF", "old\r\n");
    files.OpenReplacing(6, "ZEVIRI.SQF");
    int code = 0;
    {
        FileSizeLimit limit(10);  // the first flush of the buffer fails, as on a full disk
        // Far more than a small buffer holds, so the write reaches the disk inside this block,
        // while the limit is in force. The code is only required to be nonzero.
        code = FailureOf([&] { files.Write(6, std::string(400000, 'x')); });
    }
    EXPECT_NE(code, 0);
    // The limit is gone by now and the remaining bytes could be written, yet Close must still
    // fail: the earlier loss has to be remembered, or a file with a gap would replace the good
    // one.
    EXPECT_NE(FailureOf([&] { files.Close(6); }), 0);
    EXPECT_EQ(dir.ReadFile("ZEVIRI.SQF"), "old\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(ChannelsTest, PrinterNamesReachThePrinterWithFileBytes) {
    for (const char* name : {"LPT1", "lpt1:", "Prn"}) {
        // The fake printer's bytes pile up across opens, so they are cleared for each spelling of
        // the name.
        platform.printerBytes.clear();
        files.OpenOutput(2, name);
        files.Write(2, "TAV");
        // "TAV" leaves the printer at column 4, so reaching column 6 takes two blanks.
        files.Output(2).Tab(6);
        files.WriteLine(2, "\xc4");
        files.Close(2);
        EXPECT_EQ(platform.printerBytes, "TAV  \xc4\r\n") << name;
    }
    platform.printerReady = false;
    EXPECT_EQ(FailureOf([&] { files.OpenOutput(2, "LPT1"); }), Number(FailureCode::DeviceNotReady));
    // An open that throws must not leave the channel marked as taken.
    EXPECT_FALSE(files.IsOpen(2));
    EXPECT_EQ(FailureOf([&] { files.OpenInput(3, "LPT1"); }), 54);
}

TEST_F(ChannelsTest, ScreenChannelWritesAtTheCursor) {
    files.OpenOutput(1, "scrn:");
    platform.Screen().Locate(5, 3);
    files.Write(1, "AB");
    // The channel's column is the screen's own: "AB" written from column 3 leaves it at 5, and
    // Tab(10) then fills columns 5 to 9 with blanks.
    EXPECT_EQ(files.Output(1).Column(), 5);
    files.Output(1).Tab(10);
    files.WriteLine(1, "C");
    EXPECT_EQ(platform.Screen().Text(5, 3, 8), "AB     C");
    EXPECT_EQ(platform.Screen().CursorRow(), 6);
    EXPECT_EQ(platform.Screen().CursorCol(), 1);
    files.Close(1);
    EXPECT_FALSE(files.IsOpen(1));
}

TEST_F(ChannelsTest, FreeChannelIsTheLowestFromThreeAndClosingTwiceIsHarmless) {
    dir.WriteFile("a.txt", "a");
    // Channels 1 and 2 are free as well, but the search starts at 3.
    EXPECT_EQ(files.FreeChannel(), 3);
    files.OpenInput(3, "a.txt");
    files.OpenInput(5, "a.txt");
    EXPECT_EQ(files.FreeChannel(), 4);
    files.Close(3);
    // The second Close meets a channel that is no longer open and must do nothing; a throw here
    // would fail the test.
    files.Close(3);
    EXPECT_EQ(files.FreeChannel(), 3);
    EXPECT_TRUE(files.IsOpen(5));
}

}  // namespace
}  // namespace tav
