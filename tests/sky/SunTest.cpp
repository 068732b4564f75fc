#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "sky/Sun.h"

namespace tav {
namespace {

constexpr double deg = 180.0 / std::numbers::pi;

double JulianDate(int year, int month, int day, int hour, int minute) {
    // Days from 1 March of year 0 by the Gregorian rule (Fliegel and Van Flandern), from noon.
    const int a = (14 - month) / 12, y = year + 4800 - a, m = month + 12 * a - 3;
    const long jdn = day + (153 * m + 2) / 5 + 365L * y + y / 4 - y / 100 + y / 400 - 32045;
    return static_cast<double>(jdn) - 0.5 + (hour + minute / 60.0) / 24.0;
}

double RightAscensionDeg(const InertialVector& v) {
    const double ra = std::atan2(v.y, v.x) * deg;
    return ra < 0.0 ? ra + 360.0 : ra;
}
double DeclinationDeg(const InertialVector& v) { return std::asin(v.z / Length(v)) * deg; }

TEST(SunTest, DayNumberZeroIsTheStartOf1978) {
    EXPECT_EQ(JulianDate(1978, 1, 1, 0, 0), julianDateAtDayNumberZero);
}

// Meeus, "Astronomical Algorithms", example 25.b: the Sun from the full VSOP87 theory for
// 1992 October 13.0 TD, apparent alpha 13h13m30.749s, delta -7 47' 01.74", R 0.99760775 AU.
TEST(SunTest, AgreesWithTheFullTheoryInMeeusExample) {
    const InertialVector sun = SunPositionKm(2448908.5);
    const double ra = (13.0 + 13.0 / 60.0 + 30.749 / 3600.0) * 15.0;
    const double dec = -(7.0 + 47.0 / 60.0 + 1.74 / 3600.0);
    // The tolerance holds the formula's 0.01 degree and the nutation (the example is referred to
    // the true equinox, the vector to the mean one).
    EXPECT_NEAR(RightAscensionDeg(sun), ra, 0.015);
    EXPECT_NEAR(DeclinationDeg(sun), dec, 0.015);
    EXPECT_NEAR(Length(sun) / astronomicalUnitKm, 0.99760775, 1e-4);
}

// The equinoxes and solstices as the US Naval Observatory's "Earth's Seasons" tables print them
// (UT, to the minute): the Sun's apparent longitude is then 0, 90, 180 and 270 degrees.
struct Season {
    int year, month, day, hour, minute;
    double ra, dec;  // degrees; 99 stands for the obliquity, north or south
};

TEST(SunTest, StandsAtTheEquinoxesAndSolsticesOnThePublishedMinutes) {
    const Season seasons[] = {
        {2000, 3, 20, 7, 35, 0.0, 0.0},    {2000, 6, 21, 1, 48, 90.0, 99.0},
        {2000, 9, 22, 17, 27, 180.0, 0.0}, {2000, 12, 21, 13, 37, 270.0, -99.0},
        {2024, 3, 20, 3, 6, 0.0, 0.0},     {2024, 6, 20, 20, 51, 90.0, 99.0},
        {2024, 9, 22, 12, 44, 180.0, 0.0}, {2024, 12, 21, 9, 20, 270.0, -99.0},
    };
    for (const Season& s : seasons) {
        SCOPED_TRACE(testing::Message() << s.year << "-" << s.month << "-" << s.day);
        const InertialVector sun =
            SunPositionKm(JulianDate(s.year, s.month, s.day, s.hour, s.minute));
        const double ra = RightAscensionDeg(sun);
        EXPECT_NEAR(std::remainder(ra - s.ra, 360.0), 0.0, 0.015);
        const double obliquity = s.year == 2000 ? 23.4393 : 23.4362;
        const double dec = std::abs(s.dec) == 99.0 ? std::copysign(obliquity, s.dec) : s.dec;
        EXPECT_NEAR(DeclinationDeg(sun), dec, 0.01);
    }
}

}  // namespace
}  // namespace tav
