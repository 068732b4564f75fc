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
        std::snprintf(head, sizeof head, "Tx %d/%d %s  ", i + 1, count,
                      t.mode.empty() ? "-" : t.mode.c_str());
        char step[24];
        std::snprintf(step, sizeof step, "  step %.0f Hz", tuneStepHz);
        return {head + t.description,
                Mhz("Down", t.downlinkMHz) + "  " + Mhz("Up", t.uplinkMHz) + step};
    }
    return {};
}

std::vector<std::string> TransmitterListLines(const SatelliteNow& s) {
    std::vector<std::string> lines;
    for (const TransmitterNow& t : s.transmitters) {
        lines.push_back(std::string(t.chosen ? "> " : "  ") + Mhz("", t.downlinkMHz).substr(1) +
                        " " + Mhz("", t.uplinkMHz).substr(1) + " " + t.mode + " " + t.description);
    }
    return lines;
}

}  // namespace tav
