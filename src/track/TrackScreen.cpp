/*
 * Draws the whole live screen of tav-track into a Canvas from a ScreenInput, without working out
 * orbits or reading keys. DrawTrackScreen is the one entry for drawing: it derives the colours,
 * asks LayoutOf for the panels, then fills header, left panel, sky plot, map and station rows in
 * turn. Later writes cover earlier ones, so the rules are filled before the text that sits in
 * them. The left panel holds either the help or the pass list with the followed satellite below
 * it. BoardRows and kDetailRows share out its height and have to agree with the rows drawn.
 */
#include "track/TrackScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Maidenhead.h"
#include "sky/Shadow.h"
#include "track/MapPanel.h"
#include "track/PassBoard.h"
#include "track/PassTimes.h"
#include "track/TransmitterPanel.h"

namespace tav {

namespace {

// The most lines DrawFollowed makes: seven that are there for any followed satellite and two for
// its pass. A tenth line would land on the lower rule, so this number grows with them.
constexpr int kDetailRows = 9;

// Screen attributes in one byte: the low four bits are the text colour, bits 4 to 6 the
// background.
struct Palette {
    std::uint8_t normal, bright, up, cursor, track, satellite, warning;
};

// Every colour keeps the background of the attribute given, so the screen stays in one scheme. The
// cursor swaps the two: 0x1f, white on blue, gives 0x71, blue on light grey. The text colour loses
// its bright bit on the way, since a background has three bits here.
Palette PaletteOf(std::uint8_t attribute) {
    const std::uint8_t back = static_cast<std::uint8_t>(attribute & 0x70);
    const std::uint8_t fore = static_cast<std::uint8_t>(attribute & 0x0f);
    return {attribute, static_cast<std::uint8_t>(back | 15), static_cast<std::uint8_t>(back | 10),
            static_cast<std::uint8_t>(((fore & 7) << 4) | (back >> 4)),
            static_cast<std::uint8_t>(back | 14), static_cast<std::uint8_t>(back | 12),
            // Light red, or yellow where the background is red itself.
            static_cast<std::uint8_t>(back | (back == 0x40 ? 14 : 12))};
}

// The format may hold up to three conversions, all for doubles, as the arguments are passed as
// doubles whatever it says; unused ones are ignored. Text beyond 159 characters is cut.
std::string Format(const char* format, double a, double b = 0.0, double c = 0.0) {
    char text[160];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

// Accepts longitudes up to 360 east, as --qth does: 208.8 becomes -151.2 and prints as "151.20 W".
// The sign goes into the letter, and zero counts as N and E.
std::string Degrees(double latitude, double longitude) {
    if (longitude > 180.0) longitude -= 360.0;
    return Format("%.2f", std::fabs(latitude)) + (latitude < 0.0 ? " S " : " N ") +
           Format("%.2f", std::fabs(longitude)) + (longitude < 0.0 ? " W" : " E");
}

// Shows the shifted frequency and its distance from the nominal one in Hz: 145.800000 nominal and
// 145.803000 shifted print +3000 Hz. With either missing, the line names the option that would
// supply it.
std::string FrequencyLine(const char* label, const std::optional<double>& nominal,
                          const std::optional<double>& shifted, const char* option) {
    if (!nominal || !shifted) return std::string(label) + " -  (" + option + " MHZ)";
    return std::string(label) +
           Format(" %.6f MHz  %+.0f Hz", *shifted, (*shifted - *nominal) * 1e6);
}

// The element file's text with its name shortened from the left, so that
// the counts and ages after it stay whole within width.
std::string FittedElementText(const std::string& text, std::size_t width) {
    if (text.size() <= width) return text;
    // The first ": " is taken as the end of the name; text without one has nothing that may be cut
    // and is returned whole.
    const std::size_t colon = text.find(": ");
    if (colon == std::string::npos) return text;
    // For 50 characters in a width of 40 this is 13: the first 13 go, three dots come in, and the
    // result is exactly 40 long.
    const std::size_t over = text.size() - width + 3;  // "..." takes three
    // The cut would reach the colon, so the name goes altogether, dots included, and the line
    // starts with the counts.
    if (over >= colon) return text.substr(colon + 2);
    return "..." + text.substr(over);
}

void DrawHeader(Canvas& canvas, const ScreenInput& in, const Palette& p) {
    const long long now = UnixSecondOf(in.now);
    // One second serves both clocks, so UTC and local time cannot differ by a tick within one
    // drawing.
    const std::string sim = in.simulated ? "SIMULATED x" + std::to_string(in.speed) : "";
    const std::string clocks = "tav-track  UTC " + ScaleDate(TimeScale::Utc(), now) + " " +
                               ScaleClock(TimeScale::Utc(), now) + "   Local " +
                               ScaleClock(in.local, now) + " ";
    std::string top = clocks + in.local.Name();
    // A long zone name gives way to its offset now, so that the clock and SIMULATED stay whole.
    const std::size_t room = static_cast<std::size_t>(canvas.Cols()) - sim.size() - 1;
    if (top.size() > room) top = clocks + TimeScale::OffsetName(in.local.OffsetMinutesAt(now));
    canvas.Text(0, 0, top, p.bright);
    // Right-aligned against the edge. For "SIMULATED x10" on 80 columns the clocks have 66 to
    // themselves, the 13 of this text and one blank taken off.
    if (!sim.empty()) canvas.Text(0, canvas.Cols() - static_cast<int>(sim.size()), sim, p.up);
    // The locator worked out in the settings' single precision, as Tools shows it.
    const Observer& o = in.observer;
    const std::string where = "QTH " + Degrees(o.latitude, o.longitude) + "  " +
                              (in.locator.empty() ? MaidenheadLocator(QthOf(o)) : in.locator) +
                              "  " + Format("%.0f m", o.heightM) + "   ";
    const std::size_t left = static_cast<std::size_t>(canvas.Cols()) - where.size();
    canvas.Text(1, 0, where, p.normal);
    canvas.Text(1, static_cast<int>(where.size()), FittedElementText(in.elementText, left),
                in.elementsStale ? p.warning : p.normal);
}

// Draws two heading rows and up to count passes from row top, so it takes count + 2 rows at most.
// Indexes are those of in.board, which cursor and followed also use.
void DrawBoard(Canvas& canvas, const ScreenInput& in, const Palette& p, int top, int count,
               int width) {
    canvas.Text(top, 0, "Next passes (* up now: time to LOS)", p.bright, width);
    canvas.Text(top + 1, 0, "  Satellite     AOS local       In  Max", p.normal, width);
    // The list scrolls so that the row of the arrows stays in sight.
    const int first = std::max(0, in.cursor - count + 1);
    // With 5 rows and the cursor on index 6 the list starts at 2 and shows 2 to 6; up to index 4
    // it stays at the top.
    for (int i = 0; i < count && first + i < static_cast<int>(in.board.size()); ++i) {
        const int index = first + i;
        const SatelliteNow& s = in.board[static_cast<std::size_t>(index)];
        std::string line = index == in.cursor ? ">" : " ";
        line += s.entry.up ? "*" : " ";
        line += FitText(s.name, 13) + " ";
        if (s.entry.hasPass) {
            const PrecisePass& pass = s.entry.pass;
            // AOS is rounded to the nearest second before it is shown, and the countdown below
            // uses the same rounding, so it reaches zero on the second the clock column shows.
            const long long aos = UnixSecondOf(NearestSecondOf(AosOf(pass)));
            const double untilSeconds =
                SecondsBetween(in.now, NearestSecondOf(s.entry.up ? LosOf(pass) : AosOf(pass)));
            char rest[48];
            // A satellite that is up counts down to LOS, and one whose pass has no LOS gets a dash
            // there, having no moment to count to. The fixed widths keep the columns under their
            // heading.
            std::snprintf(rest, sizeof rest, "%s %9s %3.0f", ScaleClock(in.local, aos).c_str(),
                          s.entry.up && pass.noLos ? "-" : CountdownText(untilSeconds).c_str(),
                          pass.maxElevation);
            line += rest;
        } else {
            line += "no pass in 2 days";
        }
        std::uint8_t attribute = s.entry.up ? p.up : p.normal;
        // The later tests win: the cursor's colour covers the followed one, which covers the one
        // for being up. The ">" and "*" in the text still tell them apart.
        if (index == in.followed) attribute = p.bright;
        if (index == in.cursor) attribute = p.cursor;
        canvas.Text(top + 2 + i, 0, line, attribute, width);
    }
}

std::string LightText(Illumination light) {
    const std::string name(IlluminationName(light));
    return light == Illumination::Umbra ? name + " (eclipsed)" : name;
}

void DrawFollowed(Canvas& canvas, const ScreenInput& in, const Palette& p, int top, int width) {
    // Also guards the index: followed may be negative or past the end of the board, and nothing
    // below tests it again.
    if (in.followed < 0 || in.followed >= static_cast<int>(in.board.size())) {
        canvas.Text(top, 0, "No chosen satellite has a pass within two days", p.bright, width);
        return;
    }
    const SatelliteNow& s = in.board[static_cast<std::size_t>(in.followed)];
    const SatelliteLook& l = s.look;
    // "Chosen": picked with Enter, kept until Enter again gives it back to the clock.
    std::string title = (in.chosen ? "Chosen " : "Following ") + s.name;
    if (!s.catalog.empty()) title += " (" + s.catalog + ")";
    const bool stale = ElementsStale(s.elementAgeDays, in.maxAgeDays);
    if (stale) {
        // The age stays in sight however long the name.
        // Negative: a rehearsal before the epoch.
        const double days = s.elementAgeDays.value_or(0.0);
        // Three cases: a set without a date, one whose epoch has passed, and one whose epoch is
        // still to come, where -2.5 reads "epoch in 2.5 d".
        const std::string age = !s.elementAgeDays ? " epoch no date"
                                : days >= 0.0     ? Format(" %.1f d old", days)
                                                  : Format(" epoch in %.1f d", -days);
        // The name is shortened to what the age leaves: " 20.0 d old" takes 11 columns, so in 42
        // the title gets 31. The max keeps a very narrow panel from asking for a negative width.
        title = FitText(title, std::max(0, width - static_cast<int>(age.size()))) + age;
    }
    std::vector<std::string> lines = {
        title,
        Format("Az %5.1f  El %5.1f  Range %7.1f km", l.azimuth, l.elevation, l.rangeKm),
        Format("Rate %+6.3f km/s   Height %7.1f km", l.rangeRateKmS, l.heightKm),
        "Sub-point " + Degrees(l.latitude, l.longitude) + "  " +
            MaidenheadLocator(Qth{static_cast<float>(l.longitude), static_cast<float>(l.latitude)}),
        "Light " + LightText(s.sky.light) + Format("   Sun el %5.1f", s.sky.sunElevationDeg) +
            (s.magnitude ? Format("   Mag %4.1f", *s.magnitude) : ""),
        FrequencyLine("Down", in.frequencies.downlinkMHz, s.downlinkMHz, "--downlink"),
        FrequencyLine("Up  ", in.frequencies.uplinkMHz, s.uplinkMHz, "--uplink") +
            (in.frequencies.inverting ? " inv" : ""),
    };
    // A transmitter file's choice in place of the command line's frequencies.
    if (const auto tx = ChosenTransmitterLines(s, in.tuneStepHz); !tx.empty()) {
        // Replaced in place, not appended, so the block keeps its height and its pass lines stay
        // in the same rows.
        lines[5] = tx[0];
        lines[6] = tx[1];
    }
    if (s.entry.hasPass) {
        const PrecisePass& pass = s.entry.pass;
        // The same rounding as in the list, so a pass shows one AOS in both places.
        const auto at = [&](DayNumber t) {
            return ScaleClock(in.local, UnixSecondOf(NearestSecondOf(t)));
        };
        lines.push_back("AOS " + at(AosOf(pass)) + "  TCA " + at(TcaOf(pass)) + "  LOS " +
                        (pass.noLos ? std::string("-") : at(LosOf(pass))));
        const double until =
            SecondsBetween(in.now, NearestSecondOf(s.entry.up ? LosOf(pass) : AosOf(pass)));
        lines.push_back(Format("Max el %4.1f  AOS az %3.0f  ", pass.maxElevation, pass.aosAzimuth) +
                        (s.entry.up ? "LOS in " : "AOS in ") + CountdownText(until));
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::uint8_t attribute = i == 0 ? (stale ? p.warning : p.bright) : p.normal;
        canvas.Text(top + static_cast<int>(i), 0, lines[i], attribute, width);
    }
}

// SkyRaster gives a grid of plain characters, rows by cols; each one is then given its glyph and
// colour here. Without a followed satellite the sky is drawn with no position in it.
void DrawPlot(Canvas& canvas, const ScreenInput& in, const Palette& p, int top, int left, int cols,
              int rows, bool utf8) {
    std::optional<SkyPoint> now;
    if (in.followed >= 0 && in.followed < static_cast<int>(in.board.size())) {
        const SatelliteLook& l = in.board[static_cast<std::size_t>(in.followed)].look;
        now = SkyPoint{l.azimuth, l.elevation};
    }
    const std::vector<std::string> raster = SkyRaster(cols, rows, in.track, now);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const char kind = raster[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            std::string glyph(1, kind);
            std::uint8_t attribute = p.normal;
            // The raster holds only ASCII marks, and the nicer glyphs are put in here. On a screen
            // without UTF-8 the same marks go out unchanged.
            if (kind == '.' && utf8) glyph = "\u00b7";
            if (kind == '*') {
                glyph = utf8 ? "\u2022" : "*";
                attribute = p.track;
            }
            if (kind == '@') {
                glyph = utf8 ? "\u25c9" : "@";
                attribute = p.satellite;
            }
            if (kind == 'N' || kind == 'E' || kind == 'S' || kind == 'W') attribute = p.bright;
            canvas.Text(top + r, left + c, glyph, attribute, 1);
        }
    }
}

void DrawMap(Canvas& canvas, const ScreenInput& in, const Palette& p, const ScreenBox& box,
             bool utf8) {
    // Stands in when no coastlines were loaded, so the track, station and satellite are still
    // drawn, only without shores. Static, as one empty set does for every drawing.
    static const Coastlines kNoShores;
    const auto cells = DrawTextMap(in.coastlines ? *in.coastlines : kNoShores, in.map, box.cols,
                                   box.rows, utf8 ? TextMapStyle::Braille : TextMapStyle::Ascii);
    // The loops go by the cells returned, not by the box, so a smaller map than asked for is drawn
    // as it is.
    for (int r = 0; r < static_cast<int>(cells.size()); ++r) {
        const auto& row = cells[static_cast<std::size_t>(r)];
        for (int c = 0; c < static_cast<int>(row.size()); ++c) {
            const TextMapCell& cell = row[static_cast<std::size_t>(c)];
            std::uint8_t attribute = p.normal;
            switch (cell.layer) {
                case TextMapLayer::Footprint:
                    attribute = p.up;
                    break;
                case TextMapLayer::Track:
                    attribute = p.track;
                    break;
                case TextMapLayer::Station:
                    attribute = p.bright;
                    break;
                case TextMapLayer::Satellite:
                    attribute = p.satellite;
                    break;
                // Layers not named here keep the normal colour.
                default:
                    break;
            }
            canvas.Text(box.top + r, box.left + c, cell.glyph, attribute, 1);
        }
    }
    // Written in the row just below the map, which the box must leave free. An empty note means
    // the shores are there and gives the legend; otherwise the note is the reason they are
    // missing.
    const std::string caption = in.mapNote.empty()
                                    ? std::string("S station  @ sub-point, ") +
                                          std::to_string(int(kMapTrackMinutes)) + " min ahead"
                                    : "Map without shores: " + in.mapNote;
    // To the screen's edge: the reason is longer than the map is wide (stderr has it whole).
    canvas.Text(box.top + box.rows, box.left, caption, in.mapNote.empty() ? p.normal : p.warning,
                canvas.Cols() - box.left);
}

// Drawn from row 3 down, one row each: these 17 end at row 19, and on a 24-row screen the lower
// rule is row 20. Any further line would be overwritten there.
const char* const kHelp[] = {
    "Keys",
    "  Up, Down  move in the list of passes",
    "  Enter     follow that satellite",
    "            (again: follow the first up)",
    "  r R       rotator on/off, track/manual",
    // Each line fits the left panel of the smallest screen, 42 columns.
    "  h l j k   turn by hand: az -/+, el -/+",
    "  f F       radio on/off, Doppler/fixed",
    "  t         next transmitter",
    "  + -       tune across the passband",
    "  s 0       step 10/100/1000 Hz, centre",
    "  c         reconnect the devices now",
    "  p         park the rotator",
    "  m         map in the sky plot's place",
    "  ?         this help (any key: back)",
    "  q         quit",
    "",
    "SIMULATED: the clock of --at, --speed",
};

}  // namespace

// The 7 are the three rows above the list and the four from the lower rule down; the last 3 are
// the list's two headings and a blank row before the details. A 24-row screen gives 5 passes, and
// a lower one still gets 1.
int BoardRows(int rows) { return std::max(1, rows - 7 - kDetailRows - 3); }

// The input is only read, and a new canvas is returned each time, so nothing is kept from one
// drawing to the next.
Canvas DrawTrackScreen(const ScreenInput& in, int cols, int rows, bool utf8) {
    Canvas canvas(cols, rows, in.attribute);
    canvas.utf8 = utf8;
    const Palette p = PaletteOf(in.attribute);
    const std::string rule = utf8 ? "\u2500" : "-";
    DrawHeader(canvas, in, p);
    canvas.Fill(2, 0, cols, rule, p.normal);

    const TrackLayout layout = LayoutOf(cols, rows, in.mapChosen);
    const int leftWidth = layout.leftWidth;
    // Help takes the place of the left panel only; the sky plot and map beside it are still drawn.
    if (in.help) {
        for (std::size_t i = 0; i < std::size(kHelp); ++i) {
            canvas.Text(3 + static_cast<int>(i), 0, kHelp[i], i == 0 ? p.bright : p.normal,
                        leftWidth);
        }
        if (in.followed >= 0 && in.followed < static_cast<int>(in.board.size())) {
            const auto list = TransmitterListLines(in.board[static_cast<std::size_t>(in.followed)]);
            // Leaves one blank row below the keys. The list stops short of the lower rule, so on
            // 30 rows it has rows 21 to 25 and on 24 rows none.
            const int top = 4 + static_cast<int>(std::size(kHelp));
            for (int i = 0; i < static_cast<int>(list.size()) && top + i < rows - 4; ++i)
                canvas.Text(top + i, 0, list[static_cast<std::size_t>(i)], p.normal, leftWidth);
        }
    } else {
        DrawBoard(canvas, in, p, 3, BoardRows(rows), leftWidth);
        // Placed from the bottom up, so the details end just above the rule however tall the
        // screen is; the list above takes the rest.
        DrawFollowed(canvas, in, p, rows - 4 - kDetailRows, leftWidth);
    }
    const ScreenBox& plot = layout.plot;
    // A plot of no rows means the layout has no room or use for it; the map is tested on its own
    // and may be absent too.
    if (plot.rows > 0) DrawPlot(canvas, in, p, plot.top, plot.left, plot.cols, plot.rows, utf8);
    if (layout.map) DrawMap(canvas, in, p, *layout.map, utf8);

    canvas.Fill(rows - 4, 0, cols, rule, p.normal);
    // What the alarm commands did sits in the rule above the station.
    if (!in.alarmLine.empty()) {
        // Has to follow the Fill above, which would wipe it. Starting at column 2 with a width of
        // cols - 4 leaves two columns of the rule showing at each end.
        canvas.Text(rows - 4, 2, " " + in.alarmLine + " ", in.alarmFault ? p.warning : p.normal,
                    cols - 4);
    }
    // Just two rows lie between the rule and the key line, so further station lines are dropped.
    // The list of faults may be shorter than the lines; a line without an entry counts as having
    // none.
    for (std::size_t i = 0; i < in.stationLines.size() && i < 2; ++i) {
        const bool fault = i < in.stationFaults.size() && in.stationFaults[i];
        canvas.Text(rows - 3 + static_cast<int>(i), 0, in.stationLines[i],
                    fault ? p.warning : p.normal, cols);
    }
    canvas.Text(rows - 1, 0,
                "r/R rotor  f/F radio  p park  t tx  +/- tune  c connect  m map  ? help  q quit",
                p.bright, cols);
    return canvas;
}

}  // namespace tav
