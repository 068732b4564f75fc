/*
 * Draws satellite passes as bars on a time axis. Timeline gives satellites their rows, sizes the
 * document from the layout, then paints back to front: white ground, hour lines, names, bars with
 * their elevation labels, and the legend. DrawAxis and the bars use the same scale from
 * TimelineLayout, so a bar's ends line up with the hour lines. ShadeBand and ShadeColour serve
 * both bars and legend.
 */
#include "plot/Timeline.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace tav {

namespace {

const char* const kAxis = "#6b7280";
const char* const kHourLine = "#e5e7eb";
const char* const kDayLine = "#374151";
const char* const kLabel = "#222222";
// Indexed by the band number from ShadeBand; a shared limit such as 15 belongs to the upper band.
const char* const kBandNames[] = {"0-15\xc2\xb0", "15-30\xc2\xb0", "30-45\xc2\xb0", "45-60\xc2\xb0",
                                  "60-90\xc2\xb0"};

// A name cut to what the name column holds.
std::string RowName(const std::string& utf8) {
    std::string out;
    int characters = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character, so counting the others counts code
        // points and the cut never splits one.
        const bool starts = (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80;
        // The 25th character ends the name: 24 fit uncut, and a longer name keeps 24 and gains an
        // ellipsis.
        if (starts && ++characters > 24) return out + "\xe2\x80\xa6";
        out += utf8[i];
    }
    return out;
}

void DrawAxis(SvgDocument& svg, const TimelineLayout& layout, double start, double end,
              double bottom, const PlotClock& clock) {
    // At 20 units an hour, labels stand three hours, or 60 units, apart.
    const int labelEvery = layout.pixelsPerHour >= 30.0 ? 1 : 3;
    auto x = [&](double t) { return layout.left + (t - start) / 3600.0 * layout.pixelsPerHour; };
    SvgFont hourFont{10.0, kAxis, Anchor::Middle, false};
    SvgFont dateFont{11.0, kLabel, Anchor::Start, true};
    svg.Text({layout.left, 34.0}, DateText(clock, start), dateFont);
    // Every zone's offset is a whole number of quarter hours, so the wall
    // clock's hours (across a change of daylight saving too) fall on them.
    const long long first = static_cast<long long>(std::ceil(start / 900.0)) * 900;
    for (long long t = first; t <= static_cast<long long>(end); t += 900) {
        const long long wall = clock.toWall(t);
        // Adding the modulus and reducing again keeps the remainder from being negative before
        // 1970: -900 gives 2700, not -900.
        if (((wall % 3600) + 3600) % 3600 != 0) continue;
        const bool midnight = ((wall % 86400) + 86400) % 86400 == 0;
        const double at = x(static_cast<double>(t));
        svg.Line({at, layout.top - 4.0}, {at, bottom},
                 {midnight ? kDayLine : kHourLine, midnight ? 1.5 : 1.0, "none"});
        // A midnight at the left edge gets no date here, since the start's date already stands
        // there.
        if (midnight && at > layout.left + 1.0) {
            svg.Text({at + 3.0, 34.0}, DateText(clock, static_cast<double>(t)), dateFont);
        }
        const long long hour = ((wall % 86400) + 86400) % 86400 / 3600;
        if (hour % labelEvery == 0) {
            svg.Text({at, layout.top - 8.0}, (hour < 10 ? "0" : "") + std::to_string(hour),
                     hourFont);
        }
    }
    svg.Line({layout.left, bottom}, {x(end), bottom}, {kAxis, 1.0, "none"});
}

void DrawLegend(SvgDocument& svg, double y, const std::string& scaleName, bool visibilityKnown) {
    SvgFont font{11.0, kLabel, Anchor::Start, false};
    svg.Text({10.0, y + 11.0}, "Maximum elevation", font);
    double x = 130.0;
    for (int band = 0; band < 5; ++band) {
        svg.Rect(x, y, 24.0, 12.0, {"none", 1.0, ShadeColour(band)});
        svg.Text({x + 28.0, y + 11.0}, kBandNames[band], font);
        x += 84.0;
    }
    svg.Text({x + 10.0, y + 11.0}, "Hours in " + scaleName, font);
    if (!visibilityKnown) return;
    y += 18.0;
    // Amber first, then the bar over it, in the same proportions as in the rows, so the sample
    // looks like a real visible pass.
    svg.Rect(130.0, y - 2.0, 24.0, 16.0, {"none", 1.0, kVisibleColour});
    svg.Rect(130.0, y, 24.0, 12.0, {"none", 1.0, ShadeColour(2)});
    svg.Text({10.0, y + 11.0}, "Visible", font);
    svg.Text({158.0, y + 11.0},
             "Amber above and below a bar: the pass's longest visible part (sunlit, in a dark sky)",
             font);
}

}  // namespace

int ShadeBand(double maxElevation) {
    // 14.9 gives band 0 and 15 gives band 1. The clamp puts 75 to 90 degrees, quotients 5 and 6,
    // in band 4, and a negative elevation in band 0.
    return std::clamp(static_cast<int>(std::floor(maxElevation / 15.0)), 0, 4);
}

