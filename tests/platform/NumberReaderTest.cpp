#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "platform/NumberReader.h"

namespace tav {
namespace {

double Field(std::string_view text) { return ReadNumber(text, NumberMode::Field); }

struct NumberCase {
    const char* text;
    double expected;
};

TEST(NumberReader, ReadsFieldTextAsTheReadersNeedIt) {
    const NumberCase cases[] = {
        {"12 34.5", 1234.5},  // blanks inside the number are skipped
        {"95  1.5", 951.5},
        {" \t-\t1 2.5\r\n", -12.5},  // tabs, CR, LF too, also after the sign
        {"+7", 7.0},
        {"98.6130 deg", 98.613},  // a unit ends it
        {"1.23E-06 rev/day^2", 1.23e-06},
        {"1.23e-06", 1.23e-06},
        {"1D3", 1000.0},
        {"2.5d+2", 250.0},
        {"-.00000031", -3.1e-07},
        {".5", 0.5},
        {"0.0012345", 0.0012345},
        {"95005.5", 95005.5},
        {"007", 7.0},
        {"1.2.3", 1.2},  // a second point cannot continue it
        {"12-3", 12.0},  // nor can a sign after digits
        {"1E", 1.0},     // an exponent letter without digits adds nothing
        {"1E+", 1.0},
        {"5E 2", 500.0},  // blanks inside the exponent too
        {"1e-400", 0.0},  // below the smallest double
        {"0.000e999999999999999999", 0.0},
        {"letters only", 0.0},
        {"", 0.0},
        {"-", 0.0},
        {".", 0.0},
        {"E5", 0.0},
        {"+-1", 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(Field(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(NumberReader, NumbersBeyondRangeSaturateInsteadOfBecomingInfinite) {
    const NumberCase cases[] = {
        {"1E400", DBL_MAX},
        {"-1D99999999999999999999999", -DBL_MAX},
        {"1.8e308", DBL_MAX},
        {"1.7976931348623157e308", DBL_MAX},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Field(c.text), c.expected) << c.text;
    }
    EXPECT_EQ(Field(std::string(400, '9')), DBL_MAX);
    EXPECT_DOUBLE_EQ(Field("0." + std::string(500, '0') + "1E501"), 1.0);
    EXPECT_DOUBLE_EQ(Field(std::string(500, '0') + "42"), 42.0);
}

// The two modes read the same forms and differ only in where blanks may
// stand, in the sign of a zero and in what lies beyond the range of a double.
TEST(NumberReader, SettingsLinesAndFieldsDifferOnlyInBlanksZerosAndRange) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* text;
        double settings;
        double field;
    } cases[] = {
        {" -0.25 ", -0.25, -0.25},  {"\t2.5D+01", 25.0, 25.0}, {"1.5e-3deg", 1.5e-3, 1.5e-3},
        {"12 34.5", 12.0, 1234.5},  {"- 5", 0.0, -5.0},        {"\r\n5", 0.0, 5.0},
        {"5E 2", 5.0, 500.0},       {"5 E2", 5.0, 500.0},      {"1E400", inf, DBL_MAX},
        {"-1D400", -inf, -DBL_MAX}, {"1e-400", 0.0, 0.0},      {"0.1e-309", 1e-310, 1e-310},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadNumber(c.text, NumberMode::SettingsLine), c.settings) << c.text;
        EXPECT_EQ(ReadNumber(c.text, NumberMode::Field), c.field) << c.text;
    }
    for (const char* negativeZero : {"-0", "-0.000", "-1e-400"}) {
        EXPECT_TRUE(std::signbit(ReadNumber(negativeZero, NumberMode::SettingsLine)));
        EXPECT_FALSE(std::signbit(ReadNumber(negativeZero, NumberMode::Field)));
    }
}

}  // namespace
}  // namespace tav
