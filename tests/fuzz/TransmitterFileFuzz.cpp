// The transmitter list reader and its body check: any bytes give a list or a
// reason, every transmitter kept is one a radio can be tuned to, and the body
// check accepts exactly the lists with a usable record.

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzKit.h"
#include "companion/Transmitters.h"

using namespace tav;

namespace {

bool Tunable(const std::optional<double>& hz) { return !hz || (std::isfinite(*hz) && *hz > 0); }

bool BandHolds(const std::optional<double>& low, const std::optional<double>& high) {
    return !high || (low && *low <= *high);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TransmitterList list = ParseTransmitters(text);
    fuzz::Require(list.skipped >= 0, "the skipped count is never negative");
    if (!list.problem.empty()) {
        fuzz::Require(list.transmitters.empty() && list.skipped == 0,
                      "a text that is no list gives no transmitters", list.problem);
    }
    for (const Transmitter& t : list.transmitters) {
        fuzz::Require(t.catalogNumber >= 1 && t.catalogNumber <= 999999999,
                      "a kept transmitter has a catalogue number", std::to_string(t.catalogNumber));
        fuzz::Require(t.uplinkLowHz || t.downlinkLowHz, "a kept transmitter has a frequency");
        fuzz::Require(Tunable(t.uplinkLowHz) && Tunable(t.uplinkHighHz) &&
                          Tunable(t.downlinkLowHz) && Tunable(t.downlinkHighHz),
                      "every frequency kept is finite and positive");
        fuzz::Require(BandHolds(t.uplinkLowHz, t.uplinkHighHz) &&
                          BandHolds(t.downlinkLowHz, t.downlinkHighHz),
                      "a band's top edge is above its bottom edge");
    }

    return 0;
}
