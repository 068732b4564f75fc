// The sky plot's labels, checked in the pixels rsvg-convert renders: each
// text is rendered alone to find the box its glyphs cover, the plot without
// any text gives the track's pixels, and no label's box may hold a track
// pixel or meet another text's box.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "Pictures.h"
#include "plot/LabelPlacement.h"
#include "plot/SkyPlot.h"
#include "support/TempDir.h"

namespace tav {
namespace {

constexpr double kJan20 = 1516406400.0;  // 2018-01-20 00:00:00 UTC
constexpr double kPi = 3.14159265358979323846;

// A pass from azimuth aos sweeping `sweep` degrees (negative: through the
// west), its elevation a sine arch up to top, a point every 10 s.
SkyPass Arch(double aos, double sweep, double top, int seconds) {
    SkyPass pass;
    pass.satellite = "LABELS";
    pass.catalog = "99999";
    pass.observer = "JO41kv";
    pass.aos = kJan20 + 17.0;
    pass.tca = pass.aos + seconds / 2.0;
    pass.los = pass.aos + seconds;
    pass.maxElevation = top;
    for (int t = 0; t <= seconds; t += 10) {
        const double azimuth = std::fmod(aos + sweep * t / seconds + 720.0, 360.0);
        pass.points.push_back(
            {pass.aos + t, azimuth, top * std::sin(kPi * t / seconds), t > seconds / 3});
    }
    return pass;
}

struct Ink {
    std::string text;
    bool label = false;  // placed by the search, not fixed in the cell
    int left = 0, top = 0, right = -1, bottom = -1;
};

bool Reddish(Rgb c) { return c.r > c.g + 40 && c.r > c.b + 40; }

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

std::string Content(const std::string& element) {
    const std::size_t open = element.find('>');
    return element.substr(open + 1, element.rfind("</text>") - open - 1);
}

// What the plot's texts cover and where its track lies, from renders.
class RenderedPlot {
public:
    RenderedPlot(const std::string& svg, const std::filesystem::path& dir) {
        const std::vector<std::string> lines = Lines(svg);
        std::vector<std::string> frame, drawing;
        std::vector<std::string> texts;
        for (const std::string& line : lines) {
            const bool text = line.rfind("<text", 0) == 0;
            const bool shape = text || line.rfind("<line", 0) == 0 ||
                               line.rfind("<circle", 0) == 0 || line.rfind("<polyline", 0) == 0;
            if (!shape) frame.push_back(line);
            if (text) texts.push_back(line);
            if (!text) drawing.push_back(line);
        }
        const auto plain = RenderSvg(Join(drawing), dir);
        if (!plain) return;
        track = *plain;
        for (const std::string& element : texts) {
            std::vector<std::string> alone = frame;
            alone.insert(alone.end() - 2, element);  // before </g> and </svg>
            const auto image = RenderSvg(Join(alone), dir);
            if (!image) return;
            Ink ink{Content(element), element.find("stroke=\"#ffffff\"") != std::string::npos};
            ink.left = image->width, ink.top = image->height;
            for (int y = 0; y < image->height; ++y) {
                for (int x = 0; x < image->width; ++x) {
                    const Rgb c = image->At(x, y);
                    if (std::min({c.r, c.g, c.b}) > 200) continue;
                    ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
                    ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
                }
            }
            inks.push_back(ink);
        }
        rendered = true;
    }

    // Every fault found: a label over the track, two texts that touch.
    std::vector<std::string> Faults() const {
        std::vector<std::string> faults;
        for (std::size_t i = 0; i < inks.size(); ++i) {
            const Ink& a = inks[i];
            if (!a.label) continue;
            int red = 0;
            for (int y = a.top - 1; y <= a.bottom + 1; ++y) {
                for (int x = a.left - 1; x <= a.right + 1; ++x) red += Reddish(track.At(x, y));
            }
            if (red > 0)
                faults.push_back(a.text + " over " + std::to_string(red) + " track pixels");
            for (std::size_t k = 0; k < inks.size(); ++k) {
                const Ink& b = inks[k];
                if (k == i || (b.label && k < i)) continue;
                if (a.left <= b.right + 1 && b.left <= a.right + 1 && a.top <= b.bottom + 1 &&
                    b.top <= a.bottom + 1) {
                    faults.push_back(a.text + " touches " + b.text);
                }
            }
        }
        return faults;
    }

