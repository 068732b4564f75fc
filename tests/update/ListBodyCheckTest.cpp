// The checks of the two lists a sources line can keep current besides element
// files: transmitters (JSON) and standard magnitudes (text).

#include <gtest/gtest.h>

#include <string>

#include "update/BodyCheck.h"

namespace tav {
namespace {

// Three entries for two satellites, since 25544 comes twice: hence the counts 3 and 2 below. The
// entries differ on purpose: null frequencies, fields left out and a frequency written as
// 145940000.0 must all count as good. The text has to end in "]\n", because a case below cuts off
// exactly these two characters to add a fourth entry.
const std::string kTransmitters =
    "[{\"uuid\":\"a\",\"description\":\"Mode V/U FM\",\"norad_cat_id\":25544,"
    "\"uplink_low\":145990000,\"uplink_high\":null,\"downlink_low\":437800000,"
    "\"downlink_high\":null,\"mode\":\"FM\"},\n"
    " {\"uuid\":\"b\",\"description\":\"APRS\",\"norad_cat_id\":25544,"
    "\"downlink_low\":145825000},\n"
    " {\"uuid\":\"c\",\"description\":\"Beacon\",\"norad_cat_id\":43017,"
    "\"downlink_low\":145940000.0}]\n";

// Three lines that count among others that must not: a comment line and a blank one. The good
// lines vary as well, with two spaces between the fields, a CRLF end and a comment after the
// value, and none of this may raise badEntries.
const std::string kMagnitudes =
    "# catalogue number, standard magnitude, source\n"
    "25544 -1.8 visual\n"
    "\n"
    "20580  2.2\r\n"
    "43017 4.5 # estimated\n";

TEST(ListBodyCheck, CountsTheEntriesAndSatellitesOfGoodLists) {
    const struct {
        BodyKind kind;
        std::string body;
        int entries;
        int satellites;
        // One bad entry beside three good ones is counted here and the list still accepted; two
        // bad of three are refused in the next test.
        int badEntries;
    } cases[] = {
        {BodyKind::Transmitters, kTransmitters, 3, 2, 0},
        // One entry without a catalogue number is left out, not the list.
        {BodyKind::Transmitters,
         kTransmitters.substr(0, kTransmitters.size() - 2) + ",{\"norad_cat_id\":null}]", 3, 2, 1},
        {BodyKind::Magnitudes, kMagnitudes, 3, 3, 0},
        {BodyKind::Magnitudes, kMagnitudes + "ISS bright\n", 3, 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const BodyCheck check = CheckBody(c.kind, c.body);
        EXPECT_TRUE(check.accepted) << check.problem;
        EXPECT_EQ(check.kind, c.kind);
        EXPECT_EQ(check.entries, c.entries);
        // BodyEntries has to agree with the entries field for both kinds of list.
        EXPECT_EQ(BodyEntries(check), c.entries);
        EXPECT_EQ(check.satellites, c.satellites);
        EXPECT_EQ(check.badEntries, c.badEntries);
    }
}

TEST(ListBodyCheck, RefusesWhatIsNoUsableList) {
    const struct {
        const char* what;
        BodyKind kind;
        // A std::string and not a C string, because the binary case holds a NUL byte: built with
        // the length 3, it reaches CheckBody whole, where a C string would end after "[".
        std::string body;
        // Compared as a whole, so a change of wording in CheckBody has to be made here too. The
        // count in brackets is bad entries of all entries: in "frequency as text" the quoted 145.8
        // and the bare 7 are bad and 1e8 is good, so 2 of 3. With no good entry at all the text is
        // another one, as for "25544 99".
        const char* problem;
    } cases[] = {
        {"empty", BodyKind::Transmitters, " \n", "the body is empty"},
        {"HTML", BodyKind::Transmitters, "<html><body>Too many requests</body></html>\n",
         "an HTML page, not a transmitter list"},
        {"binary", BodyKind::Transmitters, std::string("[\0]", 3),
         "binary data, not a transmitter list"},
        {"cut", BodyKind::Transmitters, kTransmitters.substr(0, kTransmitters.size() / 2),
         "the body ends inside the JSON text"},
        {"no JSON", BodyKind::Transmitters, "Service unavailable\n", "not JSON text"},
        {"an object", BodyKind::Transmitters, "{\"detail\":\"Not found.\"}",
         "not a list of transmitters (a JSON array)"},
        {"an empty list", BodyKind::Transmitters, "[]\n", "an empty list of transmitters"},
        {"no catalogue numbers", BodyKind::Transmitters,
         "[{\"norad_cat_id\":\"25544\"},{\"norad_cat_id\":0},{\"uuid\":\"x\"}]",
         "no usable transmitter in it (a numeric norad_cat_id and a frequency)"},
        {"frequency as text", BodyKind::Transmitters,
         "[{\"norad_cat_id\":1,\"downlink_low\":\"145.8\"},{\"norad_cat_id\":2,\"downlink_low\":"
         "1e8},7]",
         "most entries are not usable transmitters (2 of 3)"},
        {"empty", BodyKind::Magnitudes, "", "the body is empty"},
        {"HTML", BodyKind::Magnitudes, "\n<!DOCTYPE html>\n", "an HTML page, not magnitudes"},
        {"only comments", BodyKind::Magnitudes, "# nothing yet\n", "no magnitude lines in it"},
        // "25544 -1.8" cut to "2554": another satellite's number.
        {"cut in its last line", BodyKind::Magnitudes, "20580 2.2\n2554",
         "the body ends inside a line"},
        {"mostly other text", BodyKind::Magnitudes, "25544 -1.8\nname mag\n99999999999 1\n",
         "most entries are not lines of a catalogue number and a magnitude (2 of 3)"},
        {"magnitude out of range", BodyKind::Magnitudes, "25544 99\n", "no magnitude lines in it"},
    };
    for (const auto& c : cases) {
        // The kind is part of the trace because "empty" and "HTML" stand in the table once for
        // each kind.
        SCOPED_TRACE(std::string(c.what) + " " + BodyKindWord(c.kind));
        const BodyCheck check = CheckBody(c.kind, c.body);
        EXPECT_FALSE(check.accepted);
        EXPECT_EQ(check.problem, c.problem);
    }
}

TEST(ListBodyCheck, KindWordsReadInAnyCase) {
    // Each kind must survive the way to its word and back, since sources lines and the state text
    // name kinds by word.
    for (BodyKind kind : {BodyKind::Elements, BodyKind::Transmitters, BodyKind::Magnitudes}) {
        EXPECT_EQ(BodyKindFromWord(BodyKindWord(kind)), kind);
    }
    EXPECT_EQ(BodyKindFromWord("MAGNITUDES"), BodyKind::Magnitudes);
    // An unknown or empty word gives no kind at all instead of falling back to Elements.
    EXPECT_FALSE(BodyKindFromWord("tle"));
    EXPECT_FALSE(BodyKindFromWord(""));
}

}  // namespace
}  // namespace tav
