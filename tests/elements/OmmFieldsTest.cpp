/*
 * Checks the building blocks of OMM reading without loading a file: turning ISO times into
 * two-line epoch values, reading numbers and keywords strictly, mapping one object to the two-line
 * slots, and splitting CSV text into records. The epoch tests take expected values from
 * ReadNumber, so that they can ask for equality of doubles. IssObject supplies one complete
 * object, and the mapping test alters copies of it to see what is needed and what is optional. The
 * CSV tests pass literal text through Records, which collects what CsvRecords returns until it
 * reports the end.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "elements/CsvRecords.h"
#include "elements/OmmFields.h"
#include "platform/NumberReader.h"

namespace tav {
namespace {

// The expected value takes the two-line reader's own conversion, so EXPECT_EQ can demand the same
// double and not merely a near one.
double TwoLineEpochField(const char* digits) { return ReadNumber(digits, NumberMode::Field); }

TEST(OmmEpoch, IsoTimesGiveTheTwoLineReadersValueFromTheirDigits) {
    const struct {
        const char* iso;
        const char* twoLine;  // the same instant as a two-line epoch
    } exact[] = {
        {"2018-01-20T21:33:14.841216", "18020.89808844"},
        {"2018-020T21:33:14.841216Z", "18020.89808844"},  // day of the year
        {"2018-01-20t21:33:14.841216z", "18020.89808844"},
        {" 2018-01-20 21:33:14.841216 ", "18020.89808844"},
        {"2018-01-20T22:17:30.703776000000", "18020.92882759"},
        {"2000-01-01T00:00:00", "00001.0"},
        {"2024-02-29T12:00:00Z", "24060.5"},
        {"2024-12-31T18:00:00", "24366.75"},
        {"2020-366T06:00:00", "20366.25"},
        {"1999-12-31T12:00:00", "99365.5"},
        {"1957-10-04T19:26:24", "57277.81"},
        {"2056-12-31T23:59:59.9999136", "56366.999999999"},
    };
    for (const auto& c : exact) {
        // The field is the two-digit year times 1000, plus the day of the year, plus the fraction
        // of the day. For 2018-01-20T21:33:14.841216 that is 18000 + 20 + 77594.841216 / 86400 =
        // 18020.89808844.
        const std::optional<double> field = EpochFieldOfIso(c.iso);
        ASSERT_TRUE(field) << c.iso;
        EXPECT_EQ(*field, TwoLineEpochField(c.twoLine)) << c.iso;
    }
    // A fraction of the day that never ends is cut far below a double's step.
    const std::optional<double> third = EpochFieldOfIso("2018-01-20T08:00:00");
    ASSERT_TRUE(third);
    EXPECT_EQ(*third, TwoLineEpochField("18020.333333333333333333333333"));
    // 19:28:34.5 is 19 * 3600 + 28 * 60 + 34.5 = 70114.5 seconds into the day. The sum here is
    // worked out in doubles with rounding of its own, hence a tolerance instead of equality.
    EXPECT_NEAR(*EpochFieldOfIso("2018-01-20T19:28:34.5"), 18020.0 + 70114.5 / 86400, 1e-11);
}

// The two outcomes must stay apart: a real date outside the window gives NaN, which lets its set
// be stored but not predicted, while text that is no date gives nullopt, which makes the whole
// object be skipped.
TEST(OmmEpoch, YearsOutside1957To2056AreNaNAndNonDatesNothing) {
    for (const char* outside : {"1956-12-31T23:59:59", "2057-01-01T00:00:00", "0001-01-01T00:00:00",
                                "9999-12-31T23:59:59"}) {
        const std::optional<double> field = EpochFieldOfIso(outside);
        ASSERT_TRUE(field) << outside;
        EXPECT_TRUE(std::isnan(*field)) << outside;
    }
    // Dates are checked against the calendar before the window applies: 2100 lies outside it, yet
    // 2100-02-29 gives nothing rather than NaN, because 2100 is no leap year. Likewise day 366
    // fails for 2018, which has 365 days.
    for (const char* notADate : {"",
                                 "18020.89808844",
                                 "2018-01-20",
                                 "2018-02-30T00:00:00",
                                 "2019-02-29T00:00:00",
                                 "2100-02-29T00:00:00",
                                 "2018-13-01T00:00:00",
                                 "2018-00-10T00:00:00",
                                 "2018-366T00:00:00",
                                 "2018-000T00:00:00",
                                 "2018-1-20T12:00:00",
                                 "20180-01-20T12:00:00",
                                 "2018-01-20T24:00:00",
                                 "2018-01-20T12:60:00",
                                 "2018-01-20T12:00:60",
                                 "2018-01-20T12:00",
                                 "2018-01-20T12:00:00.",
                                 "2018-01-20T12:00:00+01:00",
                                 "2018-01-20T12:00:00ZZ",
                                 "2018-01-20X12:00:00",
                                 "2018-01-2OT12:00:00",
                                 "now"}) {
        EXPECT_FALSE(EpochFieldOfIso(notADate)) << notADate;
    }
}

TEST(OmmNumber, OnlyWholeNumbersAreNumbers) {
    const struct {
        const char* text;
        double value;
    } numbers[] = {
        {"51.6424", 51.6424}, {" -0.00000031 ", -3.1e-07}, {"+7", 7.0},      {".5", 0.5},
        {"5.", 5.0},          {"2.078e-05", 2.078e-05},    {"1E+3", 1000.0}, {"1e999", DBL_MAX},
        {"-1e999", -DBL_MAX}};
    for (const auto& c : numbers) {
        // A number too large for a double is still a number: it becomes plus or minus DBL_MAX,
        // never infinity, so 1e999 has a value here.
        const std::optional<double> value = OmmNumber(c.text);
        ASSERT_TRUE(value) << c.text;
        EXPECT_EQ(*value, c.value) << c.text;
    }
    // OmmNumber is stricter than ParseNumber, which reads "1D3" as 1000, skips the blank in "12
    // 34" and stops at a unit. Here anything left over besides surrounding blanks means no number
    // at all.
    for (const char* no : {"", " ", ".", "-", "abc", "12 34", "1.2.3", "1e", "1e+", "0x10", "1D3",
                           "NaN", "inf", "15.5 rev/day", "--1"}) {
        EXPECT_FALSE(OmmNumber(no)) << no;
    }
}

TEST(OmmKeys, KeywordsInAnyLetterCase) {
    EXPECT_EQ(OmmKeyOf("MEAN_MOTION"), OmmKey::MeanMotion);
    EXPECT_EQ(OmmKeyOf(" mean_motion_dot "), OmmKey::MeanMotionDot);
    EXPECT_EQ(OmmKeyOf("NORAD_CAT_ID"), OmmKey::NoradCatId);
    // This keyword extends a known one, so a match on the beginning alone would wrongly take it
    // for MEAN_MOTION_DOT or MEAN_MOTION.
    EXPECT_FALSE(OmmKeyOf("MEAN_MOTION_DDOT"));
    EXPECT_EQ(OmmKeyOf("bstar"), OmmKey::Bstar);
    EXPECT_FALSE(OmmKeyOf(""));
}

// A complete object except for Bstar, which is optional. The name carries outer blanks on purpose,
// since the mapping has to trim them.
OmmObject IssObject() {
    OmmObject object;
    object.Set(OmmKey::ObjectName, " ISS (ZARYA) ");
    object.Set(OmmKey::Epoch, "2018-01-20T21:33:14.841216");
    object.Set(OmmKey::MeanMotion, "15.54190080");
    object.Set(OmmKey::Eccentricity, "0.0003646");
    object.Set(OmmKey::Inclination, "51.6424");
    object.Set(OmmKey::RaOfAscNode, "32.9776");
    object.Set(OmmKey::ArgOfPericenter, "28.7227");
    object.Set(OmmKey::MeanAnomaly, "39.5332");
    object.Set(OmmKey::MeanMotionDot, "0.00002078");
    object.Set(OmmKey::RevAtEpoch, "9561");
    object.Set(OmmKey::NoradCatId, "25544");
    return object;
}

TEST(OmmElements, ObjectsMapToTheTwoLineSlotsOrAreSkipped) {
    const std::optional<OmmElements> iss = ElementsOfOmmObject(IssObject());
    ASSERT_TRUE(iss);
    EXPECT_EQ(iss->name, "ISS (ZARYA)");
    EXPECT_EQ(iss->catalogNumber, "25544");
    // Slots count from 1, so element 0 is left out of the comparison. The last two expected zeros
    // are slots 10 and 11, which stay 0 while no Bstar is given.
    const std::vector<double> raw(iss->raw.begin() + 1, iss->raw.end());
    EXPECT_EQ(raw, (std::vector<double>{18020.89808844, 51.6424, 32.9776, 0.0003646, 28.7227,
                                        39.5332, 15.5419008, 2.078e-05, 9561, 0, 0}));

    // B* is optional; given, it fills slots 10 and 11, and one that is no number is NaN there.
    OmmObject withBstar = IssObject();
    withBstar.Set(OmmKey::Bstar, "0.38550E-4");
    EXPECT_EQ(ElementsOfOmmObject(withBstar)->raw[10], 0.3855e-4);
    // Slot 11 tells a given Bstar from a missing one: it is 1 here and 0 in the comparison above.
    EXPECT_EQ(ElementsOfOmmObject(withBstar)->raw[11], 1.0);
    withBstar.Set(OmmKey::Bstar, "x");
    EXPECT_TRUE(std::isnan(ElementsOfOmmObject(withBstar)->raw[10]));

    OmmObject longName = IssObject();
    longName.Set(OmmKey::ObjectName, std::string(40000, 'N'));
    // Names are cut to 32767 bytes, so 40000 letters lose the last 7233 and the object is still
    // accepted.
    EXPECT_EQ(ElementsOfOmmObject(longName)->name, std::string(32767, 'N'));

    OmmObject noNumber = IssObject();
    noNumber.Clear(OmmKey::NoradCatId);
    ASSERT_TRUE(ElementsOfOmmObject(noNumber));
    EXPECT_EQ(ElementsOfOmmObject(noNumber)->catalogNumber, "");

    // Walks the keys by number, which needs the OmmKey values to run from 0 to kOmmKeyCount - 1
    // without gaps. A newly added key is thereby expected to be a needed one unless it is exempted
    // below.
    for (std::size_t k = 0; k < kOmmKeyCount; ++k) {
        const auto key = static_cast<OmmKey>(k);
        if (key == OmmKey::NoradCatId || key == OmmKey::Bstar) continue;
        for (const char* bad : {"", "  ", "x"}) {
            OmmObject object = IssObject();
            object.Set(key, bad);
            // "x" is a perfectly good name, though neither a number nor a date, so for ObjectName
            // only the empty and the blank text must fail.
            if (key != OmmKey::ObjectName || std::string(bad) != "x") {
                EXPECT_FALSE(ElementsOfOmmObject(object)) << k << " '" << bad << "'";
            }
        }
        OmmObject missing = IssObject();
        missing.Clear(key);
        EXPECT_FALSE(ElementsOfOmmObject(missing)) << k;
    }
}

std::vector<std::vector<std::string>> Records(const std::string& text) {
    std::stringbuf in(text);
    CsvRecords records(in);
    std::vector<std::vector<std::string>> all;
    // Next refills the same vector on each call, so every record is copied out before the next one
    // is read.
    for (std::vector<std::string> fields; records.Next(fields);) all.push_back(fields);
    return all;
}

using Rows = std::vector<std::vector<std::string>>;

// A line end closes a record only outside quotes. A blank line is still a record, with one empty
// field, whereas empty input gives no record at all, so whoever reads the records has to deal with
// blank lines.
TEST(CsvRecords, ReadsRfc4180) {
    const struct {
        const char* what;
        std::string text;
        Rows rows;
    } cases[] = {
        {"CR LF", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"LF, no end on the last line", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"lone CR", "a\rb\r", {{"a"}, {"b"}}},
        {"empty fields", ",a,,\r\n", {{"", "a", "", ""}}},
        {"blank line", "a\r\n\r\nb\n", {{"a"}, {""}, {"b"}}},
        {"quoted commas and quotes",
         "\"NAME, WITH\",\"say \"\"hi\"\"\",x\r\n",
         {{"NAME, WITH", "say \"hi\"", "x"}}},
        {"line ends inside quotes",
         "\"two\r\nlines\",\"a\nb\"\r\nnext\r\n",
         {{"two\r\nlines", "a\nb"}, {"next"}}},
        {"blanks stay", " a , b \n", {{" a ", " b "}}},
        {"text after a closing quote stays with the field", "\"a\"b,c\n", {{"ab", "c"}}},
        {"a quote inside an unquoted field is kept", "a\"b,c\n", {{"a\"b", "c"}}},
        {"an open quote runs to the end", "\"a,b\r\nc", {{"a,b\r\nc"}}},
        {"empty input", "", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Records(c.text), c.rows) << c.what;
}

TEST(CsvRecords, LongFieldsAndRecordsAreCut) {
    // The part beyond a limit must be consumed and not carried over: "y" is still the second field
    // after the cut one, and "z" is still its own record after 5000 commas, which would make 5001
    // fields.
    const Rows cut = Records(std::string(40000, 'x') + ",y\n" + std::string(5000, ',') + "\nz");
    ASSERT_EQ(cut.size(), 3u);
    EXPECT_EQ(cut[0], (std::vector<std::string>{std::string(CsvRecords::kMaxField, 'x'), "y"}));
    EXPECT_EQ(cut[1].size(), CsvRecords::kMaxFields);
    EXPECT_EQ(cut[2], std::vector<std::string>{"z"});
}

}  // namespace
}  // namespace tav
