/*
 * Checks how host directories appear as DOS short names, from mask matching to the listing file
 * dir.dat. The fixture fills a temporary directory with names that need folding, cutting or
 * numbering, and the tests reach them by relative paths, so they rely on TempDir being the current
 * directory. Padded short names from ListDirectory are compared with fixed lists and then serve as
 * the yardstick for the entry lines WriteDirListing puts out.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/DirListing.h"
#include "platform/Failure.h"
#include "support/TempDir.h"

namespace tav {
namespace {

using Names = std::vector<std::string>;

// Keeps the listing's order, so that one comparison checks names, padding and sorting together. A
// short name is eight characters, a blank and three more.
Names ShortNames(const std::vector<DirEntry>& entries) {
    Names names;
    for (const DirEntry& entry : entries) names.push_back(entry.shortName);
    return names;
}

// Gives 0 when the listing succeeds. Only Failure is caught; another exception escapes and fails
// the test.
int FailureOf(const std::string& dataPath) {
    try {
        ListDirectory(dataPath, "*.*");
    } catch (const Failure& failure) {
        return static_cast<int>(failure.code);
    }
    return 0;
}

class DirListingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each file holds five bytes, which the sizes and the total in the dir.dat test depend on.
        // The dot file is there to be left out of the listings.
        for (const char* name :
             {"zeta.txt", "Alpha.TXT", "celestrak.tle", "celestial.tle", "two.dots.txt", "a+b.txt",
              ".hidden", "README", "kep/nasa.tle", "Long directory name/x"}) {
            dir.WriteFile(name, "12345");
        }
    }
    TempDir dir;
};

TEST(DosMask, WildcardsMatchNameAndExtensionApartInAnyCase) {
    const struct {
        const char* name;
        const char* mask;
        bool matches;
    } cases[] = {
        {"AMSAT.TXT", "*.TXT", true},
        {"amsat.txt", "*.TXT", true},
        {"AMSAT.TXT", "*.txt", true},
        {"AMSAT.TLE", "*.TXT", false},
        {"KEP", "*.*", true},
        {"KEP", "*.TXT", false},
        {"README", "*", true},
        {"A.B", "*", true},
        {"README", "*.", true},
        {"A.TXT", "*.", false},
        {"NASA.TLE", "????.TLE", true},
        {"NAS.TLE", "????.TLE", true},
        {"NASAX.TLE", "????.TLE", false},
        {"AMSAT.TXT", "AM*X.T*", true},
        {"AMSAT.TXT", "B*.*", false},
        {".", "*.*", true},
        {"..", "*.*", true},
        {".", "*.TXT", false},
        {"AMSAT.TXT", "AMSAT.TXT", true},
        {"AMSAT.TXT", "AMSAT", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MatchesDosMask(c.name, c.mask), c.matches) << c.name << " " << c.mask;
    }
}

TEST_F(DirListingTest, ListsDotsFirstThenNamesInOrderWithAliases) {
    EXPECT_EQ(ShortNames(ListDirectory("", "*.*")),
              (Names{".           ", "..          ", "AB~1     TXT", "ALPHA    TXT", "CELEST~1 TLE",
                     "CELEST~2 TLE", "KEP         ", "LONGDI~1    ", "README      ", "TWODOT~1 TXT",
                     "ZETA     TXT"}));
    const std::vector<DirEntry> textFiles = ListDirectory("", "*.txt");
    EXPECT_EQ(ShortNames(textFiles),
              (Names{"AB~1     TXT", "ALPHA    TXT", "TWODOT~1 TXT", "ZETA     TXT"}));
    EXPECT_EQ(textFiles[2].hostName, "two.dots.txt");
    // The mask sees the short names, and it does not renumber the aliases.
    EXPECT_EQ(ShortNames(ListDirectory("", "CELESTRA.*")), Names{});
    EXPECT_EQ(ShortNames(ListDirectory("", "CELEST~2.*")), Names{"CELEST~2 TLE"});
    EXPECT_EQ(ShortNames(ListDirectory("KEP\\", "*.TLE")), Names{"NASA     TLE"});
    EXPECT_EQ(ShortNames(ListDirectory("", "kep/*.*")),
              (Names{".           ", "..          ", "NASA     TLE"}));
}

TEST(DirAliases, CountUpPastTakenNamesAndMakeRoomForTwoDigits) {
    TempDir dir;
    dir.WriteFile("CELEST~1.TLE", "");
    dir.WriteFile("Both.txt", "");
    dir.WriteFile("both.txt", "");
    for (int i = 0; i < 10; ++i) dir.WriteFile("celestrak" + std::to_string(i) + ".tle", "");
    const Names names = ShortNames(ListHostDirectory("."));
    // Ten names share one stem and CELEST~1 is taken by a real file, so eight get ~2 to ~9 and the
    // last two give up a letter for ~10 and ~11.
    EXPECT_EQ(names,
              (Names{"BOTH     TXT", "BOTH~1   TXT", "CELEST~2 TLE", "CELEST~3 TLE", "CELEST~4 TLE",
                     "CELEST~5 TLE", "CELEST~6 TLE", "CELEST~7 TLE", "CELEST~8 TLE", "CELEST~9 TLE",
                     "CELES~10 TLE", "CELES~11 TLE", "CELEST~1 TLE"}));
}

TEST_F(DirListingTest, MissingOrDriveDataPathsArePathNotFound) {
    EXPECT_EQ(FailureOf("C:\\DATA\\"), 76);
    EXPECT_EQ(FailureOf("NODIR\\"), 76);
    EXPECT_EQ(FailureOf("README\\"), 76);
    EXPECT_EQ(FailureOf("long DIRECTORY name\\"), 0);
}

TEST_F(DirListingTest, DirDatHasIndentedHeadingsAndOneEntryLinePerName) {
    WriteDirListing("", "*.*", "dir.dat");
    const std::string text = dir.ReadFile("dir.dat");
    std::istringstream lines(text);
    Names entries, others;
    for (std::string line; std::getline(lines, line);) {
        ASSERT_FALSE(line.empty());
        ASSERT_EQ(line.back(), '\r') << "every line ends with CR LF";
        line.pop_back();
        // The chooser's rule: an entry line is not empty and does not begin with a blank.
        if (!line.empty() && line[0] != ' ') {
            entries.push_back(line.substr(0, 12));
        } else {
            others.push_back(line);
        }
    }
    // This listing is read after dir.dat was written, so the two agree only if the file has an
    // entry for itself.
    EXPECT_EQ(entries, ShortNames(ListDirectory("", "*.*")));
    ASSERT_EQ(others.size(), 6u);
    EXPECT_EQ(others[0], "");
    EXPECT_EQ(others[1], " Volume in drive C has no label");
    EXPECT_EQ(others[2].rfind(" Directory of ", 0), 0u);
    EXPECT_EQ(others[3], "");
    // dir.dat lists itself, empty, as the redirected dir command did.
    EXPECT_NE(text.find("DIR      DAT         0 "), std::string::npos);
    // Seven visible files of five bytes make 35; dir.dat is the eighth and counts as empty. The
    // four directories below are the two dot entries, KEP and LONGDI~1.
    EXPECT_EQ(others[4], "        8 file(s)             35 bytes");
    EXPECT_EQ(others[5].rfind("       4 dir(s)  ", 0), 0u);
    EXPECT_NE(text.find("ZETA     TXT         5 "), std::string::npos);
    EXPECT_NE(text.find("KEP          <DIR>     "), std::string::npos);
}

}  // namespace
}  // namespace tav
