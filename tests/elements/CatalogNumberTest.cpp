/*
 * Checks how a satellite's catalogue number becomes plain decimal digits, first in the conversion
 * function alone and then through the element file readers. The reader tests load bytes through
 * ReaderTest and compare the numbers collected from the filled slots, in file order. An empty
 * string means that a set has no usable number, and it never stops the set itself from loading.
 */
#include <string>
#include <vector>

#include "ElementTestKit.h"
#include "elements/CatalogNumber.h"

namespace tav {
namespace {

using Lines = std::vector<std::string>;

// In Alpha-5 form a letter stands for the first two digits of a six-digit number. A to H count 10
// to 17, J to N 18 to 22 and P to Z 23 to 33, so H9999 is followed by J0000 without a gap: 179999,
// then 180000.
TEST(CatalogNumber, DigitsAndAlpha5BecomeDecimalDigits) {
    const struct {
        const char* text;
        const char* number;
    } cases[] = {
        {"25544", "25544"},
        {"07530", "7530"},
        {"    5", "5"},
        {"00000", "0"},
        {" 123456 ", "123456"},
        {"\t99999", "99999"},
        {"A0000", "100000"},
        {"A0001", "100001"},
        {"H9999", "179999"},
        {"J0000", "180000"},
        {"N9999", "229999"},
        {"P0000", "230000"},
        {"Z9999", "339999"},
        {"B1234", "111234"},
        // I and O are not used, nor lower case; anything else is no number.
        {"I0000", ""},
        {"O1234", ""},
        {"a0000", ""},
        {"A000", ""},
        {"AB123", ""},
        {"A00000", ""},
        {"12A45", ""},
        {"7 530", ""},
        {"-5", ""},
        {"5.0", ""},
        {"", ""},
        {"     ", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CatalogNumberFromText(c.text), c.number) << c.text;
}

class CatalogNumberReaders : public ReaderTest {
protected:
    std::vector<std::string> Numbers() const {
        std::vector<std::string> numbers;
        for (int i = 1; i <= program.table.satCount; ++i) numbers.push_back(Slot(i).catalogNumber);
        return numbers;
    }
};

TEST_F(CatalogNumberReaders, TwoLineSetsGiveColumns3To7OfLine1) {
    std::string alpha5 = Line1(1);
    // Offset 2 counts from 0, so the five characters replaced are columns 3 to 7. T counts as 27,
    // which makes T0042 come out as 270042.
    alpha5.replace(2, 5, "T0042");
    std::string none = Line1(2);
    none.replace(2, 5, "     ");
    ASSERT_TRUE(Load(
        Joined({"AO-7", Line1(0), Line2(0), "UO-11", alpha5, Line2(1), "LO-19", none, Line2(2)})));
    EXPECT_EQ(Numbers(), (Lines{"7530", "270042", ""}));
    // The elements are read as before.
    EXPECT_EQ(Slot(2).epoch, 1918020.70748358);
}

TEST_F(CatalogNumberReaders, AmsatRecordsGiveTheCatalogNumberLineWherePresent) {
    const Lines a = {
        "Satellite: A",      "Catalog number:  A1234", "Epoch time: 18020.5",  "Inclination: 51.6",
        "RA of node: 32.9",  "Eccentricity: 0.0003",   "Arg of perigee: 28.7", "Mean anomaly: 39.5",
        "Mean motion: 15.5", "Decay rate: 2.0e-05",    "Epoch rev: 1"};
    Lines b = a;
    b[0] = "Satellite: B";
    b.erase(b.begin() + 1);  // no catalogue number
    Lines c = b;
    c[0] = "Satellite: C";
    c.push_back("Catalog number: 12345");  // after the record's last key: not part of it
    Lines all = a;
    all.insert(all.end(), b.begin(), b.end());
    all.insert(all.end(), c.begin(), c.end());
    // A previous load's number does not stay in a slot.
    ASSERT_TRUE(Load(Joined({"X", Line1(1), Line2(1), "Y", Line1(2), Line2(2)})));
    // B and C have no number of their own. B lands in slot 2, which the load before filled with
    // one, so the reader has to clear the field.
    ASSERT_TRUE(Load(Joined(all)));
    EXPECT_EQ(Names(), (Lines{"A", "B", "C"}));
    EXPECT_EQ(Numbers(), (Lines{"101234", "", ""}));
    EXPECT_EQ(Slot(1).epoch, 1918020.5);
    EXPECT_EQ(Slot(3).epochRev, 1.0f);
}

TEST_F(CatalogNumberReaders, TheDemoAmsatFileAndTheTwoLineFileAgree) {
    ASSERT_TRUE(Load(TestDataFile("real_tle_50.txt")));
    ASSERT_EQ(program.table.satCount, 50);
    EXPECT_EQ(Slot(1).catalogNumber, "7530");
    // The raw columns can serve as the expected value because this field has no leading zero,
    // blank or letter for the conversion to change.
    EXPECT_EQ(Slot(50).catalogNumber, Line1(49).substr(2, 5));
    ASSERT_TRUE(Load(ReadWholeFile(std::string(TAV_SOURCE_DIR) + "/demo/AMSAT.TXT")));
    EXPECT_EQ(Slot(1).catalogNumber, "7530");
    EXPECT_EQ(Slot(2).catalogNumber, "14781");
}

}  // namespace
}  // namespace tav
