// tav-update's check of a downloaded body: any bytes are refused with a reason
// or accepted with at least one predictable set, and the counts and epochs it
// reports are those a table can hold.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzKit.h"
#include "core/ElementSet.h"
#include "update/BodyCheck.h"

using namespace tav;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const BodyCheck check = CheckElementBody(body);
    fuzz::Require(check.setsRead >= 0 && check.setsRead <= kMaxSatellites,
                  "the body check reads 0 to 300 sets", std::to_string(check.setsRead));
    fuzz::Require(check.predictable >= 0 && check.predictable <= check.setsRead,
                  "no more predictable sets than sets read");
    // The readers never fail on a readable file, and the body can always be stored.
    fuzz::Require(check.problem.rfind("the readers stopped", 0) != 0 &&
                      check.problem.rfind("no room", 0) != 0,
                  "the body check reads every body", check.problem);
    if (!check.accepted) {
        fuzz::Require(!check.problem.empty(), "a refused body says why");
        return 0;
    }
    fuzz::Require(check.problem.empty(), "an accepted body has no problem", check.problem);
    fuzz::Require(check.predictable >= 1, "an accepted body has a predictable set");
    fuzz::Require(body.find('\0') == std::string_view::npos, "an accepted body is text");
    fuzz::Require(std::isfinite(check.oldestEpoch) && std::isfinite(check.newestEpoch) &&
                      check.oldestEpoch <= check.newestEpoch,
                  "the epochs of an accepted body are finite and in order");
    return 0;
}
