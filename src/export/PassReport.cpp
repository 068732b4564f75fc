/*
 * Gathers what is reported about one pass into a PassFacts, and holds the rounding rules for its
 * numbers. DescribePass fills the pass's own values first; AddVisibility and AddBrightness then
 * add theirs to the same record when those were worked out. Times become whole Unix seconds here,
 * while angles keep their full precision until they are printed.
 */
#include "export/PassReport.h"

#include "core/TimeScale.h"
#include "export/ElementAge.h"
#include "platform/Cp437.h"
#include "platform/NumberText.h"
#include "sky/Sun.h"

namespace tav {

PassFacts DescribePass(const SatelliteTable& table, const PrecisePass& pass) {
    // The slot is used as an index without a check, so the pass must belong to this table.
    return DescribePass(table.slots[static_cast<std::size_t>(pass.slot)], pass);
}

PassFacts DescribePass(const ElementSet& set, const PrecisePass& pass) {
    PassFacts facts;
    facts.name = TextToUtf8(set.satName);
    facts.listedName = set.satName;
    facts.catalog = set.catalogNumber;
    facts.aos = UnixSeconds(pass.aos);
    facts.tca = UnixSeconds(pass.tca);
    facts.los = UnixSeconds(pass.los);
    // From the printed seconds, so that LOS minus AOS is the duration shown.
    facts.durationSeconds = facts.los - facts.aos;
    facts.maxElevation = pass.maxElevation;
    facts.aosAzimuth = pass.aosAzimuth;
    facts.tcaAzimuth = pass.tcaAzimuth;
    facts.losAzimuth = pass.losAzimuth;
    // The age is taken from the unrounded AOS, unlike the duration above.
    facts.elementAgeDays = ElementAgeDays(set, pass.aos);
    facts.startsBefore = pass.startsBefore;
    facts.endsAfter = pass.endsAfter;
    facts.noAos = pass.noAos;
    facts.noLos = pass.noLos;
    facts.endsAtDecay = pass.endsAtDecay;
    return facts;
}

void AddVisibility(PassFacts& facts, const PassVisibility& visibility) {
    facts.visibilityKnown = true;
    facts.visible = visibility.visible;
    if (visibility.visible) {
        // The visibility search gives Julian dates, and UnixSeconds takes day numbers, so the
        // offset between the two comes off first.
        facts.visibleStart = UnixSeconds(visibility.startJd - julianDateAtDayNumberZero);
        facts.visibleEnd = UnixSeconds(visibility.endJd - julianDateAtDayNumberZero);
        facts.visibleMaxElevation = visibility.maxElevationDeg;
        facts.visibleMaxAzimuth = visibility.maxAzimuthDeg;
    }
    // Set for a pass without a visible part too, since the Sun and the shadow are known either
    // way.
    facts.sunElevation = visibility.sunElevationAtTcaDeg;
    facts.visibleTwice = visibility.visibleTwice;
    // The flags are only raised here, never lowered, so a pass that crosses the shadow's edge both
    // ways carries both.
    for (const ShadowCrossing& crossing : visibility.shadowCrossings) {
        (crossing.entering ? facts.entersShadow : facts.leavesShadow) = true;
    }
}

void AddBrightness(PassFacts& facts, const PassBrightness& brightness) {
    facts.magnitude = brightness.atHighest;
    facts.brightestMagnitude = brightness.brightest;
    if (brightness.brightest) {
        // Without a brightest magnitude brightestAt stays as it was, so test brightestMagnitude
        // before using it.
        facts.brightestAt = UnixSeconds(brightness.brightestJd - julianDateAtDayNumberZero);
    }
}

std::vector<std::string> FlagNames(const PassFacts& facts) {
    std::vector<std::string> names;
    ForEachFlag(facts, [&names](std::string_view name) { names.emplace_back(name); });
    return names;
}

void AppendOneDecimal(std::string& out, double value) {
    const std::size_t at = out.size();
    AppendFixed(out, value, 1);
    // A value such as -0.04 rounds to "-0.0"; dropping the sign leaves "0.0". The comparison
    // starts at the appended text, so what out already held is not touched.
    if (out.compare(at, std::string::npos, "-0.0") == 0) out.erase(at, 1);
}

std::string OneDecimal(double value) {
    std::string text;
    AppendOneDecimal(text, value);
    return text;
}

// With one decimal 359.96 would print as 360.0 and becomes 0, while 359.94 is returned unrounded
// for the writer to print as 359.9.
double PrintedAzimuth(double degrees, int decimals) {
    // Rounded as the text rounds it, so the test sees the digits the writer will print.
    return FixedValue(degrees, decimals) >= 360.0 ? 0.0 : degrees;
}

}  // namespace tav
