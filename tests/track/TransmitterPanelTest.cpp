// The chosen transmitter's lines beside the plot: the tuning step is shown
// whole within the panel's width, for every step and for wide frequencies.

#include <gtest/gtest.h>

#include "track/TransmitterPanel.h"

namespace tav {
namespace {

TEST(TransmitterPanel, TheStepIsShownWholeWithinThePanel) {
    struct Case {
        double downMHz, upMHz, stepHz;
        const char* shows;
    };
    const Case cases[] = {
        {145.954809, 432.141645, 10.0, "step 10 Hz"},
        {145.954809, 432.141645, 100.0, "432.141645 100 Hz"},
        {145.954809, 432.141645, 1000.0, "step 1 kHz"},
        {10489.750123, 2400.249877, 1000.0, "2400.249877 1 kHz"},
    };
    for (const Case& c : cases) {
        SatelliteNow s;
        TransmitterNow t;
        t.mode = "USB";
        t.description = "Mode B linear, inverting";
        t.downlinkMHz = c.downMHz;
        t.uplinkMHz = c.upMHz;
        t.chosen = true;
        s.transmitters = {TransmitterNow{}, t};
        const std::vector<std::string> lines = ChosenTransmitterLines(s, c.stepHz);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], "Tx 2/2 USB  Mode B linear, inverting");
        const std::string& line = lines[1];
        EXPECT_LE(line.size(), kTransmitterPanelWidth) << line;
        EXPECT_EQ(line.substr(line.size() - std::string(c.shows).size()), c.shows) << line;
        EXPECT_EQ(line.find("Down " + std::to_string(c.downMHz)), 0u) << line;
    }
}

}  // namespace
}  // namespace tav
