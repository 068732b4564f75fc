// The Maidenhead locator decoder: a text is refused or gives a location within
// the ranges the location entry accepts, inside the square the locator names.

#include <cmath>
#include <cstdint>
#include <string>

#include "FuzzKit.h"
#include "core/Maidenhead.h"

using namespace tav;

namespace {

// Pairs of field (A-R, 20 x 10 degrees), square (0-9, 2 x 1) and subsquare
// (A-X, 5 x 2.5 minutes); only whole pairs.
bool WellFormed(const std::string& text) {
    if (text.size() != 2 && text.size() != 4 && text.size() != 6) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool fits = i < 2   ? (c >= 'A' && c <= 'R')
                          : i < 4 ? (c >= '0' && c <= '9')
                                  : (c >= 'A' && c <= 'X');
        if (!fits) return false;
    }
    return true;
}

int Digit(const std::string& text, std::size_t i, char zero) {
    return i < text.size() ? text[i] - zero : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const LocatorValue value = DecodeLocatorText(text);
    fuzz::Require(value.valid == WellFormed(text), "only a well-formed locator is accepted", text);
    if (!value.valid) return 0;

    const double longitude = value.qth.longitude;
    const double latitude = value.qth.latitude;
    fuzz::Require(longitude >= 0.0 && longitude <= 359.99, "the longitude is 0 to 359.99 east",
                  text + " " + std::to_string(longitude));
    fuzz::Require(latitude >= -90.0 && latitude <= 90.0, "the latitude is -90 to 90",
                  text + " " + std::to_string(latitude));

    // The south-west corner and size of the named square, in degrees.
    const double west =
        20.0 * Digit(text, 0, 'A') + 2.0 * Digit(text, 2, '0') + Digit(text, 4, 'A') / 12.0 - 180.0;
    const double south =
        10.0 * Digit(text, 1, 'A') + Digit(text, 3, '0') + Digit(text, 5, 'A') / 24.0 - 90.0;
    const double width = text.size() == 2 ? 20.0 : text.size() == 4 ? 2.0 : 1.0 / 12.0;
    const double height = text.size() == 2 ? 10.0 : text.size() == 4 ? 1.0 : 1.0 / 24.0;
    const double east = std::fmod(longitude - west + 720.0, 360.0);
    const double slack = 1e-4;  // single precision
    fuzz::Require(east > -slack && east < width + slack && latitude - south > -slack &&
                      latitude - south < height + slack,
                  "the location lies in the named square", text);
    return 0;
}
