/*
 * Checks the heading that BeginListingPage writes, on the screen and in a listing file. The
 * fixture opens channel 1 on the screen and sets the location, time mode, satellite count and
 * element file name that the heading shows. Screen tests call the function directly and read the
 * virtual screen's rows. File tests go through FileHeader, which switches the output device, opens
 * channel 2 on a scratch file and returns its bytes. Tests change the program's fields before the
 * call, since the heading is made from them.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Program.h"
#include "listing/ListingHeader.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"
#include "support/TestText.h"

namespace tav {
namespace {

// 0xC4 is the horizontal line of code page 437, here across all 80 columns.
const std::string kRule(80, '\xc4');
// The heading shows this as 5601: the fraction is dropped, where rounding would give 5602.
constexpr double kScanTime = 5601.5 + 1e-6f;
const std::string kBlankRow(80, ' ');

class ListingHeaderTest : public ::testing::Test {
protected:
    ListingHeaderTest() {
        program.Files().OpenOutput(1, "SCRN:");
        program.activeQth = {8.9f, 51.9f};
        program.settings.timeMode = TimeMode::Utc;
        program.table.satCount = 2;
        program.elementFileName = "C:\\KEPS\\TEST.AMS";
    }

    // A file header of the listing: the bytes of channel 2 after one page.
    std::string FileHeader() {
        TempDir dir;
        program.outputDevice = OutputDevice::PrinterOrFile;
        program.Files().OpenOutput(2, "LIST.TXT");
        BeginListingPage(program, kScanTime);
        program.Files().Close(2);
        return dir.ReadFile("LIST.TXT");
    }

    VirtualScreen& Screen() { return platform.Screen(); }

    // Comes before program, which keeps working with it until its own destruction.
    FakePlatform platform;
    Program program{platform};
};

TEST_F(ListingHeaderTest, ScreenPageHasTheFramedHeadingRuleAndFooter) {
    // Text from before the page, which the blank row 1 below proves to be cleared.
    Screen().Write("left over");
    BeginListingPage(program, kScanTime);
    EXPECT_EQ(Screen().RowText(1), kBlankRow);
    EXPECT_EQ(
        Screen().RowText(2),
        PaddedRow(
            " TAV V.2.0/US      T#: 5601                                 QTH :   8.9 / 51.9"));
    EXPECT_EQ(Screen().RowText(3), "\xda" + std::string(78, '\xc4') + "\xbf");
    // The heading text is padded to the full width first; then the frame's right bar takes column
    // 80.
    EXPECT_EQ(Screen().RowText(4),
              PaddedRow("\xb3  Day         Obj.          AOS (U) LOS  Duration maxEl  Az(AOS)  "
                        "Satel.:  2")
                  .replace(79, 1, "\xb3"));
    EXPECT_EQ(Screen().RowText(5), "\xc0" + std::string(78, '\xc4') + "\xd9");
    // These 17 rows are the room for listing lines, and the cursor waits at the first of them.
    for (int row = 6; row <= 22; ++row) EXPECT_EQ(Screen().RowText(row), kBlankRow) << row;
    EXPECT_EQ(Screen().RowText(23), kRule);
    EXPECT_EQ(
        Screen().RowText(24),
        PaddedRow(
            "  Continue: <Space>            C:\\KEPS\\TEST.AMS                q(uit): Cancel"));
    EXPECT_EQ(Screen().RowText(25), kBlankRow);
    EXPECT_EQ(Screen().CursorRow(), 6);
    EXPECT_EQ(Screen().CursorCol(), 1);
    EXPECT_FALSE(Screen().CursorVisible());
}

TEST_F(ListingHeaderTest, LongFileNameIsWholeOnScreenUnderTheCancelHintAndCutInTheFile) {
    // 54 characters, too long for either place.
    program.elementFileName = "C:\\SATELLITE\\ELEMENTS\\AMATEUR\\WEEKLY\\NASA-TWO-LINE.TXT";
    BeginListingPage(program, kScanTime);
    const std::string& name = program.elementFileName;
    // The name starts at column 32 and the hint is written over it at columns 64 to 78. So 32
    // characters show before the hint, and the two at index 47 and 48 show after it, in columns 79
    // and 80. The last five are dropped.
    EXPECT_EQ(Screen().RowText(24), "  Continue: <Space>" + std::string(12, ' ') +
                                        name.substr(0, 32) + "q(uit): Cancel " +
                                        name.substr(47, 2));
    // The name stops at column 80: nothing spills into row 25.
    EXPECT_EQ(Screen().RowText(25), kBlankRow);
    EXPECT_EQ(Screen().RowText(2).substr(0, 20), " TAV V.2.0/US      T");

    const std::string file = FileHeader();
    // The first 4 bytes are the two empty lines. The name is cut to 24 characters, which keeps the
    // line at 78 and, with its line end, at 80 bytes.
    EXPECT_EQ(file.substr(4, 80),
              "TAV V.2.0/US       T#: 5601       C:\\SATELLITE\\ELEMENTS\\AM"
              "  QTH :   8.9 / 51.9\r\n");
}

TEST_F(ListingHeaderTest, FileHeaderFollowsTwoEmptyLines) {
    program.settings.timeMode = TimeMode::Local;
    // Three digits fill the count's field, where the 2 of the other tests has two blanks before
    // it.
    program.table.satCount = 300;
    program.activeQth = {151.2f, -33.9f};
    const std::string expected =
        "\r\n\r\n"
        "TAV V.2.0/US       T#: 5601       C:\\KEPS\\TEST.AMS          QTH : 151.2 /-33.9\r\n" +
        kRule + "\r\n" +
        "   Day         Obj.          AOS (L) LOS  Duration maxEl  Az(AOS)  Satel.:300\r\n" +
        kRule + "\r\n";
    EXPECT_EQ(FileHeader(), expected);
    // Meanwhile the screen shows the notice and the footer only.
    for (int row = 1; row <= 25; ++row) {
        std::string want = kBlankRow;
        if (row == 13) want = PaddedRow(std::string(29, ' ') + "...Please wait......");
        if (row == 24) {
            want = PaddedRow(std::string(31, ' ') + "C:\\KEPS\\TEST.AMS" + std::string(16, ' ') +
                             "q(uit): Cancel");
        }
        EXPECT_EQ(Screen().RowText(row), want) << row;
    }
}

struct QthCase {
    float longitude;
    float latitude;
    const char* text;
};

class HeaderQth : public ListingHeaderTest, public ::testing::WithParamInterface<QthCase> {};

// One decimal, rounded, in five columns: 359.96 becomes 360.0 and does not wrap to 0.0, the half
// in 12.25 goes up to 12.3, and -33.9 fills its field, so no blank follows the slash.
TEST_P(HeaderQth, IsWrittenInFiveColumnFields) {
    program.activeQth = {GetParam().longitude, GetParam().latitude};
    BeginListingPage(program, kScanTime);
    EXPECT_EQ(Screen().RowText(2).substr(60), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Qth, HeaderQth,
                         ::testing::Values(QthCase{8.0f, 51.9f, "QTH :   8.0 / 51.9  "},
                                           QthCase{359.96f, -33.9f, "QTH : 360.0 /-33.9  "},
                                           QthCase{0.0f, -90.0f, "QTH :   0.0 /-90.0  "},
                                           QthCase{12.25f, 0.05f, "QTH :  12.3 /  0.1  "}));

}  // namespace
}  // namespace tav
