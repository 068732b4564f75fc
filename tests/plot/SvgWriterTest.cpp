// The SVG writer's text and numbers, and a document a real XML parser takes.
#include <gtest/gtest.h>

#include <cmath>

#include "Pictures.h"
#include "plot/SvgWriter.h"

namespace tav {
namespace {

TEST(SvgWriterTest, TextIsEscapedAndAlwaysWellFormed) {
    struct Case {
        std::string in, out;
    };
    // Input is plain text, so "&amp;" is escaped again and not taken as an entity. Control
    // characters and U+FFFE and U+FFFF are dropped, but a tab stays. The literal with \x01 is
    // split because the B after it would otherwise be read as another hex digit.
    const Case cases[] = {
        {"ISS (ZARYA)", "ISS (ZARYA)"},
        {"<A&B> \"q\" 'a'", "&lt;A&amp;B&gt; &quot;q&quot; &#39;a&#39;"},
        {"&amp;", "&amp;amp;"},
        {std::string("A\x01"
                     "B\x1b"
                     "C\x7f",
                     6),
         "ABC"},
        {"tab\tkept", "tab\tkept"},
        {"\u00dcBER \u2026 \U0001F6F0", "\u00dcBER \u2026 \U0001F6F0"},
        // Not UTF-8 (code page 437, overlong, a surrogate, cut short): U+FFFD a byte.
        {"A\x9a!", "A\ufffd!"},
        {"\xc0\xaf", "\ufffd\ufffd"},
        {"\xed\xa0\x80", "\ufffd\ufffd\ufffd"},
        {"x\xe2\x80", "x\ufffd\ufffd"},
        {"\uFFFEa\uFFFF", "a"},
    };
    for (const Case& c : cases) EXPECT_EQ(XmlText(c.in), c.out) << c.in;
}

TEST(SvgWriterTest, NumbersHaveFixedDecimalsAndNoNegativeZero) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // -0.04 rounds to zero and loses its sign, while -0.06 rounds to -0.1 and keeps it. Infinity
    // and NaN print as zero, and a request for 9 decimals is cut to 6.
    const Case cases[] = {
        {200.0, 1, "200.0"},       {-0.04, 1, "0.0"},      {-0.0, 0, "0"},
        {-0.06, 1, "-0.1"},        {2.345678, 2, "2.35"},  {HUGE_VAL, 1, "0.0"},
        {std::nan(""), 2, "0.00"}, {12.5, 9, "12.500000"},
    };
    for (const Case& c : cases) EXPECT_EQ(Num(c.value, c.decimals), c.text) << c.value;
}

TEST(SvgWriterTest, DocumentParsesWithItsSizeAsViewBox) {
    SvgDocument svg(640, 480);
    svg.Rect(0, 0, 640, 480, {"none", 1.0, "#ffffff"});
    svg.BeginGroup(400, 0);
    // The name carries markup and a control character that XML forbids, so the parse below
    // succeeds only if Text cleans its input.
    svg.Text({10, 20}, "<\"sat\"> & \x02", {11.0, "#222222", Anchor::End, true, true});
    svg.Polyline({{1, 2}, {3, 4}}, {"#d0021b", 2.0, "none"});
    svg.EndGroup();
    const std::string file = svg.File();
    EXPECT_EQ(XmlProblem(file), "");
    EXPECT_NE(file.find("width=\"640\" height=\"480\" viewBox=\"0 0 640 480\""), std::string::npos);
    // rfind with position 0 matches only at the very start. File begins with the XML declaration;
    // Element begins directly with the svg tag.
    EXPECT_EQ(file.rfind("<?xml", 0), 0u);
    EXPECT_EQ(svg.Element().rfind("<svg ", 0), 0u);
}

}  // namespace
}  // namespace tav
