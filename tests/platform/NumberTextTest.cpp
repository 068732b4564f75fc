/*
 * Pins down the text forms of numbers, mostly by comparing strings exactly, blanks and signs
 * included. Fixed tables cover free-form printing and picture fields such as "###.#"; where a
 * shortcut has a slower equivalent, the tests run both over many values and demand the same
 * result. Picture fields are the reference for the rounded whole number, and snprintf is the
 * reference for fixed-point and zero-padded text. The two families break ties differently: 2.5 in
 * "###" gives 3, while fixed text without decimals gives 2.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/NumberText.h"

namespace tav {
namespace {

TEST(NumberText, SinglesPrintLikeTheConsole) {
    struct Case {
        float value;
        const char* text;
    };
    // A number that is not negative gets a blank where the minus would stand, and a blank follows
    // every number. Singles keep seven digits: 1234567 still fits, but 12345678 is rounded to
    // 1.234568 and takes an exponent.
    const Case cases[] = {
        {8.5f, " 8.5 "},
        {-12.25f, "-12.25 "},
        {0.5f, " .5 "},
        {-0.25f, "-.25 "},
        {0.0f, " 0 "},
        {51.9f, " 51.9 "},
        {6.042f, " 6.042 "},
        {359.99f, " 359.99 "},
        {10.0f, " 10 "},
        {1.0f / 3.0f, " .3333333 "},
        {2.0f / 3.0f, " .6666667 "},
        {0.05f, " .05 "},
        {0.001f, " 1E-03 "},
        {-0.00125f, "-1.25E-03 "},
        {1234567.0f, " 1234567 "},
        {12345678.0f, " 1.234568E+07 "},
        {1e10f, " 1E+10 "},
    };
    for (const Case& c : cases) EXPECT_EQ(BasicNumber(c.value), c.text) << c.value;
}

TEST(NumberText, DoublesKeepSixteenDigitsAndUseD) {
    EXPECT_EQ(BasicNumber(0.1), " .1 ");
    EXPECT_EQ(BasicNumber(1.0 / 3.0), " .3333333333333333 ");
    EXPECT_EQ(BasicNumber(5767.5), " 5767.5 ");
    EXPECT_EQ(BasicNumber(-1.5e20), "-1.5D+20 ");
    EXPECT_EQ(BasicNumber(0.0001), " 1D-04 ");
}

// BasicStr keeps the leading sign place but leaves off the trailing blank that BasicNumber adds.
TEST(NumberText, WholeNumbers) {
    EXPECT_EQ(BasicNumber(5L), " 5 ");
    EXPECT_EQ(BasicNumber(-3), "-3 ");
    EXPECT_EQ(BasicNumber(0), " 0 ");
    EXPECT_EQ(BasicStr(5), " 5");
    EXPECT_EQ(BasicStr(-3), "-3");
    EXPECT_EQ(BasicStr(5767), " 5767");
}

TEST(NumberText, UsingFieldsRoundHalfAwayAndRightAlign) {
    struct Case {
        const char* field;
        double value;
        const char* text;
    };
    // Overflow is judged after rounding: 999.5 becomes 1000, too wide for "###", so the whole
    // number is printed behind a percent sign. A minus uses up a place, which is why -123
    // overflows too. In "#.#" the zero before the point gives way to the minus, so -0.5 still fits
    // as -.5.
    const Case cases[] = {
        {"###", 2.36, "  2"},       {"####", 11, "  11"},
        {"###.#", -33.9, "-33.9"},  {"###.#", 8, "  8.0"},
        {"###.#", 359.96, "360.0"}, {"###", 359.6, "360"},
        {"###", 2.5, "  3"},        {"###", -2.5, " -3"},
        {"###", 0.49, "  0"},       {"###.#", 0.25, "  0.3"},
        {"###.#", 0.05, "  0.1"},   {"###.#", 12.35, " 12.4"},  // 12.35 is 12.3499999... in binary
        {"##.#", -0.5, "-0.5"},     {"#.#", -0.5, "-.5"},
        {"###", 999.4, "999"},      {"###", 999.5, "%1000"},
        {"###", -123, "%-123"},     {"###.#", 1234.56, "%1234.6"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatUsing(c.field, c.value), c.text) << c.field << " " << c.value;
    }
}

TEST(NumberText, UsingTakesSinglesAtTheirPrintedDigits) {
    // 0.45f is 0.449999988 in binary; printed it is .45, which rounds up.
    EXPECT_EQ(FormatUsing("#.#", 0.45f), "0.5");
    // As a double the same value shows the digits 0.44999998..., which lie below the half, so the
    // argument's type alone changes the result.
    EXPECT_EQ(FormatUsing("#.#", static_cast<double>(0.45f)), "0.4");
    EXPECT_EQ(FormatUsing("###", 16.3f), " 16");
    EXPECT_EQ(FormatUsing("####", 1440), "1440");
    EXPECT_EQ(FormatUsing("####", 0), "   0");
}

// A field with a point never takes the whole-number quick path, and "###."
// rounds as "###" does with a point after it: the two must agree for every
// value, above all near a half and on fields wider than the listing's.
template <typename T>
void ExpectQuickPathAgreesNearHalves(const std::vector<std::string>& fields, double top) {
    std::vector<double> wholes;
    for (double whole = 0; whole < 1000; whole += 1) wholes.push_back(whole);
    // Above 999 each power of ten is only sampled. For 1000 the samples are 1000, 1234, 4000 and
    // 9999; the last gains a digit when its half rounds up.
    for (double scale = 1000; scale < top; scale *= 10) {
        for (double lead : {1.0, 1.23456, 4.0, 9.99999}) wholes.push_back(std::floor(lead * scale));
    }
    for (double whole : wholes) {
        // The closest representable neighbours on both sides of the half are where a shortcut
        // would first go wrong. Large floats cannot hold a half, so the cast may land on a whole
        // number, which is still a valid case.
        const T half = static_cast<T>(whole + 0.5);
        std::vector<T> values = {half, std::nextafter(half, T(0)), std::nextafter(half, T(top))};
        for (double delta : {0.05, 0.0011, 0.0009, 1e-4, 1e-6}) {
            values.push_back(static_cast<T>(whole + 0.5 + delta));
            values.push_back(static_cast<T>(whole + 0.5 - delta));
        }
        for (T value : values) {
            for (const std::string& field : fields) {
                // Overflowing values are compared as well, since the percent sign must appear on
                // both sides. A failed ASSERT leaves only this helper; the calling test carries
                // on.
                ASSERT_EQ(FormatUsing(field, value) + ".", FormatUsing(field + ".", value))
                    << field << " " << std::to_string(value);
            }
        }
    }
}

TEST(NumberText, WholeFieldsRoundAsTheFullPathDoesNearEveryHalf) {
    // The float nearest 123456.45 is 123456.453125. At seven digits that prints as 123456.5, and
    // the half then rounds up to 123457, though the binary value lies below the half.
    EXPECT_EQ(FormatUsing("#######", 123456.45f), " 123457");
    ExpectQuickPathAgreesNearHalves<float>({"###", "####", "#######", "########"}, 1e7);
    ExpectQuickPathAgreesNearHalves<double>({"###", "####", "#######", "##########"}, 1e10);
}

// tav-list filters rows on this value: it must be the number the field prints.
TEST(NumberText, RoundedWholeIsTheNumberAWholeFieldPrints) {
    // Values must fit the four places: a leading percent sign would make stol throw. Leading
    // blanks are harmless, as stol skips them.
    for (const float value : {0.0f, 0.5f, -0.5f, 2.5f, 16.4999f, 19.5f, 89.5f, -3.5f, 359.99f,
                              std::nextafter(16.5f, 0.0f), std::nextafter(19.5f, 20.0f)}) {
        EXPECT_EQ(RoundedWhole(value), std::stol(FormatUsing("####", value))) << value;
    }
    for (int tenth = -950; tenth <= 950; ++tenth) {
        const float value = static_cast<float>(tenth) / 10.0f;
        ASSERT_EQ(RoundedWhole(value), std::stol(FormatUsing("####", value))) << value;
    }
    // A NaN has no nearest whole number, and converting one to an integer is undefined in C++, so
    // zero is the agreed answer.
    EXPECT_EQ(RoundedWhole(std::numeric_limits<float>::quiet_NaN()), 0);
}

// The format's two stars take the width first and then the decimals. The buffer has room for the
// largest double, whose 309 digits, sign, point and 17 decimals need 328 characters.
std::string Printed(const char* format, double value, int decimals, int width = 0) {
    char text[512];
    std::snprintf(text, sizeof text, format, width, decimals, value);
    return text;
}

// The writers' numbers leave printf for FixedText: every byte must stay printf's.
TEST(NumberText, FixedTextIsPrintfsFixedForm) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double hard[] = {
        0.0,
        -0.0,
        0.05,
        -0.05,
        0.04999,
        -0.04999,  // negative zero from rounding
        0.25,
        0.35,
        0.45,
        2.5,
        3.5,
        -2.5,  // halves: the binary value decides
        9.95,
        9.949999999999999,
        99.95,
        359.95,
        359.96,
        359.949999,
        1.005,
        0.125,
        0.375,
        std::nextafter(0.25, 1.0),
        std::nextafter(0.25, 0.0),
        1e15 + 0.5,
        4503599627370497.0,
        123456789.123456789,
        1e22,
        1.7976931348623157e308,
        -1.7976931348623157e308,
        std::numeric_limits<double>::denorm_min(),
        5e-324,
        1e-300,
        2.0 / 3.0,
        -1.0 / 3.0,
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        nan,
        -nan,
    };
    // Exact ties go to the even digit: 0.125 with two decimals gives 0.12, and 0.375 gives 0.38.
    // Other values follow their binary expansion, so 0.35, stored slightly low, gives 0.3 with one
    // decimal.
    for (const double value : hard) {
        for (const int decimals : {0, 1, 2, 3, 6, 17}) {
            ASSERT_EQ(FixedText(value, decimals), Printed("%*.*f", value, decimals)) << value;
        }
        ASSERT_EQ(FixedText(value, 1, 7), Printed("%*.*f", value, 1, 7)) << value;
        // Two decimals need at least four characters, so finite values outgrow this width: it is a
        // minimum and must never cut digits.
        ASSERT_EQ(FixedText(value, 2, 3), Printed("%*.*f", value, 2, 3)) << value;
    }
    // And at random, over the sizes passes give (and some they never should).
    std::mt19937_64 random(20180120);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int i = 0; i < 20000; ++i) {
        // The powers run from -3 to 8, so values range from thousandths to hundreds of millions.
        // The fixed seed brings a failing value back on the next run.
        const double value = unit(random) * std::pow(10.0, i % 12 - 3);
        const int decimals = i % 4;
        ASSERT_EQ(FixedText(value, decimals), Printed("%*.*f", value, decimals)) << value;
    }
    std::string out = "x=";
    // The text already in the string must survive, and 8.25 is an exact tie that goes to the even
    // 8.2.
    AppendFixed(out, 8.25, 1);
    EXPECT_EQ(out, "x=8.2");
}

TEST(NumberText, FixedValueIsWhatTheTextReadsBackAs) {
    // Rounding can reach the next whole number, so a value below 360 may come back as 360 itself.
    EXPECT_EQ(FixedValue(359.96, 1), 360.0);
    EXPECT_EQ(FixedValue(359.95, 1), 359.9);  // 359.9499999... in binary
    EXPECT_EQ(FixedValue(19.96, 1), 20.0);
    // This holds for a negative zero as well, because the two zeros compare equal.
    EXPECT_EQ(FixedValue(-0.04, 1), 0.0);
    EXPECT_TRUE(std::isinf(FixedValue(std::numeric_limits<double>::infinity(), 1)));
    EXPECT_TRUE(std::isnan(FixedValue(std::numeric_limits<double>::quiet_NaN(), 1)));
}

TEST(NumberText, PaddedIsPrintfsZeroPaddedWhole) {
    const long long values[] = {0,
                                7,
                                -7,
                                59,
                                60,
                                1999,
                                2018,
                                10000,
                                -5,
                                -2018,
                                123456,
                                std::numeric_limits<long long>::max(),
                                std::numeric_limits<long long>::min()};
    // The width counts the minus, so -7 at width 4 is -007, and longer numbers are not cut. The
    // smallest long long matters because its magnitude does not fit the type, so simply negating
    // it would overflow.
    for (const long long value : values) {
        for (const int width : {0, 1, 2, 4, 6}) {
            char text[64];
            std::snprintf(text, sizeof text, "%0*lld", width, value);
            std::string out;
            AppendPadded(out, value, width);
            ASSERT_EQ(out, text) << value << " " << width;
        }
    }
}

}  // namespace
}  // namespace tav
