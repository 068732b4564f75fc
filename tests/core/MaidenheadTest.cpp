#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "core/Maidenhead.h"

namespace tav {
namespace {

TEST(Maidenhead, LocatorsOfKnownPlaces) {
    EXPECT_EQ(MaidenheadLocator({8.9f, 51.9f}), "JO41kv");
    EXPECT_EQ(MaidenheadLocator({151.2f, -33.9f}), "QF56oc");
    // West of Greenwich the settings hold 0 to 360 east.
    EXPECT_EQ(MaidenheadLocator({360.0f - 77.0f, 38.9f}), "FM18mv");
    // The grid's edges stay inside it.
    EXPECT_EQ(MaidenheadLocator({180.0f, -90.0f}), "AA00aa");
    EXPECT_EQ(MaidenheadLocator({179.99f, 90.0f}), "RR99xx");
}

// Decoding gives the middle of the square, which encodes as the same locator.
TEST(Maidenhead, EncodingTheDecodedSquareGivesItBack) {
    for (const char* text : {"JO41KV", "QF56OC", "FM18MV", "AA00AA", "RR99XX", "KP20LE"}) {
        const LocatorValue value = DecodeLocatorText(text);
        ASSERT_TRUE(value.valid) << text;
        std::string encoded = MaidenheadLocator(value.qth);
        for (char& c : encoded) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(encoded, text);
    }
}

}  // namespace
}  // namespace tav
