// The arithmetic of the Maidenhead locator, without a screen.

#include <gtest/gtest.h>

#include <string>

#include "core/Maidenhead.h"

namespace tav {
namespace {

struct LocatorCase {
    const char* text;
    bool valid;
    float longitude;  // exact single values where valid
    float latitude;
};

const LocatorCase kLocatorCases[] = {
    {"JO31", true, 0x1.82b02p+2f, 0x1.982b02p+5f},      // 6.042 / 51.021
    {"JO31QX", true, 0x1.d80576p+2f, 0x1.9fd5acp+5f},   // 7.375 / 51.979
    {"FN20", true, 0x1.1c0acp+8f, 0x1.402b02p+5f},      // -75.958 wrapped to 284.042
    {"AA00AA", true, 0x1.681582p+7f, -0x1.67ea7ep+6f},  // 180.042 / -89.979
    {"RR99XX", true, 0x1.67ead6p+7f, 0x1.67ead6p+6f},   // 179.959 / 89.979
    {"AA", true, 0x1.681582p+7f, -0x1.67ea7ep+6f},      // a field alone means its AA00AA
    // Summed in single precision, both values come out one unit higher.
    {"AA00CC", true, 0x1.686ad6p+7f, -0x1.67952ap+6f},
    {"JO3", false, 0, 0},
    {"JO31Q", false, 0, 0},
    {"SA00", false, 0, 0},     // S is past R
    {"JOA1", false, 0, 0},     // letter where a digit belongs
    {"JO31QY", false, 0, 0},   // Y is past X
    {"JO31QXA", false, 0, 0},  // seven characters
    {"J", false, 0, 0},
    {"", false, 0, 0},
    {"jo31", false, 0, 0},    // the caller upper-cases first
    {"J031", false, 0, 0},    // a zero is not an O
    {"JO3:", false, 0, 0},    // the byte after 9
    {"JO31Q@", false, 0, 0},  // the byte before A
};

TEST(LocatorTest, DecodesTheTableOfTexts) {
    for (const LocatorCase& c : kLocatorCases) {
        SCOPED_TRACE(std::string("locator \"") + c.text + "\"");
        const LocatorValue value = DecodeLocatorText(c.text);
        ASSERT_EQ(value.valid, c.valid);
        if (!c.valid) continue;
        EXPECT_EQ(value.qth.longitude, c.longitude);
        EXPECT_EQ(value.qth.latitude, c.latitude);
    }
}

TEST(LocatorTest, EverySubsquareStaysInsideItsSquare) {
    // The offsets put each result inside the square the text names: the
    // longitude within [2 * square, 2 * square + 2) east of -180, the latitude
    // within [square, square + 1) north of -90.
    const std::string fields = "ABCDEFGHIJKLMNOPQR";
    const std::string subs = "ABCDEFGHIJKLMNOPQRSTUVWX";
    for (char f : fields)
        for (char s = '0'; s <= '9'; ++s)
            for (char u : subs) {
                const std::string text = {f, f, s, s, u, u};
                const LocatorValue value = DecodeLocatorText(text);
                ASSERT_TRUE(value.valid) << text;
                double west = 20.0 * (f - 'A') + 2.0 * (s - '0') - 180.0;
                double lon = value.qth.longitude;
                if (west < 0) lon -= 360.0;
                ASSERT_GE(lon, west + (u - 'A') / 12.0) << text;
                ASSERT_LT(lon, west + (u - 'A' + 1) / 12.0) << text;
                const double south = 10.0 * (f - 'A') + (s - '0') - 90.0;
                ASSERT_GE(value.qth.latitude, south + (u - 'A') / 24.0) << text;
                ASSERT_LT(value.qth.latitude, south + (u - 'A' + 1) / 24.0) << text;
                ASSERT_GE(value.qth.longitude, 0.0f) << text;
                ASSERT_LT(value.qth.longitude, 360.0f) << text;
            }
}

}  // namespace
}  // namespace tav
