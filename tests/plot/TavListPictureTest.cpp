// tav-list --format svg and html through the real program on the real sets,
// read back by libxml2 and rendered by rsvg-convert and headless Chromium.
#include <gtest/gtest.h>
#include <libxml/HTMLparser.h>
#include <libxml/xpath.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Pictures.h"
#include "export/CsvReader.h"
#include "plot/SkyPlot.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/TestText.h"

namespace tav {
namespace {

const Rgb kTrack = Hex("#d0021b");
const Rgb kHorizon = Hex("#00796b");
const Rgb kWhite = Hex("#ffffff");

class TavListPictureTest : public ::testing::Test {
protected:
    // Three hours of ISS and SWISSCUBE passes from 20-01-2018 23:00 UTC at 8.9 E / 51.9 N.
    Outcome Run(const std::string& args, const std::string& file = "") {
        return RunTavList(dir.path(),
                          "--qth 8.9/51.9 --utc --start \"20-01-2018 23:00:00\" " + args + " '" +
                              (file.empty() ? TAV_TEST_DATA_DIR "/real_tle_50.txt" : file) + "'");
    }
    // The first pass's TCA in the first plot: from the csv of the same run.
    SvgPoint FirstTca(const std::string& args) {
        const Outcome csv = Run("--format csv " + args);
        const std::vector<Record> rows = ParseCsv(csv.out);
        if (rows.size() < 2) {
            ADD_FAILURE() << "no pass in the csv";
            return {};
        }
        return SkyPosition(std::atof(rows[1][8].c_str()), std::atof(rows[1][6].c_str()));
    }

