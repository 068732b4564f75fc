#pragma once
// The Maidenhead locator both ways: a location as its six characters, and a
// 2-, 4- or 6-character locator as the location TAV stores for it.

#include <string>

#include "core/Qth.h"

namespace tav {

struct LocatorValue {
    bool valid = false;
    Qth qth;
};

// The arithmetic of the locator alone, for an upper-cased text.
LocatorValue DecodeLocatorText(const std::string& upperText);
// The six-character Maidenhead locator of the location.
std::string MaidenheadLocator(const Qth& qth);

}  // namespace tav
