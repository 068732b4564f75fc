#pragma once
// What tav-list's precise formats say about each pass, worked out once so
// that csv, json, ics and the table agree to the digit.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ElementSet.h"
#include "export/PassBrightness.h"
#include "model/PassTypes.h"
#include "sky/PassVisibility.h"

namespace tav {

struct PassFacts {
    std::string name;        // UTF-8
    std::string listedName;  // as the element file gives it
    std::string catalog;     // digits or empty
    std::string station;     // whose pass it is in a run of several stations; else empty
    long long aos = 0, tca = 0, los = 0;  // Unix seconds, rounded
    long long durationSeconds = 0;
    double maxElevation = 0.0;
    double aosAzimuth = 0.0, tcaAzimuth = 0.0, losAzimuth = 0.0;
    double elementAgeDays = 0.0;  // AOS minus the epoch; not a number when the epoch is no date
    bool startsBefore = false, endsAfter = false;
    bool noAos = false, noLos = false;  // that end lies beyond the search's reach
    bool endsAtDecay = false;           // LOS is where the set decays
    // Filled by AddVisibility when the run works visibility out.
    bool visibilityKnown = false;
    bool visible = false;                        // the next four are the longest visible part's
    long long visibleStart = 0, visibleEnd = 0;  // Unix seconds, rounded
    double visibleMaxElevation = 0.0, visibleMaxAzimuth = 0.0;
    double sunElevation = 0.0;  // at TCA
    bool visibleTwice = false, entersShadow = false, leavesShadow = false;
    // Filled by AddBrightness: the visible part's magnitude at its highest point and at its
    // brightest moment; none without a visible part or a standard magnitude (never a guess).
    std::optional<double> magnitude, brightestMagnitude;
    long long brightestAt = 0;  // Unix seconds, rounded
};

PassFacts DescribePass(const SatelliteTable& table, const PrecisePass& pass);
// The same for the set the pass is of.
PassFacts DescribePass(const ElementSet& set, const PrecisePass& pass);
// The pass's visible part and shadow, from FindPassVisibility.
void AddVisibility(PassFacts& facts, const PassVisibility& visibility);
// The visible part's magnitudes, from BrightnessOf.
void AddBrightness(PassFacts& facts, const PassBrightness& brightness);
// "starts-before", "ends-after", "no-aos", "no-los", "ends-at-decay", "visible", "visible-twice",
// "enters-shadow", "leaves-shadow", in that order: each that holds handed to each(string_view).
template <typename Each>
void ForEachFlag(const PassFacts& facts, Each each) {
    const std::pair<bool, std::string_view> flags[] = {
        {facts.startsBefore, "starts-before"},
        {facts.endsAfter, "ends-after"},
        {facts.noAos, "no-aos"},
        {facts.noLos, "no-los"},
        {facts.endsAtDecay, "ends-at-decay"},
        {facts.visible, "visible"},
        {facts.visibleTwice, "visible-twice"},
        {facts.entersShadow, "enters-shadow"},
        {facts.leavesShadow, "leaves-shadow"},
    };
    for (const auto& [holds, name] : flags) {
        if (holds) each(name);
    }
}
// The same as strings.
std::vector<std::string> FlagNames(const PassFacts& facts);

// A number with one decimal; never "-0.0".
std::string OneDecimal(double value);
void AppendOneDecimal(std::string& out, double value);
// An azimuth (0 to 360) as it is printed with this many decimals: one that would show as 360 is
// north, 0. Every writer prints its azimuths through this, so none shows 360.
double PrintedAzimuth(double degrees, int decimals);
}  // namespace tav