    TempDir dir;
};

// Every svg element of a page, as text.
std::vector<std::string> SvgElements(const std::string& page) {
    std::vector<std::string> found;
    for (std::size_t at = page.find("<svg "); at != std::string::npos;
         at = page.find("<svg ", at + 1)) {
        const std::size_t end = page.find("</svg>", at);
        if (end == std::string::npos) break;
        found.push_back(page.substr(at, end + 6 - at));
    }
    return found;
}

// The text of each table cell of the page, parsed as HTML.
std::vector<std::string> TableCells(const std::string& page) {
    std::vector<std::string> cells;
    htmlDocPtr doc = htmlReadMemory(page.data(), static_cast<int>(page.size()), "page.html",
                                    "UTF-8", HTML_PARSE_NONET | HTML_PARSE_NOERROR);
    if (!doc) return cells;
    xmlXPathContextPtr context = xmlXPathNewContext(doc);
    xmlXPathObjectPtr result = xmlXPathEvalExpression(BAD_CAST "//td", context);
    if (result && result->nodesetval) {
        for (int i = 0; i < result->nodesetval->nodeNr; ++i) {
            xmlChar* text = xmlNodeGetContent(result->nodesetval->nodeTab[i]);
            cells.push_back(reinterpret_cast<const char*>(text));
            xmlFree(text);
        }
    }
    xmlXPathFreeObject(result);
    xmlXPathFreeContext(context);
    xmlFreeDoc(doc);
    return cells;
}

TEST_F(TavListPictureTest, TrackedPassesArePlottedWhereTheirTcaLies) {
    const std::string iss = "--satellite 'ISS*' --days 1";
    const SvgPoint tca = FirstTca(iss);
    const Outcome svg = Run("--track 'ISS*' --passes 2 --format svg");
    ASSERT_EQ(svg.status, 0) << svg.err;
    EXPECT_EQ(svg.err, "");
    ASSERT_EQ(XmlProblem(svg.out), "");
    EXPECT_NE(svg.out.find("width=\"800\" height=\"400\" viewBox=\"0 0 800 400\""),
              std::string::npos);
    EXPECT_NE(svg.out.find("ISS (ZARYA)"), std::string::npos);
    const auto image = RenderSvg(svg.out, dir.path());
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->FoundNear(tca.x, tca.y, kTrack, 1));
    EXPECT_TRUE(image->FoundNear(200.0, 20.0, kHorizon, 1, 30));
    EXPECT_TRUE(image->FoundNear(600.0, 380.0, kHorizon, 1, 30));
}

TEST_F(TavListPictureTest, TimelineRendersAndPlotlessTracksAreToldOnStandardError) {
    const Outcome timeline = Run("--hours 3 --days 0 --format svg");
    ASSERT_EQ(timeline.status, 0) << timeline.err;
    ASSERT_EQ(XmlProblem(timeline.out), "");
    EXPECT_NE(timeline.out.find(">ISS (ZARYA)<"), std::string::npos);
    ASSERT_TRUE(RenderSvg(timeline.out, dir.path()));

    // Two geostationary satellites, one always up and one never: no plot, and
    // each named on standard error, not inside the picture.
    dir.WriteFile("geo.txt",
                  "GEO 0\r\n"
                  "1 99990U 18001A   18020.50000000  .00000000  00000-0  00000-0 0  9992\r\n"
                  "2 99990   0.0100 000.0000 0001000 000.0000 000.0000  1.00270000    11\r\n"
                  "GEO 90\r\n"
                  "1 99991U 18001A   18020.50000000  .00000000  00000-0  00000-0 0  9993\r\n"
                  "2 99991   0.0100 000.0000 0001000 000.0000 090.0000  1.00270000    11\r\n");
    const Outcome geo = Run("--track 'GEO*' --format svg", "geo.txt");
    EXPECT_EQ(geo.status, 0);
    EXPECT_EQ(XmlProblem(geo.out), "");
    EXPECT_NE(geo.out.find("No pass to plot"), std::string::npos);
    EXPECT_EQ(geo.err,
              "tav-list: GEO 0: still up 33 days after the start, no LOS to track to\n"
              "tav-list: GEO 90: no pass in the 31 days from the start\n");

    const Outcome none = Run("--track 'NO SUCH*' --format svg");
    EXPECT_EQ(none.status, 1);
}

TEST_F(TavListPictureTest, TimelineFramesTheVisiblePartTheCsvGives) {
    // RS-30's first pass is seen only in its last five minutes.
    const std::string args = "--days 1 --twilight civil --satellite 'YUBILEINY*'";
    const std::vector<Record> rows = ParseCsv(Run("--format csv " + args).out);
    ASSERT_GE(rows.size(), 2u);
    ASSERT_EQ(rows[1][12], "2018-01-21T00:16:09Z");
    ASSERT_EQ(rows[1][13], "2018-01-21T00:21:06Z");
    const Outcome svg = Run("--format svg " + args);
    ASSERT_EQ(svg.status, 0) << svg.err;
    const auto image = RenderSvg(svg.out, dir.path());
    ASSERT_TRUE(image);
    // The window starts at 23:00; 40 units an hour from x = 170, the bar from 61 to 73.
    auto x = [](double minutes) { return static_cast<int>(170.0 + minutes * 40.0 / 60.0); };
    const Rgb amber = Hex("#f5a400");
    EXPECT_TRUE(Near(image->At(x(78.6), 60), amber, 12)) << "visible from 00:16:09 to 00:21:06";
    EXPECT_TRUE(Near(image->At(x(62.0), 60), kWhite, 12)) << "not visible at 00:02";
}

TEST_F(TavListPictureTest, PageEscapesNamesAndHoldsEverythingItShows) {
    // The ISS under a name that needs escaping, and a set far from the start.
    const std::string lines = ReadAll(std::string(TAV_TEST_DATA_DIR) + "/real_tle_50.txt");
    const std::size_t first = lines.find("\n1 25544");
    ASSERT_NE(first, std::string::npos);
    const std::size_t end = lines.find('\n', lines.find("\n2 25544") + 1);
    dir.WriteFile("odd.txt", "<ISS> & \"Z\" 'Q'\r" + lines.substr(first, end - first + 1));
    const Outcome page = Run("--days 1 --format html --max-age 0.01", "odd.txt");
    ASSERT_EQ(page.status, 0) << page.err;

    const std::vector<std::string> svgs = SvgElements(page.out);
    const std::vector<std::string> cells = TableCells(page.out);
    ASSERT_GE(cells.size(), 12u);
    EXPECT_EQ(cells[0], "<ISS> & \"Z\" 'Q'");
    // The timeline, then one plot per row of the table.
    std::size_t rows = 0;
    for (std::size_t at = page.out.find("<tr><td>"); at != std::string::npos;
         at = page.out.find("<tr><td>", at + 1)) {
        ++rows;
    }
    EXPECT_EQ(svgs.size(), 1 + rows);
    for (const std::string& svg : svgs) EXPECT_EQ(XmlProblem(svg), "");
    EXPECT_NE(page.out.find("&lt;ISS&gt; &amp; &quot;Z&quot; &#39;Q&#39;"), std::string::npos);
    for (const char* text : {"JO41", "odd.txt", "element set is", "Times in UTC."}) {
        EXPECT_NE(page.out.find(text), std::string::npos) << text;
    }
    // Nothing from outside: it must work offline and by mail.
    for (const char* text : {"src=", "href=", "url(", "@import", "<script", "<link"}) {
        EXPECT_EQ(page.out.find(text), std::string::npos) << text;
    }
}

TEST_F(TavListPictureTest, PageTableCarriesTheVisibleColumnsOfTheCsv) {
    const std::string args = "--days 1 --twilight civil";
    const std::vector<Record> rows = ParseCsv(Run("--format csv " + args).out);
    const Outcome page = Run("--format html " + args);
    ASSERT_EQ(page.status, 0) << page.err;
    const std::vector<std::string> cells = TableCells(page.out);
    constexpr std::size_t columns = 16;
    ASSERT_EQ(cells.size(), (rows.size() - 1) * columns);
    auto pageTime = [](std::string iso) {
        if (iso.size() == 20) iso = iso.substr(0, 10) + ' ' + iso.substr(11, 8);
        return iso;
    };
    int visible = 0;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const std::string* row = &cells[(r - 1) * columns];
        EXPECT_EQ(row[0], rows[r][0]);
        // The duration in minutes and seconds, its seconds those of the csv.
        const int seconds = std::atoi(rows[r][5].c_str());
        EXPECT_EQ(row[5], std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") +
                              std::to_string(seconds % 60));
        EXPECT_NE(page.out.find("<td data-seconds=\"" + rows[r][5] + "\">" + row[5] + "</td>"),
                  std::string::npos);
        // The flags, "visible" among them, apart by spaces as in the rest of the table.
        std::string flags = rows[r][11];
        std::replace(flags.begin(), flags.end(), '|', ' ');
        EXPECT_EQ(row[11], flags);
        EXPECT_EQ(row[12], pageTime(rows[r][12]));
        EXPECT_EQ(row[13], pageTime(rows[r][13]));
        EXPECT_EQ(row[14], rows[r][14]);
        EXPECT_EQ(row[15], rows[r][15]);
        visible += !rows[r][12].empty();
    }
    // Both kinds of row: a visible pass and one with its cells left empty.
    EXPECT_GT(visible, 0);
    EXPECT_LT(visible, static_cast<int>(rows.size()) - 1);
    EXPECT_NE(page.out.find("<th>Sun el. \xc2\xb0</th>"), std::string::npos);
    EXPECT_NE(page.out.find("<th>Duration min:s</th>"), std::string::npos);
}

