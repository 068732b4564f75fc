#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "elements/ParseNumber.h"

namespace tav {
namespace {

struct NumberCase {
    const char* text;
    double expected;
};

TEST(ParseNumber, ReadsFieldTextAsTheReadersNeedIt) {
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
        EXPECT_DOUBLE_EQ(ParseNumber(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(ParseNumber, NumbersBeyondRangeSaturateInsteadOfBecomingInfinite) {
    const NumberCase cases[] = {
        {"1E400", DBL_MAX},
        {"-1D99999999999999999999999", -DBL_MAX},
        {"1.8e308", DBL_MAX},
        {"1.7976931348623157e308", DBL_MAX},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseNumber(c.text), c.expected) << c.text;
    }
    EXPECT_EQ(ParseNumber(std::string(400, '9')), DBL_MAX);
    EXPECT_DOUBLE_EQ(ParseNumber("0." + std::string(500, '0') + "1E501"), 1.0);
    EXPECT_DOUBLE_EQ(ParseNumber(std::string(500, '0') + "42"), 42.0);
}

}  // namespace
}  // namespace tav
