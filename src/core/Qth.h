#pragma once

namespace tav {

// An observer location: degrees east (0 up to 359.99) and degrees north
// (-90 to 90), both single precision as the settings hold them.
struct Qth {
    float longitude = 0.0f;
    float latitude = 0.0f;
};

}  // namespace tav