TEST_F(TavListPictureTest, PageRendersInChromiumOnADeskAndOnAPhone) {
    const std::string two = "--days 0 --hours 3 --satellite 'ISS*' --satellite 'SWISS*'";
    const SvgPoint tca = FirstTca(two);
    const Outcome page = Run(two + " --format html -o page.html");
    ASSERT_EQ(page.status, 0) << page.err;

    const auto desk = Screenshot(dir.path() / "page.html", 1280, 2000, dir.path());
    ASSERT_TRUE(desk) << "chromium failed";
    ASSERT_EQ(desk->width, 1280);
    // The first plot's horizon: its top is the topmost pixel of that colour,
    // 20 units below the plot's top edge.
    int top = -1, left = -1, right = -1;
    for (int y = 0; y < desk->height && top < 0; ++y) {
        for (int x = 0; x < desk->width; ++x) {
            if (!Near(desk->At(x, y), kHorizon, 24)) continue;
            if (top < 0) top = y, left = x;
            if (x > right + 1 && right >= 0) break;
            right = x;
        }
    }
    ASSERT_GE(top, 0) << "no plot on the page";
    const double originX = (left + right) / 2.0 - 200.0, originY = top - 19.5;
    EXPECT_TRUE(desk->FoundNear(originX + tca.x, originY + tca.y, kTrack, 3));
    EXPECT_TRUE(desk->FoundNear(originX + 200.0, originY + 380.0, kHorizon, 3, 30));

    for (const auto& size : {std::pair{390, 844}, std::pair{1280, 2000}}) {
        const auto shot = Screenshot(dir.path() / "page.html", size.first, size.second, dir.path());
        ASSERT_TRUE(shot);
        // What is wider than the screen scrolls in its own box: the page's
        // right edge stays background from top to bottom.
        for (int y = 0; y < shot->height; ++y) {
            for (int x = shot->width - 6; x < shot->width; ++x) {
                ASSERT_TRUE(Near(shot->At(x, y), kWhite, 4))
                    << size.first << " px wide: something at " << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace tav
