#include <gtest/gtest.h>

#include <cmath>

#include "sky/Shadow.h"
#include "sky/Sun.h"
#include "sky/Twilight.h"

namespace tav {
namespace {

InertialVector Unit(const InertialVector& v) { return (1.0 / Length(v)) * v; }

constexpr double leoKm = earthRadiusKm + 400.0;
constexpr double geoKm = 42164.0;
const InertialVector sunOnX{astronomicalUnitKm, 0.0, 0.0};

// A GEO satellite at local midnight: opposite the Sun's direction in the equator's plane.
InertialVector GeoAtMidnight(double jdUtc, InertialVector* sun) {
    *sun = SunPositionKm(jdUtc);
    return -geoKm * Unit({sun->x, sun->y, 0.0});
}

TEST(ShadowTest, HandWorkedPlaces) {
    // The Earth's disc seen from 400 km is 70.2 degrees in radius: a satellite whose line to the
    // Sun passes exactly at the limb has half the Sun behind the Earth.
    const double limb = std::asin(earthRadiusKm / leoKm);
    InertialVector equinoxSun, solsticeSun;
    const InertialVector equinoxGeo = GeoAtMidnight(2460389.629, &equinoxSun);    // 2024-03-20
    const InertialVector solsticeGeo = GeoAtMidnight(2460482.369, &solsticeSun);  // 2024-06-20
    struct Case {
        const char* name;
        InertialVector satellite, sun;
        Illumination expected;
    };
    const Case cases[] = {
        {"behind the Earth on the Sun-Earth line", {-leoKm, 0.0, 0.0}, sunOnX, Illumination::Umbra},
        {"on the terminator at 400 km", {0.0, leoKm, 0.0}, sunOnX, Illumination::Sunlit},
        {"over the sub-solar point", {leoKm, 0.0, 0.0}, sunOnX, Illumination::Sunlit},
        {"with the Sun on the Earth's limb",
         {-leoKm * std::cos(limb), leoKm * std::sin(limb), 0.0},
         sunOnX,
         Illumination::Penumbra},
        {"past the umbra's point, 2 million km behind",
         {-2e6, 0.0, 0.0},
         sunOnX,
         Illumination::Penumbra},
        {"GEO at equinox midnight", equinoxGeo, equinoxSun, Illumination::Umbra},
        // The shadow is 8.7 degrees in radius at GEO; the Sun is 23.4 degrees north of it.
        {"GEO at solstice midnight", solsticeGeo, solsticeSun, Illumination::Sunlit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IlluminationOf(c.satellite, c.sun), c.expected);
        // The Sun's centre has set exactly in the umbra and the far half of the penumbra.
        if (c.expected != Illumination::Penumbra) {
            EXPECT_EQ(ShadowMarginDeg(c.satellite, c.sun) < 0.0, c.expected == Illumination::Umbra);
        }
    }
}

TEST(ShadowTest, ShadowMarginIsTheSunsCentreAboveTheLimb) {
    // Straight behind at 400 km the Sun's centre is the Earth's angular radius below the limb;
    // on the limb line it is on the edge (but for the Sun's parallax, 0.003 degree).
    const double limb = std::asin(earthRadiusKm / leoKm);
    EXPECT_NEAR(ShadowMarginDeg({-leoKm, 0.0, 0.0}, sunOnX), -limb * 180.0 / M_PI, 1e-9);
    EXPECT_NEAR(ShadowMarginDeg({-leoKm * std::cos(limb), leoKm * std::sin(limb), 0.0}, sunOnX),
                0.0, 0.005);
    // A bad position inside the Earth is dark, not NaN.
    EXPECT_EQ(IlluminationOf({1.0, 2.0, 3.0}, sunOnX), Illumination::Umbra);
    EXPECT_EQ(IlluminationName(Illumination::Penumbra), "penumbra");
}

TEST(TwilightTest, ParsesNamesAndDegrees) {
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"civil", -6.0},
        {"nautical", -12.0},
        {"astronomical", -18.0},
        {"-9.5", -9.5},
        {"0", 0.0},
        {"90", 90.0},
        {"", std::nullopt},
        {"dusk", std::nullopt},
        {"-91", std::nullopt},
        {"nan", std::nullopt},
        {"-6x", std::nullopt},
        {" -6", std::nullopt},
        {"Civil", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseTwilight(c.text), c.expected);
    }
}

TEST(TwilightTest, SunElevationSeenFromTheObserver) {
    const InertialVector observer{0.0, 0.0, earthRadiusKm}, up{0.0, 0.0, 1.0};
    EXPECT_NEAR(SunElevationDeg(observer, up, {0.0, 0.0, astronomicalUnitKm}), 90.0, 1e-9);
    // On the observer's horizon plane through the Earth's centre the Sun is just below the
    // horizon: its parallax, 8.8 arc seconds.
    EXPECT_NEAR(SunElevationDeg(observer, up, sunOnX), -8.79 / 3600.0, 1e-4);
    // 0.3 radians below, and lower still by the parallax.
    const InertialVector south{std::cos(0.3), 0.0, -std::sin(0.3)};
    EXPECT_NEAR(SunElevationDeg(observer, up, astronomicalUnitKm * south),
                -0.3 * 180.0 / M_PI - std::cos(0.3) * 8.79 / 3600.0, 1e-4);
}

}  // namespace
}  // namespace tav
