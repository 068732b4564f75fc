// tav-track's world map in tmux: beside the pass list from 120 x 40, in the sky plot's place at
// 80 x 24 after the map key; the station's marker and the satellite's stand in the cells their
// coordinates give, and the shores are braille dots on a UTF-8 terminal.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/Tmux.h"
#include "track/MapPanel.h"

namespace tav {
namespace {

const std::string kTrack = std::string("'") + TAV_TRACK_BINARY + "'";
const std::string kRehearsal = " --model tav --tz UTC --at '20-01-2018 21:30:00' ";

void CopyDemo(const TempDir& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(TAV_SOURCE_DIR "/demo")) {
        std::filesystem::copy_file(entry.path(), dir.path() / entry.path().filename());
    }
}

// The row's characters as code points, so that a column is a cell.
std::u32string Cells(const std::string& utf8) {
    std::u32string cells;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < utf8.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        cells.push_back(code);
        i += static_cast<std::size_t>(length);
    }
    return cells;
}

char32_t CellAt(const std::vector<std::string>& rows, int row, int column) {
    if (row < 0 || row >= static_cast<int>(rows.size())) return U'\0';
    const std::u32string cells = Cells(rows[static_cast<std::size_t>(row)]);
    return column < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(column)] : U' ';
}

// The sub-point the followed satellite's panel prints: "Sub-point 12.34 N 123.45 W  ...".
bool SubPoint(const std::vector<std::string>& rows, GeoPoint& point) {
    for (const std::string& row : rows) {
        double lat = 0.0, lon = 0.0;
        char ns = 0, ew = 0;
        if (std::sscanf(row.c_str(), "Sub-point %lf %c %lf %c", &lat, &ns, &lon, &ew) == 4) {
            point = {ew == 'W' ? -lon : lon, ns == 'S' ? -lat : lat};
            return true;
        }
    }
    return false;
}

struct MapCase {
    const char* name;
    int cols, rows;
    const char* keys;  // sent once the screen is up
    bool utf8;
};

TEST(TrackMapE2e, TheMarkersStandWhereTheirCoordinatesFall) {
    const MapCase cases[] = {
        {"beside the list", 120, 40, "", true},
        {"beside the list, ascii", 140, 45, "", false},
        {"the map key at 80 x 24", 80, 24, "m", true},
    };
    for (const MapCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        CopyDemo(dir);
        const std::string command =
            std::string(c.utf8 ? "" : "LC_ALL=C ") + kTrack + kRehearsal + "NASA50.TXT";
        Tmux tmux(HeldCommand(dir.path(), command), dir.path().string(), c.cols, c.rows);
        ASSERT_TRUE(tmux.Started());
        ASSERT_TRUE(tmux.WaitFor("Following", 15)) << tmux.Capture();
        if (*c.keys) tmux.SendKeys(c.keys);
        ASSERT_TRUE(tmux.WaitFor("S station  @ sub-point, 90 min ahead", 10)) << tmux.Capture();
        const TrackLayout layout = LayoutOf(c.cols, c.rows, *c.keys != '\0');
        ASSERT_TRUE(layout.map.has_value());
        const ScreenBox box = *layout.map;
        // The demo's station: 51.90 N 8.90 E.
        const TextMapPlace station = TextMapCellOf({8.9, 51.9}, box.cols, box.rows);
        // The screen is drawn whole each second; a capture taken while it is written is taken
        // again.
        bool satelliteFound = false;
        std::vector<std::string> rows;
        GeoPoint sub;
        for (int attempt = 0; attempt < 3 && !satelliteFound; ++attempt) {
            rows = tmux.Rows();
            ASSERT_TRUE(SubPoint(rows, sub)) << tmux.Capture();
            const TextMapPlace at = TextMapCellOf(sub, box.cols, box.rows);
            satelliteFound = CellAt(rows, box.top + at.row, box.left + at.column) == U'@';
        }
        EXPECT_TRUE(satelliteFound) << sub.lon << " " << sub.lat << "\n" << tmux.Capture();
        // Where the satellite stands over the station, its marker is on top.
        const TextMapPlace at = TextMapCellOf(sub, box.cols, box.rows);
        const bool shared = at.row == station.row && at.column == station.column;
        EXPECT_EQ(CellAt(rows, box.top + station.row, box.left + station.column),
                  shared ? U'@' : U'S')
            << tmux.Capture();
        // The shores: braille dots on a UTF-8 terminal, ASCII otherwise; nothing else beyond
        // ASCII in an ASCII map.
        int braille = 0, high = 0;
        for (int r = box.top; r < box.top + box.rows; ++r) {
            for (int col = box.left; col < box.left + box.cols; ++col) {
                const char32_t cell = CellAt(rows, r, col);
                braille += cell >= 0x2801 && cell <= 0x28FF;
                high += cell >= 0x80;
            }
        }
        if (c.utf8) {
            EXPECT_GT(braille, box.cols) << tmux.Capture();
        } else {
            EXPECT_EQ(high, 0) << tmux.Capture();
        }
        tmux.SendKeys("q");
        EXPECT_EQ(HeldStatus(dir.path(), 15), 0);
    }
}

TEST(TrackMapE2e, TheMapKeyGivesTheSkyPlotBack) {
    TempDir dir;
    CopyDemo(dir);
    Tmux tmux(HeldCommand(dir.path(), kTrack + kRehearsal + "NASA50.TXT"), dir.path().string(), 80,
              24);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.WaitFor("Following", 15)) << tmux.Capture();
    EXPECT_EQ(tmux.Capture().find("S station"), std::string::npos);
    const std::size_t north = tmux.Rows()[3].rfind('N');
    tmux.SendKeys("m");
    ASSERT_TRUE(tmux.WaitFor("S station", 10)) << tmux.Capture();
    tmux.SendKeys("m");
    ASSERT_TRUE(
        tmux.WaitUntil([&] { return tmux.Capture().find("S station") == std::string::npos; }, 10))
        << tmux.Capture();
    // The sky plot's N again, where it stood.
    EXPECT_EQ(tmux.Rows()[3].rfind('N'), north) << tmux.Capture();
    tmux.SendKeys("q");
    EXPECT_EQ(HeldStatus(dir.path(), 15), 0);
}

}  // namespace
}  // namespace tav