const char* ShadeColour(int band) {
    static const char* const colours[] = {"#c6dbef", "#9ecae1", "#6baed6", "#3182bd", "#08519c"};
    return colours[std::clamp(band, 0, 4)];
}

TimelineLayout LayoutFor(double windowSeconds) {
    TimelineLayout layout;
    if (windowSeconds > 2.0 * 86400.0) layout.pixelsPerHour = 20.0;
    return layout;
}

SvgDocument Timeline(const std::vector<TimelineBar>& bars, double startUnix, double endUnix,
                     const PlotClock& clock, const std::string& title, bool visibilityKnown) {
    const TimelineLayout layout = LayoutFor(endUnix - startUnix);
    std::map<int, int> rowOf;
    std::vector<const TimelineBar*> firsts;
    for (const TimelineBar& bar : bars) {
        // emplace inserts only for a satellite not yet seen, and its row is the size of firsts
        // before the push, so row numbers and indexes in firsts agree. The pointers stay good
        // because bars is not changed here.
        if (rowOf.emplace(bar.satellite, static_cast<int>(firsts.size())).second) {
            firsts.push_back(&bar);
        }
    }
    // An empty window still gets one row, to hold its message.
    const int rows = std::max(1, static_cast<int>(firsts.size()));
    const double right = layout.left + (endUnix - startUnix) / 3600.0 * layout.pixelsPerHour;
    const double bottom = layout.top + rows * layout.rowHeight;
    // A day at 40 units an hour gives 170 + 960 + 20 = 1150. The minimum of 720 leaves a short
    // window room for the legend.
    const int width = std::max(720, static_cast<int>(std::ceil(right)) + 20);
    // The second legend line lies 18 units below the first, hence 62 instead of 44.
    const int height = static_cast<int>(bottom) + (visibilityKnown ? 62 : 44);
    SvgDocument svg(width, height);
    svg.Rect(0, 0, width, height, {"none", 1.0, "#ffffff"});
    svg.Text({10.0, 16.0}, title, {13.0, kLabel, Anchor::Start, true});
    DrawAxis(svg, layout, startUnix, endUnix, bottom, clock);
    if (firsts.empty()) {
        svg.Text({layout.left + 6.0, layout.top + 13.0}, "No pass in the window",
                 {11.0, kLabel, Anchor::Start, false});
    }
    SvgFont nameFont{11.0, kLabel, Anchor::End, false};
    for (std::size_t row = 0; row < firsts.size(); ++row) {
        svg.Text({layout.left - 8.0, layout.top + row * layout.rowHeight + 13.0},
                 RowName(firsts[row]->name), nameFont);
    }
    auto x = [&](double t) {
        // Times outside the window are held to its edges, so no bar runs into the names or past
        // the axis.
        return layout.left +
               (std::clamp(t, startUnix, endUnix) - startUnix) / 3600.0 * layout.pixelsPerHour;
    };
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const TimelineBar& bar = bars[i];
        const int row = rowOf[bar.satellite];
        const double y = layout.top + row * layout.rowHeight + 3.0;
        const double x1 = x(bar.aos);
        // At least 2 units wide, so that a very short pass still shows.
        const double w = std::max(2.0, x(bar.los) - x1);
        const int band = ShadeBand(bar.maxElevation);
        // The visible part stands 2 units out of the bar above and below, so
        // it shows as a frame that leaves the shade and the label readable.
        if (visibilityKnown && bar.visible) {
            // Must be drawn before the bar, which then covers its middle 12 units. The frame takes
            // 16 of the row's 18 units, so frames in neighbouring rows don't touch.
            const double v1 = x(bar.visibleStart);
            svg.Rect(v1, y - 2.0, std::max(2.0, x(bar.visibleEnd) - v1), 16.0,
                     {"none", 1.0, kVisibleColour});
        }
        svg.Rect(x1, y, w, 12.0, {"none", 1.0, ShadeColour(band)});
        const std::string degrees = Num(bar.maxElevation, 0);
        // An estimate of 6.5 units a digit plus a margin: two digits need 17 units, about 26
        // minutes of pass at 40 units an hour.
        const double textWidth = 6.5 * static_cast<double>(degrees.size()) + 4.0;
        if (w >= textWidth) {
            svg.Text({x1 + w / 2.0, y + 10.0}, degrees,
                     {9.0, band >= 3 ? "#ffffff" : "#111111", Anchor::Middle, false});
            continue;
        }
        // Beside the bar when the row is free up to the next bar there.
        double nextStart = right;
        // Relies on bars being in AOS order: the first later bar of the same satellite is then the
        // next one in the row. Without one, the window's right edge is the limit.
        for (std::size_t k = i + 1; k < bars.size(); ++k) {
            if (bars[k].satellite == bar.satellite) {
                nextStart = x(bars[k].aos);
                break;
            }
        }
        // A bar from 300 to 308 with two digits needs the row free up to 327; with less room the
        // label is left out.
        if (x1 + w + textWidth + 2.0 <= nextStart) {
            svg.Text({x1 + w + 2.0, y + 10.0}, degrees, {9.0, "#111111", Anchor::Start, false});
        }
    }
    DrawLegend(svg, bottom + 18.0, clock.name, visibilityKnown);
    return svg;
}

}  // namespace tav