    int Labels(const std::string& prefix) const {
        int count = 0;
        for (const Ink& ink : inks) count += ink.label && ink.text.rfind(prefix, 0) == 0;
        return count;
    }

    bool rendered = false;
    Image track;
    std::vector<Ink> inks;
};

TEST(SkyLabelTest, LabelsTouchNeitherLettersNorTrackNorEachOther) {
    struct Case {
        const char* what;
        SkyPass pass;
    };
    // Each of these drew a label over a letter, the track or another label
    // when labels went to fixed places beside their anchors.
    const Case cases[] = {
        {"AOS on N", Arch(357.0, 150.0, 30.0, 600)},
        {"AOS on S", Arch(180.0, -150.0, 35.0, 600)},
        {"a tick on E", Arch(130.0, -60.0, 9.0, 900)},
        {"the track through max", Arch(250.0, 110.0, 80.0, 600)},
        {"a low pass under TCA", Arch(0.0, 60.0, 30.0, 600)},
        {"LOS by W", Arch(20.0, -110.0, 25.0, 480)},
        {"a short low pass in the north", Arch(330.0, 60.0, 4.0, 240)},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const RenderedPlot plot(SkyPlots({c.pass}, PlotClock{}).File(), dir.path());
        ASSERT_TRUE(plot.rendered) << "rsvg-convert failed";
        for (const std::string& fault : plot.Faults()) ADD_FAILURE() << c.what << ": " << fault;
        // Every event is labelled; the maximum elevation with TCA.
        for (const char* prefix : {"AOS ", "TCA ", "LOS ", "max "}) {
            EXPECT_EQ(plot.Labels(prefix), 1) << c.what << ": " << prefix;
        }
    }
}

TEST(SkyLabelTest, TextWidthEstimateCoversTheRenderedGlyphs) {
    // The estimate must not fall short of what DejaVu Sans draws, or a box
    // judged free could still hold glyphs; nor run much wider.
    const char* const texts[] = {"AOS 23:59:59", "max 88.8\xc2\xb0", "00:00", "N", "W",
                                 "LOS 11:11:11", "Times UTC+1"};
    TempDir dir;
    for (const char* text : texts) {
        for (const bool bold : {false, true}) {
            SvgDocument svg(300, 40);
            svg.Rect(0, 0, 300, 40, {"none", 1.0, "#ffffff"});
            svg.Text({10.0, 28.0}, text, {20.0, "#000000", Anchor::Start, bold});
            const auto image = RenderSvg(svg.File(), dir.path());
            ASSERT_TRUE(image);
            int left = image->width, right = -1, top = image->height, bottom = -1;
            for (int y = 0; y < image->height; ++y) {
                for (int x = 0; x < image->width; ++x) {
                    if (std::min({image->At(x, y).r, image->At(x, y).g, image->At(x, y).b}) > 200) {
                        continue;
                    }
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
            }
            const double estimate = TextWidth(text, 20.0, bold);
            EXPECT_LE(right + 1 - 10, estimate) << text << (bold ? " bold" : "");
            EXPECT_GE(right + 1 - 10, 0.75 * estimate) << text << (bold ? " bold" : "");
            EXPECT_GE(top, 28 - static_cast<int>(std::ceil(kAscent * 20.0))) << text;
            EXPECT_LE(bottom, 28 + static_cast<int>(std::ceil(kDescent * 20.0))) << text;
        }
    }
}

}  // namespace
}  // namespace tav
