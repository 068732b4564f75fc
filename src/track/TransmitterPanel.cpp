/*
 * Turns the transmitter records of a satellite's snapshot into text rows, a two-line summary of
 * the chosen one or one row for each. Both functions only read the snapshot and share one
 * frequency formatter, which puts a dash where a frequency is missing.
 */
#include "track/TransmitterPanel.h"

#include <cstdio>

namespace tav {

namespace {

std::string Mhz(const char* label, const std::optional<double>& mhz) {
    if (!mhz) return std::string(label) + " -";
    char text[48];
    std::snprintf(text, sizeof text, "%s %.6f", label, *mhz);
    return text;
}

}  // namespace

std::vector<std::string> ChosenTransmitterLines(const SatelliteNow& s, double tuneStepHz) {
    const int count = static_cast<int>(s.transmitters.size());
    for (int i = 0; i < count; ++i) {
        const TransmitterNow& t = s.transmitters[static_cast<std::size_t>(i)];
        if (!t.chosen) continue;
        char head[32];
        // snprintf cuts a long mode to fit the buffer; the description is appended afterwards,
        // uncut.
        std::snprintf(head, sizeof head, "Tx %d/%d %s  ", i + 1, count,
                      t.mode.empty() ? "-" : t.mode.c_str());
        char step[24];
        if (tuneStepHz >= 1000.0) {
            std::snprintf(step, sizeof step, "%g kHz", tuneStepHz / 1000.0);
        } else {
            std::snprintf(step, sizeof step, "%.0f Hz", tuneStepHz);
        }
        // The plot takes the rest of the row: tighter before the step is cut short.
        const std::string down = Mhz("Down", t.downlinkMHz), up = Mhz("Up", t.uplinkMHz);
        std::string line = down + "  " + up + "  step " + step;
        // With 145.950123 down, 432.149877 up and a 1 kHz step, the wide form takes 42 columns and
        // this one exactly 40. A 100 Hz step makes it 41, so the word "step" goes too, leaving 36.
        if (line.size() > kTransmitterPanelWidth) line = down + " " + up + " step " + step;
        if (line.size() > kTransmitterPanelWidth) line = down + " " + up + " " + step;
        return {head + t.description, line};
    }
    // Also reached when the list has entries but none is marked chosen.
    return {};
}

std::vector<std::string> TransmitterListLines(const SatelliteNow& s) {
    std::vector<std::string> lines;
    for (const TransmitterNow& t : s.transmitters) {
        // The empty label leaves a leading space, which substr(1) drops.
        lines.push_back(std::string(t.chosen ? "> " : "  ") + Mhz("", t.downlinkMHz).substr(1) +
                        " " + Mhz("", t.uplinkMHz).substr(1) + " " + t.mode + " " + t.description);
    }
    return lines;
}

}  // namespace tav
