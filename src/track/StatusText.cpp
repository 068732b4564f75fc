/*
 * Turns positions, frequencies and link states into short text, and picks or tightens a line to
 * fit kStatusWidth. The functions work from their arguments alone and keep no state, so they can
 * be called in any order.
 */
#include "track/StatusText.h"

#include <cstdio>

namespace tav {

std::string AzElText(const AzEl& p) {
    char text[32];
    std::snprintf(text, sizeof text, "%5.1f/%4.1f", p.azimuth, p.elevation);
    return text;
}

std::string MegahertzText(const RadioFrequencies& f) {
    std::string text;
    char part[40];
    if (f.rxHz) {
        std::snprintf(part, sizeof part, "RX %.6f", static_cast<double>(*f.rxHz) / 1e6);
        text += part;
    }
    if (f.txHz) {
        std::snprintf(part, sizeof part, "%sTX %.6f", text.empty() ? "" : " ",
                      static_cast<double>(*f.txHz) / 1e6);
        text += part;
    }
    return text;
}

// A frequency absent from at is left out. Otherwise the text gives what was read minus what was
// set, sign included: 145800000 set and 145799988 read gives "RX -12 Hz".
std::string OffsetsText(const RadioFrequencies& set, const RadioFrequencies& at) {
    std::string text;
    char part[48];
    const auto add = [&](const char* name, const std::optional<long long>& a,
                         const std::optional<long long>& b) {
        if (!b) return;
        if (!a) {
            std::snprintf(part, sizeof part, "%s%s %.6f", text.empty() ? "" : " ", name,
                          static_cast<double>(*b) / 1e6);
        } else {
            std::snprintf(part, sizeof part, "%s%s %+lld", text.empty() ? "" : " ", name, *b - *a);
        }
        text += part;
    };
    add("RX", set.rxHz, at.rxHz);
    add("TX", set.txHz, at.txHz);
    return text + " Hz";
}

// The first way that fits wins, so the fullest wording belongs first. ways must not be empty,
// because the fallback is its last entry.
std::string FittedLine(const std::vector<std::string>& ways) {
    for (const std::string& way : ways)
        if (way.size() <= kStatusWidth) return way;
    return ways.back();
}

std::string TightLine(std::string line) {
    // The search resumes where it erased, so a run of three spaces shrinks to one before it moves
    // on.
    for (std::size_t at = line.find("  "); at != std::string::npos; at = line.find("  ", at))
        line.erase(at, 1);
    return line;
}

std::string ShortState(LinkState state, const std::string& line) {
    return state == LinkState::Connected ? std::string("connected") : line;
}

}  // namespace tav
