// File names from URLs and the --sources file.

#include <gtest/gtest.h>

#include "update/ShortName.h"
#include "update/Sources.h"

namespace tav {
namespace {

// The name comes from the last part of the path, from a query value such as GROUP=amateur, from
// the folder if the path ends in a slash, or from the host if there is no path. Characters that do
// not fit are dropped before the cut to eight: "weird..name" becomes WEIRDNAME and then WEIRDNAM.
// An extension that is too long, as in elements.json, turns into TXT.
TEST(ShortNameFromUrl, GivesAnUpperCaseEightDotThreeName) {
    const struct {
        const char* url;
        const char* name;
    } cases[] = {
        {"https://www.amsat.org/tle/current/nasabare.txt", "NASABARE.TXT"},
        {"https://celestrak.org/NORAD/elements/gp.php?GROUP=amateur&FORMAT=tle", "AMATEUR.TXT"},
        {"http://example.org/data/celestrak-weather.tle", "CELESTRA.TLE"},
        {"http://example.org/keps/", "KEPS.TXT"},
        {"http://example.org/elements.json", "ELEMENTS.TXT"},
        {"http://example.org/", "EXAMPLE.TXT"},
        {"file:///srv/mirror/My%20Keps.txt", "MYKEPS.TXT"},
        {"http://example.org/x/weird..name.t", "WEIRDNAM.T"},
        {"http://example.org/run.cgi?file=cubesat.txt", "CUBESAT.TXT"},
        // Names TAV keeps for itself are never the target.
        {"http://example.org/ZEVIRI.SQF", "ZEVIRI.TXT"},
        {"http://example.org/dir.dat", "DIR.TXT"},
        {"http://example.org/old.bak", "OLD.TXT"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShortNameFromUrl(c.url), c.name) << c.url;
}

// Unlike the name made from a URL, a name given by the user is never shortened or repaired, only
// put in upper case.
TEST(ShortElementFileName, TakesEightDotThreeAndRefusesTheRest) {
    EXPECT_EQ(ShortElementFileName("amateur.txt"), "AMATEUR.TXT");
    EXPECT_EQ(ShortElementFileName("KEPS"), "KEPS");
    // Refused are an empty name, a stem over eight or an extension over three characters, a space,
    // a path, a dot with nothing after it, a second dot, and the reserved names in either case.
    for (const char* bad : {"", "TOOLONGNAME.TXT", "A.TEXT", "A B.TXT", "../X.TXT", "A.",
                            "ZEVIRI.SQF", "dir.dat", "AMATEUR.BAK", "A.B.C"}) {
        EXPECT_FALSE(ShortElementFileName(bad)) << bad;
    }
}

TEST(SourcesFile, ReadsNameUrlFileLinesWithComments) {
    // Fields may be separated by spaces or tabs, a line may end in CRLF, and the kind word may be
    // in any case. Of the seven lines the comment and the blank one give no source, which leaves
    // five.
    const SourcesFile file = ParseSourcesText(
        "# my mirror\n"
        "\n"
        "cubesats  https://example.org/cubesat.txt  cubesat.txt   # the small ones\r\n"
        "local\tfile:///srv/keps/amsat.txt\tAMSAT.TXT\n"
        "radios https://example.org/tx.json TX.JSN kind=Transmitters\n"
        "mags https://example.org/mags.txt MAGS.TXT kind=magnitudes\n"
        "keps https://example.org/keps.txt KEPS.TXT kind=elements\n");
    ASSERT_EQ(file.error, "");
    ASSERT_EQ(file.sources.size(), 5u);
    EXPECT_EQ(file.sources[0].name, "cubesats");
    EXPECT_EQ(file.sources[0].url, "https://example.org/cubesat.txt");
    EXPECT_EQ(file.sources[0].file, "CUBESAT.TXT");
    EXPECT_EQ(file.sources[1].file, "AMSAT.TXT");
    // The first two lines name no kind and must come out as Elements, the same as the last, which
    // says so.
    const BodyKind kinds[] = {BodyKind::Elements, BodyKind::Elements, BodyKind::Transmitters,
                              BodyKind::Magnitudes, BodyKind::Elements};
    for (std::size_t i = 0; i < file.sources.size(); ++i) {
        EXPECT_EQ(file.sources[i].kind, kinds[i]) << file.sources[i].name;
    }
}

TEST(SourcesFile, NamesTheFirstBadLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"a http://x/a.txt\n", "line 1: expected NAME URL FILE [kind=KIND]"},
        {"ok http://x/a.txt A.TXT\nb ftp://x/b.txt B.TXT\n",
         "line 2: not an http, https or file URL: ftp://x/b.txt"},
        {"c http://x/c.txt ZEVIRI.SQF\n", "line 1: not an 8.3 element file name: ZEVIRI.SQF"},
        {"d http://x/d.txt LONGERNAME.TXT\n",
         "line 1: not an 8.3 element file name: LONGERNAME.TXT"},
        {"e http://x/e.txt E.TXT kind=frequencies\n",
         "line 1: not kind=elements, transmitters or magnitudes: kind=frequencies"},
        {"f http://x/f.txt F.TXT transmitters\n",
         "line 1: not kind=elements, transmitters or magnitudes: transmitters"},
        {"g http://x/g.txt G.TXT kind=elements extra\n",
         "line 1: expected NAME URL FILE [kind=KIND]"},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseSourcesText(c.text).error, c.error) << c.text;
}

TEST(SourceArgument, IsANameInAnyCaseOrAUrl) {
    std::vector<Source> table = BuiltInSources();
    // Added behind the built-in sources, so the search has to prefer the later of two entries with
    // the same name.
    table.push_back({"amateur", "http://mirror/amateur.txt", "AMATEUR.TXT"});
    EXPECT_EQ(SourceForArgument(table, "AMSAT")->file, "NASABARE.TXT");
    // A --sources entry of the same name stands in for the built-in one.
    EXPECT_EQ(SourceForArgument(table, "amateur")->url, "http://mirror/amateur.txt");
    // A URL that is in no table still gives a source, with its file name made from the URL:
    // cubes.txt becomes CUBES.TXT.
    const auto byUrl = SourceForArgument(table, "http://127.0.0.1:8/keps/cubes.txt");
    ASSERT_TRUE(byUrl);
    EXPECT_EQ(byUrl->file, "CUBES.TXT");
    EXPECT_FALSE(SourceForArgument(table, "nosuch"));
    // A URL of another scheme is refused like an unknown name, in line with what the sources file
    // accepts.
    EXPECT_FALSE(SourceForArgument(table, "ftp://x/a.txt"));
}

}  // namespace
}  // namespace tav
