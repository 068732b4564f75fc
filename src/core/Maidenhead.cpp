#include "core/Maidenhead.h"

#include <cmath>

namespace tav {

namespace {

// The value of one locator character, or -1 when it is outside its class:
// characters 1-2 are A-R, 3-4 are 0-9, 5-6 are A-X.
int LocatorCharValue(char ch, std::size_t index) {
    if (index < 2) return (ch >= 'A' && ch <= 'R') ? ch - 'A' : -1;
    if (index < 4) return (ch >= '0' && ch <= '9') ? ch - '0' : -1;
    return (ch >= 'A' && ch <= 'X') ? ch - 'A' : -1;
}

}  // namespace

LocatorValue DecodeLocatorText(const std::string& upperText) {
    LocatorValue result;
    const std::size_t length = upperText.size();
    if (length != 2 && length != 4 && length != 6) return result;

    int values[6] = {0, 0, 0, 0, 0, 0};  // a shorter locator's missing pairs count 0
    for (std::size_t i = 0; i < length; ++i) {
        values[i] = LocatorCharValue(upperText[i], i);
        if (values[i] < 0) return result;
    }
    const int f1 = values[0], f2 = values[1];
    const int s1 = values[2], s2 = values[3];
    const int u1 = values[4], u2 = values[5];

    // The constants are single-precision values; the sum runs in extended
    // precision and only the result is rounded to single.
    const long double twelve = 12.0f, oneEighty = 180.0f, lonCentre = 0.042f;
    const long double twentyFour = 24.0f, ninety = 90.0f, latCentre = 0.021f;
    const long double threeSixty = 360.0f;

    float longitude = static_cast<float>(static_cast<long double>(20 * f1 + 2 * s1) +
                                         (u1 / twelve - oneEighty) + lonCentre);
    if (longitude < 0.0f) longitude = static_cast<float>(longitude + threeSixty);
    const float latitude = static_cast<float>(static_cast<long double>(10 * f2 + s2) +
                                              (u2 / twentyFour - ninety) + latCentre);

    result.valid = true;
    result.qth.longitude = longitude;
    result.qth.latitude = latitude;
    return result;
}

std::string MaidenheadLocator(const Qth& qth) {
    // The settings hold 0 to 360 east; the grid starts at 180 west.
    double lon = static_cast<double>(qth.longitude);
    if (lon >= 180.0) lon -= 360.0;
    lon = std::fmin(std::fmax(lon + 180.0, 0.0), 359.9999);
    const double lat =
        std::fmin(std::fmax(static_cast<double>(qth.latitude) + 90.0, 0.0), 179.9999);
    std::string text(6, ' ');
    text[0] = static_cast<char>('A' + static_cast<int>(lon / 20.0));
    text[1] = static_cast<char>('A' + static_cast<int>(lat / 10.0));
    text[2] = static_cast<char>('0' + static_cast<int>(std::fmod(lon, 20.0) / 2.0));
    text[3] = static_cast<char>('0' + static_cast<int>(std::fmod(lat, 10.0)));
    text[4] = static_cast<char>('a' + static_cast<int>(std::fmod(lon, 2.0) * 12.0));
    text[5] = static_cast<char>('a' + static_cast<int>(std::fmod(lat, 1.0) * 24.0));
    return text;
}

}  // namespace tav
